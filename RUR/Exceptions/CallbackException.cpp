#include "RUR/CallbackException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    CallbackException::CallbackException(vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                         vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, in_componentId, in_msgKey, in_rowNum, in_colNum)
    {
    }

    CallbackException::CallbackException(vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                         const std::vector<vireo_wstring>& in_msgParams,
                                         vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, in_componentId, in_msgKey, in_msgParams, in_rowNum,
                       in_colNum)
    {
    }

    CallbackException::CallbackException(const LocalizableDiagnostic& in_diagnostic,
                                         vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(DIAG_GENERAL_ERROR, in_diagnostic, in_rowNum, in_colNum)
    {
    }

    CallbackException::~CallbackException()
    {
    }
}
}
