/*
 * Wraps text behind an implementation object, so that plain text and diagnostics can be handled
 * alike. The nested Impl returns its stored text for display and logging, ignoring source and
 * locale; LocalizableDiagnostic passes in its own implementations through the IImpl constructor.
 */
#include "Support/LocalizableString.h"

#include "Support/ErrorException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    LocalizableString::IImpl::~IImpl()
    {
    }

    bool LocalizableString::IImpl::IsLocalizedDiagnostic() const
    {
        return false;
    }

    LocalizableString::Impl::Impl(const vireo_wstring& in_text) : m_text(in_text)
    {
    }

    vireo_wstring LocalizableString::Impl::GetLocalizedString(
        IMessageSource& /* in_messageSource */, const std::string& /* in_locale */) const
    {
        return m_text;
    }

    vireo_wstring LocalizableString::Impl::GetStringForLogging() const
    {
        return m_text;
    }

    LocalizableString::LocalizableString()
    {
    }

    LocalizableString::LocalizableString(const vireo_wstring& in_text) :
        m_impl(new Impl(in_text))
    {
    }

    LocalizableString::LocalizableString(const IImpl* in_impl) : m_impl(in_impl)
    {
    }

    LocalizableString::~LocalizableString()
    {
    }

    // A fixed answer that does not consult m_impl; LocalizableDiagnostic has its own version
    // returning true.
    bool LocalizableString::IsLocalizedDiagnostic() const
    {
        return false;
    }

    // Raised by LocalizableDiagnostic::operator= when the source is not a diagnostic.
    void LocalizableString::ThrowInvalidAssignmentException()
    {
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                   L"CannotAssignLocalizableStringToLocalizableDiagnostic", -1,
                                   -1));
    }
}
}
