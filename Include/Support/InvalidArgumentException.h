#ifndef VIREO_SUPPORT_INVALIDARGUMENTEXCEPTION_H
#define VIREO_SUPPORT_INVALIDARGUMENTEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Vireo
{
namespace Support
{
    // A bad argument. Throw sites pass, for VE_ERR_INVALID_ARG, the source
    // file name and the line; for VE_ERR_INVALID_ARG_PARAM the argument name
    // first.
    class InvalidArgumentException : public ErrorException
    {
    public:
        explicit InvalidArgumentException(const SupportError& in_error);

        InvalidArgumentException(const SupportError& in_error,
                                 const std::vector<vireo_wstring>& in_msgParams);

        InvalidArgumentException(const SupportError& in_error,
                                 std::vector<LocalizableString> in_msgParams);

        // State and component from the arguments; key, row and column from
        // the error.
        InvalidArgumentException(DiagState in_stateKey, vireo_int32 in_componentId,
                                 const SupportError& in_error,
                                 const std::vector<vireo_wstring>& in_msgParams);

        InvalidArgumentException(DiagState in_stateKey, vireo_int32 in_componentId,
                                 const vireo_wstring& in_msgKey,
                                 const std::vector<vireo_wstring>& in_msgParams);

        InvalidArgumentException(DiagState in_stateKey, const LocalizableDiagnostic& in_diagnostic);

        // Component from the argument; the rest from the error.
        InvalidArgumentException(const SupportError& in_error, vireo_int32 in_componentId,
                                 std::vector<LocalizableString> in_msgParams);

        ~InvalidArgumentException() override;
    };
}
}

#endif
