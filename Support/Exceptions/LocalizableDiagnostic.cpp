#include "Support/LocalizableDiagnostic.h"

#include "LoggingText.h"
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
            vireo_wstring GetStringForLogging() const override { return vireo_wstring(); }

            int GetComponentID() const override { return 0; }

            const vireo_wstring& GetMessageKey() const override { return m_key; }

            const std::vector<LocalizableString>& GetMessageParameters() const override
            {
                return m_params;
            }

            bool IsPreFormatted() const override { return true; }

        private:
            const vireo_wstring m_key;
            const std::vector<LocalizableString> m_params;
        };

        const std::vector<LocalizableString>& NoParameters()
        {
            static const std::vector<LocalizableString> s_none;
            return s_none;
        }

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

    bool LocalizableDiagnostic::Impl::IsLocalizedDiagnostic() const
    {
        return true;
    }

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
                LoggingText::Append(text, m_params[i].GetStringForLogging());
            }
            LoggingText::AppendAscii(text, "]");
        }
        LoggingText::AppendAscii(text, ")");
        return LoggingText::ToWString(text);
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

    int LocalizableDiagnostic::PreFormattedDiagnostic::GetComponentID() const
    {
        return 0;
    }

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

    LocalizableDiagnostic::LocalizableDiagnostic(int in_componentId, vireo_wstring in_key,
                                                 std::vector<LocalizableString> in_params) :
        LocalizableString(
            new UnlocalizedDiagnostic(in_componentId, std::move(in_key), std::move(in_params)))
    {
    }

    LocalizableDiagnostic::LocalizableDiagnostic(int in_componentId, const vireo_wstring& in_key,
                                                 const std::vector<vireo_wstring>& in_params) :
        LocalizableString(
            new UnlocalizedDiagnostic(in_componentId, in_key, ToParameters(in_params)))
    {
    }

    LocalizableDiagnostic::LocalizableDiagnostic(const vireo_wstring& in_text,
                                                 int in_nativeErrorCode) :
        LocalizableString(new PreFormattedDiagnostic(in_text, in_nativeErrorCode))
    {
    }

    LocalizableDiagnostic& LocalizableDiagnostic::operator=(const LocalizableString& in_other)
    {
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

    int LocalizableDiagnostic::GetNativeErrorCode() const
    {
        return GetImpl().GetNativeErrorCode();
    }

    bool LocalizableDiagnostic::IsPreFormatted() const
    {
        return GetImpl().IsPreFormatted();
    }

    const LocalizableDiagnostic::Impl& LocalizableDiagnostic::GetDefaultImpl()
    {
        static const DefaultImpl s_defaultImpl;
        return s_defaultImpl;
    }

    const LocalizableDiagnostic::Impl& LocalizableDiagnostic::GetImpl() const
    {
        // Every constructor stores a LocalizableDiagnostic::Impl.
        return m_impl.IsNull() ? GetDefaultImpl() : static_cast<const Impl&>(*m_impl);
    }
} // namespace Support
} // namespace Vireo
