/*
 * Builds an exception whose constructors only hand the error, with or without message parameters,
 * to BadTypeMetadataException, so the message handling stays in the base classes.
 */
#include "Support/BadScaleException.h"

namespace Vireo
{
namespace Support
{
    BadScaleException::BadScaleException(const SupportError& in_error) :
        BadTypeMetadataException(in_error)
    {
    }

    BadScaleException::BadScaleException(const SupportError& in_error,
                                         const std::vector<vireo_wstring>& in_msgParams) :
        BadTypeMetadataException(in_error, in_msgParams)
    {
    }

    BadScaleException::~BadScaleException() {}
} // namespace Support
} // namespace Vireo
