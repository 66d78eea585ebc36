/*
 * Marks failures during startup as a type of their own below ProductException; key, parameters and
 * diagnostic pass through unchanged, so only the type tells it apart in a handler.
 */
#include "Support/StartupInitException.h"

namespace Vireo
{
namespace Support
{
    StartupInitException::StartupInitException(const vireo_wstring& in_msgKey) :
        ProductException(in_msgKey)
    {
    }

    StartupInitException::StartupInitException(const vireo_wstring& in_msgKey,
        const std::vector<vireo_wstring>& in_msgParams) :
        ProductException(in_msgKey, in_msgParams)
    {
    }

    StartupInitException::StartupInitException(const LocalizableDiagnostic& in_diagnostic) :
        ProductException(in_diagnostic)
    {
    }

    StartupInitException::~StartupInitException()
    {
    }
}
}
