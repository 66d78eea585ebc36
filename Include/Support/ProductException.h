#ifndef VIREO_SUPPORT_PRODUCTEXCEPTION_H
#define VIREO_SUPPORT_PRODUCTEXCEPTION_H

#include "Support/ErrorException.h"

namespace Vireo
{
namespace Support
{
    // Product-level errors whose keys are no rows of the support error table.
    // Always DIAG_GENERAL_ERROR, no row or column; a key alone or with
    // parameters belongs to the SUPPORT_ERROR component.
    class ProductException : public ErrorException
    {
    public:
        explicit ProductException(const vireo_wstring& in_msgKey);

        ProductException(const vireo_wstring& in_msgKey,
                         const std::vector<vireo_wstring>& in_msgParams);

        explicit ProductException(const LocalizableDiagnostic& in_diagnostic);

        ~ProductException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
