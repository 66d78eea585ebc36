/*
 * Gives interval arithmetic tests a second way to take interval values apart, total them and write
 * them as text, so that results can be compared as plain strings. A traits template, specialised
 * once per interval class, holds field sizes and accessors, and the total, zero check and text
 * helpers are built on it. The row helper runs a node once and folds value, null or error into one
 * string, using the text and error helpers. Separate helpers check the parts of an assertion
 * message and extract the result type from a functor template. Nothing here keeps state between
 * calls.
 */
#ifndef VIREO_TESTS_ETARITHMETICINTERVALTESTSUPPORT_H
#define VIREO_TESTS_ETARITHMETICINTERVALTESTSUPPORT_H

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

namespace EngineTestHelpers
{
    // The tests' own view of the nine interval classes, apart from the
    // engine's: the whole fields leading first with their size in the
    // smallest unit, and the fraction of the classes with seconds.
    template <typename I>
    struct IvModel;

// Generates one specialisation. in_get and in_make are whole function bodies, braces included, so
// they can be pasted straight after the signatures; their commas must stay inside parentheses, or
// the preprocessor would split the argument. in_count must equal both the number of units and the
// number of fields that in_get writes, because IvTotal walks both arrays by it. Get reads
// magnitudes only; the sign goes in separately through Make's neg.
#define VIREO_IV_MODEL(I, in_hasFraction, in_count, in_units, in_get, in_make, in_fraction)      \
    template <>                                                                                  \
    struct IvModel<Vireo::Support::I>                                                            \
    {                                                                                            \
        static constexpr bool HAS_FRACTION = in_hasFraction;                                     \
        static constexpr int FIELDS = in_count;                                                  \
        static const vireo_uint64* Units()                                                       \
        {                                                                                        \
            static const vireo_uint64 units[] = in_units;                                        \
            return units;                                                                        \
        }                                                                                        \
        static void Get(const Vireo::Support::I& v, vireo_uint32* f) in_get                      \
        static Vireo::Support::I Make(const vireo_uint32* f, vireo_uint32 fr, bool neg) in_make  \
        static vireo_uint32 Fraction(const Vireo::Support::I& v)                                 \
        {                                                                                        \
            (void)v;                                                                             \
            return in_fraction;                                                                  \
        }                                                                                        \
    };

// Braces don't shield commas from the preprocessor, so the unit list travels inside a macro call's
// parentheses and becomes a braced initialiser only when expanded.
#define VIREO_IV_LIST(...) { __VA_ARGS__ }
    // Units are counted in the class's last whole field: with 12 and 1, 2 years 3 months is 2 * 12
    // + 3 = 27 months. Classes without seconds discard fr and report a fraction of 0. The
    // single-field class has a unit of 1 whichever field it stands for, so its totals compare only
    // between values of the same field.
    VIREO_IV_MODEL(ZUZYearMonthInterval, false, 2, VIREO_IV_LIST(12, 1),
                   { f[0] = v.m_year; f[1] = v.m_month; },
                   { (void)fr; return Vireo::Support::ZUZYearMonthInterval(f[0], f[1], neg); }, 0)
    VIREO_IV_MODEL(ZUZDayHourInterval, false, 2, VIREO_IV_LIST(24, 1),
                   { f[0] = v.m_day; f[1] = v.m_hour; },
                   { (void)fr; return Vireo::Support::ZUZDayHourInterval(f[0], f[1], neg); }, 0)
    VIREO_IV_MODEL(ZUZDayMinuteInterval, false, 3, VIREO_IV_LIST(1440, 60, 1),
                   { f[0] = v.m_day; f[1] = v.m_hour; f[2] = v.m_minute; },
                   { (void)fr; return Vireo::Support::ZUZDayMinuteInterval(f[0], f[1], f[2], neg); }, 0)
    VIREO_IV_MODEL(ZUZHourMinuteInterval, false, 2, VIREO_IV_LIST(60, 1),
                   { f[0] = v.m_hour; f[1] = v.m_minute; },
                   { (void)fr; return Vireo::Support::ZUZHourMinuteInterval(f[0], f[1], neg); }, 0)
    VIREO_IV_MODEL(ZUZSingleFieldInterval, false, 1, VIREO_IV_LIST(1),
                   { f[0] = v.m_value; },
                   { (void)fr; return Vireo::Support::ZUZSingleFieldInterval(f[0], neg); }, 0)
    VIREO_IV_MODEL(ZUZSecondInterval, true, 1, VIREO_IV_LIST(1),
                   { f[0] = v.m_second; },
                   { return Vireo::Support::ZUZSecondInterval(f[0], fr, neg); }, v.m_fraction)
    VIREO_IV_MODEL(ZUZMinuteSecondInterval, true, 2, VIREO_IV_LIST(60, 1),
                   { f[0] = v.m_minute; f[1] = v.m_second; },
                   { return Vireo::Support::ZUZMinuteSecondInterval(f[0], f[1], fr, neg); }, v.m_fraction)
    VIREO_IV_MODEL(ZUZHourSecondInterval, true, 3, VIREO_IV_LIST(3600, 60, 1),
                   { f[0] = v.m_hour; f[1] = v.m_minute; f[2] = v.m_second; },
                   { return Vireo::Support::ZUZHourSecondInterval(f[0], f[1], f[2], fr, neg); }, v.m_fraction)
    VIREO_IV_MODEL(ZUZDaySecondInterval, true, 4, VIREO_IV_LIST(86400, 3600, 60, 1),
                   { f[0] = v.m_day; f[1] = v.m_hour; f[2] = v.m_minute; f[3] = v.m_second; },
                   { return Vireo::Support::ZUZDaySecondInterval(f[0], f[1], f[2], f[3], fr, neg); }, v.m_fraction)
#undef VIREO_IV_LIST
#undef VIREO_IV_MODEL

    // The magnitude in whole smallest units, and whether every field is 0.
    template <typename I>
    vireo_uint64 IvTotal(const I& in_value)
    {
        // Four slots fit the longest class, day to second; shorter classes fill only their first
        // FIELDS entries.
        vireo_uint32 fields[4] = {};
        IvModel<I>::Get(in_value, fields);
        vireo_uint64 total = 0;
        for (int i = 0; i < IvModel<I>::FIELDS; ++i)
        {
            // The units are 64-bit, so the product is widened before multiplying and large day
            // counts don't wrap at 32 bits. For day to second, 1 day 02:03:04 gives 86400 + 7200 +
            // 180 + 4 = 93784. Sign and fraction are not part of the total.
            total += fields[i] * IvModel<I>::Units()[i];
        }
        return total;
    }

    template <typename I>
    bool IvIsZero(const I& in_value)
    {
        // The fraction needs its own test: half a second has a total of 0 yet isn't zero.
        return (0 == IvTotal(in_value)) && (0 == IvModel<I>::Fraction(in_value));
    }

    // The value as its class writes it, the fraction at in_precision.
    template <typename I>
    std::string IvText(const I& in_value, vireo_int16 in_precision)
    {
        // The branch must be chosen at compile time, since the discarded one is not instantiated
        // and each class then needs only the ToString overload that is used for it.
        if constexpr (IvModel<I>::HAS_FRACTION)
        {
            return in_value.ToString(static_cast<vireo_uint16>(in_precision), true);
        }
        else
        {
            (void)in_precision;
            return in_value.ToString();
        }
    }

    // An interval holder's value as its class writes it.
    inline std::string IvCellText(Vireo::Support::SqlData& in_cell)
    {
        const Vireo::Support::SqlTypeMetadata& type = *in_cell.GetMetadata();
        const void* buffer = in_cell.GetBuffer();
        const vireo_int16 precision = type.GetPrecision();
        // The metadata type alone decides how the raw buffer is read, so it must match the class
        // stored there. Null is not checked here; callers pass cells that hold a value.
        switch (type.GetZUZType())
        {
            case Vireo::Support::ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return IvText(*static_cast<const Vireo::Support::ZUZYearMonthInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return IvText(*static_cast<const Vireo::Support::ZUZDayHourInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return IvText(*static_cast<const Vireo::Support::ZUZDayMinuteInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return IvText(*static_cast<const Vireo::Support::ZUZHourMinuteInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_SECOND:
                return IvText(*static_cast<const Vireo::Support::ZUZSecondInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return IvText(*static_cast<const Vireo::Support::ZUZMinuteSecondInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return IvText(*static_cast<const Vireo::Support::ZUZHourSecondInterval*>(buffer), precision);
            case Vireo::Support::ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return IvText(*static_cast<const Vireo::Support::ZUZDaySecondInterval*>(buffer), precision);
            // Single-field types other than seconds share one class and land here. So would a type
            // that is no interval at all, whose buffer would then be misread, so only interval
            // cells may be passed.
            default:
                return IvText(*static_cast<const Vireo::Support::ZUZSingleFieldInterval*>(buffer), precision);
        }
    }

    // "<SQLSTATE> <key>(<params>)" of an engine or value-type error.
    inline std::string IvErrorText(const Vireo::Support::ErrorException& in_error)
    {
        std::string text = Vireo::Support::SQLState(in_error.GetStateKey()).c_str();
        text += " " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        const std::vector<std::string> params = ParamsOf(in_error);
        for (size_t i = 0; i < params.size(); ++i)
        {
            // Parameters are joined by a bar, so two of them read as (a|b) and none leaves empty
            // parentheses.
            text += ((0 == i) ? "" : "|") + params[i];
        }
        return text + ")";
    }

    // One row of an interval node: "= value", "NULL", or the error's text;
    // after a leading-precision error " holding <value>" follows, the value
    // the output then holds. No value written may be a negative zero.
    template <typename I>
    std::string IvRowText(Vireo::SQLEngine::ETValueExpr& io_node, Vireo::Support::DataRequest& io_output)
    {
        const vireo_int16 precision = io_output.GetSqlData()->GetMetadata()->GetPrecision();
        const I& written = *static_cast<const I*>(io_output.GetSqlData()->GetBuffer());
        std::string text;
        try
        {
            // A true return is recorded as a failure but doesn't stop the helper, so the row's
            // text is still produced. An exception from the node passes through the macro to the
            // handler below.
            EXPECT_FALSE(io_node.RetrieveData(io_output));
            if (io_output.GetSqlData()->IsNull())
            {
                // Leaves before the zero check, as the buffer of a null output carries no value to
                // judge.
                return "NULL";
            }
            text = "= " + IvText(written, precision);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            text = IvErrorText(e);
            // Only interval field overflow goes on to read the output; for other states the error
            // text is the whole result.
            if ("22015" != text.substr(0, 5))
            {
                return text;
            }
            text += " holding " + IvText(written, precision);
        }
        // Reached both after a success and after an overflow, so the value left behind by a failed
        // row is held to the same sign rule.
        if (IvIsZero(written))
        {
            EXPECT_FALSE(written.m_isNegative) << "a negative zero: " << text;
        }
        return text;
    }

    // A failed assertion of in_function in a file whose path ends with
    // in_fileEnd, over the expression in_condition.
    inline void IvExpectAssertionAt(const std::function<void()>& in_action, const std::string& in_function,
                                    const std::string& in_fileEnd, const std::string& in_condition)
    {
        const std::string prefix = "Assertion Failed at ";
        try
        {
            in_action();
            ADD_FAILURE() << "no assertion, expected " << in_condition;
        }
        catch (const std::runtime_error& e)
        {
            // The expected shape is prefix, function, colon, path, colon, line, colon, space,
            // condition, as in "Assertion Failed at Run:src/A.cpp:12: x > 0". The searches run
            // left to right, each starting after the previous colon, so neither function name nor
            // path may contain a colon. The line number is skipped over and never compared, so
            // moving the assertion within its file doesn't break a test.
            const std::string what = e.what();
            ASSERT_EQ(0u, what.find(prefix)) << what;
            const size_t functionEnd = what.find(':', prefix.size());
            const size_t fileEnd = what.find(':', functionEnd + 1);
            const size_t lineEnd = what.find(": ", fileEnd + 1);
            ASSERT_NE(std::string::npos, lineEnd) << what;
            EXPECT_EQ(in_function, what.substr(prefix.size(), functionEnd - prefix.size())) << what;
            const std::string file = what.substr(functionEnd + 1, fileEnd - functionEnd - 1);
            // The length test must come first: with a path shorter than the expected ending, the
            // unsigned subtraction would wrap and compare would throw.
            EXPECT_TRUE((file.size() >= in_fileEnd.size()) &&
                        (0 == file.compare(file.size() - in_fileEnd.size(), in_fileEnd.size(), in_fileEnd)))
                << what;
            EXPECT_EQ(in_condition, what.substr(lineEnd + 2)) << what;
        }
    }

    // Left undefined so that a type not matching the specialisation below fails to compile.
    template <typename F>
    struct IvResultOf;

    // Matches any class template instance with three type arguments and yields the first, so
    // F<ZUZDayHourInterval, L, R> gives ZUZDayHourInterval.
    template <template <typename, typename, typename> class F, typename I, typename L, typename R>
    struct IvResultOf<F<I, L, R>>
    {
        typedef I Type;
    };
}

#endif
