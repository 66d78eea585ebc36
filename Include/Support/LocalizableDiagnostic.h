#ifndef VIREO_SUPPORT_LOCALIZABLEDIAGNOSTIC_H
#define VIREO_SUPPORT_LOCALIZABLEDIAGNOSTIC_H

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
            bool IsLocalizedDiagnostic() const override;

            virtual int GetComponentID() const = 0;

            virtual const vireo_wstring& GetMessageKey() const = 0;

            virtual const std::vector<LocalizableString>& GetMessageParameters() const = 0;

            // Only a preformatted diagnostic stores a code.
            virtual int GetNativeErrorCode() const;

            virtual bool IsPreFormatted() const = 0;
        };

        class UnlocalizedDiagnostic : public Impl
        {
        public:
            UnlocalizedDiagnostic(int in_componentId, vireo_wstring in_key,
                                  std::vector<LocalizableString> in_params);

            vireo_wstring GetStringForLogging() const override;
            int GetComponentID() const override;
            const vireo_wstring& GetMessageKey() const override;
            const std::vector<LocalizableString>& GetMessageParameters() const override;
            bool IsPreFormatted() const override;

        private:
            const vireo_wstring m_key;
            const std::vector<LocalizableString> m_params;
            const int m_componentId;
        };

        class PreFormattedDiagnostic : public Impl
        {
        public:
            PreFormattedDiagnostic(const vireo_wstring& in_text, int in_nativeErrorCode);

            vireo_wstring GetStringForLogging() const override;
            int GetComponentID() const override;
            const vireo_wstring& GetMessageKey() const override;
            const std::vector<LocalizableString>& GetMessageParameters() const override;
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

        int GetNativeErrorCode() const;

        bool IsPreFormatted() const;

        // Stands in for a missing implementation (a moved-from diagnostic).
        static const Impl& GetDefaultImpl();

    private:
        const Impl& GetImpl() const;
    };
}
}

#endif
