#ifndef VIREO_SUPPORT_LOCALIZABLESTRING_H
#define VIREO_SUPPORT_LOCALIZABLESTRING_H

#include <string>

#include "Support/SharedPtr.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IMessageSource;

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

            // The text in a locale, rendered through the message source.
            virtual vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                                     const std::string& in_locale) const = 0;

            // The language-neutral form for logs and traces.
            virtual vireo_wstring GetStringForLogging() const = 0;

            virtual bool IsLocalizedDiagnostic() const;
        };

        // A plain text; both renderings give it unchanged.
        class Impl : public IImpl
        {
        public:
            explicit Impl(const vireo_wstring& in_text);

            vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                             const std::string& in_locale) const override;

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

        // Renderings; a string without implementation gives the null string.
        vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                         const std::string& in_locale) const
        {
            return m_impl.IsNull() ? vireo_wstring()
                                   : m_impl->GetLocalizedString(in_messageSource, in_locale);
        }

        vireo_wstring GetStringForLogging() const
        {
            return m_impl.IsNull() ? vireo_wstring() : m_impl->GetStringForLogging();
        }

        // Reaction to storing a plain string into a LocalizableDiagnostic.
        [[noreturn]] static void ThrowInvalidAssignmentException();

    protected:
        explicit LocalizableString(const IImpl* in_impl);

        SharedPtr<const IImpl> m_impl;
    };
}
}

#endif
