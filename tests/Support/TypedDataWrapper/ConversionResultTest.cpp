#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SQLState.h"
#include "Support/SupportException.h"
#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::AssertionText;
using TypedDataTestFakes::Record;
using TypedDataTestFakes::RecordOf;
using TypedDataTestFakes::RecordingWarningListener;

namespace
{
    // How Check reports one shared result, transcribed from the table of
    // conversion states and their SQLSTATEs.
    struct CheckCase
    {
        const char* m_name;
        const ConversionResult* (*m_make)();
        bool m_isWarning;
        DiagState m_state;
        const char* m_sqlState;
        vireo_int32 m_componentId;
        const char* m_key;
        bool m_hasRowColumnParams;
    };

    const ConversionResult* NumericTooLarge() { return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE); }
    const ConversionResult* NumericTooSmall() { return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL); }
    const ConversionResult* NumericInvalid() { return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID); }
    const ConversionResult* FractionUp() { return ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP); }
    const ConversionResult* FractionDown() { return ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN); }
    const ConversionResult* FractionInvalid() { return ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_INVALID); }
    const ConversionResult* IntervalTooLarge() { return ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE); }
    const ConversionResult* IntervalTooSmall() { return ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_SMALL); }
    const ConversionResult* IntervalInvalid() { return ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID); }

    const CheckCase CHECK_CASES[] = {
        { "logic error", ConversionResult::MAKE_LOGIC_ERROR, false, DIAG_GENERAL_ERROR, "HY000", 3, "ConvLogicError", false },
        { "datetime format", ConversionResult::MAKE_INVALID_DATETIME_FORMAT, false, DIAG_INVALID_DATETIME_FMAT, "22007", 3, "InvalidDatetimeFormat", false },
        { "datetime value", ConversionResult::MAKE_INVALID_DATETIME_VALUE, false, DIAG_INVALID_DATETIME_FMAT, "22007", 3, "InvalidDatetimeValue", false },
        { "datetime overflow", ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW, false, DIAG_DATETIME_OVERFLOW, "22008", 3, "DatetimeFieldOverflow", false },
        { "invalid data", ConversionResult::MAKE_INVALID_DATA, false, DIAG_GENERAL_ERROR, "HY000", 3, "ConvInvalidData", false },
        { "multi-field interval", ConversionResult::MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, false, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "07006", 3, "InvalidMultiFieldIntervalConversion", false },
        { "string truncation", ConversionResult::MAKE_STRING_TRUNCATION, true, DIAG_STR_RIGHT_TRUNC_WARNING, "01004", 3, "StrRightTrunc", false },
        { "string truncation error", ConversionResult::MAKE_STRING_TRUNCATION_ERR, false, DIAG_STR_RIGHT_TRUNC_ERR, "22001", 3, "StrRightTruncErr", false },
        { "leading precision", ConversionResult::MAKE_INVALID_LEADING_PRECISION, false, DIAG_INTERVAL_OVERFLOW, "22015", 3, "InvalidLeadingPrecision", false },
        { "fractional precision", ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION, false, DIAG_INTERVAL_OVERFLOW, "22015", 3, "InvalidFractionalPrecision", false },
        { "char value for cast", ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST, false, DIAG_INVALID_CHAR_VAL_FOR_CAST, "22018", 3, "InvalidCharValForCast", false },
        { "out of memory", ConversionResult::MAKE_OUT_OF_MEMORY, false, DIAG_MEM_MGMT_ERR, "HY013", 3, "OutOfMemoryError", false },
        { "indicator", ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED, false, DIAG_INDICATOR_VAR_NOT_SUPPLIED, "22002", 1, "NullIndPtrNotSupplied", false },
        { "numeric too large", NumericTooLarge, false, DIAG_NUM_VAL_OUT_OF_RANGE, "22003", 3, "NumericValOutOfRange", true },
        { "numeric too small", NumericTooSmall, false, DIAG_NUM_VAL_OUT_OF_RANGE, "22003", 3, "NumericValOutOfRange", true },
        { "numeric invalid", NumericInvalid, false, DIAG_NUM_VAL_OUT_OF_RANGE, "22003", 3, "NumericValOutOfRange", true },
        { "fraction rounded up", FractionUp, true, DIAG_FRACTIONAL_TRUNC, "01S07", 3, "FractionalTrunc", false },
        { "fraction rounded down", FractionDown, true, DIAG_FRACTIONAL_TRUNC, "01S07", 3, "FractionalTrunc", false },
        { "fraction invalid", FractionInvalid, true, DIAG_FRACTIONAL_TRUNC, "01S07", 3, "FractionalTrunc", false },
        { "interval too large", IntervalTooLarge, false, DIAG_INTERVAL_OVERFLOW, "22015", 3, "IntervalFieldOverflow", false },
        { "interval too small", IntervalTooSmall, false, DIAG_INTERVAL_OVERFLOW, "22015", 3, "IntervalFieldOverflow", false },
        { "interval invalid", IntervalInvalid, false, DIAG_INTERVAL_OVERFLOW, "22015", 3, "IntervalFieldOverflow", false },
    };

    const vireo_int32 COLUMN = 3;
    const vireo_int32 ROW = 17;

    // Runs Check and returns what it did: the one posting, or the thrown
    // exception.
    Record CheckAndRecord(const ConversionResult& in_result, vireo_int32 in_column,
                          vireo_int32 in_row, bool in_throwOnError, bool& out_returned)
    {
        RecordingWarningListener listener;
        out_returned = false;
        try
        {
            out_returned = in_result.Check(listener, in_column, in_row, in_throwOnError);
        }
        catch (const ErrorException& e)
        {
            EXPECT_TRUE(listener.m_records.empty());
            return RecordOf(e);
        }
        EXPECT_EQ(1u, listener.m_records.size());
        return listener.m_records.empty() ? Record() : listener.m_records[0];
    }


    // A result that checks itself.
    class CountingResult : public ConversionResult
    {
    public:
        CountingResult() :
            ConversionResult(vireo_wstring(L"Custom"), false, 7, CONV_CUSTOM_CHECK, 0)
        {
        }

        bool CheckCustom(IWarningListener&, vireo_int32 in_column, vireo_int32 in_row,
                         bool in_throwOnError) const override
        {
            m_seen = std::to_string(in_column) + "/" + std::to_string(in_row) + "/" +
                     (in_throwOnError ? "throw" : "post");
            return true;
        }

        mutable std::string m_seen;
    };
}

TEST(ConversionResultCheck, EverySharedResultWithBothThrowModes)
{
    for (const CheckCase& c : CHECK_CASES)
    {
        // The SQLSTATE the diagnostics layer derives from the state.
        EXPECT_STREQ(c.m_sqlState, SQLState(c.m_state).c_str()) << c.m_name;
        for (const bool throwOnError : { false, true })
        {
            SCOPED_TRACE(std::string(c.m_name) + (throwOnError ? ", throwing" : ", posting"));
            const ConversionResult& result = *c.m_make();
            bool returned = false;
            const Record r = CheckAndRecord(result, COLUMN, ROW, throwOnError, returned);

            const bool thrown = throwOnError && !c.m_isWarning;
            EXPECT_EQ(thrown ? "throw" : (c.m_isWarning ? "PostWarning" : "PostError"), r.m_call);
            if (!thrown)
            {
                EXPECT_EQ(!c.m_isWarning, returned);
            }
            EXPECT_EQ(std::to_string(c.m_state), r.m_state);
            EXPECT_EQ(c.m_componentId, r.m_componentId);
            EXPECT_EQ(c.m_key, r.m_keyOrText);
            EXPECT_EQ(ROW, r.m_row);
            EXPECT_EQ(COLUMN, r.m_column);
            const std::vector<std::string> params =
                c.m_hasRowColumnParams ? std::vector<std::string>{ "3", "17" }
                                       : std::vector<std::string>{};
            EXPECT_EQ(params, r.m_params);
        }
    }
}

TEST(ConversionResultCheck, ZeroRowAndColumnAreUnknown)
{
    bool returned = false;
    const Record r = CheckAndRecord(*NumericTooSmall(), 0, 0, false, returned);
    EXPECT_TRUE(returned);
    EXPECT_EQ((std::vector<std::string>{ "Unknown", "Unknown" }), r.m_params);
    EXPECT_EQ(0, r.m_row);
    EXPECT_EQ(0, r.m_column);
}

TEST(ConversionResultCheck, PreformattedResultsCarryTheirTextAndNoNativeCode)
{
    const ConversionResult error(vireo_wstring(L"The value is bad."), true, 3, CONV_INVALID_DATA, 0);
    bool returned = false;
    Record r = CheckAndRecord(error, COLUMN, ROW, false, returned);
    EXPECT_TRUE(returned);
    EXPECT_EQ("PostPreformattedError", r.m_call);
    EXPECT_EQ(std::to_string(DIAG_GENERAL_ERROR), r.m_state);
    EXPECT_EQ("The value is bad.", r.m_keyOrText);
    EXPECT_EQ(-1, r.m_nativeError);
    EXPECT_EQ(ROW, r.m_row);

    r = CheckAndRecord(error, COLUMN, ROW, true, returned);
    EXPECT_EQ("throw", r.m_call);
    EXPECT_EQ("The value is bad.", r.m_keyOrText);
    EXPECT_EQ(COLUMN, r.m_column);

    const ConversionResult warning(vireo_wstring(L"Cut."), true, 3, CONV_STRING_TRUNCATION, 0);
    r = CheckAndRecord(warning, COLUMN, ROW, true, returned);
    EXPECT_FALSE(returned);
    EXPECT_EQ("PostPreformattedWarning", r.m_call);
    EXPECT_EQ(std::to_string(DIAG_STR_RIGHT_TRUNC_WARNING), r.m_state);
    EXPECT_EQ(-1, r.m_nativeError);

    // An out-of-range error needs its key for the row and column parameters.
    const ConversionResult range(vireo_wstring(L"Too big."), true, 3, CONV_NUMERIC_OUT_OF_RANGE, 0);
    RecordingWarningListener listener;
    EXPECT_NE(std::string::npos,
              AssertionText([&] { range.Check(listener, 1, 1, false); })
                  .find(": !this->isPreformatted"));
    EXPECT_TRUE(listener.m_records.empty());
}

TEST(ConversionResultCheck, CustomStatesReportTheirOwnSqlState)
{
    const SQLState custom("HY999");
    const ConversionResult outOfRange(vireo_wstring(L"NumericValOutOfRange"), false, 2, custom, 0);
    EXPECT_EQ(CONV_CUSTOM_STATE, outOfRange.GetConversionState());
    bool returned = false;
    Record r = CheckAndRecord(outOfRange, COLUMN, ROW, false, returned);
    EXPECT_TRUE(returned);
    EXPECT_EQ("PostError", r.m_call);
    EXPECT_EQ("HY999", r.m_state);
    EXPECT_EQ(2, r.m_componentId);
    EXPECT_EQ((std::vector<std::string>{ "3", "17" }), r.m_params);

    r = CheckAndRecord(outOfRange, 0, ROW, true, returned);
    EXPECT_EQ("throw", r.m_call);
    EXPECT_EQ("HY999", r.m_state);
    EXPECT_EQ((std::vector<std::string>{ "Unknown", "17" }), r.m_params);

    const ConversionResult other(vireo_wstring(L"SomethingElse"), false, 2, custom, 0);
    r = CheckAndRecord(other, COLUMN, ROW, false, returned);
    EXPECT_TRUE(returned);
    EXPECT_EQ("PostError", r.m_call);
    EXPECT_EQ("HY999", r.m_state);
    EXPECT_TRUE(r.m_params.empty());

    const ConversionResult preformatted(vireo_wstring(L"Plain text."), true, 2, custom, 0);
    r = CheckAndRecord(preformatted, COLUMN, ROW, true, returned);
    EXPECT_EQ("throw", r.m_call);
    EXPECT_EQ("HY999", r.m_state);
    EXPECT_EQ("Plain text.", r.m_keyOrText);
}

TEST(ConversionResultCheck, RetrievalErrorAlwaysThrowsTheAlgorithmError)
{
    for (const bool throwOnError : { false, true })
    {
        RecordingWarningListener listener;
        try
        {
            ConversionResult::MAKE_RETRIEVAL_ERROR()->Check(listener, COLUMN, ROW, throwOnError);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("DataConvAlgorithmError", e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        }
        EXPECT_TRUE(listener.m_records.empty());
    }
}

TEST(ConversionResultCheck, AStateOutsideTheEnumerationIsAnAssertion)
{
    const ConversionResult odd(vireo_wstring(L"Odd"), false, 3, static_cast<TypeConversionState>(17), 0);
    RecordingWarningListener listener;
    const std::string what = AssertionText([&] { odd.Check(listener, 1, 1, false); });
    EXPECT_NE(std::string::npos, what.find("MapConversionStateToDiagState")) << what;
    EXPECT_NE(std::string::npos, what.find("Should never get here.")) << what;
}

TEST(ConversionResultCheck, AListenerThatThrowsPassesItsExceptionOn)
{
    struct ThrowingListener : RecordingWarningListener
    {
        void PostWarning(DiagState, vireo_int32, const vireo_wstring&, vireo_signed_native,
                         vireo_int32) override
        {
            throw std::logic_error("listener refused");
        }
    } listener;
    EXPECT_THROW(ConversionResult::MAKE_STRING_TRUNCATION()->Check(listener, 1, 1, false),
                 std::logic_error);
}

TEST(ConversionResultShared, OneImmutableObjectPerResultAndSpecifier)
{
    const ConversionResult* first = ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL);
    EXPECT_EQ(first, ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
    EXPECT_NE(first, ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, first->GetOverflowSpecifier());
    EXPECT_EQ(CONV_TRUNCATION_INVALID, first->GetFractionalTruncationSpecifier());
    EXPECT_FALSE(first->GetSQLState().IsSet());
    EXPECT_EQ(0u, first->GetExtraValue());
    EXPECT_FALSE(first->IsPreformatted());

    for (int s = 0; s < 3; ++s)
    {
        SCOPED_TRACE(s);
        const ConversionResult* fraction = ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
            static_cast<TypeConversionFractionalTruncationSpecifier>(s));
        EXPECT_EQ(s, fraction->GetFractionalTruncationSpecifier());
        EXPECT_EQ(CONV_OVERFLOW_INVALID, fraction->GetOverflowSpecifier());
        const ConversionResult* interval = ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
            static_cast<TypeConversionOverflowSpecifier>(s));
        EXPECT_EQ(s, interval->GetOverflowSpecifier());
        EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW, interval->GetConversionState());
    }
    EXPECT_EQ(CONV_INTERVAL_FIELD_OVERFLOW,
              ConversionResult::MAKE_INVALID_LEADING_PRECISION()->GetConversionState());
    EXPECT_EQ(RUR_ERROR, ConversionResult::MAKE_RETRIEVAL_ERROR()->GetComponentId());
}

TEST(ConversionResultShared, ASpecifierOutsideItsRangeIsABadArgument)
{
    const struct
    {
        const char* m_name;
        std::function<void()> m_call;
        const char* m_parameter;
    } cases[] = {
        { "numeric", [] { ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(static_cast<TypeConversionOverflowSpecifier>(3)); }, "in_overflowInfo" },
        { "numeric owned", [] { ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(static_cast<TypeConversionOverflowSpecifier>(3)); }, "in_overflowInfo" },
        { "interval", [] { ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(static_cast<TypeConversionOverflowSpecifier>(3)); }, "in_overflowInfo" },
        { "fraction", [] { ConversionResult::MAKE_FRACTIONAL_TRUNCATION(static_cast<TypeConversionFractionalTruncationSpecifier>(3)); }, "in_fractionalTruncationInfo" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        try
        {
            c.m_call();
            ADD_FAILURE() << "accepted";
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ("InvalidArgumentParam", e.GetMessageKeyOrText().GetAsUTF8());
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(c.m_parameter, params[0].GetAsUTF8());
            EXPECT_EQ("TypedDataWrapper/TypedDataWrapperDefns", params[1].GetAsUTF8());
            EXPECT_LT(0, std::stoi(params[2].GetAsUTF8()));
        }
    }
}

TEST(ConversionResultShared, OwnedVariantsAreFreshCopies)
{
    AutoPtr<ConversionResult> first = ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    AutoPtr<ConversionResult> second = ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    ASSERT_TRUE(first.Get() && second.Get());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_NE(first.Get(), ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, first->GetConversionState());
    EXPECT_EQ(CONV_OVERFLOW_TOO_LARGE, first->GetOverflowSpecifier());
    EXPECT_EQ("NumericValOutOfRange", first->GetMessageKey().GetAsUTF8());

    AutoPtr<ConversionResult> fraction =
        ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN);
    EXPECT_EQ(CONV_TRUNCATION_ROUNDED_DOWN, fraction->GetFractionalTruncationSpecifier());
    EXPECT_EQ("StrRightTrunc", ConversionResult::STRING_TRUNCATION_CONV_RESULT()->GetMessageKey().GetAsUTF8());
    EXPECT_EQ("InvalidMultiFieldIntervalConversion",
              ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION()->GetMessageKey().GetAsUTF8());
    EXPECT_EQ(ODBC_ERROR, ConversionResult::INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT()->GetComponentId());
}

TEST(ConversionResultCopies, CopiesKeepEveryFieldAndRefuseCustomChecks)
{
    ConversionResult source(vireo_wstring(L"Key"), false, 2, SQLState("42S02"), 99);
    source.SetOverflowSpecifier(CONV_OVERFLOW_TOO_SMALL);
    source.SetFractionalTruncationSpecifier(CONV_TRUNCATION_ROUNDED_UP);
    const std::unique_ptr<ConversionResult> clone(source.Clone());
    EXPECT_EQ("Key", clone->GetMessageKey().GetAsUTF8());
    EXPECT_EQ(2, clone->GetComponentId());
    EXPECT_EQ(CONV_CUSTOM_STATE, clone->GetConversionState());
    EXPECT_STREQ("42S02", clone->GetSQLState().c_str());
    EXPECT_EQ(99u, clone->GetExtraValue());
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, clone->GetOverflowSpecifier());
    EXPECT_EQ(CONV_TRUNCATION_ROUNDED_UP, clone->GetFractionalTruncationSpecifier());

    const ConversionResult moved(std::move(source));
    EXPECT_EQ("Key", moved.GetMessageKey().GetAsUTF8());

    const CountingResult custom;
    const char* slicing = ": Slicing a ConversionResult using CONV_CUSTOM_CHECK. Use "
                          "ConversionResult(const ConversionResult&, AllowCustomCheck) instead";
    EXPECT_NE(std::string::npos, AssertionText([&] { ConversionResult copy(custom); }).find(slicing));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { std::unique_ptr<ConversionResult>(custom.ConversionResult::Clone()); })
                  .find(slicing));
    ConversionResult target(*ConversionResult::MAKE_LOGIC_ERROR());
    EXPECT_NE(std::string::npos, AssertionText([&] { target = custom; }).find(slicing));
    EXPECT_EQ(CONV_LOGIC_ERROR, target.GetConversionState());

    const ConversionResult allowed(custom, ConversionResult::AllowCustomCheck());
    EXPECT_EQ(CONV_CUSTOM_CHECK, allowed.GetConversionState());
    RecordingWarningListener listener;
    EXPECT_NE(std::string::npos,
              AssertionText([&] { allowed.Check(listener, 1, 1, false); })
                  .find(": CONV_CUSTOM_CHECK set on a ConversionResult instance which did not "
                        "override this method."));
}

TEST(ConversionResultCopies, ACustomCheckDecidesForItself)
{
    const CountingResult custom;
    RecordingWarningListener listener;
    EXPECT_TRUE(custom.Check(listener, 4, 9, true));
    EXPECT_EQ("4/9/throw", custom.m_seen);
    EXPECT_TRUE(listener.m_records.empty());
}
