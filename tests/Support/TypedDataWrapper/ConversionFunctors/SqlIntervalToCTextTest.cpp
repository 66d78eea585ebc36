// SQL intervals into C CHAR and WCHAR: the interval-literal text, the pad
// flag, the all-or-nothing delivery of the types without seconds and the cut
// of fraction digits of the types with seconds.

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/IConversionFlagsSource.h"
#include "Support/IntervalToOtherTypesConversion.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/TypedDataWrapper/ValueErrorCapture.h"
#include "Support/vireo_wstring.h"
#include "FunctorOutcome.h"
#include "IntervalToCCases.h"

using namespace Vireo::Support;

namespace IntervalTextTests
{
using namespace FunctorOutcomeTest;
using namespace IntervalToCCases;

namespace
{
    // One signature for every instantiation of RunText, so that the pair chosen at run time from a
    // row can be called through a plain function pointer. io_length brings the capacity in and
    // takes the length out.
    typedef void (*TextRunner)(const TextCase& in_row, const void* in_record, void* in_target,
                               SQLLEN& io_length, IConversionListener& in_listener);

    // The pair's functor with the row's settings, called as a converter
    // calls it.
    template <ZUZType S, ZUZType C>
    void RunText(const TextCase& in_row, const void* in_record, void* in_target, SQLLEN& io_length,
                 IConversionListener& in_listener)
    {
        SqlToCFunctor<S, C> functor;
        functor.m_leadingPrecision = in_row.m_leadingPrecision;
        // The branch is dropped at compile time for the types without seconds, so the m_precision
        // of their rows has no effect.
        if constexpr (SqlIntervalSource<S>::HAS_SECONDS)
        {
            functor.m_sourcePrecision = in_row.m_precision;
        }
        // Only a wide target is given an encoding here. The C type itself follows from the row's
        // encoding through IsWide, so the two cannot disagree.
        if constexpr (ZUZ_C_WCHAR == C)
        {
            functor.m_targetEncoding = in_row.m_encoding;
        }
        functor(in_record, 0, in_target, io_length, in_listener, in_row.m_isPadding);
    }

    // Turns the run-time type of a row into a template instantiation. A type outside the two macro
    // lists gives a null pointer, which CheckRow calls without a test, so rows may hold interval
    // types only.
    TextRunner RunnerOf(ZUZType in_type, bool in_isWide)
    {
        switch (in_type)
        {
// The lists pass a second argument to the macro. It is empty here, which is why the calls below
// end in a comma, and UNUSED absorbs it.
#define VIREO_TEST_TEXT_RUNNER(S, UNUSED)                                                         \
    case S:                                                                                      \
        return in_isWide ? &RunText<S, ZUZ_C_WCHAR> : &RunText<S, ZUZ_C_CHAR>;
            VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_TEST_TEXT_RUNNER, )
            VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_TEST_TEXT_RUNNER, )
#undef VIREO_TEST_TEXT_RUNNER
            default:
                return nullptr;
        }
    }

    // NARROW stands for a C CHAR target. Any other encoding makes the row a WCHAR row.
    bool IsWide(EncodingType in_encoding)
    {
        return NARROW != in_encoding;
    }

    // The names state the byte order, which keeps ICU from putting a byte order mark in front of
    // the text. The default also catches NARROW, so callers ask only after IsWide has returned
    // true.
    const char* IcuName(EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
                return "UTF-16LE";
            case ENC_UTF16_BE:
                return "UTF-16BE";
            case ENC_UTF32_LE:
                return "UTF-32LE";
            default:
                return "UTF-32BE";
        }
    }

    // What the application finds in its buffer: the text and its
    // terminator, widened for a wide target by ICU.
    std::string Delivered(const char* in_text, EncodingType in_encoding)
    {
        // A null text means that nothing is written, not even a terminator. An empty text would
        // still expect a terminator.
        if (nullptr == in_text)
        {
            return std::string();
        }
        // The terminator is appended as a string of its own, because building from a char pointer
        // stops before it. It is then converted with the text and gets the width of a code unit:
        // "3" in UTF-16LE becomes the bytes 33 00 00 00.
        const std::string narrow = std::string(in_text) + std::string(1, '\0');
        return IsWide(in_encoding) ? VireoTest::IcuConvert("US-ASCII", IcuName(in_encoding), narrow)
                                   : narrow;
    }

    // Runs a row through its functor, into a real target or a null one,
    // and checks every byte, the length and the posts.
    void CheckRow(const TextCase& in_row, bool in_isNullTarget)
    {
        SCOPED_TRACE(std::string(in_row.m_name) + (in_isNullTarget ? " (null target)" : ""));
        // The functor receives the record as a bare pointer, so this storage has to be aligned and
        // large enough for whichever interval type WriteRecord lays out in it.
        alignas(8) unsigned char record[24];
        WriteRecord(in_row.m_value, record);
        // The buffer has 96 bytes whatever capacity the row states, and the functor learns the
        // capacity through length alone. A write past the stated capacity therefore lands in bytes
        // that GuardedFrom checks.
        GuardedBuffer buffer(96);
        SQLLEN length = in_row.m_capacity;
        RecordingListener listener;
        RunnerOf(in_row.m_value.m_type, IsWide(in_row.m_encoding))(
            in_row, record, in_isNullTarget ? nullptr : buffer.m_bytes.data(), length, listener);

        EXPECT_EQ(in_row.m_length, length);
        ExpectOutcome(in_row.m_outcome, listener);
        // With a null target the expected text is empty, so the checks below demand that the whole
        // buffer is untouched.
        const std::string expected =
            in_isNullTarget ? std::string() : Delivered(in_row.m_text, in_row.m_encoding);
        // Compared as hex because the expected bytes contain zeros, at least the terminator's,
        // which would make a plain text message hard to read.
        EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(buffer.Prefix(expected.size())));
        EXPECT_TRUE(buffer.GuardedFrom(expected.size()));
    }

    // The value of each type that the generated table starts from, with
    // its text at leading precision 2 and fractional precision 3.
    struct BaseText
    {
        ZUZType m_type;
        // The fields in the order of the type's name, leading field first, with the fraction
        // following the seconds. Unused slots are zero. The fraction counts units of the
        // precision, so 250 at precision 3 prints as .250.
        vireo_uint32 m_fields[5];
        const char* m_text;
    };

    // Each leading value has one digit, and Generate relies on it: padding to a leading precision
    // of 2 then adds exactly one zero. Later fields have two digits even without the pad flag, as
    // in "3-06".
    const BaseText BASE_TEXTS[] = {
        {YEAR, {3}, "3"},
        {MONTH, {3}, "3"},
        {YEAR_TO_MONTH, {3, 6}, "3-06"},
        {DAY, {3}, "3"},
        {DAY_TO_HOUR, {3, 4}, "3 04"},
        {DAY_TO_MINUTE, {3, 4, 5}, "3 04:05"},
        {DAY_TO_SECOND, {3, 4, 5, 6, 250}, "3 04:05:06.250"},
        {HOUR, {4}, "4"},
        {HOUR_TO_MINUTE, {4, 5}, "4:05"},
        {HOUR_TO_SECOND, {4, 5, 6, 250}, "4:05:06.250"},
        {MINUTE, {5}, "5"},
        {MINUTE_TO_SECOND, {5, 6, 250}, "5:06.250"},
        {SECOND, {6, 250}, "6.250"},
    };

    // A row of the generated table, the expectation following the delivery
    // rules: all or nothing without seconds; with seconds a cut that keeps
    // the text through the seconds (and never ends on the point), else a
    // refusal that leaves the capacity.
    struct GeneratedRow
    {
        TextCase m_row;
        std::string m_name;
        std::string m_text;
        // False when the value is refused. The row's text is then null, which Delivered turns into
        // no bytes at all.
        bool m_isDelivered;
    };

    // in_characters counts characters including the terminator. The row's capacity and length are
    // in octets, so both are multiplied by the size of a code unit.
    GeneratedRow Generate(const BaseText& in_base, bool in_isNegative, bool in_isPadding,
                          SQLLEN in_characters, EncodingType in_encoding)
    {
        // The pad zero goes between the sign and the digits: -3 days 4 hours gives "-03 04" with
        // padding and "-3 04" without.
        const std::string text = std::string(in_isNegative ? "-" : "") +
                                 (in_isPadding ? "0" : "") + in_base.m_text;
        const SQLLEN length = static_cast<SQLLEN>(text.size());
        const bool hasSeconds = HasSeconds(in_base.m_type);
        // The 4 characters taken off are the point and the three fraction digits of precision 3.
        // "3 04:05:06.250" has 14 characters, so its text through the seconds has 10.
        const SQLLEN whole = hasSeconds ? length - 4 : length;
        // Two octets are right for U16, the only wide encoding the generated table uses. A UTF-32
        // row would need 4.
        const SQLLEN unit = IsWide(in_encoding) ? 2 : 1;

        GeneratedRow generated;
        generated.m_name = text + " in " + std::to_string(in_characters) +
                           (IsWide(in_encoding) ? " wide" : "");
        TextCase& row = generated.m_row;
        row.m_name = generated.m_name.c_str();
        row.m_value.m_type = in_base.m_type;
        std::copy(in_base.m_fields, in_base.m_fields + 5, row.m_value.m_fields);
        row.m_value.m_isNegative = in_isNegative;
        row.m_leadingPrecision = 2;
        row.m_precision = 3;
        row.m_isPadding = in_isPadding;
        row.m_encoding = in_encoding;
        row.m_capacity = in_characters * unit;
        // This is the length of the whole text without its terminator. A cut delivery reports it
        // too, as does a refusal of a type without seconds; only the refusal with seconds replaces
        // it below.
        row.m_length = length * unit;
        row.m_outcome = NONE;
        generated.m_isDelivered = true;
        generated.m_text = text;
        // The text needs one character more than its length, for the terminator. At exactly its
        // length it no longer fits whole.
        if (in_characters < length + 1)
        {
            // A cut is possible only while the text through the seconds and a terminator fit. For
            // "6.250" that takes 2 characters.
            if (hasSeconds && (in_characters >= whole + 1))
            {
                // One character is kept for the terminator, and a cut that would end right after
                // the point drops the point as well. For "6.250", where whole is 1, a capacity of
                // 5 keeps "6.25", 4 keeps "6.2", and both 3 and 2 keep "6".
                const SQLLEN kept = (in_characters - 1 == whole + 1) ? whole : in_characters - 1;
                generated.m_text = text.substr(0, static_cast<std::size_t>(kept));
                row.m_outcome = STRING_TRUNC;
            }
            else
            {
                generated.m_isDelivered = false;
                row.m_outcome = OUT_OF_RANGE;
                if (hasSeconds)
                {
                    // A refused type with seconds leaves io_length as it came in: "6.250" at a
                    // capacity of 1 narrow character reports 1, not 5.
                    row.m_length = row.m_capacity;
                }
            }
        }
        // Taken only now that m_text has its final content, since assigning the cut text may
        // invalidate a pointer obtained earlier.
        row.m_text = generated.m_isDelivered ? generated.m_text.c_str() : nullptr;
        return generated;
    }
}

TEST(IntervalTextTest, CharRowsDeliverTheirTextLengthAndPosts)
{
    VireoTest::ScopedPlatform platform;
    for (const TextCase& row : CHAR_CASES)
    {
        CheckRow(row, false);
        // The null target gets the same capacity, so a row that is cut or refused in a real buffer
        // has to post the same here while writing nothing.
        CheckRow(row, true);
    }
}

TEST(IntervalTextTest, WideRowsDeliverTheirTextLengthAndPosts)
{
    VireoTest::ScopedPlatform platform;
    for (const TextCase& row : WCHAR_CASES)
    {
        CheckRow(row, false);
        CheckRow(row, true);
    }
}

// Every type, padded or not, of either sign, at the capacities where the
// delivery rules change: len + 1, len, W + 1, W and leading precision + 1.
TEST(IntervalTextTest, EveryTypeAtTheCapacitiesWhereTheRulesChange)
{
    VireoTest::ScopedPlatform platform;
    for (const BaseText& base : BASE_TEXTS)
    {
        // The two low bits of variant are the sign and the pad flag, so 0 to 3 run through the
        // four combinations.
        for (int variant = 0; variant < 4; ++variant)
        {
            const bool isNegative = 0 != (variant & 1);
            const bool isPadding = 0 != (variant & 2);
            // This must agree with the text that Generate composes, because the capacities are
            // chosen from it before the row exists: one more character for a minus and one more
            // for the pad zero.
            const SQLLEN length = static_cast<SQLLEN>(std::string(base.m_text).size()) +
                                  (isNegative ? 1 : 0) + (isPadding ? 1 : 0);
            const SQLLEN whole = HasSeconds(base.m_type) ? length - 4 : length;
            // "3 04:05:06.250" is tried at 15, 14, 11, 10 and 3 characters. Without seconds whole
            // equals length, so two of the capacities repeat, which does no harm. The 3 is the
            // leading precision of 2 plus a terminator.
            for (SQLLEN characters : {length + 1, length, whole + 1, whole, SQLLEN(3)})
            {
                for (EncodingType encoding : {NARROW, U16})
                {
                    const GeneratedRow generated =
                        Generate(base, isNegative, isPadding, characters, encoding);
                    CheckRow(generated.m_row, false);
                    CheckRow(generated.m_row, true);
                }
            }
        }
    }
}

// Leading values beyond the leading precision print at their real width,
// whatever the sign and the pad flag.
TEST(IntervalTextTest, LeadingValuesBeyondThePrecisionPrintWhole)
{
    VireoTest::ScopedPlatform platform;
    for (ZUZType type : ALL_TYPES)
    {
        // 100 is the first value with more digits than the leading precision of 2, and 4294967295
        // is the largest a 32-bit unsigned field holds.
        for (vireo_uint32 leading : {100u, 1000u, 999999999u, 4294967295u})
        {
            for (int variant = 0; variant < 4; ++variant)
            {
                const bool isNegative = 0 != (variant & 1);
                // The later fields are zero in the record, because the row below initialises only
                // the leading one, so the text ends with their zero form.
                const std::string text = std::string(isNegative ? "-" : "") +
                                         std::to_string(leading) + ZeroLaterFields(type);
                const SQLLEN length = static_cast<SQLLEN>(text.size());
                for (EncodingType encoding : {NARROW, U16})
                {
                    const SQLLEN unit = IsWide(encoding) ? 2 : 1;
                    // The capacity is exactly the text and its terminator, so one character too
                    // many would be refused or cut. The pad flag varies but the expected text does
                    // not: 100 already has more than two digits and gets no zero.
                    const TextCase row = {text.c_str(), {type, {leading}, isNegative},
                                          2, 3, 0 != (variant & 2), encoding,
                                          (length + 1) * unit, text.c_str(), length * unit, NONE};
                    CheckRow(row, false);
                }
            }
        }
    }
}

// Later fields and fractions beyond their class's range are the number
// converter's error, thrown before the target is touched.
TEST(IntervalTextTest, FieldsBeyondTheirClassRaiseTheNumberConvertersError)
{
    VireoTest::ScopedPlatform platform;
    // These rows supply only settings, a value and a capacity; their text, length and outcome are
    // not read, since the call has to throw. Field values of 100 are the first with three digits
    // where two are allowed, and a fraction of 1000 is the first with four digits at precision 3.
    const TextCase rows[] = {
        {"hour 100", {DAY_TO_HOUR, {3, 100}, false}, 2, 0, false, NARROW, 40, nullptr, 0, NONE},
        {"wide minute 100", {HOUR_TO_MINUTE, {3, 100}, false}, 2, 0, false, U16, 80, nullptr, 0,
         NONE},
        {"month 100", {YEAR_TO_MONTH, {3, 100}, true}, 2, 0, true, NARROW, 40, nullptr, 0, NONE},
        {"second 100", {DAY_TO_SECOND, {3, 4, 5, 100, 0}, false}, 2, 0, false, NARROW, 40, nullptr,
         0, NONE},
        {"fraction of 4 digits at 3", {SECOND, {6, 1000}, false}, 2, 3, false, NARROW, 40, nullptr,
         0, NONE},
        {"wide fraction of 4 digits", {MINUTE_TO_SECOND, {5, 6, 1000}, false}, 2, 3, false, U16,
         80, nullptr, 0, NONE},
        // The scratch of a padded precision this wide comes from the heap and
        // is released all the same.
        {"hour 100 with a heap scratch", {HOUR_TO_SECOND, {3, 100, 5, 0}, false}, 2000, 3, true,
         NARROW, 40, nullptr, 0, NONE},
    };
    for (const TextCase& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        alignas(8) unsigned char record[24];
        WriteRecord(row.m_value, record);
        GuardedBuffer buffer(96);
        SQLLEN length = row.m_capacity;
        RecordingListener listener;
        // The runner is called directly and not through CheckRow, which expects the call to
        // return.
        EXPECT_EQ("NumToStrConvFailed", TypedDataTestHelpers::ErrorOf([&] {
                      RunnerOf(row.m_value.m_type, IsWide(row.m_encoding))(
                          row, record, buffer.m_bytes.data(), length, listener);
                  }));
        // The buffer, the length and the listener must be as they were before the call. The row
        // with a leading precision of 2000 also fixes the order: its text could never fit into 40
        // octets, yet the field error is what comes out and not a refusal for lack of room.
        EXPECT_TRUE(buffer.GuardedFrom(0));
        EXPECT_EQ(row.m_capacity, length);
        EXPECT_TRUE(listener.m_posted.empty());
    }
}

// A padded leading precision beyond the stack scratch still composes the
// whole text.
TEST(IntervalTextTest, AWidePaddedPrecisionComposesOnTheHeap)
{
    const vireo_int32 precision = 1500;
    ZUZHourSecondInterval value;
    value.m_hour = 3;
    value.m_minute = 4;
    value.m_second = 5;
    value.m_fraction = 250;
    value.m_isNegative = true;
    // The precision counts digits without the sign, so 1499 zeros stand before the 3. With the
    // minus and "3:04:05.250" the text has 1511 characters.
    const std::string expected = "-" + std::string(precision - 1, '0') + "3:04:05.250";
    // One element more than the text, for the terminator, is the smallest capacity that delivers
    // the text whole. The fill is not zero, so the terminator read back below must come from the
    // conversion.
    std::vector<char> buffer(expected.size() + 1, 'x');
    SQLLEN length = static_cast<SQLLEN>(buffer.size());
    RecordingListener listener;
    // The length comes back twice, as the return value and through length, and neither counts the
    // terminator.
    EXPECT_EQ(expected.size(), IntervalToOtherTypesConversion::ConvertToChar(
                                   &value, 0, buffer.data(), length, precision, 3, listener, true));
    EXPECT_EQ(static_cast<SQLLEN>(expected.size()), length);
    EXPECT_EQ(expected, std::string(buffer.data()));
    EXPECT_TRUE(listener.m_posted.empty());
}

// Impossible settings break the calling contract.
TEST(IntervalTextTest, ImpossibleSettingsFailTheirAssertions)
{
    VireoTest::ScopedPlatform platform;
    ZUZDaySecondInterval daySecond;
    ZUZMinuteSecondInterval minuteSecond;
    ZUZYearMonthInterval yearMonth;
    char text[64];
    RecordingListener listener;
    // The text of the failed assertion is searched for a piece of its condition, so that a
    // different assertion failing first is not mistaken for the expected one.
    const auto failure = [](const std::function<void()>& in_action) {
        return TypedDataTestHelpers::AssertionText(in_action);
    };
    SQLLEN length = 64;
    EXPECT_NE(std::string::npos, failure([&] {
                                     IntervalToOtherTypesConversion::ConvertToChar(
                                         &daySecond, 0, text, length, 2, -1, listener, false);
                                 }).find("in_precision >= 0"));
    EXPECT_NE(std::string::npos, failure([&] {
                                     IntervalToOtherTypesConversion::ConvertToChar(
                                         &minuteSecond, 0, text, length, 2, -3, listener, false);
                                 }).find("in_precision >= 0"));
    // Two octets would be one whole UTF-16 code unit, so only the sign of this length can break
    // the contract.
    length = -2;
    EXPECT_NE(std::string::npos, failure([&] {
                                     IntervalToOtherTypesConversion::ConvertToWCharHelper(
                                         &daySecond, 0, text, length, 2, 3, ENC_UTF16_LE,
                                         listener, false);
                                 }).find("io_targetLength >= 0"));
    // The types without seconds compose in a small local scratch: a padded
    // leading precision beyond any interval's does not fit it.
    length = 64;
    // 40 is the leading precision here; the call for a type without seconds takes no fractional
    // precision. The padded text would fit into the 64 octets of the target, so what it exceeds is
    // the scratch.
    EXPECT_NE(std::string::npos, failure([&] {
                                     IntervalToOtherTypesConversion::ConvertToChar(
                                         &yearMonth, 0, text, length, 40, listener, true);
                                 }).find("NARROW_TEXT_SIZE"));
    // The cast gives the null pointer the type of a seconds record, which selects the conversion
    // to call. A bare nullptr names no record type.
    EXPECT_NE(std::string::npos,
              failure([&] {
                  IntervalToOtherTypesConversion::ConvertToChar(
                      static_cast<const ZUZSecondInterval*>(nullptr), 0, text, length, 2, 3,
                      listener, false);
              }).find("in_source"));
    // The failed calls above must not have posted a warning on their way to the assertion.
    EXPECT_TRUE(listener.m_posted.empty());
}

TEST(IntervalTextTest, FractionalTruncationSpecifierFollowsTheSign)
{
    RecordingListener listener;
    // True gives specifier 0 and false gives specifier 1. The listener records posts in call
    // order, which the expected list follows.
    IntervalToOtherTypesConversion::PostFractionalTruncationWarning(true, listener);
    IntervalToOtherTypesConversion::PostFractionalTruncationWarning(false, listener);
    EXPECT_EQ((std::vector<std::string>{"FractionalTrunc/0", "FractionalTrunc/1"}),
              listener.m_posted);
}

namespace
{
    // A connection whose only flag is the pad flag.
    class PadFlag : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return false; }
        // Read from the member at the time of the call, so a test can change the flag after the
        // factory has been given this source, as long as it does so before the converter is built.
        bool IsPaddingIntervalLeadingField() override { return m_isPadding; }

        bool m_isPadding = false;
    };

    // The interval rows of the factory, as the cursor asks for them.
    class IntervalTextCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // m_cFactory keeps to the address of m_cUtilities, which is declared before it and so is
        // constructed first and destroyed last.
        IntervalTextCellsTest() : m_cFactory(&m_cUtilities), m_buffer(96)
        {
            m_converters.AssociateConversionFlagsSource(m_flags);
        }

        // Builds a value of the row's type from a description that carries the row's precisions.
        // The description stays in m_metadata until the test ends, and because the vector holds
        // pointers, its address does not move when later rows are added.
        AutoPtr<SqlData> Value(const TextCase& in_row)
        {
            m_metadata.push_back(Create(static_cast<vireo_int16>(
                SqlTypeFor(in_row.m_value.m_type))));
            m_metadata.back()->SetIntervalPrecision(in_row.m_leadingPrecision);
            if (HasSeconds(in_row.m_value.m_type))
            {
                m_metadata.back()->SetPrecision(in_row.m_precision);
            }
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            value->SetNull(false);
            // The same helper fills the record that CheckRow hands to the functor, so the direct
            // path and the factory path convert the same bytes.
            WriteRecord(in_row.m_value, value->GetBuffer());
            return value;
        }

        // The octet length of the metadata is the capacity a conversion works with. It is
        // unsigned, so a row with a negative capacity cannot be expressed this way. Every target
        // points at the shared m_buffer, so only one may be in use at a time.
        std::unique_ptr<SqlCData> Buffer(vireo_int16 in_cType, SQLLEN in_capacity)
        {
            std::unique_ptr<SqlCData> buffer(new SqlCData(m_cFactory, in_cType));
            // Not the driver manager's: the wide text must not follow it.
            buffer->GetMetadata()->SetEncoding(ENC_UTF8);
            buffer->GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(in_capacity));
            buffer->SetBuffer(m_buffer.m_bytes.data());
            return buffer;
        }

        // Maps the library's type index to the ODBC type code that the metadata is created from.
        // The default stands for the seconds interval, the one interval type without a case of its
        // own.
        static vireo_int16 SqlTypeFor(ZUZType in_type)
        {
            switch (in_type)
            {
                case ZUZ_SQL_INTERVAL_YEAR: return SQL_INTERVAL_YEAR;
                case ZUZ_SQL_INTERVAL_MONTH: return SQL_INTERVAL_MONTH;
                case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH: return SQL_INTERVAL_YEAR_TO_MONTH;
                case ZUZ_SQL_INTERVAL_DAY: return SQL_INTERVAL_DAY;
                case ZUZ_SQL_INTERVAL_DAY_TO_HOUR: return SQL_INTERVAL_DAY_TO_HOUR;
                case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE: return SQL_INTERVAL_DAY_TO_MINUTE;
                case ZUZ_SQL_INTERVAL_DAY_TO_SECOND: return SQL_INTERVAL_DAY_TO_SECOND;
                case ZUZ_SQL_INTERVAL_HOUR: return SQL_INTERVAL_HOUR;
                case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE: return SQL_INTERVAL_HOUR_TO_MINUTE;
                case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND: return SQL_INTERVAL_HOUR_TO_SECOND;
                case ZUZ_SQL_INTERVAL_MINUTE: return SQL_INTERVAL_MINUTE;
                case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND: return SQL_INTERVAL_MINUTE_TO_SECOND;
                default: return SQL_INTERVAL_SECOND;
            }
        }

        // Builds the row's converter, with the driver manager's encoding set
        // to the row's only while it is built, and converts once.
        void CheckThroughFactory(const TextCase& in_row)
        {
            SCOPED_TRACE(in_row.m_name);
            // A fresh buffer keeps the bytes of the previous row out of the checks. It must be
            // assigned before the target is made, because the target takes the address of its
            // bytes.
            m_buffer = GuardedBuffer(96);
            m_flags.m_isPadding = in_row.m_isPadding;
            AutoPtr<SqlData> value = Value(in_row);
            std::unique_ptr<SqlCData> target =
                Buffer(IsWide(in_row.m_encoding) ? SQL_C_WCHAR : SQL_C_CHAR, in_row.m_capacity);
            const EncodingType saved = vireo_wstring::GetDriverManagerEncoding();
            vireo_wstring::SetDriverManagerEncoding(in_row.m_encoding);
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(*value, *target, &m_listener);
            // Restored before Convert runs, so a converter that looked up the encoding only while
            // converting would use the saved one, and a row with a different encoding would fail
            // on its bytes.
            vireo_wstring::SetDriverManagerEncoding(saved);

            // The caller owns the result. A null result means that there is nothing to report,
            // which is what a row with outcome NONE expects.
            std::unique_ptr<ConversionResult> result(converter->Convert(*value, *target));
            EXPECT_EQ(in_row.m_length, target->GetLength());
            if (NONE == in_row.m_outcome)
            {
                EXPECT_EQ(nullptr, result.get());
            }
            else
            {
                // Stops this row before the null pointer would be dereferenced below.
                ASSERT_NE(nullptr, result.get());
                EXPECT_EQ((STRING_TRUNC == in_row.m_outcome) ? "StrRightTrunc"
                                                             : "NumericValOutOfRange",
                          result->GetMessageKey().GetAsUTF8());
            }
            const std::string expected = Delivered(in_row.m_text, in_row.m_encoding);
            EXPECT_EQ(VireoTest::ToHex(expected),
                      VireoTest::ToHex(m_buffer.Prefix(expected.size())));
            EXPECT_TRUE(m_buffer.GuardedFrom(expected.size()));
        }

        VireoTest::ScopedPlatform m_platform;
        PadFlag m_flags;
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        GuardedBuffer m_buffer;
    };
}

// The builders copy the SQL description's precisions, the connection's pad
// flag and the driver manager's encoding of build time into the functor.
TEST_F(IntervalTextCellsTest, TheTablesRowsConvertThroughTheFactory)
{
    for (const TextCase& row : CHAR_CASES)
    {
        // Negative capacities are left to the direct calls, since Buffer stores the capacity as an
        // unsigned octet length.
        if (0 <= row.m_capacity)
        {
            CheckThroughFactory(row);
        }
    }
    for (const TextCase& row : WCHAR_CASES)
    {
        if (0 <= row.m_capacity)
        {
            CheckThroughFactory(row);
        }
    }
}

// The capacity is the one of each call, not the one the converter was
// built with.
TEST_F(IntervalTextCellsTest, TheCapacityComesFromEachCall)
{
    const TextCase row = {"3 04", {DAY_TO_HOUR, {3, 4}, false}, 2, 0, false, NARROW, 5, "3 04",
                          4, NONE};
    AutoPtr<SqlData> value = Value(row);
    // Two octets are too few for "3 04", so a converter that remembered its first capacity would
    // refuse the conversion below.
    std::unique_ptr<SqlCData> target = Buffer(SQL_C_CHAR, 2);
    AutoPtr<ISqlToCConverter> converter =
        m_converters.CreateNewSqlToCConverter(*value, *target, &m_listener);
    // Four characters and the terminator: the smallest capacity at which this type, having no
    // seconds to cut after, is delivered.
    target->GetMetadata()->SetOctetLength(5);
    std::unique_ptr<ConversionResult> result(converter->Convert(*value, *target));
    EXPECT_EQ(nullptr, result.get());
    EXPECT_EQ(std::string("3 04"), reinterpret_cast<const char*>(m_buffer.m_bytes.data()));
    // Now the text would fit but its terminator would not. The same converter has to refuse, which
    // shows that it reads the capacity again on its second call.
    target->GetMetadata()->SetOctetLength(4);
    result.reset(converter->Convert(*value, *target));
    ASSERT_NE(nullptr, result.get());
    EXPECT_EQ("NumericValOutOfRange", result->GetMessageKey().GetAsUTF8());
}

// Intervals reach C text and the C intervals of their own family only.
TEST_F(IntervalTextCellsTest, EveryIntervalRowHasItsTextAndFamilyCells)
{
    for (ZUZType type : ALL_TYPES)
    {
        const bool isYearMonth = (YEAR == type) || (MONTH == type) || (YEAR_TO_MONTH == type);
        // Walks the C types by their numeric order, so it depends on ZUZ_C_CHAR coming before the
        // interval types and ZUZ_C_INTERVAL_YEAR_TO_MONTH being the last of them.
        for (int column = ZUZ_C_CHAR; column <= ZUZ_C_INTERVAL_YEAR_TO_MONTH; ++column)
        {
            SCOPED_TRACE(std::to_string(type) + "," + std::to_string(column));
            const bool isYearMonthColumn = (ZUZ_C_INTERVAL_MONTH == column) ||
                                           (ZUZ_C_INTERVAL_YEAR == column) ||
                                           (ZUZ_C_INTERVAL_YEAR_TO_MONTH == column);
            // Has no upper bound because the loop ends on the last interval type. It holds only
            // while the C interval types lie together from ZUZ_C_INTERVAL_DAY on.
            const bool isInterval = (ZUZ_C_INTERVAL_DAY <= column);
            // A day interval to ZUZ_C_INTERVAL_DAY compares false with false, so a builder is
            // expected. To ZUZ_C_INTERVAL_MONTH it compares false with true, so none is.
            const bool expected = (ZUZ_C_CHAR == column) || (ZUZ_C_WCHAR == column) ||
                                  (isInterval && (isYearMonth == isYearMonthColumn));
            // Other C types lying between the texts and the intervals are passed over without any
            // expectation. An unsupported pair shows as a null builder.
            if ((ZUZ_C_CHAR == column) || (ZUZ_C_WCHAR == column) || isInterval)
            {
                EXPECT_EQ(expected, nullptr != m_converters.GetSqlToCBuilder(
                                                   type, static_cast<ZUZType>(column)));
            }
        }
    }
}
}
