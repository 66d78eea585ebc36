/*
 * Builds an invalid argument exception from several descriptions of an error and leaves all
 * storage to the ErrorException base. Forms given a SupportError take the message key, row and
 * column from it. The component is SUPPORT_ERROR unless the caller supplies one, either directly
 * or inside a finished diagnostic.
 */
#include "Support/InvalidArgumentException.h"

namespace Vireo
{
namespace Support
{
    InvalidArgumentException::InvalidArgumentException(const SupportError& in_error) :
        ErrorException(in_error.GetDiagState(), SUPPORT_ERROR, in_error.GetMsgKey(),
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    InvalidArgumentException::InvalidArgumentException(
        const SupportError& in_error, const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(in_error.GetDiagState(), SUPPORT_ERROR, in_error.GetMsgKey(), in_msgParams,
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    // The parameter list is taken by value and then moved into the diagnostic, so a caller that
    // moves its own list in avoids copying the strings.
    InvalidArgumentException::InvalidArgumentException(
        const SupportError& in_error, std::vector<LocalizableString> in_msgParams) :
        ErrorException(
            in_error.GetDiagState(),
            LocalizableDiagnostic(SUPPORT_ERROR, in_error.GetMsgKey(), std::move(in_msgParams)),
            in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    // The state and component come from the caller here, so the state held by in_error is not
    // used; only its key and position are.
    InvalidArgumentException::InvalidArgumentException(
        DiagState in_stateKey, vireo_int32 in_componentId, const SupportError& in_error,
        const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(in_stateKey, in_componentId, in_error.GetMsgKey(), in_msgParams,
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    // There is no SupportError to supply a position, so row and column are both passed as -1.
    InvalidArgumentException::InvalidArgumentException(
        DiagState in_stateKey, vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
        const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(in_stateKey, in_componentId, in_msgKey, in_msgParams, -1, -1)
    {
    }

    InvalidArgumentException::InvalidArgumentException(DiagState in_stateKey,
                                                       const LocalizableDiagnostic& in_diagnostic) :
        ErrorException(in_stateKey, in_diagnostic, -1, -1)
    {
    }

    // Keeps the state of in_error but replaces the default component with in_componentId.
    InvalidArgumentException::InvalidArgumentException(
        const SupportError& in_error, vireo_int32 in_componentId,
        std::vector<LocalizableString> in_msgParams) :
        ErrorException(
            in_error.GetDiagState(),
            LocalizableDiagnostic(in_componentId, in_error.GetMsgKey(), std::move(in_msgParams)),
            in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    InvalidArgumentException::~InvalidArgumentException() {}
} // namespace Support
} // namespace Vireo
