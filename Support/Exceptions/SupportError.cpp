/*
 * Translates a SupportErrorType into the diagnostic state and message key that an exception
 * reports, along with an optional row and column. Both constructors go through Init(), which uses
 * the numeric value of the type as an index into one constant table. That makes the order of the
 * table part of its meaning: enum and rows have to change together. Assertions check the range,
 * the row found and the resulting state.
 */
#include "Support/SupportError.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // One row of the table. Several types may share a state and still have separate messages:
        // VE_ERR_INVALID_DATE_FORMAT and VE_ERR_INVALID_TIME_VALUE both map to
        // DIAG_INVALID_DATETIME_FMAT, with the keys InvalidDateFormat and InvalidTimeValue.
        struct SupportErrorRecord
        {
            // Repeats the type that the position already implies, which lets Init() verify that it
            // found the right row.
            SupportErrorType m_errType;
            // The broad category, for which SQLState holds the matching five-character code.
            DiagState m_diagState;
            // Points to a string literal, which lives as long as the program, so the table owns
            // nothing and needs no cleanup. The key names a message; it is not the text shown to a
            // user.
            const wchar_t* m_msgKey;
        };

        // The row of value n is at position n.
        const SupportErrorRecord s_supportErrorTable[] = {
            {VE_ERR_STR_RIGHT_TRUNC, DIAG_STR_RIGHT_TRUNC_WARNING, L"StrRightTrunc"},
            {VE_ERR_FRACTIONAL_TRUNC, DIAG_FRACTIONAL_TRUNC, L"FractionalTrunc"},
            {VE_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION,
             L"RestrictedDataTypeAttrViolation"},
            {VE_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION,
             DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, L"InvalidMultiFieldIntervalConversion"},
            {VE_ERR_STR_RIGHT_TRUNC_ERR, DIAG_STR_RIGHT_TRUNC_ERR, L"StrRightTruncErr"},
            {VE_ERR_NUMERIC_VAL_OUT_OF_RANGE, DIAG_NUM_VAL_OUT_OF_RANGE, L"NumericValOutOfRange"},
            {VE_ERR_INVALID_DATETIME_FORMAT, DIAG_INVALID_DATETIME_FMAT, L"InvalidDatetimeFormat"},
            {VE_ERR_INVALID_DATE_FORMAT, DIAG_INVALID_DATETIME_FMAT, L"InvalidDateFormat"},
            {VE_ERR_INVALID_TIME_FORMAT, DIAG_INVALID_DATETIME_FMAT, L"InvalidTimeFormat"},
            {VE_ERR_INVALID_TIMESTAMP_FORMAT, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidTimestampFormat"},
            {VE_ERR_INVALID_DATETIME_VALUE, DIAG_INVALID_DATETIME_FMAT, L"InvalidDatetimeValue"},
            {VE_ERR_INVALID_DATE_VALUE, DIAG_INVALID_DATETIME_FMAT, L"InvalidDateValue"},
            {VE_ERR_INVALID_TIME_VALUE, DIAG_INVALID_DATETIME_FMAT, L"InvalidTimeValue"},
            {VE_ERR_INVALID_TIMESTAMP_VALUE, DIAG_INVALID_DATETIME_FMAT, L"InvalidTimestampValue"},
            {VE_ERR_INVALID_YEARMONTH_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidYearMonthIntervalValue"},
            {VE_ERR_INVALID_DAYHOUR_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidDayHourIntervalValue"},
            {VE_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidDayMinuteIntervalValue"},
            {VE_ERR_INVALID_DAYSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidDaySecondIntervalValue"},
            {VE_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidHourMinuteIntervalValue"},
            {VE_ERR_INVALID_HOURSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidHourSecondIntervalValue"},
            {VE_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidMinuteSecondIntervalValue"},
            {VE_ERR_INVALID_SECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidSecondIntervalValue"},
            {VE_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FMAT,
             L"InvalidSingleFieldIntervalValue"},
            {VE_ERR_INTERVAL_ARITH_OVERFLOW, DIAG_DATETIME_OVERFLOW, L"IntervalArithOverflow"},
            {VE_ERR_DATETIME_FIELD_OVERFLOW, DIAG_DATETIME_OVERFLOW, L"DatetimeFieldOverflow"},
            {VE_ERR_INTERVAL_FIELD_OVERFLOW, DIAG_INTERVAL_OVERFLOW, L"IntervalFieldOverflow"},
            {VE_ERR_LEADING_PRECISION_EXCEEDED, DIAG_INTERVAL_OVERFLOW,
             L"LeadingPrecisionExceeded"},
            {VE_ERR_FRACTIONAL_PRECISION_EXCEEDED, DIAG_INTERVAL_OVERFLOW,
             L"FractionalPrecisionExceeded"},
            {VE_ERR_INVALID_CHAR_VAL_FOR_CAST, DIAG_INVALID_CHAR_VAL_FOR_CAST,
             L"InvalidCharValForCast"},
            {VE_ERR_INVALID_GUID_VALUE, DIAG_INVALID_CHAR_VAL_FOR_CAST, L"InvalidGuidValue"},
            {VE_ERR_CONV_INVALID_DATA, DIAG_GENERAL_ERROR, L"ConvInvalidData"},
            {VE_ERR_CONV_LOGIC_ERROR, DIAG_GENERAL_ERROR, L"ConvLogicError"},
            {VE_ERR_INVALID_ARG, DIAG_GENERAL_ERROR, L"InvalidArgument"},
            {VE_ERR_INVALID_ARG_PARAM, DIAG_GENERAL_ERROR, L"InvalidArgumentParam"},
            {VE_ERR_INVALID_OPR, DIAG_GENERAL_ERROR, L"InvalidOperation"},
            {VE_ERR_DATA_CONV_ALG_ERROR, DIAG_GENERAL_ERROR, L"DataConvAlgorithmError"},
            {VE_ERR_DATA_CONV_NOT_SUPPORTED, DIAG_GENERAL_ERROR, L"DataConvNotSupported"},
            {VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED, DIAG_GENERAL_ERROR,
             L"DataConvAlgorithmNotSupported"},
            {VE_ERR_SEM_MAX_VALUE, DIAG_GENERAL_ERROR, L"ErrSemaphoreMaxValue"},
            {VE_ERR_SEM_INIT, DIAG_GENERAL_ERROR, L"ErrSemaphoreInit"},
            {VE_ERR_ZUZ_C_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR, L"ZUZTypeNotFoundForCType"},
            {VE_ERR_ZUZ_NUMERIC_ARITHMETIC, DIAG_GENERAL_ERROR, L"ZUZNumericArithmeticError"},
            {VE_ERR_ZUZ_NUMERIC_OPERATION_ON_INVALID, DIAG_GENERAL_ERROR,
             L"ZUZNumericOperationOnInvalid"},
            {VE_ERR_ZUZ_NUMERIC_STRING, DIAG_INVALID_CHAR_VAL_FOR_CAST, L"ZUZNumericStringError"},
            {VE_ERR_ZUZ_NUMERIC_VALUE, DIAG_GENERAL_ERROR, L"ZUZNumericValueError"},
            {VE_ERR_ZUZ_NUMERIC_RANGE, DIAG_GENERAL_ERROR, L"ZUZNumericOutOfRangeError"},
            {VE_ERR_ZUZ_SQL_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR, L"ZUZTypeNotFoundForSqlType"},
            {VE_ERR_UNEXPECTED_BUFFER_END, DIAG_GENERAL_ERROR, L"UnexpectedBufferEnd"},
            {VE_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP, DIAG_GENERAL_ERROR,
             L"DetectedBufferDescriptorLoop"},
            {VE_ERR_CANNOT_GENERATE_HANDLE, DIAG_GENERAL_ERROR, L"CannotGenerateHandle"},
            {VE_ERR_WARNING_LISTENER_NOT_VALID, DIAG_GENERAL_ERROR, L"WarningListenerNotValid"},
            {VE_ERR_PREC_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, L"PrecLessThanZero"},
            {VE_ERR_PREC_EXCEEDED, DIAG_GENERAL_ERROR, L"MaxPrecisionExceeded"},
            {VE_ERR_SCALE_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, L"ScaleLessThanZero"},
            {VE_ERR_HANDLE_INSERTION_FAILED, DIAG_GENERAL_ERROR, L"HandleInsertionFailed"},
            {VE_ERR_INVALID_SQL_ZUZ_TYPE, DIAG_GENERAL_ERROR, L"SQLZUZTypeNotSupported"},
            {VE_ERR_INVALID_SQL_TYPE, DIAG_GENERAL_ERROR, L"SQLTypeNotSupported"},
            {VE_ERR_INVALID_PARAM_SQL_TYPE, DIAG_INVALID_SQL_DATA_TYPE, L"InvalidParamSqlDataType"},
            {VE_ERR_OUT_OF_MEMORY, DIAG_MEM_MGMT_ERR, L"OutOfMemoryError"},
            {VE_ERR_OUT_OF_MEM_TO_SERIALIZE, DIAG_MEM_MGMT_ERR, L"OutOfMemToSerialize"},
            {VE_ERR_IS_AUTH_FAILED, DIAG_GENERAL_ERROR, L"IntegratedSecurityAuthFailed"},
            {VE_ERR_IS_ACQUIRE_CRED_FAILED, DIAG_GENERAL_ERROR, L"FailedToAcquireCredentials"},
            {VE_ERR_GSSAPI_DELAY_LOAD_FAILED, DIAG_GENERAL_ERROR, L"GSSAPILoadFailed"},
            {VE_ERR_THREAD_IMPERSONATION_FAILED, DIAG_GENERAL_ERROR, L"ThreadImpersonationFailed"},
            {VE_ERR_FAILED_GET_USERNAME, DIAG_GENERAL_ERROR, L"FailedToGetUsername"},
            {VE_ERR_SEC_CONTEXT_IN_PROGRESS, DIAG_GENERAL_ERROR, L"SecurityContextInProgress"},
            {VE_ERR_NO_SECURITY_API, DIAG_GENERAL_ERROR, L"NoSecurityAPI"},
            {VE_ERR_INVALID_NUMERIC, DIAG_GENERAL_ERROR, L"InvalidNumeric"},
            {VE_ERR_LIB_LOAD, DIAG_GENERAL_ERROR, L"LibLoadErr"},
            {VE_ERR_LIBS_LOAD, DIAG_GENERAL_ERROR, L"LibsLoadErr"},
            {VE_ERR_LIB_FCT_LOAD, DIAG_GENERAL_ERROR, L"LibFunctLoadErr"},
            {VE_ERR_SWAP_ENCRYPT, DIAG_GENERAL_ERROR, L"SwapFileEncryptErr"},
            {VE_ERR_SWAP_LIMIT, DIAG_GENERAL_ERROR, L"SwapLimitErr"},
            {VE_ERR_SWAP_WRITE, DIAG_GENERAL_ERROR, L"SwapWriteError"},
            {VE_ERR_PARSE_CONN_STR, DIAG_GENERAL_ERROR, L"InvalidConnStr"},
            {VE_ERR_CHECK_VALIDITY_FAILED, DIAG_GENERAL_ERROR, L"CheckValidityFailed"},
            {VE_ERR_ICU, DIAG_GENERAL_ERROR, L"ICUError"},
            {VE_ERR_LOAD_FCT_MAIN_PROC, DIAG_GENERAL_ERROR, L"MainProcFunctLoadErr"},
            {VE_ERR_PROCESS_HANDLE, DIAG_GENERAL_ERROR, L"ProcessHandleError"},
        };

        // Catches a type added without its row, or a row without its type, at compile time. It
        // compares counts only: two swapped rows still pass here and are noticed by the m_errType
        // assertion in Init(), when one of them is looked up.
        static_assert(sizeof(s_supportErrorTable) / sizeof(s_supportErrorTable[0]) ==
                          VE_ERR_MAX - VE_ERR_MIN + 1,
                      "one record per support error");
    } // namespace

    // Must stay equal to the key in the VE_ERR_INVALID_ARG row. The text is written out twice, and
    // nothing checks that the two agree.
    const vireo_wstring VE_EK_INVALID_ARG(L"InvalidArgument");
    // Likewise the counterpart of the VE_ERR_INVALID_OPR row.
    const vireo_wstring VE_EK_INVALID_OPR(L"InvalidOperation");

    // For errors not tied to a place in the data: row and column are both -1.
    // SupportError(VE_ERR_INVALID_OPR), for instance, ends up with DIAG_GENERAL_ERROR, the key
    // InvalidOperation and -1 for both numbers.
    SupportError::SupportError(SupportErrorType in_errType) :
        m_diagState(DIAG_INVALID), m_rowNum(-1), m_colNum(-1)
    {
        Init(in_errType);
        // DIAG_INVALID is only the starting value. Finding it still here would mean that the row
        // itself names no usable state.
        VIREO_ASSERT(DIAG_INVALID != m_diagState);
    }

    // Stores row and column as given, without a range check, so passing -1 for both has the same
    // result as the constructor above.
    SupportError::SupportError(SupportErrorType in_errType, vireo_int32 in_rowNum,
                               vireo_int32 in_colNum) :
        m_diagState(DIAG_INVALID), m_rowNum(in_rowNum), m_colNum(in_colNum)
    {
        Init(in_errType);
        VIREO_ASSERT(DIAG_INVALID != m_diagState);
    }

    // Copies state and key from the row of in_errType and leaves row and column alone. To add a
    // type, extend the enum and insert the row at the matching position; a row put elsewhere
    // shifts the ones after it away from their values.
    void SupportError::Init(SupportErrorType in_errType)
    {
        // Both bounds are tested before the lookup, since the value becomes an array index
        // unchanged.
        VIREO_ASSERT(in_errType >= VE_ERR_MIN);
        VIREO_ASSERT(in_errType <= VE_ERR_MAX);
        // VE_ERR_MIN is not subtracted, so the lookup relies on the first type having the value 0.
        const SupportErrorRecord& rec = s_supportErrorTable[in_errType];
        // Guards the order of the table: if the rows for VE_ERR_SEM_MAX_VALUE and VE_ERR_SEM_INIT
        // were swapped, looking up either would fail here instead of reporting the other one's
        // message.
        VIREO_ASSERT(rec.m_errType == in_errType);
        m_diagState = rec.m_diagState;
        m_msgKey = rec.m_msgKey;
    }
} // namespace Support
} // namespace Vireo
