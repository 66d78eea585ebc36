#ifndef VIREO_SUPPORT_LOCALIZABLESTRING_H
#define VIREO_SUPPORT_LOCALIZABLESTRING_H

#include "Support/SharedPtr.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The recipe of a text that may be rendered later in another locale: a
    // ready text, or (LocalizableDiagnostic) a message key with parameters.
    // Copies share the immutable implementation; a moved-from string holds
    // none and renders as the null string.
    class LocalizableString
    {
    public:
        class IImpl : public ThreadSafeSharedObject
        {
        public:
            ~IImpl() override;

            // The language-neutral form for logs and traces.
            virtual vireo_wstring GetStringForLogging() const = 0;

            virtual bool IsLocalizedDiagnostic() const;
        };

        // A plain text; both renderings give it unchanged.
        class Impl : public IImpl
        {
        public:
            explicit Impl(const vireo_wstring& in_text);

            vireo_wstring GetStringForLogging() const override;

        private:
            const vireo_wstring m_text;
        };

        // No implementation: renders as the null string.
        LocalizableString();

        LocalizableString(const vireo_wstring& in_text);

        LocalizableString(const LocalizableString& in_other) = default;

        LocalizableString(LocalizableString&& in_other) noexcept = default;

        LocalizableString& operator=(const LocalizableString& in_other) = default;

        LocalizableString& operator=(LocalizableString&& in_other) noexcept = default;

        virtual ~LocalizableString();

        virtual bool IsLocalizedDiagnostic() const;

        vireo_wstring GetStringForLogging() const;

        // Reaction to storing a plain string into a LocalizableDiagnostic.
        [[noreturn]] static void ThrowInvalidAssignmentException();

    protected:
        explicit LocalizableString(const IImpl* in_impl);

        SharedPtr<const IImpl> m_impl;
    };
}
}

#endif
