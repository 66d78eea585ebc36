#ifndef VIREO_SUPPORT_SQLDATATRIVALGETBUFFERBASE_H
#define VIREO_SUPPORT_SQLDATATRIVALGETBUFFERBASE_H

#include "Support/SqlData.h"

namespace Vireo
{
namespace Support
{
    // Base of the variable-size holders: the value lives behind a data
    // pointer that the derived class keeps up to date.
    class SqlDataTrivalGetBufferBase : public SqlData
    {
    public:
        void* GetBuffer() override
        {
            return m_data;
        }

    protected:
        SqlDataTrivalGetBufferBase(const SqlTypeMetadata* in_metadata, vireo_uint32 in_length);

        unsigned char* m_data;
    };
}
}

#endif
