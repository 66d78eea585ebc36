#ifndef VIREO_SUPPORT_NUMBERCONVERSIONEXCEPTION_H
#define VIREO_SUPPORT_NUMBERCONVERSIONEXCEPTION_H

#include "Support/ProductException.h"

namespace Vireo
{
namespace Support
{
    // A number that could not be converted.
    // Always DIAG_GENERAL_ERROR, no row or column; a key alone or with
    // parameters belongs to the SUPPORT_ERROR component.
    class NumberConversionException : public ProductException
    {
    public:
        explicit NumberConversionException(const vireo_wstring& in_msgKey);

        NumberConversionException(const vireo_wstring& in_msgKey,
                                  const std::vector<vireo_wstring>& in_msgParams);

        explicit NumberConversionException(const LocalizableDiagnostic& in_diagnostic);

        ~NumberConversionException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
