#ifndef VIREO_SUPPORT_ZUZGUID_H
#define VIREO_SUPPORT_ZUZGUID_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A GUID. The first four members have the layout of the ODBC SQLGUID
    // structure (16 bytes); IsValid follows them.
    class ZUZGuid
    {
    public:
        // The length of the text form, without a NUL.
        static const vireo_uint32 TEXT_LENGTH = 36;

        // All zero and not valid.
        ZUZGuid();

        // Copies the numbers and the 8 bytes at in_data4; valid.
        ZUZGuid(vireo_uint32 in_data1, vireo_uint16 in_data2, vireo_uint16 in_data3,
                const unsigned char* in_data4);

        // A copy always holds a GUID, even the copy of a default one.
        ZUZGuid(const ZUZGuid& in_other);

        ZUZGuid& operator=(const ZUZGuid& in_other);

        // 8-4-4-4-12 upper-case hex digits, and a NUL after them when
        // in_nulTerminate is set (37 bytes then). The flag is not checked.
        void ToCharArray(char* out_buffer, bool in_nulTerminate) const;

        std::string ToString() const;

        vireo_uint32 Data1;
        vireo_uint16 Data2;
        vireo_uint16 Data3;
        unsigned char Data4[8];
        bool IsValid;
    };
}
}

#endif
