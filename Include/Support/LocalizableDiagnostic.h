#ifndef VIREO_SUPPORT_LOCALIZABLEDIAGNOSTIC_H
#define VIREO_SUPPORT_LOCALIZABLEDIAGNOSTIC_H

#include <string>
#include <vector>

#include "Support/LocalizableString.h"

namespace Vireo
{
namespace Support
{
    // Message component IDs of the shared code: the component whose message
    // file holds a key.
    enum MessageComponentId
    {
        ODBC_ERROR = 1,
        RUR_ERROR = 2,
        SUPPORT_ERROR = 3,
        SQL_ENGINE_ERROR = 4
    };

    // A diagnostic carried as a recipe: a message key of a component with its
    // parameters (unlocalized), or a final text with a native error code
    // (preformatted).
    class LocalizableDiagnostic : public LocalizableString
    {
    public:
        class Impl : public LocalizableString::IImpl
        {
        public:
            // The three-argument form with the native error code dropped.
            vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                             const std::string& in_locale) const override;

            bool IsLocalizedDiagnostic() const override;

            // The text in a locale and the message's native error code.
            virtual vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                                     const std::string& in_locale,
                                                     int& out_nativeErrorCode) const = 0;

            virtual int GetComponentID() const = 0;

            virtual const vireo_wstring& GetMessageKey() const = 0;

            virtual const std::vector<LocalizableString>& GetMessageParameters() const = 0;

            // The code the message source gives the message.
            virtual int GetNativeErrorCode(IMessageSource& in_messageSource) const = 0;

            // Only a preformatted diagnostic stores a code; the others fail
            // the throwing assertion.
            virtual int GetNativeErrorCode() const;

            virtual bool IsPreFormatted() const = 0;
        };

        // A message key of a component with its parameters, rendered by the
        // message source.
        class UnlocalizedDiagnostic : public Impl
        {
        public:
            UnlocalizedDiagnostic(int in_componentId, vireo_wstring in_key,
                                  std::vector<LocalizableString> in_params);

            using Impl::GetLocalizedString;
            using Impl::GetNativeErrorCode;

            vireo_wstring GetStringForLogging() const override;
            vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                             const std::string& in_locale,
                                             int& out_nativeErrorCode) const override;
            int GetComponentID() const override;
            const vireo_wstring& GetMessageKey() const override;
            const std::vector<LocalizableString>& GetMessageParameters() const override;
            int GetNativeErrorCode(IMessageSource& in_messageSource) const override;
            bool IsPreFormatted() const override;

        private:
            const vireo_wstring m_key;
            const std::vector<LocalizableString> m_params;
            const int m_componentId;
        };

        // A final text with its native error code.
        class PreFormattedDiagnostic : public Impl
        {
        public:
            PreFormattedDiagnostic(const vireo_wstring& in_text, int in_nativeErrorCode);

            using Impl::GetLocalizedString;

            vireo_wstring GetStringForLogging() const override;
            vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                             const std::string& in_locale,
                                             int& out_nativeErrorCode) const override;
            int GetComponentID() const override;
            const vireo_wstring& GetMessageKey() const override;
            const std::vector<LocalizableString>& GetMessageParameters() const override;
            int GetNativeErrorCode(IMessageSource& in_messageSource) const override;
            int GetNativeErrorCode() const override;
            bool IsPreFormatted() const override;

        private:
            const vireo_wstring m_text;
            const int m_nativeErrorCode;
        };

        // Takes over the key and the parameters.
        LocalizableDiagnostic(int in_componentId, vireo_wstring in_key,
                              std::vector<LocalizableString> in_params);

        // Each text becomes a plain parameter, in order.
        LocalizableDiagnostic(int in_componentId, const vireo_wstring& in_key,
                              const std::vector<vireo_wstring>& in_params);

        // A preformatted diagnostic.
        LocalizableDiagnostic(const vireo_wstring& in_text, int in_nativeErrorCode);

        LocalizableDiagnostic(const LocalizableDiagnostic& in_other) = default;

        LocalizableDiagnostic(LocalizableDiagnostic&& in_other) noexcept = default;

        LocalizableDiagnostic& operator=(const LocalizableDiagnostic& in_other) = default;

        LocalizableDiagnostic& operator=(LocalizableDiagnostic&& in_other) noexcept = default;

        // Accepts only a string that is itself a diagnostic.
        LocalizableDiagnostic& operator=(const LocalizableString& in_other);

        ~LocalizableDiagnostic() override;

        bool IsLocalizedDiagnostic() const override;

        int GetComponentID() const;

        const vireo_wstring& GetMessageKey() const;

        const std::vector<LocalizableString>& GetMessageParameters() const;

        // The stored code of a preformatted diagnostic; the throwing
        // assertion for any other.
        int GetNativeErrorCode() const;

        int GetNativeErrorCode(IMessageSource& in_messageSource) const;

        bool IsPreFormatted() const;

        using LocalizableString::GetLocalizedString;

        vireo_wstring GetLocalizedString(IMessageSource& in_messageSource,
                                         const std::string& in_locale,
                                         int& out_nativeErrorCode) const
        {
            return GetImpl().GetLocalizedString(in_messageSource, in_locale, out_nativeErrorCode);
        }

        // Stands in for a missing implementation (a moved-from diagnostic).
        static const Impl& GetDefaultImpl();

    private:
        const Impl& GetImpl() const
        {
            // Every constructor stores a LocalizableDiagnostic::Impl.
            return m_impl.IsNull() ? GetDefaultImpl() : static_cast<const Impl&>(*m_impl);
        }
    };

    // Parameter texts for log lines: each in single quotes with inner single
    // quotes doubled, joined by ", ", in UTF-8 ("'a', 'it''s'").
    std::string MessageParamsToString(const std::vector<vireo_wstring>& in_params);
}
}

#endif
