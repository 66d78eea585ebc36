#include "Support/ZUZGuid.h"

#include <cstring>

#include "Support/TypeConverter.h"

namespace Vireo
{
namespace Support
{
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
        : Data1(in_other.Data1), Data2(in_other.Data2), Data3(in_other.Data3), IsValid(true)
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

    std::string ZUZGuid::ToString() const
    {
        char text[TEXT_LENGTH];
        ToCharArray(text, false);
        return std::string(text, TEXT_LENGTH);
    }
}
}
