/*
 * Checks the six typed comparison functors against values whose order is easy to get wrong:
 * extreme integers, typed-data classes, negative zero intervals, NaNs and nearly equal floating
 * values. TypedPair holds two operands and the functors bound to them, and reports a comparison as
 * six letters for =, <>, <, <=, >, >=. Most cases are tables of operands and expected letters. A
 * sweep then checks that the answers agree with one another over all pairs of a floating value
 * set. The last case covers construction from a request that has no storage.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETNEFunctorT.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETTypedComparisonSqlTypes.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::TypedComparisonMetadata;
using EngineTestHelpers::TypedComparisonSqlType;

namespace
{
    // Two requests of T's SQL type, holders from the process-wide factory,
    // and the six functors bound to them once; values are written into the
    // same storage for every comparison, as an owner does.
    template <typename T>
    class TypedPair
    {
    public:
        // The SQL type can be overridden for a T that serves several types, as unsigned char does
        // for SQL_BIT. The constructor's check on the length matters because values are later
        // written and read as a whole T.
        explicit TypedPair(vireo_int16 in_sqlType = TypedComparisonSqlType<T>::SQL_TYPE) :
            m_type(TypedComparisonMetadata(in_sqlType, TypedComparisonSqlType<T>::IS_UNSIGNED)),
            m_left(*m_type, true),
            m_right(*m_type, true),
            m_eq(m_left, m_right),
            m_ne(m_left, m_right),
            m_lt(m_left, m_right),
            m_le(m_left, m_right),
            m_gt(m_left, m_right),
            m_ge(m_left, m_right)
        {
            // The holder stores exactly one T, the type the functors read.
            EXPECT_EQ(sizeof(T), m_left.GetSqlData()->GetLength());
        }

        // =, <>, <, <=, >, >= of in_left against in_right, as "T" and "F".
        std::string Six(const T& in_left, const T& in_right)
        {
            // Both values are written in place and no functor is rebuilt. The functors took the
            // storage at construction, so replacing a buffer instead of filling it would leave
            // them on the old one.
            Store(m_left, in_left);
            Store(m_right, in_right);
            return Answers();
        }

        // Compares whatever the storage holds now, without writing to it. That lets a test change
        // one member through LeftValue or RightValue and ask again.
        std::string Answers() const
        {
            std::string answers;
            // A braced list is evaluated from left to right, so letter 0 is =, 1 is <>, 2 is <, 3
            // is <=, 4 is > and 5 is >=. For 7 against 7 this gives "TFFTFT".
            for (bool answer : { m_eq(), m_ne(), m_lt(), m_le(), m_gt(), m_ge() })
            {
                answers += answer ? 'T' : 'F';
            }
            return answers;
        }

        // Refers to the storage the functors read, so a write through it shows in the next
        // Answers.
        T& LeftValue()
        {
            return *static_cast<T*>(m_left.GetSqlData()->GetBuffer());
        }

        T& RightValue()
        {
            return *static_cast<T*>(m_right.GetSqlData()->GetBuffer());
        }

    private:
        static void Store(DataRequest& io_request, const T& in_value)
        {
            // Bytes for numbers (a BIGINT holder's own type is vireo_int64),
            // assignment for the typed-data classes.
            if constexpr (std::is_arithmetic<T>::value)
            {
                std::memcpy(io_request.GetSqlData()->GetBuffer(), &in_value, sizeof(in_value));
            }
            else
            {
                *static_cast<T*>(io_request.GetSqlData()->GetBuffer()) = in_value;
            }
        }

        // The order of the members matters: the requests are built from the type and the functors
        // from the requests. Destruction runs the other way, so nothing outlives what it was built
        // from.
        AutoPtr<SqlTypeMetadata> m_type;
        DataRequest m_left;
        DataRequest m_right;
        ETEQFunctorT<T> m_eq;
        ETNEFunctorT<T> m_ne;
        ETLTFunctorT<T> m_lt;
        ETLEFunctorT<T> m_le;
        ETGTFunctorT<T> m_gt;
        ETGEFunctorT<T> m_ge;
    };

    // A value from its bit pattern, as the NaN payloads are made.
    template <typename T, typename Bits>
    T FromBits(Bits in_bits)
    {
        // Copying bytes between types of unequal size would read past the pattern or leave part of
        // the value unset, so a mismatch does not compile.
        static_assert(sizeof(T) == sizeof(Bits), "one pattern per width");
        T value;
        std::memcpy(&value, &in_bits, sizeof(value));
        return value;
    }

    // Only the first field and the very last byte vary. A test can thus make two GUIDs differ at
    // either end of the value while the fields between stay equal.
    ZUZGuid Guid(vireo_uint32 in_data1, unsigned char in_lastByte)
    {
        const unsigned char data4[8] = { 1, 2, 3, 4, 5, 6, 7, in_lastByte };
        return ZUZGuid(in_data1, 0x0506, 0x0708, data4);
    }

    template <typename T>
    T NegativeZero()
    {
        // A default-constructed interval is zero; setting the flag directly yields a zero that is
        // marked negative.
        T zero;
        zero.m_isNegative = true;
        return zero;
    }

    struct FunctorRow
    {
        std::string m_name;
        // Held as a function so that the comparison runs inside RunRows, under the trace with the
        // row's name, and not while the table is being built.
        std::function<std::string()> m_answers;
        const char* m_expected;
    };

    class ETTypedFunctorTest : public ::testing::Test
    {
    protected:
        void RunRows(const std::vector<FunctorRow>& in_rows)
        {
            for (const FunctorRow& row : in_rows)
            {
                SCOPED_TRACE(row.m_name);
                // An EXPECT, so one wrong row does not hide the rows after it. The right side is a
                // std::string, which makes this a comparison of text and not of pointers.
                EXPECT_EQ(row.m_expected, row.m_answers());
            }
        }

        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // The requests' holders come from the process-wide data factory.
        EngineTestHelpers::LentDataFactory m_dataFactory;
    };

    // Rows for "SELECT a FROM t WHERE a <op> b" with a and b of one type;
    // each answer string is =, <>, <, <=, >, >=.
    template <typename T>
    FunctorRow Row(const std::string& in_name, T in_left, T in_right, const char* in_expected,
                   vireo_int16 in_sqlType = TypedComparisonSqlType<T>::SQL_TYPE)
    {
        // The operands are captured by value because the lambda runs after Row has returned. Each
        // run builds a new TypedPair, so no row sees storage used by another.
        return { in_name,
                 [in_left, in_right, in_sqlType] { return TypedPair<T>(in_sqlType).Six(in_left, in_right); },
                 in_expected };
    }

    // A negative zero against a zero, both ways: one value, whatever the
    // sign.
    template <typename T>
    std::string NegativeZeroAgainstZero()
    {
        TypedPair<T> pair;
        const T negativeZero = NegativeZero<T>();
        // Confirms that the sign survived the return and the copy; without it the comparison could
        // pass on two ordinary zeros.
        EXPECT_TRUE(negativeZero.m_isNegative);
        // Gives three groups of letters: -0 against 0, 0 against -0, and -0 against itself. The
        // same pair is reused, so each group overwrites the operands of the one before.
        return pair.Six(negativeZero, T()) + "/" + pair.Six(T(), negativeZero) + "/" +
               pair.Six(negativeZero, negativeZero);
    }

    // The text of a failed assertion: "Assertion Failed at F:FILE:LINE: X".
    struct AssertionText
    {
        std::string m_function;
        std::string m_file;
        std::string m_condition;
    };

    // Runs the action, which must throw std::runtime_error, and cuts the message at its colons. An
    // exception of another type passes through to the test. If nothing is thrown, the test fails
    // and the parts come back empty.
    AssertionText FailedAssertion(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            const std::string prefix = "Assertion Failed at ";
            EXPECT_EQ(0u, text.find(prefix)) << text;
            const size_t function = prefix.size();
            // For "Assertion Failed at F:a/F:7: x" the function starts at 20, the file at 22, the
            // line at 26 and the condition at 29. That gives "F", "a/F" and "x", with the line
            // number left out. Neither the function nor the file may contain a colon, or the cuts
            // would shift.
            const size_t file = text.find(':', function) + 1;
            const size_t line = text.find(':', file) + 1;
            const size_t condition = text.find(": ", line) + 2;
            return { text.substr(function, file - 1 - function), text.substr(file, line - 1 - file),
                     text.substr(condition) };
        }
        ADD_FAILURE() << "no assertion";
        return {};
    }

    bool EndsWith(const std::string& in_text, const std::string& in_suffix)
    {
        // The size test comes first because the subtraction after it would wrap for a suffix
        // longer than the text.
        return (in_text.size() >= in_suffix.size()) &&
               (0 == in_text.compare(in_text.size() - in_suffix.size(), in_suffix.size(), in_suffix));
    }

    // A functor's constructor over the two requests, by the functor's name.
    struct FunctorMaker
    {
        const char* m_name;
        std::function<void(DataRequest&, DataRequest&)> m_make;
    };

    template <template <typename> class Functor>
    FunctorMaker MakerOf(const char* in_name)
    {
        // Only the constructor is of interest, so the functor is dropped at once and never called.
        // A template cannot be stored in a list by itself; wrapping each in a function lets one
        // loop go through all six.
        return { in_name, [](DataRequest& in_left, DataRequest& in_right) { Functor<int> functor(in_left, in_right); } };
    }
}

TEST_F(ETTypedFunctorTest, IntegersCompareInTheWidthAndSignednessOfTheirType)
{
    // The operands sit at the ends of their ranges, where a wrong type flips the answer. Read as
    // signed, 4294967295 would be -1 and fall below 0, giving "FTTTFF". The BIT row shows that 255
    // and 1 are compared as numbers and not as two true values.
    RunRows({
        Row<unsigned int>("unsigned int 4294967295 against 0", 4294967295u, 0u, "FTFFTT"),
        Row<signed char>("signed char -128 against 127", -128, 127, "FTTTFF"),
        Row<unsigned char>("unsigned TINYINT 255 against 1", 255, 1, "FTFFTT"),
        Row<unsigned char>("BIT 255 against 1", 255, 1, "FTFFTT", SQL_BIT),
        Row<short>("short -32768 against 32767", -32768, 32767, "FTTTFF"),
        Row<unsigned short>("unsigned short 65535 against 0", 65535, 0, "FTFFTT"),
        Row<int>("int -1 against 0", -1, 0, "FTTTFF"),
        Row<int>("int 7 against 7", 7, 7, "TFFTFT"),
        Row<long long>("long long min against max", std::numeric_limits<long long>::min(),
                       std::numeric_limits<long long>::max(), "FTTTFF"),
        Row<unsigned long long>("unsigned long long max against 1", std::numeric_limits<unsigned long long>::max(),
                                1ull, "FTFFTT"),
    });
}

TEST_F(ETTypedFunctorTest, TypedDataValuesCompareByTheirClassesOperators)
{
    // The reference for the GUID rows. The row with the smaller Data1 also has the larger last
    // byte, 9 against 8, and is still less: the first field decides before the last byte is
    // considered.
    const ZUZGuid guid = Guid(0x01020304u, 8);
    // Several rows would come out differently if only part of a value were compared. NUMERIC 150
    // with scale 2 equals 15 with scale 1, so the scale has to count. INTERVAL -5 is below -3
    // although 5 is above 3, so the sign has to count too.
    RunRows({
        Row("NUMERIC 1.50 against 1.5", ZUZExactNumericType(vireo_int32(150), 2), ZUZExactNumericType(vireo_int32(15), 1),
            "TFFTFT"),
        Row("NUMERIC -2 against 1", ZUZExactNumericType(vireo_int32(-2), 0), ZUZExactNumericType(vireo_int32(1), 0),
            "FTTTFF"),
        Row("DATE 2024-02-29 against 2024-03-01", ZUZDate(2024, 2, 29), ZUZDate(2024, 3, 1), "FTTTFF"),
        Row("DATE year -1 against year 1", ZUZDate(-1, 12, 31), ZUZDate(1, 1, 1), "FTTTFF"),
        Row("TIME .999999999 against .999999998", ZUZTime(23, 59, 59, 999999999), ZUZTime(23, 59, 59, 999999998),
            "FTFFTT"),
        Row("TIMESTAMP one nanosecond apart", ZUZTimestamp(2024, 1, 2, 3, 4, 5, 1), ZUZTimestamp(2024, 1, 2, 3, 4, 5, 2),
            "FTTTFF"),
        Row("INTERVAL DAY -5 against -3", ZUZSingleFieldInterval(5, true), ZUZSingleFieldInterval(3, true), "FTTTFF"),
        Row("INTERVAL DAY 3 against 5", ZUZSingleFieldInterval(3, false), ZUZSingleFieldInterval(5, false), "FTTTFF"),
        Row("INTERVAL DAY -3 against 0", ZUZSingleFieldInterval(3, true), ZUZSingleFieldInterval(), "FTTTFF"),
        // Only the fraction is set: not a zero, so its sign stays.
        Row("INTERVAL DAY TO SECOND -0 00:00:00.000005 against zero", ZUZDaySecondInterval(0, 0, 0, 0, 5, true),
            ZUZDaySecondInterval(), "FTTTFF"),
        Row("GUID with a smaller Data1", Guid(0x01020303u, 9), guid, "FTTTFF"),
        Row("GUID with a larger last byte of Data4", Guid(0x01020304u, 9), guid, "FTFFTT"),
        Row("GUID against itself", guid, guid, "TFFTFT"),
    });
}

// Equal but for the validity flag: = and <> see the flag, < and > do not,
// and <= and >= are = or the strict order, so all four are false.
TEST_F(ETTypedFunctorTest, GuidsDifferingOnlyInTheirValidityFlagAreUnequalAndUnordered)
{
    TypedPair<ZUZGuid> pair;
    const ZUZGuid guid = Guid(0x01020304u, 8);
    // Called for its stores only; the letters are dropped. From here on the flags are changed in
    // place and Answers is used, because another Six would overwrite them.
    pair.Six(guid, guid);
    // A GUID made from its numbers is valid: the flag is cleared in place.
    pair.RightValue().IsValid = false;
    // Shows that the two operands have storage of their own, so clearing the right flag left the
    // left one alone.
    EXPECT_TRUE(pair.LeftValue().IsValid);
    EXPECT_EQ("FTFFFF", pair.Answers());
    pair.LeftValue().IsValid = false;
    pair.RightValue().IsValid = true;
    // The flags are now the other way round and the answer is the same, so neither a set nor a
    // cleared flag makes a GUID the smaller one.
    EXPECT_EQ("FTFFFF", pair.Answers());
}

// A negative zero interval compares as zero under all six operators, in
// every interval class and in both operand orders.
TEST_F(ETTypedFunctorTest, ANegativeZeroIntervalIsZero)
{
    // One "TFFTFT" for each of the three groups from NegativeZeroAgainstZero, all meaning equal.
    const char* zero = "TFFTFT/TFFTFT/TFFTFT";
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZSingleFieldInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZYearMonthInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZDayHourInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZDayMinuteInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZDaySecondInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZHourMinuteInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZHourSecondInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZMinuteSecondInterval>());
    EXPECT_EQ(zero, NegativeZeroAgainstZero<ZUZSecondInterval>());
    // The class itself keeps the negative zero below zero; only the
    // comparison treats it as zero.
    EXPECT_TRUE(NegativeZero<ZUZSingleFieldInterval>() < ZUZSingleFieldInterval());
}

// Each row in both operand orders, pinned to the engine's one floating
// order: NaN above +inf and equal to every NaN, -0 equal to +0, equality
// within one relative epsilon and <> its negation.
TEST_F(ETTypedFunctorTest, FloatingValuesFollowTheEnginesOneOrderInBothOperandOrders)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Two separate values with one bit pattern, while nan2 below differs in sign bit and payload.
    // Together they show that neither identity nor payload plays a part in the comparison.
    const double nan1 = FromBits<double>(UINT64_C(0x7FF8000000000001));
    const double nan1Again = FromBits<double>(UINT64_C(0x7FF8000000000001));
    const double nan2 = FromBits<double>(UINT64_C(0xFFF8000000000002));
    // Doubles just below 1 are 2^-53 apart, so this is two steps under 1 and differs from it by
    // exactly one epsilon, 2^-52. It tests the edge of the tolerance, which still counts as equal.
    const double belowOne = 1.0 - std::ldexp(1.0, -52);
    EXPECT_EQ(0.9999999999999998, belowOne);
    const float floatInf = std::numeric_limits<float>::infinity();
    const float floatNan = FromBits<float>(UINT32_C(0x7FC00001));
    const float floatNan2 = FromBits<float>(UINT32_C(0x7FC00002));
    // The next float above 1, again exactly one epsilon away.
    const float aboveOne = 1.0f + std::ldexp(1.0f, -23);
    struct FloatRow
    {
        std::string m_name;
        std::function<std::string(bool)> m_answers;
        const char* m_forward;
        const char* m_reversed;
    };
    // Returns a function that keeps both operands and swaps them on request, so each table row
    // names its values once and is checked in both orders.
    auto doubles = [](double in_left, double in_right) {
        return [in_left, in_right](bool in_reversed) {
            TypedPair<double> pair;
            return in_reversed ? pair.Six(in_right, in_left) : pair.Six(in_left, in_right);
        };
    };
    auto floats = [](float in_left, float in_right) {
        return [in_left, in_right](bool in_reversed) {
            TypedPair<float> pair;
            return in_reversed ? pair.Six(in_right, in_left) : pair.Six(in_left, in_right);
        };
    };
    // Comes out as 0.30000000000000004, one step above the double nearest 0.3. The tolerance makes
    // the two equal under =, yet > still holds and <= does not: the ordering functors do not use
    // the tolerance, which gives "TFFFTT".
    const double sum = 0.1 + 0.2;
    // Swapping the operands keeps the first two letters and exchanges < with > and <= with >=, so
    // "TFFFTT" reversed is "TFTTFF". The rows near 1e20 and 1e-20 show that the tolerance scales
    // with the values: a gap of 16384 is forgiven at 1e20, while 1e-20 and 2e-20 stay different.
    const FloatRow rows[] = {
        { "0.1 + 0.2 against 0.3", doubles(sum, 0.3), "TFFFTT", "TFTTFF" },
        { "1 - 2^-52 against 1.0", doubles(belowOne, 1.0), "TFTTFF", "TFFFTT" },
        { "1e-300 against 0.0", doubles(1e-300, 0.0), "FTFFTT", "FTTTFF" },
        { "+0.0 against -0.0", doubles(0.0, -0.0), "TFFTFT", "TFFTFT" },
        { "+inf against +inf", doubles(inf, inf), "TFFTFT", "TFFTFT" },
        { "+inf against -inf", doubles(inf, -inf), "FTFFTT", "FTTTFF" },
        { "+inf against 1", doubles(inf, 1.0), "FTFFTT", "FTTTFF" },
        { "-inf against 1", doubles(-inf, 1.0), "FTTTFF", "FTFFTT" },
        { "NaN against the identical NaN", doubles(nan1, nan1Again), "TFFTFT", "TFFTFT" },
        { "NaN against a NaN of another sign and payload", doubles(nan1, nan2), "TFFTFT", "TFFTFT" },
        { "NaN against 1", doubles(nan1, 1.0), "FTFFTT", "FTTTFF" },
        { "NaN against +inf", doubles(nan2, inf), "FTFFTT", "FTTTFF" },
        { "1e20 against 1e20 + 16384", doubles(1e20, 1e20 + 16384.0), "TFTTFF", "TFFFTT" },
        { "1e-20 against 2e-20", doubles(1e-20, 2e-20), "FTTTFF", "FTFFTT" },
        { "float 1 against 1 + 2^-23", floats(1.0f, aboveOne), "TFTTFF", "TFFFTT" },
        { "float 1e-8 against 2e-8", floats(1e-8f, 2e-8f), "FTTTFF", "FTFFTT" },
        { "float NaN against another NaN", floats(floatNan, floatNan2), "TFFTFT", "TFFTFT" },
        { "float NaN against +inf", floats(floatNan, floatInf), "FTFFTT", "FTTTFF" },
        { "float -0 against +0", floats(-0.0f, 0.0f), "TFFTFT", "TFFTFT" },
    };
    // Doubles near 1e20 are 16384 apart. If the addition were lost to rounding, the row above
    // would compare a value with itself and prove nothing about the tolerance.
    EXPECT_NE(1e20, 1e20 + 16384.0) << "adjacent doubles";
    for (const FloatRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_forward, row.m_answers(false));
        EXPECT_EQ(row.m_reversed, row.m_answers(true));
    }
}

namespace
{
    // Every pair of the values, compared through one pair of bound
    // functors: = is symmetric and <> its negation, each ordering mirrors
    // its converse, and a NaN sits above everything else.
    template <typename T>
    void SweepFloatingPairs(const std::vector<T>& in_values)
    {
        // A single pair serves the whole sweep, so an answer that depended on earlier operands
        // would also show up here.
        TypedPair<T> pair;
        for (T left : in_values)
        {
            for (T right : in_values)
            {
                const std::string forward = pair.Six(left, right);
                const std::string backward = pair.Six(right, left);
                SCOPED_TRACE(std::to_string(left) + " against " + std::to_string(right));
                // The ASSERT macros return from the function at the first failure, which is why it
                // returns void. A broken rule is then reported once and not for every later pair.
                ASSERT_NE(forward[0], forward[1]) << "exactly one of = and <>";
                ASSERT_EQ(forward[0], backward[0]) << "= is symmetric";
                // The indexes follow the order of Answers: 2 is <, 3 is <=, 4 is > and 5 is >=.
                // Swapping the operands has to turn each ordering into its converse.
                ASSERT_EQ(forward[2], backward[4]) << "a < b is b > a";
                ASSERT_EQ(forward[3], backward[5]) << "a <= b is b >= a";
                // <= is < or =, except where = forgives a difference.
                if ('T' == forward[2])
                {
                    ASSERT_EQ('T', forward[3]);
                }
                if (std::isnan(left) || std::isnan(right))
                {
                    // NaN pairs are spelled out because the built-in operators cannot supply the
                    // expected letters: with a NaN, C++ answers false to <, <=, > and >= alike,
                    // whereas the functors place NaN on top.
                    const bool both = std::isnan(left) && std::isnan(right);
                    const char* expected = both ? "TFFTFT" : (std::isnan(left) ? "FTFFTT" : "FTTTFF");
                    ASSERT_EQ(expected, forward);
                }
                else
                {
                    // The four orderings must match the built-in operators exactly, even for two
                    // values that = treats as equal.
                    ASSERT_EQ(left < right ? 'T' : 'F', forward[2]);
                    ASSERT_EQ(left <= right ? 'T' : 'F', forward[3]);
                    ASSERT_EQ(left > right ? 'T' : 'F', forward[4]);
                    ASSERT_EQ(left >= right ? 'T' : 'F', forward[5]);
                    // Checked in this direction only. The converse does not hold, since = also
                    // accepts values that differ within the tolerance, such as 0.1 + 0.2 and 0.3.
                    if (left == right)
                    {
                        ASSERT_EQ('T', forward[0]) << "IEEE-equal values are =";
                    }
                }
            }
        }
    }

    template <typename T>
    std::vector<T> FloatingSweepValues()
    {
        typedef std::numeric_limits<T> Limits;
        const T one = 1;
        // Covers zero, subnormal values, the smallest normal value, neighbours within one and two
        // epsilons of 1, large values and infinity. For float, adding 16384 to 1e20 is lost to
        // rounding and simply repeats the value, which the sweep accepts as an equal pair.
        std::vector<T> magnitudes = { T(0), Limits::denorm_min(), Limits::denorm_min() * T(3), Limits::min() / T(3),
                                      Limits::min(), T(1e-30), T(0.1), T(0.3), T(0.1) + T(0.2), one - Limits::epsilon(),
                                      one, one + Limits::epsilon(), one + T(2) * Limits::epsilon(), T(3), T(1e20),
                                      T(1e20) + T(16384), Limits::max() / T(2), Limits::max(), Limits::infinity() };
        std::vector<T> values;
        for (T magnitude : magnitudes)
        {
            values.push_back(magnitude);
            // Also produces -0 from the first entry and minus infinity from the last.
            values.push_back(-magnitude);
        }
        values.push_back(Limits::quiet_NaN());
        // A NaN with its sign flipped, so that the sweep meets NaNs of both signs. With the 19
        // magnitudes in two signs this makes 40 values, or 1600 ordered pairs.
        values.push_back(-Limits::quiet_NaN());
        return values;
    }
}

TEST_F(ETTypedFunctorTest, EveryPairOfFloatingValuesIsOrderedConsistently)
{
    // A failure for double ends only that call, so the float sweep still runs.
    SweepFloatingPairs(FloatingSweepValues<double>());
    SweepFloatingPairs(FloatingSweepValues<float>());
}

// The storage is taken once, at construction: a holder that has none fails
// the functor's own assertion, the left one first and the right one only
// when the left holder has storage.
TEST_F(ETTypedFunctorTest, ARequestWithoutStorageFailsTheFunctorsAssertion)
{
    AutoPtr<SqlTypeMetadata> integer = TypedComparisonMetadata(SQL_INTEGER, false);
    // An attached character holder has no storage until a buffer is given.
    AutoPtr<SqlTypeMetadata> attached = TypedComparisonMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_ATTACHED);
    DataRequest stored(*integer, true);
    DataRequest storeless(*attached, true);
    // The cases below mean something only while this holder has no buffer, so the test stops here
    // if it has one.
    ASSERT_EQ(nullptr, storeless.GetSqlData()->GetBuffer());
    const FunctorMaker makers[] = { MakerOf<ETEQFunctorT>("ETEQFunctorT"), MakerOf<ETNEFunctorT>("ETNEFunctorT"),
                                    MakerOf<ETLTFunctorT>("ETLTFunctorT"), MakerOf<ETLEFunctorT>("ETLEFunctorT"),
                                    MakerOf<ETGTFunctorT>("ETGTFunctorT"), MakerOf<ETGEFunctorT>("ETGEFunctorT") };
    for (const FunctorMaker& maker : makers)
    {
        SCOPED_TRACE(maker.m_name);
        // The expected file is a path ending without an extension. Only the end is compared, which
        // keeps the test independent of the directories in front of it.
        const std::string file = std::string("ETree/Boolean/ComparisonAlgorithms/") + maker.m_name;
        // The middle case, with storage on neither side, settles the order of the checks: it has
        // to report m_leftBuffer, so the left holder is examined first.
        const struct
        {
            DataRequest* m_left;
            DataRequest* m_right;
            const char* m_condition;
        } cases[] = { { &storeless, &stored, "m_leftBuffer" },
                      { &storeless, &storeless, "m_leftBuffer" },
                      { &stored, &storeless, "m_rightBuffer" } };
        for (const auto& c : cases)
        {
            // The lambda captures by reference, which is enough because FailedAssertion runs it
            // before returning.
            const AssertionText failed = FailedAssertion([&] { maker.m_make(*c.m_left, *c.m_right); });
            EXPECT_EQ(maker.m_name, failed.m_function);
            EXPECT_TRUE(EndsWith(failed.m_file, file)) << failed.m_file;
            EXPECT_EQ(c.m_condition, failed.m_condition);
        }
        // The counterpart with storage on both sides: it shows that the failures above come from
        // the missing buffer and not from the way the functor is made.
        EXPECT_NO_THROW(maker.m_make(stored, stored));
    }
}
