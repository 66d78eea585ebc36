/*
 * Reports an operation that is not valid for the object, as a general error. Plain and localizable
 * parameters both go with the component SUPPORT_ERROR, so a key means the same message in either
 * form.
 */
#include "SQLEngine/SEInvalidOperationException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    SEInvalidOperationException::SEInvalidOperationException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        InvalidOperationException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, in_msgParams)
    {
    }

    SEInvalidOperationException::SEInvalidOperationException(
        const vireo_wstring& in_msgKey, std::vector<LocalizableString> in_msgParams) :
        InvalidOperationException(
            DIAG_GENERAL_ERROR,
            LocalizableDiagnostic(SUPPORT_ERROR, in_msgKey, std::move(in_msgParams)))
    {
    }

    SEInvalidOperationException::~SEInvalidOperationException()
    {
    }
}
}
