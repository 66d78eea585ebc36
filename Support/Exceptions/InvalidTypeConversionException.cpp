/*
 * Builds a type conversion exception by passing the error and any message parameters to
 * SupportException, with no further work in the constructors.
 */
#include "Support/InvalidTypeConversionException.h"

namespace Vireo
{
namespace Support
{
    InvalidTypeConversionException::InvalidTypeConversionException(const SupportError& in_error) :
        SupportException(in_error)
    {
    }

    InvalidTypeConversionException::InvalidTypeConversionException(
        const SupportError& in_error, const std::vector<vireo_wstring>& in_msgParams) :
        SupportException(in_error, in_msgParams)
    {
    }

    // Taking the list by value and moving it on spares a copy for callers that move theirs in.
    InvalidTypeConversionException::InvalidTypeConversionException(
        const SupportError& in_error, std::vector<LocalizableString> in_msgParams) :
        SupportException(in_error, std::move(in_msgParams))
    {
    }

    InvalidTypeConversionException::~InvalidTypeConversionException()
    {
    }
} // namespace Support
} // namespace Vireo
