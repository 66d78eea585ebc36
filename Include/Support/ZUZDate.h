#ifndef VIREO_SUPPORT_ZUZDATE_H
#define VIREO_SUPPORT_ZUZDATE_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;

    // A date of the proleptic Gregorian calendar without a year 0: year -1
    // is directly followed by year 1. The members have the order and widths
    // of the ODBC date structure, so a value held as raw memory can be read
    // through this type; the hash reads exactly those 6 bytes.
    //
    // Text readers take a throw flag: set, bad text raises "InvalidDateFormat"
    // (wrong shape) or "InvalidDateValue" (a non-digit; in the constructors
    // also a date that does not exist) with the text; clear, Set leaves the
    // never-valid 32767-65535-65535. Arithmetic on an invalid date, or giving
    // one, raises "InvalidDateValue" with the date's fields; month and year
    // arithmetic leaving -9999..9999 raises "DatetimeFieldOverflow".
    class ZUZDate
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 6;

        // 1900-01-01.
        ZUZDate() : Year(1900), Month(1), Day(1) {}

        // Throws "InvalidDatetimeValue" for a date that does not exist.
        ZUZDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day);

        // Reads a sort key back; with in_check an invalid date throws
        // "InvalidDatetimeValue".
        ZUZDate(const unsigned char* in_sortKey, vireo_uint32 in_length, bool in_check);

        // YYYY-MM-DD or -YYYY-MM-DD exactly; see the class comment. A null
        // text counts as length 0.
        ZUZDate(const char* in_text, bool in_throwOnError);
        ZUZDate(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        ZUZDate(const std::string& in_text, bool in_throwOnError);
        ZUZDate(const vireo_wstring& in_text, bool in_throwOnError);

        // Checks the shape of the text only, never the ranges of the fields.
        void Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const vireo_wstring& in_text, bool in_throwOnError);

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

        // Writes the 6-byte key (unsigned byte order is date order) and
        // returns its length.
        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The hash of the 6 bytes at in_bytes (the engine passes the value's
        // own address); the seed for null.
        vireo_uint64 Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const;

        // Compare the fields, year signed; validity is not checked.
        bool operator==(const ZUZDate& in_other) const;
        bool operator!=(const ZUZDate& in_other) const;
        bool operator<(const ZUZDate& in_other) const;
        bool operator<=(const ZUZDate& in_other) const;
        bool operator>(const ZUZDate& in_other) const;
        bool operator>=(const ZUZDate& in_other) const;

        // The date in_days later (earlier for a negative count).
        ZUZDate operator+(vireo_int64 in_days) const;
        ZUZDate operator-(vireo_int64 in_days) const;

        // A count of 0 or below gives the date unchanged.
        ZUZDate AddDays(vireo_int64 in_days) const;
        ZUZDate SubtractDays(vireo_int64 in_days) const;

        // The day is lowered to the end of the new month where needed.
        ZUZDate AddMonths(vireo_int64 in_months) const;
        ZUZDate SubtractMonths(vireo_int64 in_months) const;
        ZUZDate AddYears(vireo_int64 in_years) const;
        ZUZDate SubtractYears(vireo_int64 in_years) const;

        // Days from in_other to this date; neither is validated.
        double operator-(const ZUZDate& in_other) const;

        // Negates the year in place; an invalid result throws and stays
        // negated (year -2020 is not leap, so -2020-02-29 does not exist).
        ZUZDate& operator-();

        // Lowers the day to the last day of the month; the month must be 1
        // to 12.
        void ClampToLastDayOfMonth();

        vireo_int16 Year;
        vireo_uint16 Month;
        vireo_uint16 Day;

    private:
        // Days from 1899-12-30, years before 1 counted astronomically.
        static vireo_int64 GetSerialDay(vireo_int64 in_year, vireo_uint32 in_month,
                                        vireo_uint32 in_day);

        // The date in_delta days away, in one step whatever the count.
        ZUZDate MoveDays(vireo_int64 in_delta) const;

        static vireo_int16 GetAddYearResult(vireo_int64 in_year, vireo_int64 in_years);

        void CheckValidForArithmetic() const;

        [[noreturn]] static void ThrowInvalidDate(vireo_int64 in_year, vireo_uint32 in_month,
                                                  vireo_uint32 in_day);
    };
}
}

#endif
