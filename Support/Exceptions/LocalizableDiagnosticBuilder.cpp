/*
 * Collects a message key, a component ID and parameters step by step and turns them into a keyed
 * LocalizableDiagnostic. The AddParameter overloads convert their argument to a LocalizableString
 * and meet in one method, which appends it to m_params. Build() either copies the contents or
 * moves them out; after moving, the null key marks the builder as used up, and further
 * AddParameter() or Build() calls throw.
 */
#include "Support/LocalizableDiagnosticBuilder.h"

#include <stdexcept>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const THIS_FILE = "Exceptions/LocalizableDiagnosticBuilder";

        // Reports a wrong call as an InvalidOperationException. The order of the parameters is
        // fixed by position: function, file, line.
        [[noreturn]] void ThrowMisuse(const char* in_function, int in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_function));
            params.push_back(vireo_wstring(THIS_FILE));
            params.push_back(vireo_wstring(std::to_string(in_line)));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }
    }

    LocalizableDiagnosticBuilder::LocalizableDiagnosticBuilder(vireo_int32 in_componentId,
                                                               vireo_wstring in_msgKey,
                                                               vireo_uint32 in_numParameters) :
        m_msgKey(std::move(in_msgKey)),
        m_componentId(in_componentId),
        m_params(in_numParameters)
    {
        // Tests the member, since in_msgKey has already been moved from. Refusing a null key here
        // leaves null free to mean "consumed" later on.
        if (m_msgKey.IsNull())
        {
            ThrowMisuse("LocalizableDiagnosticBuilder::LocalizableDiagnosticBuilder", __LINE__);
        }
    }

    // The other overloads end here, so this is the one place that checks the state and appends.
    // Returning the builder allows chained calls.
    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const LocalizableString& in_param)
    {
        CheckNotConsumed("LocalizableDiagnosticBuilder::AddParameter", __LINE__);
        m_params.AddParameter(in_param);
        return *this;
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const LocalizableDiagnostic& in_param)
    {
        // The cast selects the LocalizableString overload; without it this method would call
        // itself without end.
        return AddParameter(static_cast<const LocalizableString&>(in_param));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const vireo_wstring& in_param)
    {
        return AddParameter(LocalizableString(in_param));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const char* in_param, vireo_int32 in_length, EncodingType in_encoding)
    {
        return AddParameter(vireo_wstring(in_param, in_length, in_encoding));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const wchar_t* in_param, vireo_int32 in_length)
    {
        // The length of a terminated wide string is measured here, before the wrapper string is
        // made. A null pointer is never measured and goes on with its length unchanged.
        if ((nullptr != in_param) && (VIREO_NTS == in_length))
        {
            in_length = vireo_wstring::WideCharStringLength(in_param);
        }
        return AddParameter(vireo_wstring(in_param, in_length));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const std::string& in_param)
    {
        return AddParameter(vireo_wstring(in_param));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        const std::wstring& in_param)
    {
        return AddParameter(vireo_wstring(in_param));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(long long in_param)
    {
        return AddParameter(vireo_wstring(std::to_string(in_param)));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(
        unsigned long long in_param)
    {
        return AddParameter(vireo_wstring(std::to_string(in_param)));
    }

    LocalizableDiagnosticBuilder& LocalizableDiagnosticBuilder::AddParameter(double in_param)
    {
        return AddParameter(NumberConverter::ConvertDouble64ToWString(in_param));
    }

    // With in_keepUsable the key and parameters are copied, and the builder can add more and build
    // again. Otherwise they are moved out and this is the last successful Build().
    LocalizableDiagnostic LocalizableDiagnosticBuilder::Build(bool in_keepUsable)
    {
        CheckNotConsumed("LocalizableDiagnosticBuilder::Build", __LINE__);
        if (in_keepUsable)
        {
            return LocalizableDiagnostic(m_componentId, m_msgKey, m_params.GetParameters());
        }
        vireo_wstring key;
        // Swapping with a fresh string leaves the null key that CheckNotConsumed() looks for; a
        // plain move would not promise that state.
        key.Swap(m_msgKey);
        std::vector<LocalizableString> params;
        // The swap likewise leaves the builder with an empty list, so GetNumParameters() returns 0
        // afterwards.
        params.swap(m_params.GetParameters());
        return LocalizableDiagnostic(m_componentId, std::move(key), std::move(params));
    }

    // Drops the parameters but keeps key and component, so the same message can be filled anew. It
    // does not revive a consumed builder, whose key stays null.
    void LocalizableDiagnosticBuilder::Clear()
    {
        m_params.GetParameters().clear();
    }

    vireo_uint32 LocalizableDiagnosticBuilder::GetNumParameters() const
    {
        return static_cast<vireo_uint32>(m_params.GetParameters().size());
    }

    // An index at or past GetNumParameters() makes at() throw std::out_of_range. The reference is
    // invalidated by Clear() and may be by adding parameters.
    const LocalizableString& LocalizableDiagnosticBuilder::GetParameter(vireo_uint32 in_index) const
    {
        return m_params.GetParameters().at(in_index);
    }

    // Only sets capacity aside; the number of parameters does not change.
    void LocalizableDiagnosticBuilder::ReserveParameters(vireo_uint32 in_numParameters)
    {
        m_params.GetParameters().reserve(in_numParameters);
    }

    void LocalizableDiagnosticBuilder::CheckNotConsumed(const char* in_function, int in_line) const
    {
        if (m_msgKey.IsNull())
        {
            ThrowMisuse(in_function, in_line);
        }
    }
}
}
