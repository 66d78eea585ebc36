#include "Support/ZUZGuid.h"

#include <cstddef>
#include <cstring>

#include "Support/IntegerSortKeyGetter.h"
#include "Support/TypeConverter.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"
#include "ZUZValueText.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // -1 for a character that is no hex digit.
        int HexValue(char in_char)
        {
            if ((in_char >= '0') && (in_char <= '9'))
            {
                return in_char - '0';
            }
            if ((in_char >= 'a') && (in_char <= 'f'))
            {
                return in_char - 'a' + 10;
            }
            if ((in_char >= 'A') && (in_char <= 'F'))
            {
                return in_char - 'A' + 10;
            }
            return -1;
        }

        vireo_uint32 BigEndian(const unsigned char* in_bytes, vireo_uint32 in_count)
        {
            vireo_uint32 value = 0;
            for (vireo_uint32 i = 0; i < in_count; ++i)
            {
                value = (value << 8) | in_bytes[i];
            }
            return value;
        }
    }

    // The hash reads the 16 data bytes at the value's address; the flag
    // stays out of it.
    static_assert(offsetof(ZUZGuid, Data4) == 8 && offsetof(ZUZGuid, IsValid) == 16,
                  "the SQLGUID bytes come first");

    ZUZGuid::ZUZGuid() : Data1(0), Data2(0), Data3(0), IsValid(false)
    {
        memset(Data4, 0, sizeof(Data4));
    }

    ZUZGuid::ZUZGuid(vireo_uint32 in_data1, vireo_uint16 in_data2, vireo_uint16 in_data3,
                     const unsigned char* in_data4)
        : Data1(in_data1), Data2(in_data2), Data3(in_data3), IsValid(true)
    {
        memcpy(Data4, in_data4, sizeof(Data4));
    }

    ZUZGuid::ZUZGuid(const ZUZGuid& in_other)
        : Data1(in_other.Data1), Data2(in_other.Data2), Data3(in_other.Data3),
          IsValid(in_other.IsValid)
    {
        memcpy(Data4, in_other.Data4, sizeof(Data4));
    }

    ZUZGuid& ZUZGuid::operator=(const ZUZGuid& in_other)
    {
        Data1 = in_other.Data1;
        Data2 = in_other.Data2;
        Data3 = in_other.Data3;
        memcpy(Data4, in_other.Data4, sizeof(Data4));
        IsValid = in_other.IsValid;
        return *this;
    }

    ZUZGuid::ZUZGuid(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length,
                     bool /* in_unused */)
    {
        VIREO_ASSERT(in_length == ZUZGuid::SORTKEY_LENGTH);
        VIREO_ASSERT(in_sortkeyBuffer);
        IntegerSortKeyGetter::GetVireoUInt32FromSortKey(Data1, in_sortkeyBuffer, 4);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Data2, in_sortkeyBuffer + 4, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Data3, in_sortkeyBuffer + 6, 2);
        memcpy(Data4, in_sortkeyBuffer + 8, sizeof(Data4));
        IsValid = true;
    }

    ZUZGuid::ZUZGuid(const char* in_text, bool in_throwOnError) : ZUZGuid()
    {
        Set(in_text, in_throwOnError);
    }

    ZUZGuid::ZUZGuid(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
        : ZUZGuid()
    {
        Set(in_text, in_length, in_throwOnError);
    }

    ZUZGuid::ZUZGuid(const std::string& in_text, bool in_throwOnError) : ZUZGuid()
    {
        Set(in_text, in_throwOnError);
    }

    ZUZGuid::ZUZGuid(const vireo_wstring& in_text, bool in_throwOnError) : ZUZGuid()
    {
        Set(in_text, in_throwOnError);
    }

    bool ZUZGuid::FromBinaryHex(const char* in_source, vireo_uint32 in_sourceLength,
                                unsigned char* in_target, bool in_reverse)
    {
        VIREO_ASSERT(in_source);
        VIREO_ASSERT(in_target);
        VIREO_ASSERT(0 == (in_sourceLength % 2));
        const vireo_uint32 count = in_sourceLength / 2;
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            const int high = HexValue(in_source[2 * i]);
            const int low = HexValue(in_source[2 * i + 1]);
            if ((high < 0) || (low < 0))
            {
                return false;
            }
            in_target[in_reverse ? (count - 1 - i) : i] =
                static_cast<unsigned char>((high << 4) | low);
        }
        return true;
    }

    bool ZUZGuid::ParseGroups(const char* in_text, vireo_uint32 in_length)
    {
        if ((TEXT_LENGTH != in_length) || ('-' != in_text[8]) || ('-' != in_text[13]) ||
            ('-' != in_text[18]) || ('-' != in_text[23]))
        {
            return false;
        }
        unsigned char bytes[4];
        if (!FromBinaryHex(in_text, 8, bytes, false))
        {
            return false;
        }
        Data1 = BigEndian(bytes, 4);
        if (!FromBinaryHex(in_text + 9, 4, bytes, false))
        {
            return false;
        }
        Data2 = static_cast<vireo_uint16>(BigEndian(bytes, 2));
        if (!FromBinaryHex(in_text + 14, 4, bytes, false))
        {
            return false;
        }
        Data3 = static_cast<vireo_uint16>(BigEndian(bytes, 2));
        unsigned char tail[8];
        if (!FromBinaryHex(in_text + 19, 4, tail, false))
        {
            return false;
        }
        memcpy(Data4, tail, 2);
        if (!FromBinaryHex(in_text + 24, 12, tail + 2, false))
        {
            return false;
        }
        memcpy(Data4 + 2, tail + 2, 6);
        return true;
    }

    void ZUZGuid::Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
    {
        if (nullptr == in_text)
        {
            IsValid = false;
            if (in_throwOnError)
            {
                ZUZValueText::ThrowWithText(VE_ERR_INVALID_GUID_VALUE, "", 0);
            }
            return;
        }
        vireo_uint32 start = 0;
        vireo_uint32 end = in_length;
        while ((start < end) && (' ' == in_text[start]))
        {
            ++start;
        }
        while ((end > start) && (' ' == in_text[end - 1]))
        {
            --end;
        }
        if (start == end)
        {
            IsValid = false;
            if (in_throwOnError)
            {
                ZUZValueText::ThrowWithText(VE_ERR_INVALID_GUID_VALUE, in_text, in_length);
            }
            return;
        }
        const char* trimmed = in_text + start;
        const vireo_uint32 trimmedLength = end - start;
        bool good = false;
        if ('{' == trimmed[0])
        {
            good = (trimmedLength >= 2) && ('}' == trimmed[trimmedLength - 1]) &&
                   ParseGroups(trimmed + 1, trimmedLength - 2);
        }
        else
        {
            good = ParseGroups(trimmed, trimmedLength);
        }
        IsValid = good;
        if (!good && in_throwOnError)
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_GUID_VALUE, trimmed, trimmedLength);
        }
    }

    void ZUZGuid::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
            in_throwOnError);
    }

    void ZUZGuid::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError);
    }

    void ZUZGuid::Set(const vireo_wstring& in_text, bool in_throwOnError)
    {
        Set(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError);
    }

    void ZUZGuid::ToCharArray(char* out_buffer, bool in_nulTerminate) const
    {
        // The numbers are written most significant digit first.
        const unsigned char numbers[8] = {
            static_cast<unsigned char>(Data1 >> 24), static_cast<unsigned char>(Data1 >> 16),
            static_cast<unsigned char>(Data1 >> 8),  static_cast<unsigned char>(Data1),
            static_cast<unsigned char>(Data2 >> 8),  static_cast<unsigned char>(Data2),
            static_cast<unsigned char>(Data3 >> 8),  static_cast<unsigned char>(Data3)};
        TypeConverter::ConvertToHexString(numbers, 4, out_buffer, false);
        out_buffer[8] = '-';
        TypeConverter::ConvertToHexString(numbers + 4, 2, out_buffer + 9, false);
        out_buffer[13] = '-';
        TypeConverter::ConvertToHexString(numbers + 6, 2, out_buffer + 14, false);
        out_buffer[18] = '-';
        TypeConverter::ConvertToHexString(Data4, 2, out_buffer + 19, false);
        out_buffer[23] = '-';
        TypeConverter::ConvertToHexString(Data4 + 2, 6, out_buffer + 24, false);
        if (in_nulTerminate)
        {
            out_buffer[TEXT_LENGTH] = '\0';
        }
    }

    void ZUZGuid::ToCharArray(char* out_buffer, vireo_uint32& out_length) const
    {
        ToCharArray(out_buffer, true);
        out_length = TEXT_LENGTH;
    }

    char* ZUZGuid::ToCharArray(vireo_uint32& out_length) const
    {
        char* text = new char[TEXT_LENGTH + 1];
        ToCharArray(text, out_length);
        return text;
    }

    std::string ZUZGuid::ToString() const
    {
        char text[TEXT_LENGTH];
        ToCharArray(text, false);
        return std::string(text, TEXT_LENGTH);
    }

    bool ZUZGuid::operator==(const ZUZGuid& in_other) const
    {
        return (Data1 == in_other.Data1) && (Data2 == in_other.Data2) &&
               (Data3 == in_other.Data3) && (IsValid == in_other.IsValid) &&
               (0 == memcmp(Data4, in_other.Data4, sizeof(Data4)));
    }

    bool ZUZGuid::operator!=(const ZUZGuid& in_other) const
    {
        return !(*this == in_other);
    }

    bool ZUZGuid::operator<(const ZUZGuid& in_other) const
    {
        if (Data1 != in_other.Data1)
        {
            return Data1 < in_other.Data1;
        }
        if (Data2 != in_other.Data2)
        {
            return Data2 < in_other.Data2;
        }
        if (Data3 != in_other.Data3)
        {
            return Data3 < in_other.Data3;
        }
        return memcmp(Data4, in_other.Data4, sizeof(Data4)) < 0;
    }

    bool ZUZGuid::operator<=(const ZUZGuid& in_other) const
    {
        return (*this == in_other) || (*this < in_other);
    }

    bool ZUZGuid::operator>(const ZUZGuid& in_other) const
    {
        return in_other < *this;
    }

    bool ZUZGuid::operator>=(const ZUZGuid& in_other) const
    {
        return (*this == in_other) || (in_other < *this);
    }

    vireo_uint32 ZUZGuid::GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const
    {
        VIREO_ASSERT(in_length >= ZUZGuid::SORTKEY_LENGTH);
        VIREO_ASSERT(io_buffer);
        VIREO_ASSERT(IsValid);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt32(Data1, io_buffer, 4);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Data2, io_buffer + 4, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Data3, io_buffer + 6, 2);
        memcpy(io_buffer + 8, Data4, sizeof(Data4));
        return SORTKEY_LENGTH;
    }

    vireo_uint64 ZUZGuid::Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const
    {
        return ZUZValueText::Hash(in_bytes, SORTKEY_LENGTH, in_seed);
    }
}
}
