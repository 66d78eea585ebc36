#ifndef VIREO_SUPPORT_ZUZGUID_H
#define VIREO_SUPPORT_ZUZGUID_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;

    // A GUID. The first four members have the layout of the ODBC SQLGUID
    // structure (16 bytes, which the hash reads); IsValid follows them.
    class ZUZGuid
    {
    public:
        // The length of the text form, without a NUL.
        static constexpr vireo_uint32 TEXT_LENGTH = 36;

        static constexpr vireo_uint32 SORTKEY_LENGTH = 16;

        // All zero and not valid.
        ZUZGuid();

        // Copies the numbers and the 8 bytes at in_data4; valid.
        ZUZGuid(vireo_uint32 in_data1, vireo_uint16 in_data2, vireo_uint16 in_data3,
                const unsigned char* in_data4);

        // A copy is valid exactly when its source is: a failed parse must not
        // turn into good data by being copied.
        ZUZGuid(const ZUZGuid& in_other);

        ZUZGuid& operator=(const ZUZGuid& in_other);

        // Reads a sort key back; valid.
        ZUZGuid(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length, bool in_unused);

        // 8-4-4-4-12 hex digits in either case, optionally in braces, with
        // blanks (not tabs) around. Bad text leaves IsValid false, or with
        // in_throwOnError throws "InvalidGuidValue" with the text after
        // trimming (the untrimmed text when it is all blanks; empty for a
        // null text). A null text counts as length 0.
        ZUZGuid(const char* in_text, bool in_throwOnError);
        ZUZGuid(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        ZUZGuid(const std::string& in_text, bool in_throwOnError);
        ZUZGuid(const vireo_wstring& in_text, bool in_throwOnError);

        // After a bad group, the groups read before it keep their new values.
        void Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const vireo_wstring& in_text, bool in_throwOnError);

        // Pairs of hex digits into bytes, from the last pair to the first
        // with in_reverse; false at the first character that is no hex digit.
        static bool FromBinaryHex(const char* in_source, vireo_uint32 in_sourceLength,
                                  unsigned char* in_target, bool in_reverse);

        // 8-4-4-4-12 upper-case hex digits, and a NUL after them when
        // in_nulTerminate is set (37 bytes then). The flag is not checked.
        void ToCharArray(char* out_buffer, bool in_nulTerminate) const;

        // The text and a NUL into 37 bytes; out_length becomes 36.
        void ToCharArray(char* out_buffer, vireo_uint32& out_length) const;

        // A new array of 37 chars (text and NUL) that the caller releases
        // with delete[]; out_length becomes 36.
        char* ToCharArray(vireo_uint32& out_length) const;

        std::string ToString() const;

        // Equality also compares IsValid; the order does not.
        bool operator==(const ZUZGuid& in_other) const;
        bool operator!=(const ZUZGuid& in_other) const;
        bool operator<(const ZUZGuid& in_other) const;
        bool operator<=(const ZUZGuid& in_other) const;
        bool operator>(const ZUZGuid& in_other) const;
        bool operator>=(const ZUZGuid& in_other) const;

        // The GUID must be valid.
        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The hash of the 16 bytes at in_bytes; the seed for null.
        vireo_uint64 Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const;

        vireo_uint32 Data1;
        vireo_uint16 Data2;
        vireo_uint16 Data3;
        unsigned char Data4[8];
        bool IsValid;

    private:
        // Parses the text between blanks (and braces); false at any fault.
        bool ParseGroups(const char* in_text, vireo_uint32 in_length);
    };
}
}

#endif
