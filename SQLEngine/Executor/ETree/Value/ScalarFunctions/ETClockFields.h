/*
 * Converts a broken-down local time into the fields of SQL dates, times and timestamps, checking
 * each field's range before narrowing it. A field out of range throws with the file text the
 * caller passes in, so the failure names the calling node. The functions keep no state and look at
 * one field each, so combinations such as 31 February are not detected. Fraction stands apart: it
 * throws nothing and only cuts digits.
 */
#ifndef VIREO_SQLENGINE_ETCLOCKFIELDS_H
#define VIREO_SQLENGINE_ETCLOCKFIELDS_H

#include <cstdint>
#include <ctime>

#include "Support/Vireo.h"

// A clock field outside its range fails with the node's own source and the
// check's fixed text.
#define ET_CLOCK_CHECK(in_cond, in_text, in_file)                                                 \
    do                                                                                            \
    {                                                                                             \
        if (__builtin_expect(!(in_cond), 0))                                                      \
        {                                                                                         \
            ::Vireo::Support::Impl::throw_assertion_exception("RetrieveData", in_file, __LINE__,  \
                                                              "%s", in_text);                     \
        }                                                                                         \
    } while (0)

namespace Vireo
{
namespace SQLEngine
{
namespace ETClockFields
{
    // The checks of the broken-down local time, each before its field is
    // written; the one-argument timestamp words three of them without
    // parentheses.
    inline vireo_int16 Year(const struct tm& m_time, const char* in_file)
    {
        // tm_year counts from 1900, so 124 gives 2024. The sum must fit 16 bits, or the cast below
        // would change the year.
        ET_CLOCK_CHECK(((m_time.tm_year + 1900) >= INT16_MIN) && ((m_time.tm_year + 1900) <= INT16_MAX),
                       "((m_time.tm_year + 1900) >= VIREO_INT16_MIN) && ((m_time.tm_year + 1900) <= VIREO_INT16_MAX)",
                       in_file);
        return static_cast<vireo_int16>(m_time.tm_year + 1900);
    }

    inline vireo_uint16 Month(const struct tm& m_time, const char* in_file)
    {
        // tm_mon counts from 0: January is 0 and leaves as 1, December is 11 and leaves as 12.
        ET_CLOCK_CHECK((m_time.tm_mon >= 0) && (m_time.tm_mon <= 11), "(m_time.tm_mon >= 0) && (m_time.tm_mon <= 11)",
                       in_file);
        return static_cast<vireo_uint16>(m_time.tm_mon + 1);
    }

    inline vireo_uint16 Day(const struct tm& m_time, const char* in_file)
    {
        // Days count from 1, so a struct tm that was only zeroed fails here, though its month,
        // hour, minute and second would pass.
        ET_CLOCK_CHECK((m_time.tm_mday >= 1) && (m_time.tm_mday <= 31),
                       "(m_time.tm_mday >= 1) && (m_time.tm_mday <= 31)", in_file);
        return static_cast<vireo_uint16>(m_time.tm_mday);
    }

    inline vireo_uint16 Hour(const struct tm& m_time, const char* in_file, bool in_bare = false)
    {
        // in_bare changes only the wording of the failure text, not the range that is accepted.
        ET_CLOCK_CHECK((m_time.tm_hour >= 0) && (m_time.tm_hour <= 23),
                       in_bare ? "m_time.tm_hour >= 0 && m_time.tm_hour <= 23"
                               : "(m_time.tm_hour >= 0) && (m_time.tm_hour <= 23)",
                       in_file);
        return static_cast<vireo_uint16>(m_time.tm_hour);
    }

    inline vireo_uint16 Minute(const struct tm& m_time, const char* in_file, bool in_bare = false)
    {
        ET_CLOCK_CHECK((m_time.tm_min >= 0) && (m_time.tm_min <= 59),
                       in_bare ? "m_time.tm_min >= 0 && m_time.tm_min <= 59"
                               : "(m_time.tm_min >= 0) && (m_time.tm_min <= 59)",
                       in_file);
        return static_cast<vireo_uint16>(m_time.tm_min);
    }

    // A leap second (60) fails too.
    inline vireo_uint16 Second(const struct tm& m_time, const char* in_file, bool in_bare = false)
    {
        ET_CLOCK_CHECK((m_time.tm_sec >= 0) && (m_time.tm_sec <= 59),
                       in_bare ? "m_time.tm_sec >= 0 && m_time.tm_sec <= 59"
                               : "(m_time.tm_sec >= 0) && (m_time.tm_sec <= 59)",
                       in_file);
        return static_cast<vireo_uint16>(m_time.tm_sec);
    }

    // The captured fraction cut to in_precision digits without carry: none
    // below 0, all of it from 9 on.
    inline vireo_uint32 Fraction(vireo_uint32 in_fraction, vireo_int32 in_precision)
    {
        // Indexed by the number of digits to drop, so an index must stay within 0 to 9; the
        // branches below see to that.
        static const vireo_uint64 POWERS_OF_TEN[10] = { 1ULL,      10ULL,      100ULL,      1000ULL,      10000ULL,
                                                        100000ULL, 1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL };
        if (in_precision < 0)
        {
            // A fraction of a second is below 1000000000, so the remainder is the fraction itself
            // and the result is 0.
            return static_cast<vireo_uint32>(in_fraction - (in_fraction % POWERS_OF_TEN[9]));
        }
        if (in_precision <= 8)
        {
            // Precision 3 drops six digits: 123456000 % 1000000 is 456000, which leaves 123000000.
            // Precision 0 divides by 1000000000 and leaves 0.
            return static_cast<vireo_uint32>(in_fraction - (in_fraction % POWERS_OF_TEN[9 - in_precision]));
        }
        // Precision 9 has nothing to drop, and a larger one would give a negative index. Fractions
        // from ETClock::Read end at microseconds, so precisions 6 to 9 give the same value.
        return in_fraction;
    }
}
}
}

#endif
