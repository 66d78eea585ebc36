#ifndef VIREO_SQLENGINE_PUSHEDPARAMDATA_H
#define VIREO_SQLENGINE_PUSHEDPARAMDATA_H

#include <memory>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // One piece of parameter data that the application pushed before
    // execution, with a copy of its bytes.
    struct PushedParamData
    {
        // Copies in_length bytes of in_data; a null in_data keeps no bytes
        // but the length the source handed over.
        PushedParamData(vireo_int16 in_sqlType, vireo_uint32 in_length, const void* in_data);

        PushedParamData(PushedParamData&&) = default;
        PushedParamData& operator=(PushedParamData&&) = default;

        // The SQL type of the source that pushed the piece.
        vireo_int16 m_sqlType;

        // The length the source handed over: the number of bytes held when
        // there are bytes.
        vireo_uint32 m_length;

        // Null when the piece carried no bytes.
        std::unique_ptr<unsigned char[]> m_data;
    };
}
}

#endif
