#include "ODBC/DataWarningOrError.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    DataWarningOrError::DataWarningOrError(bool in_isError, DiagState in_state,
                                           const vireo_wstring& in_messageKey,
                                           vireo_int32 in_rowNumber, vireo_int32 in_columnNumber) :
        ErrorException(in_state, ODBC_ERROR, in_messageKey, in_rowNumber, in_columnNumber),
        m_isError(in_isError)
    {
    }

    DataWarningOrError::DataWarningOrError(TypeConversionResult in_result,
                                           const vireo_wstring& in_messageKey,
                                           vireo_int32 in_rowNumber, vireo_int32 in_columnNumber) :
        ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, in_messageKey, in_rowNumber,
                       in_columnNumber),
        m_isError(true)
    {
        SetDiagStateForConversionResult(in_result);
    }

    DataWarningOrError::~DataWarningOrError()
    {
    }

    void DataWarningOrError::SetDiagStateForConversionResult(TypeConversionResult in_result)
    {
        DiagState state = DIAG_GENERAL_ERROR;
        bool isError = true;
        switch (in_result)
        {
            case ZUZ_CONV_FAILURE:
                break;
            case ZUZ_CONV_SUCCESS:
            {
                // A caller only builds the exception for a failed conversion.
                Impl::abort_helper scope(__func__, __FILE__, __LINE__,
                                         "\"ZUZ_CONV_SUCCESS was passed in\"");
                scope.OutputAbortMessage("ZUZ_CONV_SUCCESS was passed in");
            }
            case ZUZ_CONV_INVALID_DATETIME_FORMAT:
            case ZUZ_CONV_INVALID_DATETIME_VALUE:
                state = DIAG_INVALID_DATETIME_FMAT;
                break;
            case ZUZ_CONV_INVALID_CHAR_VAL_FOR_CAST:
                state = DIAG_INVALID_CHAR_VAL_FOR_CAST;
                break;
            case ZUZ_CONV_NUM_VAL_OUT_OF_RANGE:
                state = DIAG_NUM_VAL_OUT_OF_RANGE;
                break;
            case ZUZ_CONV_STR_RIGHT_TRUNC:
                state = DIAG_STR_RIGHT_TRUNC_WARNING;
                isError = false;
                break;
            case ZUZ_CONV_FRACTIONAL_TRUNC:
                state = DIAG_FRACTIONAL_TRUNC;
                isError = false;
                break;
            case ZUZ_CONV_MEM_ALLOC_ERR:
                state = DIAG_MEM_ALLOC_ERR;
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_result));
        }
        SetStateKey(state);
        m_isError = isError;
    }
}
}
