/*
 * Represents a diagnostic either as a message key with parameters, turned into text by an
 * IMessageSource on request, or as finished text with its native error code. LocalizableDiagnostic
 * is a thin handle: its constructors choose UnlocalizedDiagnostic or PreFormattedDiagnostic, and
 * its getters forward to the object behind GetImpl(). DefaultImpl, returned by GetDefaultImpl(),
 * answers with empty values. Rendering a keyed diagnostic first renders its parameters in the same
 * locale, which may be diagnostics themselves, and then loads the outer message. The logging form
 * needs no message source.
 */
#include "Support/LocalizableDiagnostic.h"

#include "LoggingText.h"
#include "Support/IMessageSource.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Stands in for a missing implementation: nothing to say, nothing to
        // render.
        class DefaultImpl : public LocalizableDiagnostic::Impl
        {
        public:
            using LocalizableDiagnostic::Impl::GetLocalizedString;
            using LocalizableDiagnostic::Impl::GetNativeErrorCode;

            vireo_wstring GetStringForLogging() const override { return vireo_wstring(); }

            // Leaves the code as the caller set it.
            vireo_wstring GetLocalizedString(IMessageSource& /* in_messageSource */,
                                             const std::string& /* in_locale */,
                                             int& /* out_nativeErrorCode */) const override
            {
                return vireo_wstring();
            }

            // Reports 0 outright, whereas GetLocalizedString above writes no code at all.
            int GetNativeErrorCode(IMessageSource& /* in_messageSource */) const override
            {
                return 0;
            }

            int GetComponentID() const override { return 0; }

            const vireo_wstring& GetMessageKey() const override { return m_key; }

            const std::vector<LocalizableString>& GetMessageParameters() const override
            {
                return m_params;
            }

            bool IsPreFormatted() const override { return true; }

        private:
            // The key and the parameters are members because their getters return references,
            // which need an object that outlives the call.
            const vireo_wstring m_key{};
            const std::vector<LocalizableString> m_params{};
        };

        // Gives getters that return a reference something to refer to when there are no
        // parameters.
        const std::vector<LocalizableString>& NoParameters()
        {
            // A function-local static is built on the first call, once even with several threads,
            // so the reference stays usable until program exit.
            static const std::vector<LocalizableString> s_none;
            return s_none;
        }

        // Wraps each plain text as a LocalizableString, keeping order and count, so that
        // UnlocalizedDiagnostic has to store only one kind of parameter.
        std::vector<LocalizableString> ToParameters(const std::vector<vireo_wstring>& in_texts)
        {
            std::vector<LocalizableString> params;
            params.reserve(in_texts.size());
            for (const vireo_wstring& text : in_texts)
            {
                params.push_back(LocalizableString(text));
            }
            return params;
        }
    } // namespace

    // For callers that want only the text: the native error code goes into a local variable and is
    // dropped.
    vireo_wstring LocalizableDiagnostic::Impl::GetLocalizedString(IMessageSource& in_messageSource,
                                                                  const std::string& in_locale) const
    {
        // Starts at 0 because an implementation may leave the code untouched, as DefaultImpl does.
        int nativeErrorCode = 0;
        return GetLocalizedString(in_messageSource, in_locale, nativeErrorCode);
    }

    // Overrides the false of LocalizableString::IImpl, which plain text implementations keep.
    bool LocalizableDiagnostic::Impl::IsLocalizedDiagnostic() const
    {
        return true;
    }

    // PreFormattedDiagnostic overrides this with its stored code. An UnlocalizedDiagnostic ends up
    // here, because its code is known only to a message source; use the overload that takes an
    // IMessageSource for it.
    int LocalizableDiagnostic::Impl::GetNativeErrorCode() const
    {
        VIREO_ASSERT_MSG(false, "%s", "Should never be called, is not preformatted!");
        return 0;
    }

    LocalizableDiagnostic::UnlocalizedDiagnostic::UnlocalizedDiagnostic(
        int in_componentId, vireo_wstring in_key, std::vector<LocalizableString> in_params) :
        m_key(std::move(in_key)), m_params(std::move(in_params)), m_componentId(in_componentId)
    {
    }

    // Builds a language-neutral form from the stored fields alone. Key "BadRow", component 7 and
    // the texts a and b give LocalizableDiagnostic(MessageKey="BadRow" ComponentID=7 Params=[a,
    // b]); without parameters the Params part is left out. Only the key is quoted and escaped, so
    // a parameter containing ", " can't be told apart from two parameters.
    vireo_wstring LocalizableDiagnostic::UnlocalizedDiagnostic::GetStringForLogging() const
    {
        std::u16string text;
        LoggingText::AppendAscii(text, "LocalizableDiagnostic(MessageKey=");
        LoggingText::AppendQuoted(text, m_key);
        LoggingText::AppendAscii(text, " ComponentID=");
        LoggingText::AppendNumber(text, m_componentId);
        if (!m_params.empty())
        {
            LoggingText::AppendAscii(text, " Params=[");
            for (std::size_t i = 0; i < m_params.size(); ++i)
            {
                if (0 != i)
                {
                    LoggingText::AppendAscii(text, ", ");
                }
                // A nested diagnostic contributes its own logging form here, so the output nests
                // as the parameters do.
                LoggingText::Append(text, m_params[i].GetStringForLogging());
            }
            LoggingText::AppendAscii(text, "]");
        }
        LoggingText::AppendAscii(text, ")");
        return LoggingText::ToWString(text);
    }

    // Asks the message source for the text of the key and component. The code handed back belongs
    // to this outer message: parameters are rendered through the overload that reports no code, so
    // the codes of nested diagnostics are not passed on.
    vireo_wstring LocalizableDiagnostic::UnlocalizedDiagnostic::GetLocalizedString(
        IMessageSource& in_messageSource, const std::string& in_locale,
        int& out_nativeErrorCode) const
    {
        vireo_wstring message;
        if (m_params.empty())
        {
            // Without parameters the LoadMessage overload that takes no parameter list is used,
            // and no parameter vector is built.
            in_messageSource.LoadMessage(in_locale, m_key, m_componentId, message,
                                         out_nativeErrorCode);
            return message;
        }

        // Parameters render in the same locale; a nested diagnostic is
        // localized in turn.
        std::vector<vireo_wstring> texts;
        texts.reserve(m_params.size());
        for (const LocalizableString& param : m_params)
        {
            // The position in texts must match the position in m_params, since the message source
            // receives the texts as a bare ordered list.
            texts.push_back(param.GetLocalizedString(in_messageSource, in_locale));
        }
        in_messageSource.LoadMessage(in_locale, m_key, m_componentId, texts, message,
                                     out_nativeErrorCode);
        return message;
    }

    // Looks the code up by key and component without rendering any text, so neither a locale nor
    // the parameters are needed.
    int LocalizableDiagnostic::UnlocalizedDiagnostic::GetNativeErrorCode(
        IMessageSource& in_messageSource) const
    {
        return in_messageSource.GetNativeErrorCode(m_key, m_componentId);
    }

    int LocalizableDiagnostic::UnlocalizedDiagnostic::GetComponentID() const
    {
        return m_componentId;
    }

    const vireo_wstring& LocalizableDiagnostic::UnlocalizedDiagnostic::GetMessageKey() const
    {
        return m_key;
    }

    const std::vector<LocalizableString>&
    LocalizableDiagnostic::UnlocalizedDiagnostic::GetMessageParameters() const
    {
        return m_params;
    }

    bool LocalizableDiagnostic::UnlocalizedDiagnostic::IsPreFormatted() const
    {
        return false;
    }

    LocalizableDiagnostic::PreFormattedDiagnostic::PreFormattedDiagnostic(
        const vireo_wstring& in_text, int in_nativeErrorCode) :
        m_text(in_text), m_nativeErrorCode(in_nativeErrorCode)
    {
    }

    vireo_wstring LocalizableDiagnostic::PreFormattedDiagnostic::GetStringForLogging() const
    {
        return m_text;
    }

    // The text is already final, so the source and the locale are ignored and the same text comes
    // back for every locale.
    vireo_wstring LocalizableDiagnostic::PreFormattedDiagnostic::GetLocalizedString(
        IMessageSource& /* in_messageSource */, const std::string& /* in_locale */,
        int& out_nativeErrorCode) const
    {
        out_nativeErrorCode = m_nativeErrorCode;
        return m_text;
    }

    int LocalizableDiagnostic::PreFormattedDiagnostic::GetNativeErrorCode(
        IMessageSource& /* in_messageSource */) const
    {
        return m_nativeErrorCode;
    }

    // Finished text carries no component; 0 is a fixed answer here and not a stored value.
    int LocalizableDiagnostic::PreFormattedDiagnostic::GetComponentID() const
    {
        return 0;
    }

    // There is no separate key, so the whole text is returned in its place. Check IsPreFormatted()
    // before using the result to look up a message.
    const vireo_wstring& LocalizableDiagnostic::PreFormattedDiagnostic::GetMessageKey() const
    {
        return m_text;
    }

    const std::vector<LocalizableString>&
    LocalizableDiagnostic::PreFormattedDiagnostic::GetMessageParameters() const
    {
        return NoParameters();
    }

    int LocalizableDiagnostic::PreFormattedDiagnostic::GetNativeErrorCode() const
    {
        return m_nativeErrorCode;
    }

    bool LocalizableDiagnostic::PreFormattedDiagnostic::IsPreFormatted() const
    {
        return true;
    }

    // Takes key and parameters by value and moves them on, so a caller that passes temporaries or
    // moved values avoids copying them.
    LocalizableDiagnostic::LocalizableDiagnostic(int in_componentId, vireo_wstring in_key,
                                                 std::vector<LocalizableString> in_params) :
        LocalizableString(
            new UnlocalizedDiagnostic(in_componentId, std::move(in_key), std::move(in_params)))
    {
    }

    // Same kind of diagnostic for callers with plain texts; the element type of the vector selects
    // between this constructor and the one above.
    LocalizableDiagnostic::LocalizableDiagnostic(int in_componentId, const vireo_wstring& in_key,
                                                 const std::vector<vireo_wstring>& in_params) :
        LocalizableString(
            new UnlocalizedDiagnostic(in_componentId, in_key, ToParameters(in_params)))
    {
    }

    // Makes the preformatted kind. Text comes first and the number second, and that number is a
    // native error code, unlike the leading component ID of the keyed constructors.
    LocalizableDiagnostic::LocalizableDiagnostic(const vireo_wstring& in_text,
                                                 int in_nativeErrorCode) :
        LocalizableString(new PreFormattedDiagnostic(in_text, in_nativeErrorCode))
    {
    }

    // Accepts a LocalizableString only if it reports itself as a diagnostic, because the getters
    // below need an implementation that has a key, a component and parameters.
    LocalizableDiagnostic& LocalizableDiagnostic::operator=(const LocalizableString& in_other)
    {
        // Tested before the base assignment, so a rejected source leaves this object as it was.
        if (!in_other.IsLocalizedDiagnostic())
        {
            ThrowInvalidAssignmentException();
        }
        LocalizableString::operator=(in_other);
        return *this;
    }

    LocalizableDiagnostic::~LocalizableDiagnostic() {}

    bool LocalizableDiagnostic::IsLocalizedDiagnostic() const
    {
        return true;
    }

    int LocalizableDiagnostic::GetComponentID() const
    {
        return GetImpl().GetComponentID();
    }

    const vireo_wstring& LocalizableDiagnostic::GetMessageKey() const
    {
        return GetImpl().GetMessageKey();
    }

    const std::vector<LocalizableString>& LocalizableDiagnostic::GetMessageParameters() const
    {
        return GetImpl().GetMessageParameters();
    }

    // Meant for preformatted diagnostics; with a keyed one this reaches the assertion in
    // Impl::GetNativeErrorCode().
    int LocalizableDiagnostic::GetNativeErrorCode() const
    {
        return GetImpl().GetNativeErrorCode();
    }

    int LocalizableDiagnostic::GetNativeErrorCode(IMessageSource& in_messageSource) const
    {
        return GetImpl().GetNativeErrorCode(in_messageSource);
    }

    bool LocalizableDiagnostic::IsPreFormatted() const
    {
        return GetImpl().IsPreFormatted();
    }

    // One constant instance is shared by all callers. It has no mutable state, and being a local
    // static it is created on first use.
    const LocalizableDiagnostic::Impl& LocalizableDiagnostic::GetDefaultImpl()
    {
        static const DefaultImpl s_defaultImpl;
        return s_defaultImpl;
    }

    // Joins the parameters as single-quoted UTF-8 texts, doubling inner quotes so that the borders
    // stay recognizable. The texts a and it's give 'a', 'it''s'. An empty list gives an empty
    // string, while one empty parameter gives ''.
    std::string MessageParamsToString(const std::vector<vireo_wstring>& in_params)
    {
        // A quote is one byte in UTF-8, so it can be doubled in the narrow
        // text.
        std::string text;
        for (std::size_t i = 0; i < in_params.size(); ++i)
        {
            if (0 != i)
            {
                text += ", ";
            }
            text += '\'';
            for (const char c : in_params[i].GetAsUTF8())
            {
                // Comparing single bytes can't hit the middle of a character: in UTF-8 each byte
                // of a multi-byte character is 0x80 or above.
                if ('\'' == c)
                {
                    text += '\'';
                }
                text += c;
            }
            text += '\'';
        }
        return text;
    }
} // namespace Support
} // namespace Vireo
