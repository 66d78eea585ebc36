#ifndef VIREO_SUPPORT_NUMBERCONVERSIONOUTOFRANGEEXCEPTION_H
#define VIREO_SUPPORT_NUMBERCONVERSIONOUTOFRANGEEXCEPTION_H

#include "Support/NumberConversionException.h"

namespace Vireo
{
namespace Support
{
    // A number outside the target type.
    // Always DIAG_GENERAL_ERROR, no row or column; a key alone or with
    // parameters belongs to the SUPPORT_ERROR component.
    class NumberConversionOutOfRangeException : public NumberConversionException
    {
    public:
        explicit NumberConversionOutOfRangeException(const vireo_wstring& in_msgKey);

        NumberConversionOutOfRangeException(const vireo_wstring& in_msgKey,
                                            const std::vector<vireo_wstring>& in_msgParams);

        explicit NumberConversionOutOfRangeException(const LocalizableDiagnostic& in_diagnostic);

        ~NumberConversionOutOfRangeException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
