#ifndef VIREO_RUR_CALLBACKEXCEPTION_H
#define VIREO_RUR_CALLBACKEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // A misuse of a parameter callback; DIAG_GENERAL_ERROR in the given
    // component. Not an RURException, so handlers catch it on its own.
    class CallbackException : public Support::ErrorException
    {
    public:
        CallbackException(vireo_int32 in_componentId, const Support::vireo_wstring& in_msgKey,
                          vireo_int32 in_rowNum, vireo_int32 in_colNum);

        CallbackException(vireo_int32 in_componentId, const Support::vireo_wstring& in_msgKey,
                          const std::vector<Support::vireo_wstring>& in_msgParams,
                          vireo_int32 in_rowNum, vireo_int32 in_colNum);

        // Re-raises a caught error's diagnostic, row and column as a callback
        // failure.
        CallbackException(const Support::LocalizableDiagnostic& in_diagnostic,
                          vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~CallbackException() override;
    };
}
}

#endif
