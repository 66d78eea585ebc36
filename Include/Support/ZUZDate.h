#ifndef VIREO_SUPPORT_ZUZDATE_H
#define VIREO_SUPPORT_ZUZDATE_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A date of the proleptic Gregorian calendar without a year 0. The
    // members have the order and widths of the ODBC date structure, so a
    // value held as raw memory can be read through this type.
    class ZUZDate
    {
    public:
        // 1900-01-01.
        ZUZDate() : Year(1900), Month(1), Day(1) {}

        // Throws "InvalidDatetimeValue" for a date that does not exist.
        ZUZDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day);

        bool IsValid() const
        {
            return Validate(Year, Month, Day);
        }

        // Years -9999 to 9999 without 0, months 1 to 12, days within the month.
        static bool Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day);

        // The days of the month (1 to 12) in that year; 0 for month 0.
        static vireo_uint16 GetNumberDays(vireo_int16 in_year, vireo_uint16 in_month);

        // Negative years count from -1 backwards, so -1, -5 and -401 are leap.
        static bool IsLeapYear(vireo_int16 in_year);

        // YYYY-MM-DD (-YYYY-MM-DD before year 1); an invalid date throws
        // InvalidOperationException.
        std::string ToString() const;

        vireo_int16 Year;
        vireo_uint16 Month;
        vireo_uint16 Day;
    };
}
}

#endif
