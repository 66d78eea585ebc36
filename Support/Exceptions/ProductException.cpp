/*
 * Fills in the fixed parts of an ErrorException: the general error state, -1 for the last two
 * arguments and, with a bare key, SUPPORT_ERROR as component. A ready diagnostic brings its own
 * component, so none is passed.
 */
#include "Support/ProductException.h"

namespace Vireo
{
namespace Support
{
    ProductException::ProductException(const vireo_wstring& in_msgKey) :
        ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, -1, -1)
    {
    }

    ProductException::ProductException(const vireo_wstring& in_msgKey,
        const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, in_msgParams, -1, -1)
    {
    }

    ProductException::ProductException(const LocalizableDiagnostic& in_diagnostic) :
        ErrorException(DIAG_GENERAL_ERROR, in_diagnostic, -1, -1)
    {
    }

    ProductException::~ProductException()
    {
    }
}
}
