/*
 * Checks how an error kind becomes a diagnostic state and a message key, and how the exception
 * classes carry these on. One parameterized suite pins the mapping for each kind; a second builds
 * the argument and operation exceptions through their various constructors and checks where each
 * value comes from. A caller may override the state and the component, while the key, row and
 * column still come from the error. The last test throws each class and records which handlers
 * catch it, which fixes the inheritance that callers rely on.
 */
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/StartupInitException.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

namespace
{
    // One row of the expected mapping. Several kinds may share a state, as the date, time and
    // timestamp formats do, so the key is what tells them apart.
    struct SupportErrorCase
    {
        SupportErrorType m_type;
        DiagState m_state;
        const char* m_key;
    };

    // Has no fixture state of its own; it only ties the rows to the test body.
    class SupportErrorRow : public testing::TestWithParam<SupportErrorCase>
    {
    };
}

TEST_P(SupportErrorRow, MapsToItsStateAndKey)
{
    const SupportErrorCase& c = GetParam();
    // Built without a position, so row and column must both read -1, the value for an unknown
    // place.
    const SupportError error(c.m_type);
    EXPECT_EQ(c.m_state, error.GetDiagState());
    // The key is converted to a std::string, so the comparison is by content and not by pointer.
    EXPECT_EQ(c.m_key, error.GetMsgKey().GetAsUTF8());
    EXPECT_EQ(-1, error.GetRowNumber());
    EXPECT_EQ(-1, error.GetColNumber());

    // The same values are read again through the exception, which shows that it passes them on
    // unchanged. With no component given, it reports SUPPORT_ERROR.
    const SupportException e(error);
    EXPECT_EQ(c.m_state, e.GetStateKey());
    EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
    EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
}

// This table alone pins the exact state and key of a kind. A new kind without a row here would
// still pass the range test below, which asks only for some valid state and a key that is not
// empty. Similar names can differ in class: VE_ERR_STR_RIGHT_TRUNC maps to the warning "01004",
// VE_ERR_STR_RIGHT_TRUNC_ERR to the error "22001".
INSTANTIATE_TEST_SUITE_P(
    Table, SupportErrorRow,
    // Every row of the table, in value order.
    testing::Values(
        SupportErrorCase{ VE_ERR_STR_RIGHT_TRUNC, DIAG_STR_RIGHT_TRUNC_WARNING, "StrRightTrunc" },
        SupportErrorCase{ VE_ERR_FRACTIONAL_TRUNC, DIAG_FRACTIONAL_TRUNC, "FractionalTrunc" },
        SupportErrorCase{ VE_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION,
                          DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "RestrictedDataTypeAttrViolation" },
        SupportErrorCase{ VE_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION,
                          DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "InvalidMultiFieldIntervalConversion" },
        SupportErrorCase{ VE_ERR_STR_RIGHT_TRUNC_ERR, DIAG_STR_RIGHT_TRUNC_ERR,
                          "StrRightTruncErr" },
        SupportErrorCase{ VE_ERR_NUMERIC_VAL_OUT_OF_RANGE, DIAG_NUM_VAL_OUT_OF_RANGE,
                          "NumericValOutOfRange" },
        SupportErrorCase{ VE_ERR_INVALID_DATETIME_FORMAT, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDatetimeFormat" },
        SupportErrorCase{ VE_ERR_INVALID_DATE_FORMAT, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDateFormat" },
        SupportErrorCase{ VE_ERR_INVALID_TIME_FORMAT, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidTimeFormat" },
        SupportErrorCase{ VE_ERR_INVALID_TIMESTAMP_FORMAT, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidTimestampFormat" },
        SupportErrorCase{ VE_ERR_INVALID_DATETIME_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDatetimeValue" },
        SupportErrorCase{ VE_ERR_INVALID_DATE_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDateValue" },
        SupportErrorCase{ VE_ERR_INVALID_TIME_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidTimeValue" },
        SupportErrorCase{ VE_ERR_INVALID_TIMESTAMP_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidTimestampValue" },
        SupportErrorCase{ VE_ERR_INVALID_YEARMONTH_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidYearMonthIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_DAYHOUR_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDayHourIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDayMinuteIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_DAYSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidDaySecondIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidHourMinuteIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_HOURSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidHourSecondIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidMinuteSecondIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_SECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidSecondIntervalValue" },
        SupportErrorCase{ VE_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
                          "InvalidSingleFieldIntervalValue" },
        SupportErrorCase{ VE_ERR_INTERVAL_ARITH_OVERFLOW, DIAG_DATETIME_OVERFLOW,
                          "IntervalArithOverflow" },
        SupportErrorCase{ VE_ERR_DATETIME_FIELD_OVERFLOW, DIAG_DATETIME_OVERFLOW,
                          "DatetimeFieldOverflow" },
        SupportErrorCase{ VE_ERR_INTERVAL_FIELD_OVERFLOW, DIAG_INTERVAL_OVERFLOW,
                          "IntervalFieldOverflow" },
        SupportErrorCase{ VE_ERR_LEADING_PRECISION_EXCEEDED, DIAG_INTERVAL_OVERFLOW,
                          "LeadingPrecisionExceeded" },
        SupportErrorCase{ VE_ERR_FRACTIONAL_PRECISION_EXCEEDED, DIAG_INTERVAL_OVERFLOW,
                          "FractionalPrecisionExceeded" },
        SupportErrorCase{ VE_ERR_INVALID_CHAR_VAL_FOR_CAST, DIAG_INVALID_CHAR_VAL_FOR_CAST,
                          "InvalidCharValForCast" },
        SupportErrorCase{ VE_ERR_INVALID_GUID_VALUE, DIAG_INVALID_CHAR_VAL_FOR_CAST,
                          "InvalidGuidValue" },
        SupportErrorCase{ VE_ERR_CONV_INVALID_DATA, DIAG_GENERAL_ERROR, "ConvInvalidData" },
        SupportErrorCase{ VE_ERR_CONV_LOGIC_ERROR, DIAG_GENERAL_ERROR, "ConvLogicError" },
        SupportErrorCase{ VE_ERR_INVALID_ARG, DIAG_GENERAL_ERROR, "InvalidArgument" },
        SupportErrorCase{ VE_ERR_INVALID_ARG_PARAM, DIAG_GENERAL_ERROR, "InvalidArgumentParam" },
        SupportErrorCase{ VE_ERR_INVALID_OPR, DIAG_GENERAL_ERROR, "InvalidOperation" },
        SupportErrorCase{ VE_ERR_DATA_CONV_ALG_ERROR, DIAG_GENERAL_ERROR,
                          "DataConvAlgorithmError" },
        SupportErrorCase{ VE_ERR_DATA_CONV_NOT_SUPPORTED, DIAG_GENERAL_ERROR,
                          "DataConvNotSupported" },
        SupportErrorCase{ VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED, DIAG_GENERAL_ERROR,
                          "DataConvAlgorithmNotSupported" },
        SupportErrorCase{ VE_ERR_SEM_MAX_VALUE, DIAG_GENERAL_ERROR, "ErrSemaphoreMaxValue" },
        SupportErrorCase{ VE_ERR_SEM_INIT, DIAG_GENERAL_ERROR, "ErrSemaphoreInit" },
        SupportErrorCase{ VE_ERR_ZUZ_C_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR,
                          "ZUZTypeNotFoundForCType" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_ARITHMETIC, DIAG_GENERAL_ERROR,
                          "ZUZNumericArithmeticError" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_OPERATION_ON_INVALID, DIAG_GENERAL_ERROR,
                          "ZUZNumericOperationOnInvalid" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_STRING, DIAG_INVALID_CHAR_VAL_FOR_CAST,
                          "ZUZNumericStringError" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_VALUE, DIAG_GENERAL_ERROR, "ZUZNumericValueError" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_RANGE, DIAG_GENERAL_ERROR,
                          "ZUZNumericOutOfRangeError" },
        SupportErrorCase{ VE_ERR_ZUZ_SQL_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR,
                          "ZUZTypeNotFoundForSqlType" },
        SupportErrorCase{ VE_ERR_UNEXPECTED_BUFFER_END, DIAG_GENERAL_ERROR, "UnexpectedBufferEnd" },
        SupportErrorCase{ VE_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP, DIAG_GENERAL_ERROR,
                          "DetectedBufferDescriptorLoop" },
        SupportErrorCase{ VE_ERR_CANNOT_GENERATE_HANDLE, DIAG_GENERAL_ERROR,
                          "CannotGenerateHandle" },
        SupportErrorCase{ VE_ERR_WARNING_LISTENER_NOT_VALID, DIAG_GENERAL_ERROR,
                          "WarningListenerNotValid" },
        SupportErrorCase{ VE_ERR_PREC_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, "PrecLessThanZero" },
        SupportErrorCase{ VE_ERR_PREC_EXCEEDED, DIAG_GENERAL_ERROR, "MaxPrecisionExceeded" },
        SupportErrorCase{ VE_ERR_SCALE_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, "ScaleLessThanZero" },
        SupportErrorCase{ VE_ERR_HANDLE_INSERTION_FAILED, DIAG_GENERAL_ERROR,
                          "HandleInsertionFailed" },
        SupportErrorCase{ VE_ERR_INVALID_SQL_ZUZ_TYPE, DIAG_GENERAL_ERROR,
                          "SQLZUZTypeNotSupported" },
        SupportErrorCase{ VE_ERR_INVALID_SQL_TYPE, DIAG_GENERAL_ERROR, "SQLTypeNotSupported" },
        SupportErrorCase{ VE_ERR_INVALID_PARAM_SQL_TYPE, DIAG_INVALID_SQL_DATA_TYPE,
                          "InvalidParamSqlDataType" },
        SupportErrorCase{ VE_ERR_OUT_OF_MEMORY, DIAG_MEM_MGMT_ERR, "OutOfMemoryError" },
        SupportErrorCase{ VE_ERR_OUT_OF_MEM_TO_SERIALIZE, DIAG_MEM_MGMT_ERR,
                          "OutOfMemToSerialize" },
        SupportErrorCase{ VE_ERR_IS_AUTH_FAILED, DIAG_GENERAL_ERROR,
                          "IntegratedSecurityAuthFailed" },
        SupportErrorCase{ VE_ERR_IS_ACQUIRE_CRED_FAILED, DIAG_GENERAL_ERROR,
                          "FailedToAcquireCredentials" },
        SupportErrorCase{ VE_ERR_GSSAPI_DELAY_LOAD_FAILED, DIAG_GENERAL_ERROR, "GSSAPILoadFailed" },
        SupportErrorCase{ VE_ERR_THREAD_IMPERSONATION_FAILED, DIAG_GENERAL_ERROR,
                          "ThreadImpersonationFailed" },
        SupportErrorCase{ VE_ERR_FAILED_GET_USERNAME, DIAG_GENERAL_ERROR, "FailedToGetUsername" },
        SupportErrorCase{ VE_ERR_SEC_CONTEXT_IN_PROGRESS, DIAG_GENERAL_ERROR,
                          "SecurityContextInProgress" },
        SupportErrorCase{ VE_ERR_NO_SECURITY_API, DIAG_GENERAL_ERROR, "NoSecurityAPI" },
        SupportErrorCase{ VE_ERR_INVALID_NUMERIC, DIAG_GENERAL_ERROR, "InvalidNumeric" },
        SupportErrorCase{ VE_ERR_LIB_LOAD, DIAG_GENERAL_ERROR, "LibLoadErr" },
        SupportErrorCase{ VE_ERR_LIBS_LOAD, DIAG_GENERAL_ERROR, "LibsLoadErr" },
        SupportErrorCase{ VE_ERR_LIB_FCT_LOAD, DIAG_GENERAL_ERROR, "LibFunctLoadErr" },
        SupportErrorCase{ VE_ERR_SWAP_ENCRYPT, DIAG_GENERAL_ERROR, "SwapFileEncryptErr" },
        SupportErrorCase{ VE_ERR_SWAP_LIMIT, DIAG_GENERAL_ERROR, "SwapLimitErr" },
        SupportErrorCase{ VE_ERR_SWAP_WRITE, DIAG_GENERAL_ERROR, "SwapWriteError" },
        SupportErrorCase{ VE_ERR_PARSE_CONN_STR, DIAG_GENERAL_ERROR, "InvalidConnStr" },
        SupportErrorCase{ VE_ERR_CHECK_VALIDITY_FAILED, DIAG_GENERAL_ERROR, "CheckValidityFailed" },
        SupportErrorCase{ VE_ERR_ICU, DIAG_GENERAL_ERROR, "ICUError" },
        SupportErrorCase{ VE_ERR_LOAD_FCT_MAIN_PROC, DIAG_GENERAL_ERROR, "MainProcFunctLoadErr" },
        SupportErrorCase{ VE_ERR_PROCESS_HANDLE, DIAG_GENERAL_ERROR, "ProcessHandleError" }));

TEST(SupportError, EveryKindOfTheTableBuilds)
{
    // Runs over the numbers, both ends included, so it also reaches a kind that was added to the
    // enumeration but not to the table above. The counter is an int because an enumerator cannot
    // be incremented.
    for (int type = VE_ERR_MIN; type <= VE_ERR_MAX; ++type)
    {
        const SupportError error(static_cast<SupportErrorType>(type));
        EXPECT_NE(DIAG_INVALID, error.GetDiagState()) << type;
        EXPECT_FALSE(error.GetMsgKey().IsEmpty()) << type;
    }
}

// The two rows stand on either side of the valid range: VE_ERR_DEFAULT lies below VE_ERR_MIN and
// 79 lies above VE_ERR_MAX. Each has to fail its own half of the check, which the reason text
// tells apart.
TEST(SupportError, KindsOutsideTheTableFailTheAssertion)
{
    const struct
    {
        // Held as an int because 79 is outside the valid kinds; the cast happens at the call.
        int m_type;
        const char* m_reason;
    } cases[] = { { VE_ERR_DEFAULT, "in_errType >= VE_ERR_MIN" }, { 79, "in_errType <= VE_ERR_MAX" } };

    for (const auto& c : cases)
    {
        try
        {
            SupportError error(static_cast<SupportErrorType>(c.m_type));
            // ADD_FAILURE records the failure and carries on, so the second row is still tried.
            // FAIL would leave the test here.
            ADD_FAILURE() << "no assertion for " << c.m_type;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            // The prefix names Init, so the range check is expected to be made there, and the
            // condition that failed must close the text.
            EXPECT_EQ(0u, what.find("Assertion Failed at Init:")) << what;
            EXPECT_EQ(what.size() - strlen(c.m_reason), what.rfind(c.m_reason)) << what;
        }
    }
}

// The position given to the error, row 3 and column 4, has to come out of the exception unchanged,
// together with both parameters.
TEST(SupportException, CarriesTheRowAndColumnOfTheError)
{
    const SupportException e(SupportError(VE_ERR_STR_RIGHT_TRUNC, 3, 4),
                           std::vector<vireo_wstring>{ L"p1", L"p2" });
    EXPECT_EQ(DIAG_STR_RIGHT_TRUNC_WARNING, e.GetStateKey());
    // Follows the path to the end, from kind to state to SQLSTATE. The result is in the "01"
    // class, so an exception of this type can carry a warning.
    EXPECT_STREQ("01004", SQLState(e.GetStateKey()).c_str());
    EXPECT_EQ(3, e.GetRowNumber());
    EXPECT_EQ(4, e.GetColumnNumber());
    EXPECT_EQ(2u, e.GetMessageParams().size());
}

// Two constructors are compared. The first takes state and component beside the error, and both
// win over the error's own. The second takes only a component, so the state still comes from the
// error.
TEST(InvalidArgumentException, StateAndComponentMayOverrideTheError)
{
    const InvalidArgumentException e(DIAG_INVALID_STR_OR_BUFFER_LENGTH, RUR_ERROR,
                                     SupportError(VE_ERR_INVALID_ARG_PARAM),
                                     { L"in_name", L"file", L"12" });
    // By itself VE_ERR_INVALID_ARG_PARAM maps to DIAG_GENERAL_ERROR and an exception built from it
    // reports SUPPORT_ERROR, so these two values can only come from the explicit arguments. The
    // key below is still the one of the error.
    EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
    EXPECT_EQ(RUR_ERROR, e.GetComponentId());
    EXPECT_EQ("InvalidArgumentParam", e.GetMessageKeyOrText().GetAsUTF8());

    std::vector<LocalizableString> params(1, LocalizableString(vireo_wstring(L"f")));
    const InvalidArgumentException withComponent(SupportError(VE_ERR_INVALID_ARG, 1, 2), ODBC_ERROR,
                                                 params);
    // No state was passed here, so this is the one that VE_ERR_INVALID_ARG maps to, while the
    // component is the one given by the caller.
    EXPECT_EQ(DIAG_GENERAL_ERROR, withComponent.GetStateKey());
    EXPECT_EQ(ODBC_ERROR, withComponent.GetComponentId());
    EXPECT_EQ(1, withComponent.GetRowNumber());
    EXPECT_EQ(2, withComponent.GetColumnNumber());

    // Not a SupportException: handlers tell them apart by class.
    EXPECT_EQ(nullptr, dynamic_cast<const SupportException*>(
                           static_cast<const ErrorException*>(&withComponent)));
}

// The constants must equal the keys that the errors carry, so code can compare a key with a
// constant instead of spelling the text out.
TEST(SupportError, KeyConstantsOfTheCommonErrors)
{
    EXPECT_EQ(SupportError(VE_ERR_INVALID_ARG).GetMsgKey(), VE_EK_INVALID_ARG);
    EXPECT_EQ(SupportError(VE_ERR_INVALID_OPR).GetMsgKey(), VE_EK_INVALID_OPR);
    // Pins the text itself. The comparisons above would still hold if the constant and the table
    // were changed together.
    EXPECT_EQ("InvalidArgument", VE_EK_INVALID_ARG.GetAsUTF8());
    EXPECT_EQ("InvalidOperation", VE_EK_INVALID_OPR.GetAsUTF8());
}

namespace
{
    // One parameter as a LocalizableString, where TWO_TEXTS holds two plain strings. The element
    // type selects the constructor overload, and the different sizes show in the parameter count
    // which list arrived.
    std::vector<LocalizableString> OneParameter()
    {
        return std::vector<LocalizableString>(1, LocalizableString(vireo_wstring(L"f")));
    }

    // Has static storage, so the lambdas in the tables can use it without capturing it.
    const std::vector<vireo_wstring> TWO_TEXTS = { L"file", L"12" };

    // A diagnostic that brings its own component and key and has no parameters. Forms built from
    // it must report RUR_ERROR and "Diag" without being given either one directly.
    LocalizableDiagnostic RurDiagnostic()
    {
        return LocalizableDiagnostic(RUR_ERROR, L"Diag", std::vector<vireo_wstring>());
    }

    // One way to construct an exception, with what it must report. The values are chosen so that a
    // mix-up shows: row and column differ wherever they are set, and the overriding states differ
    // from DIAG_GENERAL_ERROR.
    struct FormCase
    {
        const char* m_name;
        // Returns the base class by value, so the derived exception is cut down to its
        // ErrorException part. The test therefore sees only what the constructor stored in the
        // base.
        std::function<ErrorException()> m_make;
        DiagState m_state;
        vireo_int32 m_component;
        const char* m_key;
        // -1 in both row and column means that the form was given no position.
        vireo_int32 m_row;
        vireo_int32 m_column;
        std::size_t m_params;
    };

    class InvalidArgumentAndOperationForm : public testing::TestWithParam<FormCase>
    {
    };
}

// The same checks run for each form. Which argument supplies which value depends on the
// constructor, and the expected columns of the row record that choice.
TEST_P(InvalidArgumentAndOperationForm, TakesStateComponentAndKeyFromTheRightPlace)
{
    const FormCase& c = GetParam();
    // The exception is built here, when the test runs, and not when the table is set up. An
    // assertion in a constructor thus fails only the test of that form.
    const ErrorException e = c.m_make();
    EXPECT_EQ(c.m_state, e.GetStateKey());
    EXPECT_EQ(c.m_component, e.GetComponentId());
    EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
    EXPECT_EQ(c.m_row, e.GetRowNumber());
    EXPECT_EQ(c.m_column, e.GetColumnNumber());
    EXPECT_EQ(c.m_params, e.GetMessageParams().size());
}

// Covers the forms of both classes. The function at the end names each test after its row, for
// example "ArgError", so the names have to be unique and made of letters and digits, as googletest
// requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Forms, InvalidArgumentAndOperationForm,
    testing::Values(
        FormCase{ "ArgError", [] { return InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG, 1, 2)); },
                  DIAG_GENERAL_ERROR, SUPPORT_ERROR, "InvalidArgument", 1, 2, 0 },
        FormCase{ "ArgErrorTexts",
                  [] { return InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), TWO_TEXTS); },
                  DIAG_GENERAL_ERROR, SUPPORT_ERROR, "InvalidArgument", -1, -1, 2 },
        FormCase{ "ArgErrorStrings",
                  [] { return InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), OneParameter()); },
                  DIAG_GENERAL_ERROR, SUPPORT_ERROR, "InvalidArgument", -1, -1, 1 },
        FormCase{ "ArgStateKey",
                  [] { return InvalidArgumentException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, L"K", TWO_TEXTS); },
                  DIAG_INVALID_ATTR_VAL, ODBC_ERROR, "K", -1, -1, 2 },
        FormCase{ "ArgStateDiagnostic",
                  [] { return InvalidArgumentException(DIAG_INVALID_ATTR_VAL, RurDiagnostic()); },
                  DIAG_INVALID_ATTR_VAL, RUR_ERROR, "Diag", -1, -1, 0 },
        FormCase{ "OprError", [] { return InvalidOperationException(SupportError(VE_ERR_INVALID_OPR, 3, 4)); },
                  DIAG_GENERAL_ERROR, SUPPORT_ERROR, "InvalidOperation", 3, 4, 0 },
        FormCase{ "OprErrorStrings",
                  [] { return InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), OneParameter()); },
                  DIAG_GENERAL_ERROR, SUPPORT_ERROR, "InvalidOperation", -1, -1, 1 },
        FormCase{ "OprStateComponentError",
                  [] {
                      // State and component are given explicitly and replace DIAG_GENERAL_ERROR
                      // and SUPPORT_ERROR. Row 5 and column 6 as well as the key come from the
                      // error, and the two texts give a parameter count of 2.
                      return InvalidOperationException(DIAG_FUNC_SQNCE_ERR, RUR_ERROR,
                                                       SupportError(VE_ERR_INVALID_OPR, 5, 6), TWO_TEXTS);
                  },
                  DIAG_FUNC_SQNCE_ERR, RUR_ERROR, "InvalidOperation", 5, 6, 2 },
        FormCase{ "OprStateComponentErrorStrings",
                  [] {
                      // Differs from the form before only in the type of the parameter list, so it
                      // reaches another overload and ends with a count of 1.
                      return InvalidOperationException(DIAG_FUNC_SQNCE_ERR, RUR_ERROR,
                                                       SupportError(VE_ERR_INVALID_OPR, 5, 6), OneParameter());
                  },
                  DIAG_FUNC_SQNCE_ERR, RUR_ERROR, "InvalidOperation", 5, 6, 1 },
        FormCase{ "OprStateKey",
                  [] { return InvalidOperationException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, L"K", TWO_TEXTS); },
                  DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, "K", -1, -1, 2 },
        FormCase{ "OprStateDiagnostic",
                  [] { return InvalidOperationException(DIAG_FUNC_SQNCE_ERR, RurDiagnostic()); },
                  DIAG_FUNC_SQNCE_ERR, RUR_ERROR, "Diag", -1, -1, 0 }),
    [](const testing::TestParamInfo<FormCase>& in_info) { return std::string(in_info.param.m_name); });

namespace
{
    // Tells whether a handler for TCatch would catch what the function throws. The handler takes a
    // const reference, so classes derived from TCatch match as well. Any other exception is
    // swallowed, so one call cannot end the test.
    template <typename TCatch>
    bool Catches(const std::function<void()>& in_throw)
    {
        try
        {
            in_throw();
        }
        catch (const TCatch&)
        {
            return true;
        }
        catch (...)
        {
        }
        // Reached both when another class was thrown and when nothing was thrown at all. A false
        // result means something only if the function is known to throw.
        return false;
    }
}

// Pins the class tree through its handlers. BadPrecisionException and BadScaleException are caught
// as BadTypeMetadataException, and that as SupportException. The startup and number conversion
// classes are caught as ProductException. The argument and operation classes belong to neither
// branch, so a handler for SupportException misses them.
TEST(SupportException, HandlersCatchByClass)
{
    // The same error serves the classes that take one, which shows that the handler is chosen by
    // the class thrown and not by the kind of error. The lambdas hold it by reference, so it must
    // outlive the loop.
    const SupportError error(VE_ERR_PREC_EXCEEDED);
    const struct
    {
        const char* m_name;
        // Called once per handler tried, five times for each row, and throws a new exception each
        // time.
        std::function<void()> m_throw;
        bool m_isSupport;
        // Implies m_isSupport: each row that sets this flag sets the other as well, because the
        // class sits below SupportException.
        bool m_isBadTypeMetadata;
        bool m_isProduct;
        // Stands to m_isProduct in the same relation: the three number conversion rows are also
        // product exceptions.
        bool m_isNumberConversion;
    } cases[] = {
        { "Support", [&] { throw SupportException(error); }, true, false, false, false },
        { "TypeConversion", [&] { throw InvalidTypeConversionException(error, OneParameter()); }, true,
          false, false, false },
        { "BadTypeMetadata", [&] { throw BadTypeMetadataException(error); }, true, true, false, false },
        { "BadPrecision", [&] { throw BadPrecisionException(error, OneParameter()); }, true, true, false,
          false },
        { "BadScale", [&] { throw BadScaleException(error, TWO_TEXTS); }, true, true, false, false },
        { "InvalidArgument", [&] { throw InvalidArgumentException(error); }, false, false, false, false },
        { "InvalidOperation", [&] { throw InvalidOperationException(error); }, false, false, false, false },
        { "Product", [] { throw ProductException(L"K"); }, false, false, true, false },
        { "Startup", [] { throw StartupInitException(L"K", TWO_TEXTS); }, false, false, true, false },
        { "NumberConversion", [] { throw NumberConversionException(L"K"); }, false, false, true, true },
        { "InvalidData", [] { throw NumberConversionInvalidDataException(L"NumToStrConvFailed"); }, false,
          false, true, true },
        { "OutOfRange", [] { throw NumberConversionOutOfRangeException(RurDiagnostic()); }, false, false,
          true, true },
    };
    for (const auto& c : cases)
    {
        // Holds for each row and also proves that the lambda really throws. Without it, the false
        // results expected below could come from a function that threw nothing.
        EXPECT_TRUE(Catches<ErrorException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isSupport, Catches<SupportException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isBadTypeMetadata, Catches<BadTypeMetadataException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isProduct, Catches<ProductException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isNumberConversion, Catches<NumberConversionException>(c.m_throw)) << c.m_name;
    }
}
