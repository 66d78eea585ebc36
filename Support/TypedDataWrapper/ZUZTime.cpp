#include "Support/ZUZTime.h"

#include <vector>

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    ZUZTime::ZUZTime(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                     vireo_uint32 in_fraction)
        : Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    bool ZUZTime::Validate(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                           vireo_uint32 in_fraction)
    {
        return (in_hour <= 23) && (in_minute <= 59) && (in_second <= 61) &&
               (in_fraction <= 999999999u);
    }

    std::string ZUZTime::ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const
    {
        if (!IsValid())
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"ToString"));
            params.push_back(vireo_wstring(L"TypedDataWrapper/ZUZTime"));
            params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }
        if (in_precision > 9)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"TypedDataWrapper/ZUZTime"));
            params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
        char text[24];
        int length;
        if ((in_precision > 0) && ((0 != Fraction) || in_keepZeroFraction))
        {
            // Nine zero-padded digits, then cut: truncation, not rounding.
            length = vireo_sprintf(text, sizeof(text), "%.2u:%.2u:%.2u.%.*u",
                                   static_cast<unsigned>(Hour), static_cast<unsigned>(Minute),
                                   static_cast<unsigned>(Second), 9,
                                   static_cast<unsigned>(Fraction));
            length -= 9 - in_precision;
        }
        else
        {
            length = vireo_sprintf(text, sizeof(text), "%.2u:%.2u:%.2u",
                                   static_cast<unsigned>(Hour), static_cast<unsigned>(Minute),
                                   static_cast<unsigned>(Second));
        }
        return std::string(text, static_cast<vireo_size_t>(length));
    }
}
}
