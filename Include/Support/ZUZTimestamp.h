#ifndef VIREO_SUPPORT_ZUZTIMESTAMP_H
#define VIREO_SUPPORT_ZUZTIMESTAMP_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;
    class ZUZDate;

    // A date and time of day; the members have the order and widths of the
    // ODBC timestamp structure (fraction in nanoseconds), 16 packed bytes
    // that the hash reads whole. The date part follows the rules of ZUZDate,
    // the time part those of ZUZTime.
    //
    // Text readers take a throw flag: set, bad text raises
    // "InvalidTimestampFormat" or "InvalidTimestampValue" with the whole text
    // (errors of the time part, and a wrong separator after the date, carry
    // only that part); clear, Set leaves the never-valid value.
    class ZUZTimestamp
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 16;

        // 1900-01-01 00:00:00.
        ZUZTimestamp()
            : Year(1900), Month(1), Day(1), Hour(0), Minute(0), Second(0), Fraction(0)
        {
        }

        // Throws "InvalidDatetimeValue" for fields that form no timestamp.
        ZUZTimestamp(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                     vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                     vireo_uint32 in_fraction);

        // Reads a sort key back; with in_check an invalid value throws
        // "InvalidTimestampValue" with the key bytes.
        ZUZTimestamp(const unsigned char* in_sortKeyBuff, vireo_uint32 in_length, bool in_check);

        // A date, a date and one blank (midnight), a date, a blank and a
        // time, or a time alone (today's local date). A null text counts as
        // length 0.
        ZUZTimestamp(const char* in_text, bool in_throwOnError);
        ZUZTimestamp(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        ZUZTimestamp(const std::string& in_text, bool in_throwOnError);
        ZUZTimestamp(const vireo_wstring& in_text, bool in_throwOnError);

        // Checks the shape of the text only. A date alone keeps the time
        // members as they were.
        void Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const vireo_wstring& in_text, bool in_throwOnError);

        // Set for the form the service writes, YYYY-MM-DD hh:mm:ss with an
        // optional "." and 1 to 9 fraction digits, which sets every member;
        // false, the value untouched, for any other text.
        bool SetUsualForm(const char* in_text, vireo_uint32 in_length);

        bool IsValid() const
        {
            return Validate(*this);
        }

        static bool Validate(const ZUZTimestamp& in_value);

        static bool Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                             vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                             vireo_uint32 in_fraction);

        // Writes the NUL-terminated text into a buffer of at least
        // min(in_precision, 9) + 23 bytes: YYYY-MM-DD hh:mm:ss, then "." and
        // the first min(in_precision, 9) fraction digits (truncated) when
        // that is above 0 and the fraction is not zero or
        // in_keepZeroFraction is set. An invalid timestamp throws
        // InvalidOperationException; a failure of the formatter throws the
        // bare text "ZUZTimestamp::ToCharArray: vireo_sprintf failed.".
        void ToCharArray(char* out_buffer, vireo_uint16 in_precision,
                         bool in_keepZeroFraction) const;

        // The same in a new array of min(in_precision, 9) + 23 chars that the
        // caller releases with delete[].
        char* ToCharArray(vireo_uint16 in_precision, bool in_keepZeroFraction) const;

        std::string ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const;

        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The hash of the 16 bytes at in_bytes; the seed for null.
        vireo_uint64 Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const;

        // Compare the fields in turn, year signed; validity is not checked.
        bool operator==(const ZUZTimestamp& in_other) const;
        bool operator!=(const ZUZTimestamp& in_other) const;
        bool operator<(const ZUZTimestamp& in_other) const;
        bool operator<=(const ZUZTimestamp& in_other) const;
        bool operator>(const ZUZTimestamp& in_other) const;
        bool operator>=(const ZUZTimestamp& in_other) const;

        // Moves the date part by whole days; the time part is copied
        // unchecked. An invalid date part throws "InvalidDatetimeValue".
        ZUZTimestamp operator+(vireo_int64 in_days) const;
        ZUZTimestamp operator-(vireo_int64 in_days) const;

        // The operations below need a valid timestamp
        // ("InvalidTimestampValue" with its fields otherwise); the errors of
        // the date and time arithmetic pass through.
        ZUZTimestamp AddDays(vireo_int64 in_days) const;
        ZUZTimestamp SubtractDays(vireo_int64 in_days) const;
        ZUZTimestamp AddMonths(vireo_int64 in_months) const;
        ZUZTimestamp SubtractMonths(vireo_int64 in_months) const;

        // The (seconds, fraction) pair follows the sign rule of
        // ZUZTime::AddSeconds; midnights crossed move the date.
        ZUZTimestamp AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const;
        ZUZTimestamp SubtractSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const;

        // Days between the date parts only: 2024-03-02 00:00:01 minus
        // 2024-03-01 23:59:59 is 1.0.
        double operator-(const ZUZTimestamp& in_other) const;

        // Negates the year in place; an invalid result throws and stays
        // negated.
        ZUZTimestamp& operator-();

        vireo_int16 Year;
        vireo_uint16 Month;
        vireo_uint16 Day;
        vireo_uint16 Hour;
        vireo_uint16 Minute;
        vireo_uint16 Second;
        vireo_uint32 Fraction;

    private:
        void CheckValidForArithmetic() const;

        // This time of day on another date.
        ZUZTimestamp WithDate(const ZUZDate& in_date) const;

        void SetParseFailure();
    };
}
}

#endif
