/*
 * Gives precision errors their own type under BadTypeMetadataException, so a handler for that base
 * also catches them and must come after a handler for this type.
 */
#ifndef VIREO_SUPPORT_BADPRECISIONEXCEPTION_H
#define VIREO_SUPPORT_BADPRECISIONEXCEPTION_H

#include "Support/BadTypeMetadataException.h"

namespace Vireo
{
namespace Support
{
    // A precision outside what the type allows.
    class BadPrecisionException : public BadTypeMetadataException
    {
    public:
        explicit BadPrecisionException(const SupportError& in_error);

        BadPrecisionException(const SupportError& in_error,
                              const std::vector<vireo_wstring>& in_msgParams);

        // The list is taken by value, so a caller finished with it can move it in.
        BadPrecisionException(const SupportError& in_error,
                              std::vector<LocalizableString> in_msgParams);

        ~BadPrecisionException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
