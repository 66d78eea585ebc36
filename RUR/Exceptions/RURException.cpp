#include "RUR/RURException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    RURException::RURException(bool in_isPreformatted, const vireo_wstring& in_messageText,
                               int in_nativeErrorCode, vireo_int32 in_rowNum,
                               vireo_int32 in_colNum) :
        ErrorException(in_isPreformatted, DIAG_GENERAL_ERROR, in_nativeErrorCode, in_messageText,
                       in_rowNum, in_colNum)
    {
    }

    RURException::RURException(const vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                               vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, RUR_ERROR, in_msgKey, in_rowNum, in_colNum)
    {
    }

    RURException::RURException(DiagState in_stateKey, const vireo_wstring& in_msgKey,
                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, RUR_ERROR, in_msgKey, in_rowNum, in_colNum)
    {
    }

    RURException::RURException(const vireo_wstring& in_msgKey,
                               const std::vector<vireo_wstring>& in_msgParams,
                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, RUR_ERROR, in_msgKey, in_msgParams, in_rowNum,
                       in_colNum)
    {
    }

    RURException::RURException(DiagState in_stateKey, const vireo_wstring& in_msgKey,
                               const std::vector<vireo_wstring>& in_msgParams,
                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, RUR_ERROR, in_msgKey, in_msgParams, in_rowNum, in_colNum)
    {
    }

    RURException::RURException(const LocalizableDiagnostic& in_diagnostic, vireo_int32 in_rowNum,
                               vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, in_diagnostic, in_rowNum, in_colNum)
    {
    }

    RURException::RURException(DiagState in_stateKey, const LocalizableDiagnostic& in_diagnostic,
                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, in_diagnostic, in_rowNum, in_colNum)
    {
    }

    RURException::~RURException()
    {
    }
}
}
