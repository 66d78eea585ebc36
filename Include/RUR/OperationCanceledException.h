#ifndef VIREO_RUR_OPERATIONCANCELEDEXCEPTION_H
#define VIREO_RUR_OPERATIONCANCELEDEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // An operation cancelled on request; SQLSTATE "HY008".
    // Row and column are always -1.
    class OperationCanceledException : public Support::ErrorException
    {
    public:
        OperationCanceledException(vireo_int32 in_componentId,
                                   const Support::vireo_wstring& in_msgKey);

        OperationCanceledException(vireo_int32 in_componentId,
                                   const Support::vireo_wstring& in_msgKey,
                                   const std::vector<Support::vireo_wstring>& in_msgParams);

        // Preformatted: the native error code comes before the text.
        OperationCanceledException(bool in_isPreformatted, int in_nativeErrorCode,
                                   const Support::vireo_wstring& in_messageText);

        ~OperationCanceledException() override;
    };
}
}

#endif
