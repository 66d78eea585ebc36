#include "Support/ZUZTimestamp.h"

#include <algorithm>
#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The text without fraction, and ".", and nine digits, and the NUL.
        const vireo_size_t BASE_TEXT_SIZE = 23;
    }

    ZUZTimestamp::ZUZTimestamp(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                               vireo_uint16 in_hour, vireo_uint16 in_minute,
                               vireo_uint16 in_second, vireo_uint32 in_fraction)
        : Year(in_year),
          Month(in_month),
          Day(in_day),
          Hour(in_hour),
          Minute(in_minute),
          Second(in_second),
          Fraction(in_fraction)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    bool ZUZTimestamp::Validate(const ZUZTimestamp& in_value)
    {
        return Validate(in_value.Year, in_value.Month, in_value.Day, in_value.Hour,
                        in_value.Minute, in_value.Second, in_value.Fraction);
    }

    bool ZUZTimestamp::Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                                vireo_uint16 in_hour, vireo_uint16 in_minute,
                                vireo_uint16 in_second, vireo_uint32 in_fraction)
    {
        return ZUZDate::Validate(in_year, in_month, in_day) &&
               ZUZTime::Validate(in_hour, in_minute, in_second, in_fraction);
    }

    void ZUZTimestamp::ToCharArray(char* out_buffer, vireo_uint16 in_precision,
                                   bool in_keepZeroFraction) const
    {
        if (!IsValid())
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"ToCharArray"));
            params.push_back(vireo_wstring(L"TypedDataWrapper/ZUZTimestamp"));
            params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }
        const vireo_uint16 precision = std::min<vireo_uint16>(in_precision, 9);
        const vireo_size_t size = precision + BASE_TEXT_SIZE;
        int length = vireo_sprintf(out_buffer, size, "%.4d-%.2u-%.2u %.2u:%.2u:%.2u",
                                   static_cast<int>(Year), static_cast<unsigned>(Month),
                                   static_cast<unsigned>(Day), static_cast<unsigned>(Hour),
                                   static_cast<unsigned>(Minute), static_cast<unsigned>(Second));
        if (length < 0)
        {
            throw "ZUZTimestamp::ToCharArray: vireo_sprintf failed.";
        }
        if ((precision > 0) && ((0 != Fraction) || in_keepZeroFraction))
        {
            char digits[16];
            vireo_sprintf(digits, sizeof(digits), "%.9u", static_cast<unsigned>(Fraction));
            out_buffer[length++] = '.';
            for (vireo_uint16 i = 0; i < precision; ++i)
            {
                out_buffer[length++] = digits[i];
            }
            out_buffer[length] = '\0';
        }
    }

    std::string ZUZTimestamp::ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const
    {
        std::string text(std::min<vireo_uint16>(in_precision, 9) + BASE_TEXT_SIZE, '\0');
        ToCharArray(&text[0], in_precision, in_keepZeroFraction);
        text.resize(text.find('\0'));
        return text;
    }
}
}
