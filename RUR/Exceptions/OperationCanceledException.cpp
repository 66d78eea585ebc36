#include "RUR/OperationCanceledException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    OperationCanceledException::OperationCanceledException(vireo_int32 in_componentId,
                                                           const vireo_wstring& in_msgKey) :
        ErrorException(DIAG_OPER_CANCELED, in_componentId, in_msgKey, -1, -1)
    {
    }

    OperationCanceledException::OperationCanceledException(
        vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
        const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(DIAG_OPER_CANCELED, in_componentId, in_msgKey, in_msgParams, -1, -1)
    {
    }

    OperationCanceledException::OperationCanceledException(
        bool in_isPreformatted, int in_nativeErrorCode, const vireo_wstring& in_messageText) :
        ErrorException(in_isPreformatted, DIAG_OPER_CANCELED, in_nativeErrorCode, in_messageText,
                       -1, -1)
    {
    }

    OperationCanceledException::~OperationCanceledException()
    {
    }
}
}
