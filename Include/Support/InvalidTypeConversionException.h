/*
 * Declares the exception type for impossible type conversions, derived from SupportException, so a
 * handler for that base also catches it and must come after any handler for this type.
 */
#ifndef VIREO_SUPPORT_INVALIDTYPECONVERSIONEXCEPTION_H
#define VIREO_SUPPORT_INVALIDTYPECONVERSIONEXCEPTION_H

#include "Support/SupportException.h"

namespace Vireo
{
namespace Support
{
    // A conversion between two types that cannot be made.
    class InvalidTypeConversionException : public SupportException
    {
    public:
        explicit InvalidTypeConversionException(const SupportError& in_error);

        InvalidTypeConversionException(const SupportError& in_error,
                                       const std::vector<vireo_wstring>& in_msgParams);

        // Taken by value, so a caller can move its list in.
        InvalidTypeConversionException(const SupportError& in_error,
                                       std::vector<LocalizableString> in_msgParams);

        ~InvalidTypeConversionException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
