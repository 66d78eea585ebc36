#include "Support/ZUZDate.h"

#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const vireo_uint16 s_daysInMonth[2][13] = {
            {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
            {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    }

    ZUZDate::ZUZDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
        : Year(in_year), Month(in_month), Day(in_day)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    bool ZUZDate::IsLeapYear(vireo_int16 in_year)
    {
        // There is no year 0: year -1 is astronomical year 0.
        const vireo_int32 year = (in_year > 0) ? in_year : (in_year + 1);
        return (0 == year % 4) && ((0 != year % 100) || (0 == year % 400));
    }

    vireo_uint16 ZUZDate::GetNumberDays(vireo_int16 in_year, vireo_uint16 in_month)
    {
        return s_daysInMonth[IsLeapYear(in_year) ? 1 : 0][in_month];
    }

    bool ZUZDate::Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        return (in_year >= -9999) && (in_year <= 9999) && (0 != in_year) && (in_month >= 1) &&
               (in_month <= 12) && (in_day >= 1) && (in_day <= GetNumberDays(in_year, in_month));
    }

    std::string ZUZDate::ToString() const
    {
        if (!IsValid())
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"ToString"));
            params.push_back(vireo_wstring(L"TypedDataWrapper/ZUZDate"));
            params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }
        char text[16];
        const int length = vireo_sprintf(text, sizeof(text), "%.4d-%.2u-%.2u",
                                         static_cast<int>(Year), static_cast<unsigned>(Month),
                                         static_cast<unsigned>(Day));
        return std::string(text, static_cast<vireo_size_t>(length));
    }
}
}
