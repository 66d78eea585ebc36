/*
 * Converts the nine interval classes to and from plain vectors of numbers, so that templated tests
 * can treat them alike. FieldsOf and Raw use the same field order, so a vector taken from one
 * value can rebuild it. The sign is not part of the vector and has to be carried separately. Units
 * supplies the weights for adding the whole fields up to a single number.
 */
#ifndef VIREO_TESTS_ZUZINTERVALTESTSUPPORT_H
#define VIREO_TESTS_ZUZINTERVALTESTSUPPORT_H

// The fields of every interval class as one vector, leading field first and
// the fraction last, so that one table can serve all nine classes.

#include <cstdint>
#include <string>
#include <vector>

#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

namespace IntervalTesting
{
using namespace Vireo::Support;
using Fields = std::vector<std::uint32_t>;

// Chosen by overload, so a test can call FieldsOf on a TypeParam without knowing the names of its
// members.
inline Fields FieldsOf(const ZUZSingleFieldInterval& v)
{
    return {v.m_value};
}
inline Fields FieldsOf(const ZUZYearMonthInterval& v)
{
    return {v.m_year, v.m_month};
}
inline Fields FieldsOf(const ZUZDayHourInterval& v)
{
    return {v.m_day, v.m_hour};
}
inline Fields FieldsOf(const ZUZDayMinuteInterval& v)
{
    return {v.m_day, v.m_hour, v.m_minute};
}
inline Fields FieldsOf(const ZUZHourMinuteInterval& v)
{
    return {v.m_hour, v.m_minute};
}
// The fraction is the stored number without its scale: 5 may stand for ".5" or ".005", depending
// on the precision used.
inline Fields FieldsOf(const ZUZDaySecondInterval& v)
{
    return {v.m_day, v.m_hour, v.m_minute, v.m_second, v.m_fraction};
}
inline Fields FieldsOf(const ZUZHourSecondInterval& v)
{
    return {v.m_hour, v.m_minute, v.m_second, v.m_fraction};
}
inline Fields FieldsOf(const ZUZMinuteSecondInterval& v)
{
    return {v.m_minute, v.m_second, v.m_fraction};
}
inline Fields FieldsOf(const ZUZSecondInterval& v)
{
    return {v.m_second, v.m_fraction};
}

// Builds a value without the field constructor's checks.
template <typename T>
T Raw(const Fields& in_fields, bool in_isNegative);

// The general template has no body, so each class needs a specialisation like this one. The vector
// must hold at least as many entries as the class has fields, since indexing does not check.
template <>
inline ZUZSingleFieldInterval Raw(const Fields& f, bool n)
{
    ZUZSingleFieldInterval v;
    v.m_value = f[0];
    v.m_isNegative = n;
    return v;
}
// Out-of-range input is stored as it is: {2, 12} gives a value whose IsValid is false.
template <>
inline ZUZYearMonthInterval Raw(const Fields& f, bool n)
{
    ZUZYearMonthInterval v;
    v.m_year = f[0];
    v.m_month = f[1];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZDayHourInterval Raw(const Fields& f, bool n)
{
    ZUZDayHourInterval v;
    v.m_day = f[0];
    v.m_hour = f[1];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZDayMinuteInterval Raw(const Fields& f, bool n)
{
    ZUZDayMinuteInterval v;
    v.m_day = f[0];
    v.m_hour = f[1];
    v.m_minute = f[2];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZHourMinuteInterval Raw(const Fields& f, bool n)
{
    ZUZHourMinuteInterval v;
    v.m_hour = f[0];
    v.m_minute = f[1];
    v.m_isNegative = n;
    return v;
}
// All zeros with n set give a negative zero, which the field constructor would turn into a plain
// zero.
template <>
inline ZUZDaySecondInterval Raw(const Fields& f, bool n)
{
    ZUZDaySecondInterval v;
    v.m_day = f[0];
    v.m_hour = f[1];
    v.m_minute = f[2];
    v.m_second = f[3];
    v.m_fraction = f[4];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZHourSecondInterval Raw(const Fields& f, bool n)
{
    ZUZHourSecondInterval v;
    v.m_hour = f[0];
    v.m_minute = f[1];
    v.m_second = f[2];
    v.m_fraction = f[3];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZMinuteSecondInterval Raw(const Fields& f, bool n)
{
    ZUZMinuteSecondInterval v;
    v.m_minute = f[0];
    v.m_second = f[1];
    v.m_fraction = f[2];
    v.m_isNegative = n;
    return v;
}
template <>
inline ZUZSecondInterval Raw(const Fields& f, bool n)
{
    ZUZSecondInterval v;
    v.m_second = f[0];
    v.m_fraction = f[1];
    v.m_isNegative = n;
    return v;
}

// Each whole field in the smallest unit, leading first; no fraction.
template <typename T>
std::vector<std::uint64_t> Units();
// The weights are 64-bit because totals outgrow 32 bits: 999999999 days are more than 86 million
// million seconds.
template <>
inline std::vector<std::uint64_t> Units<ZUZSingleFieldInterval>()
{
    return {1};
}
// Two years and eleven months make 2 * 12 + 11 = 35.
template <>
inline std::vector<std::uint64_t> Units<ZUZYearMonthInterval>()
{
    return {12, 1};
}
template <>
inline std::vector<std::uint64_t> Units<ZUZDayHourInterval>()
{
    return {24, 1};
}
// The value 3 04:05 makes 3 * 1440 + 4 * 60 + 5 = 4565 minutes.
template <>
inline std::vector<std::uint64_t> Units<ZUZDayMinuteInterval>()
{
    return {1440, 60, 1};
}
template <>
inline std::vector<std::uint64_t> Units<ZUZHourMinuteInterval>()
{
    return {60, 1};
}
// One entry fewer than FieldsOf returns, because the fraction has no weight. 1 02:03:04 makes
// 86400 + 7200 + 180 + 4 = 93784 seconds.
template <>
inline std::vector<std::uint64_t> Units<ZUZDaySecondInterval>()
{
    return {86400, 3600, 60, 1};
}
template <>
inline std::vector<std::uint64_t> Units<ZUZHourSecondInterval>()
{
    return {3600, 60, 1};
}
template <>
inline std::vector<std::uint64_t> Units<ZUZMinuteSecondInterval>()
{
    return {60, 1};
}
// Covers the seconds only, although FieldsOf gives two entries for this class.
template <>
inline std::vector<std::uint64_t> Units<ZUZSecondInterval>()
{
    return {1};
}
}

#endif
