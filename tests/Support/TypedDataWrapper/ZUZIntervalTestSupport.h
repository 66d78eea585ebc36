#ifndef VIREO_TESTS_ZUZINTERVALTESTSUPPORT_H
#define VIREO_TESTS_ZUZINTERVALTESTSUPPORT_H

// The fields of every interval class as one vector, leading field first and
// the fraction last, so that one table can serve all nine classes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

    // The numeric members come first, four bytes each, then the flag: the
    // classes are standard-layout values that the engine moves as raw bytes.
    template <typename T>
    constexpr std::size_t FieldCount()
    {
        return offsetof(T, m_isNegative) / sizeof(std::uint32_t);
    }

    template <typename T>
    Fields FieldsOf(const T& in_value)
    {
        Fields fields(FieldCount<T>());
        std::memcpy(fields.data(), &in_value, sizeof(std::uint32_t) * fields.size());
        return fields;
    }

    // Builds a value without the field constructor's checks.
    template <typename T>
    T Raw(const Fields& in_fields, bool in_isNegative)
    {
        T value;
        std::memcpy(static_cast<void*>(&value), in_fields.data(),
                    sizeof(std::uint32_t) * FieldCount<T>());
        value.m_isNegative = in_isNegative;
        return value;
    }

    using AllIntervalClasses =
        ::testing::Types<ZUZSingleFieldInterval, ZUZYearMonthInterval, ZUZDayHourInterval,
                         ZUZDayMinuteInterval, ZUZHourMinuteInterval, ZUZDaySecondInterval,
                         ZUZHourSecondInterval, ZUZMinuteSecondInterval, ZUZSecondInterval>;

    // Each whole field in the smallest unit, leading first; no fraction.
    template <typename T>
    std::vector<std::uint64_t> Units();
    template <>
    inline std::vector<std::uint64_t> Units<ZUZSingleFieldInterval>()
    {
        return {1};
    }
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
    template <>
    inline std::vector<std::uint64_t> Units<ZUZSecondInterval>()
    {
        return {1};
    }
}

#endif
