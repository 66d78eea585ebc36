/*
 * Lets one handler catch precision and scale errors alike, since both exception types derive from
 * this one.
 */
#ifndef VIREO_SUPPORT_BADTYPEMETADATAEXCEPTION_H
#define VIREO_SUPPORT_BADTYPEMETADATAEXCEPTION_H

#include "Support/SupportException.h"

namespace Vireo
{
namespace Support
{
    // A type description whose values break its rules.
    class BadTypeMetadataException : public SupportException
    {
    public:
        explicit BadTypeMetadataException(const SupportError& in_error);

        BadTypeMetadataException(const SupportError& in_error,
                                 const std::vector<vireo_wstring>& in_msgParams);

        // An empty braced list as second argument matches this overload and the previous one
        // equally, so callers must name the vector type.
        BadTypeMetadataException(const SupportError& in_error,
                                 std::vector<LocalizableString> in_msgParams);

        ~BadTypeMetadataException() override;
    };
} // namespace Support
} // namespace Vireo

#endif
