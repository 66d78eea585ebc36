#ifndef VIREO_SUPPORT_STARTUPINITEXCEPTION_H
#define VIREO_SUPPORT_STARTUPINITEXCEPTION_H

#include "Support/ProductException.h"

namespace Vireo
{
namespace Support
{
    // A failure while the driver starts.
    // Always DIAG_GENERAL_ERROR, no row or column; a key alone or with
    // parameters belongs to the SUPPORT_ERROR component.
    class StartupInitException : public ProductException
    {
    public:
        explicit StartupInitException(const vireo_wstring& in_msgKey);

        StartupInitException(const vireo_wstring& in_msgKey,
                             const std::vector<vireo_wstring>& in_msgParams);

        explicit StartupInitException(const LocalizableDiagnostic& in_diagnostic);

        ~StartupInitException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
