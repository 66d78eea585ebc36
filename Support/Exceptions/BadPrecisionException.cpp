/*
 * Builds an exception whose constructors set no member of their own and pass the error, with or
 * without message parameters, to BadTypeMetadataException.
 */
#include "Support/BadPrecisionException.h"

namespace Vireo
{
namespace Support
{
    BadPrecisionException::BadPrecisionException(const SupportError& in_error) :
        BadTypeMetadataException(in_error)
    {
    }

    BadPrecisionException::BadPrecisionException(const SupportError& in_error,
                                                 const std::vector<vireo_wstring>& in_msgParams) :
        BadTypeMetadataException(in_error, in_msgParams)
    {
    }

    // in_msgParams is this constructor's own copy, so it can be moved on to the base without
    // copying the strings again.
    BadPrecisionException::BadPrecisionException(const SupportError& in_error,
                                                 std::vector<LocalizableString> in_msgParams) :
        BadTypeMetadataException(in_error, std::move(in_msgParams))
    {
    }

    BadPrecisionException::~BadPrecisionException() {}
} // namespace Support
} // namespace Vireo
