#ifndef VIREO_SUPPORT_NUMBERCONVERSIONINVALIDDATAEXCEPTION_H
#define VIREO_SUPPORT_NUMBERCONVERSIONINVALIDDATAEXCEPTION_H

#include "Support/NumberConversionException.h"

namespace Vireo
{
namespace Support
{
    // Text that is not a valid number, or a number-to-text buffer too small.
    // Always DIAG_GENERAL_ERROR, no row or column; a key alone or with
    // parameters belongs to the SUPPORT_ERROR component.
    class NumberConversionInvalidDataException : public NumberConversionException
    {
    public:
        explicit NumberConversionInvalidDataException(const vireo_wstring& in_msgKey);

        NumberConversionInvalidDataException(const vireo_wstring& in_msgKey,
                                             const std::vector<vireo_wstring>& in_msgParams);

        explicit NumberConversionInvalidDataException(const LocalizableDiagnostic& in_diagnostic);

        ~NumberConversionInvalidDataException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
