/*
 * A NumberConversionException subtype for values out of range, with constructors that only
 * forward. It is a sibling of NumberConversionInvalidDataException, so a handler for one does not
 * catch the other; a handler for the base catches both.
 */
#include "Support/NumberConversionOutOfRangeException.h"

namespace Vireo
{
namespace Support
{
    NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(
        const vireo_wstring& in_msgKey) :
        NumberConversionException(in_msgKey)
    {
    }

    NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        NumberConversionException(in_msgKey, in_msgParams)
    {
    }

    NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(
        const LocalizableDiagnostic& in_diagnostic) :
        NumberConversionException(in_diagnostic)
    {
    }

    NumberConversionOutOfRangeException::~NumberConversionOutOfRangeException() {}
} // namespace Support
} // namespace Vireo
