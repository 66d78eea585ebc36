/*
 * Declares the exception type for calls made in the wrong state, catchable as ErrorException. The
 * constructors differ in how the error is named (a SupportError, a message key or a ready
 * diagnostic) and in whether the caller supplies the state and component.
 */
#ifndef VIREO_SUPPORT_INVALIDOPERATIONEXCEPTION_H
#define VIREO_SUPPORT_INVALIDOPERATIONEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Vireo
{
namespace Support
{
    // An operation used in a state that does not allow it. Throw sites pass
    // the function name, the source file name and the line.
    class InvalidOperationException : public ErrorException
    {
    public:
        explicit InvalidOperationException(const SupportError& in_error);

        InvalidOperationException(const SupportError& in_error,
                                  const std::vector<vireo_wstring>& in_msgParams);

        // A bare {} as second argument fits both this form and the vireo_wstring one and is
        // ambiguous; name the vector type.
        InvalidOperationException(const SupportError& in_error,
                                  std::vector<LocalizableString> in_msgParams);

        InvalidOperationException(DiagState in_stateKey, vireo_int32 in_componentId,
                                  const SupportError& in_error,
                                  const std::vector<vireo_wstring>& in_msgParams);

        // Differs from the form above only in the third argument, a message key in place of a
        // SupportError.
        InvalidOperationException(DiagState in_stateKey, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey,
                                  const std::vector<vireo_wstring>& in_msgParams);

        // The one form that takes a state but no component argument.
        InvalidOperationException(DiagState in_stateKey,
                                  const LocalizableDiagnostic& in_diagnostic);

        InvalidOperationException(DiagState in_stateKey, vireo_int32 in_componentId,
                                  const SupportError& in_error,
                                  std::vector<LocalizableString> in_msgParams);

        ~InvalidOperationException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
