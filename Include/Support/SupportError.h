/*
 * Gives the support library's common errors fixed numbers and turns such a number into the data a
 * diagnostic needs. A SupportError is built from one code, optionally with a position, and from
 * then on is only read: no member changes it after construction apart from whole-object
 * assignment. The code itself is not kept, so a holder can ask for the state and the key but not
 * for the enumerator they came from.
 */
#ifndef VIREO_SUPPORT_SUPPORTERROR_H
#define VIREO_SUPPORT_SUPPORTERROR_H

#include "Support/DiagState.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The common errors of the support library; each value is one row of the
    // support error table, which gives its state and message key.
    enum SupportErrorType
    {
        VE_ERR_DEFAULT = -1, // names an error in code, never builds one
        // The numbers run from 0 without a gap because each one selects a table row. Inserting or
        // reordering a value here without the same change in the table would pair later codes with
        // the wrong state and key.
        VE_ERR_STR_RIGHT_TRUNC = 0,
        VE_ERR_FRACTIONAL_TRUNC = 1,
        VE_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION = 2,
        VE_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION = 3,
        VE_ERR_STR_RIGHT_TRUNC_ERR = 4,
        VE_ERR_NUMERIC_VAL_OUT_OF_RANGE = 5,
        VE_ERR_INVALID_DATETIME_FORMAT = 6,
        VE_ERR_INVALID_DATE_FORMAT = 7,
        VE_ERR_INVALID_TIME_FORMAT = 8,
        VE_ERR_INVALID_TIMESTAMP_FORMAT = 9,
        VE_ERR_INVALID_DATETIME_VALUE = 10,
        VE_ERR_INVALID_DATE_VALUE = 11,
        VE_ERR_INVALID_TIME_VALUE = 12,
        VE_ERR_INVALID_TIMESTAMP_VALUE = 13,
        VE_ERR_INVALID_YEARMONTH_INTERVAL_VALUE = 14,
        VE_ERR_INVALID_DAYHOUR_INTERVAL_VALUE = 15,
        VE_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE = 16,
        VE_ERR_INVALID_DAYSECOND_INTERVAL_VALUE = 17,
        VE_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE = 18,
        VE_ERR_INVALID_HOURSECOND_INTERVAL_VALUE = 19,
        VE_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE = 20,
        VE_ERR_INVALID_SECOND_INTERVAL_VALUE = 21,
        VE_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE = 22,
        VE_ERR_INTERVAL_ARITH_OVERFLOW = 23,
        VE_ERR_DATETIME_FIELD_OVERFLOW = 24,
        VE_ERR_INTERVAL_FIELD_OVERFLOW = 25,
        VE_ERR_LEADING_PRECISION_EXCEEDED = 26,
        VE_ERR_FRACTIONAL_PRECISION_EXCEEDED = 27,
        VE_ERR_INVALID_CHAR_VAL_FOR_CAST = 28,
        VE_ERR_INVALID_GUID_VALUE = 29,
        VE_ERR_CONV_INVALID_DATA = 30,
        VE_ERR_CONV_LOGIC_ERROR = 31,
        VE_ERR_INVALID_ARG = 32,
        VE_ERR_INVALID_ARG_PARAM = 33,
        VE_ERR_INVALID_OPR = 34,
        VE_ERR_DATA_CONV_ALG_ERROR = 35,
        VE_ERR_DATA_CONV_NOT_SUPPORTED = 36,
        VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED = 37,
        VE_ERR_SEM_MAX_VALUE = 38,
        VE_ERR_SEM_INIT = 39,
        VE_ERR_ZUZ_C_TYPE_NOT_FOUND = 40,
        VE_ERR_ZUZ_NUMERIC_ARITHMETIC = 41,
        VE_ERR_ZUZ_NUMERIC_OPERATION_ON_INVALID = 42,
        VE_ERR_ZUZ_NUMERIC_STRING = 43,
        VE_ERR_ZUZ_NUMERIC_VALUE = 44,
        VE_ERR_ZUZ_NUMERIC_RANGE = 45,
        VE_ERR_ZUZ_SQL_TYPE_NOT_FOUND = 46,
        VE_ERR_UNEXPECTED_BUFFER_END = 47,
        VE_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP = 48,
        VE_ERR_CANNOT_GENERATE_HANDLE = 49,
        VE_ERR_WARNING_LISTENER_NOT_VALID = 50,
        VE_ERR_PREC_LESS_THAN_ZERO = 51,
        VE_ERR_PREC_EXCEEDED = 52,
        VE_ERR_SCALE_LESS_THAN_ZERO = 53,
        VE_ERR_HANDLE_INSERTION_FAILED = 54,
        VE_ERR_INVALID_SQL_ZUZ_TYPE = 55,
        VE_ERR_INVALID_SQL_TYPE = 56,
        VE_ERR_INVALID_PARAM_SQL_TYPE = 57,
        VE_ERR_OUT_OF_MEMORY = 58,
        VE_ERR_OUT_OF_MEM_TO_SERIALIZE = 59,
        VE_ERR_IS_AUTH_FAILED = 60,
        VE_ERR_IS_ACQUIRE_CRED_FAILED = 61,
        VE_ERR_GSSAPI_DELAY_LOAD_FAILED = 62,
        VE_ERR_THREAD_IMPERSONATION_FAILED = 63,
        VE_ERR_FAILED_GET_USERNAME = 64,
        VE_ERR_SEC_CONTEXT_IN_PROGRESS = 65,
        VE_ERR_NO_SECURITY_API = 66,
        VE_ERR_INVALID_NUMERIC = 67,
        VE_ERR_LIB_LOAD = 68,
        VE_ERR_LIBS_LOAD = 69,
        VE_ERR_LIB_FCT_LOAD = 70,
        VE_ERR_SWAP_ENCRYPT = 71,
        VE_ERR_SWAP_LIMIT = 72,
        VE_ERR_SWAP_WRITE = 73,
        VE_ERR_PARSE_CONN_STR = 74,
        VE_ERR_CHECK_VALIDITY_FAILED = 75,
        VE_ERR_ICU = 76,
        VE_ERR_LOAD_FCT_MAIN_PROC = 77,
        VE_ERR_PROCESS_HANDLE = 78,

        // Aliases for the first and last row, not further errors. Both ends are inclusive, so the
        // table spans 78 - 0 + 1 = 79 codes, and VE_ERR_DEFAULT at -1 falls below the range. A
        // code appended as 79 needs VE_ERR_MAX moved to it.
        VE_ERR_MIN = VE_ERR_STR_RIGHT_TRUNC,
        VE_ERR_MAX = VE_ERR_PROCESS_HANDLE
    };

    // The keys of the invalid-argument and invalid-operation errors, for
    // classes that build their diagnostics themselves.
    extern const vireo_wstring VE_EK_INVALID_ARG; // "InvalidArgument"
    // Both keys are only declared here and defined once elsewhere, so the initialiser of a static
    // object in another source file cannot rely on them being constructed yet.
    extern const vireo_wstring VE_EK_INVALID_OPR; // "InvalidOperation"

    // One looked-up row of the support error table, with a row and a column
    // number.
    class SupportError
    {
    public:
        // Being explicit, it keeps a bare code such as VE_ERR_OUT_OF_MEMORY from silently
        // converting where a SupportError is expected.
        explicit SupportError(SupportErrorType in_errType);

        SupportError(SupportErrorType in_errType, vireo_int32 in_rowNum, vireo_int32 in_colNum);

        DiagState GetDiagState() const
        {
            return m_diagState;
        }

        // The reference points into this object. Copy the key when the SupportError is a
        // temporary, since the reference dangles once the full expression ends.
        const vireo_wstring& GetMsgKey() const
        {
            return m_msgKey;
        }

        vireo_int32 GetRowNumber() const
        {
            return m_rowNum;
        }

        vireo_int32 GetColNumber() const
        {
            return m_colNum;
        }

    private:
        // Receives the code alone, so the row and column have to come from the constructors.
        void Init(SupportErrorType in_errType);

        DiagState m_diagState;
        // Plain integers without a default initialiser: a constructor that left one out would make
        // its getter read an indeterminate value.
        vireo_int32 m_rowNum;
        vireo_int32 m_colNum;
        vireo_wstring m_msgKey;
    };
}
}

#endif
