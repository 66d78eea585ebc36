#ifndef VIREO_TESTS_SQLENGINE_ETDATETIMEFNTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_ETDATETIMEFNTESTSUPPORT_H

#include "Support/Vireo.h"
#include "Support/ZUZTimestamp.h"

namespace EngineTestHelpers
{
    // A timestamp of the date-time function tests, field by field (the
    // fraction in nanoseconds), whether valid or not.
    inline Vireo::Support::ZUZTimestamp FnTs(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                                                    vireo_uint16 in_hour = 0, vireo_uint16 in_minute = 0,
                                                    vireo_uint16 in_second = 0, vireo_uint32 in_fraction = 0)
    {
        Vireo::Support::ZUZTimestamp ts;
        ts.Year = in_year;
        ts.Month = in_month;
        ts.Day = in_day;
        ts.Hour = in_hour;
        ts.Minute = in_minute;
        ts.Second = in_second;
        ts.Fraction = in_fraction;
        return ts;
    }
}

#endif
