/*
 * Defines the abstract sink through which code reports diagnostics without knowing how they are
 * stored or shown. A diagnostic arrives in one of three forms: a message key with its component ID
 * and optional parameters, a finished text with a native error code, or an exception. The keyed
 * and finished forms take the state either as a DiagState or as an SQLState. The interface holds
 * no data and, apart from the destructor, is purely virtual, so a concrete listener has to
 * implement every overload.
 */
#ifndef VIREO_SUPPORT_IWARNINGLISTENER_H
#define VIREO_SUPPORT_IWARNINGLISTENER_H

#include <string>
#include <vector>

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // A declaration is enough here because the exception is only passed by reference; code that
    // reads its contents needs the full definition.
    class ErrorException;

    // Receives the errors and warnings of an operation; a posted warning
    // leaves the call successful. Row numbers are pointer-wide (an ODBC
    // SQLLEN), column numbers 32-bit; component IDs name the message file that
    // holds a key.
    class IWarningListener
    {
    public:
        // Virtual so that a listener deleted through this interface runs its own destructor.
        virtual ~IWarningListener() {}

        // The locale in which posted messages are rendered.
        virtual const std::string& GetLocale() const = 0;

        // The row comes before the column. Both are integers, so swapped arguments still compile,
        // and a row wider than 32 bits would then be narrowed.
        virtual void PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                               const vireo_wstring& in_msgKey,
                               const std::vector<vireo_wstring>& in_msgParams,
                               vireo_signed_native in_rowNum, vireo_int32 in_colNum) = 0;

        // For messages without parameters: PostError(state, id, key, 5, 2) selects this form and
        // reports row 5, column 2.
        virtual void PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                               const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                               vireo_int32 in_colNum) = 0;

        virtual void PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                               const vireo_wstring& in_msgKey,
                               const std::vector<vireo_wstring>& in_msgParams,
                               vireo_signed_native in_rowNum, vireo_int32 in_colNum) = 0;

        virtual void PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                               const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                               vireo_int32 in_colNum) = 0;

        // Nothing but the exception is passed, so the state, message and position have no other
        // source in this call.
        virtual void PostError(const ErrorException& in_exception) = 0;

        // The native error code stands where the keyed forms take the component ID, and both have
        // the same type, so the compiler does not catch one passed for the other. With no key to
        // look up, the text must already be in the language wanted.
        virtual void PostPreformattedError(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                           const vireo_wstring& in_msgText,
                                           vireo_signed_native in_rowNum,
                                           vireo_int32 in_colNum) = 0;

        virtual void PostPreformattedError(const SQLState& in_sqlState,
                                           vireo_int32 in_nativeErrorCode,
                                           const vireo_wstring& in_msgText,
                                           vireo_signed_native in_rowNum,
                                           vireo_int32 in_colNum) = 0;

        virtual void PostPreformattedWarning(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                             const vireo_wstring& in_msgText,
                                             vireo_signed_native in_rowNum,
                                             vireo_int32 in_colNum) = 0;

        virtual void PostPreformattedWarning(const SQLState& in_sqlState,
                                             vireo_int32 in_nativeErrorCode,
                                             const vireo_wstring& in_msgText,
                                             vireo_signed_native in_rowNum,
                                             vireo_int32 in_colNum) = 0;

        virtual void PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                 const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                 vireo_int32 in_colNum) = 0;

        virtual void PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                 const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                 vireo_int32 in_colNum) = 0;

        virtual void PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                 const vireo_wstring& in_msgKey,
                                 const std::vector<vireo_wstring>& in_msgParams,
                                 vireo_signed_native in_rowNum, vireo_int32 in_colNum) = 0;

        virtual void PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                 const vireo_wstring& in_msgKey,
                                 const std::vector<vireo_wstring>& in_msgParams,
                                 vireo_signed_native in_rowNum, vireo_int32 in_colNum) = 0;

        // The exception's diagnostic as a warning under the given state.
        virtual void PostWarning(const ErrorException& in_exception, DiagState in_stateKey) = 0;

        // The caller's state goes with the exception here, whereas PostError takes the exception
        // alone.
        virtual void PostWarning(const ErrorException& in_exception,
                                 const SQLState& in_sqlState) = 0;

        // GetLocale returns a reference, so an implementation must keep the string in storage that
        // outlives the call. A caller that needs the old locale after this call should copy it
        // first.
        virtual void SetLocale(const std::string& in_locale) = 0;
    };
}
}

#endif
