#ifndef VIREO_TESTS_DATETIMEFIELDS_H
#define VIREO_TESTS_DATETIMEFIELDS_H

// The fields of a date-time value as a table row writes them, and the value
// records made from them field by field, unvalidated.

#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace DateTimeFieldsTest
{
    using namespace Vireo::Support;

    struct Fields
    {
        vireo_int16 year;
        vireo_uint16 month;
        vireo_uint16 day;
        vireo_uint16 hour;
        vireo_uint16 minute;
        vireo_uint16 second;
        vireo_uint32 fraction;
    };

    inline ZUZDate DateOf(const Fields& in_fields)
    {
        ZUZDate value;
        value.Year = in_fields.year;
        value.Month = in_fields.month;
        value.Day = in_fields.day;
        return value;
    }

    inline ZUZTime TimeOf(const Fields& in_fields)
    {
        ZUZTime value;
        value.Hour = in_fields.hour;
        value.Minute = in_fields.minute;
        value.Second = in_fields.second;
        value.Fraction = in_fields.fraction;
        return value;
    }

    inline ZUZTimestamp TimestampOf(const Fields& in_fields)
    {
        ZUZTimestamp value;
        value.Year = in_fields.year;
        value.Month = in_fields.month;
        value.Day = in_fields.day;
        value.Hour = in_fields.hour;
        value.Minute = in_fields.minute;
        value.Second = in_fields.second;
        value.Fraction = in_fields.fraction;
        return value;
    }
}

#endif
