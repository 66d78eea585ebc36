/*
 * Links the more specific metadata exceptions to SupportException, passing the error and message
 * parameters on unchanged.
 */
#include "Support/BadTypeMetadataException.h"

namespace Vireo
{
namespace Support
{
    BadTypeMetadataException::BadTypeMetadataException(const SupportError& in_error) :
        SupportException(in_error)
    {
    }

    BadTypeMetadataException::BadTypeMetadataException(
        const SupportError& in_error, const std::vector<vireo_wstring>& in_msgParams) :
        SupportException(in_error, in_msgParams)
    {
    }

    // Taking the vector by value and moving it lets a derived constructor hand its parameters
    // through this level without another copy.
    BadTypeMetadataException::BadTypeMetadataException(
        const SupportError& in_error, std::vector<LocalizableString> in_msgParams) :
        SupportException(in_error, std::move(in_msgParams))
    {
    }

    BadTypeMetadataException::~BadTypeMetadataException() {}
} // namespace Support
} // namespace Vireo
