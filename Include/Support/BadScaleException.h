#ifndef VIREO_SUPPORT_BADSCALEEXCEPTION_H
#define VIREO_SUPPORT_BADSCALEEXCEPTION_H

#include "Support/BadTypeMetadataException.h"

namespace Vireo
{
namespace Support
{
    // A scale outside what the type allows.
    class BadScaleException : public BadTypeMetadataException
    {
    public:
        explicit BadScaleException(const SupportError& in_error);

        BadScaleException(const SupportError& in_error,
                          const std::vector<vireo_wstring>& in_msgParams);

        ~BadScaleException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
