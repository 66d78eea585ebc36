#ifndef VIREO_SUPPORT_VOIDPTRCONVERTER_H
#define VIREO_SUPPORT_VOIDPTRCONVERTER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Reads the integer or handle that ODBC passes in a pointer-sized
    // attribute value. The value is read pointer-wide: the 32-bit getters take
    // its low 32 bits (the whole pointer on 32-bit targets), the 16-bit
    // getters its low 16 bits.
    class VoidPtrConverter
    {
    public:
        VoidPtrConverter() {}

        static vireo_int32 GetInt32FromVoidPtr(void* in_value)
        {
            return static_cast<vireo_int32>(GetUInt32FromVoidPtr(in_value));
        }

        static vireo_uint32 GetUInt32FromVoidPtr(void* in_value)
        {
            return static_cast<vireo_uint32>(reinterpret_cast<uintptr_t>(in_value));
        }

        static vireo_int16 GetInt16FromVoidPtr(void* in_value)
        {
            return static_cast<vireo_int16>(GetUInt16FromVoidPtr(in_value));
        }

        static vireo_uint16 GetUInt16FromVoidPtr(void* in_value)
        {
            return static_cast<vireo_uint16>(reinterpret_cast<uintptr_t>(in_value));
        }

        static void* GetHandleFromVoidPtr(void* in_value)
        {
            return in_value;
        }
    };
}
}

#endif
