/*
 * A NumberConversionException subtype for invalid data that differs from its base only in type. In
 * a try block with handlers for both, its handler must come before the one for
 * NumberConversionException, which would otherwise catch it first.
 */
#include "Support/NumberConversionInvalidDataException.h"

namespace Vireo
{
namespace Support
{
    NumberConversionInvalidDataException::NumberConversionInvalidDataException(
        const vireo_wstring& in_msgKey) :
        NumberConversionException(in_msgKey)
    {
    }

    NumberConversionInvalidDataException::NumberConversionInvalidDataException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        NumberConversionException(in_msgKey, in_msgParams)
    {
    }

    NumberConversionInvalidDataException::NumberConversionInvalidDataException(
        const LocalizableDiagnostic& in_diagnostic) :
        NumberConversionException(in_diagnostic)
    {
    }

    NumberConversionInvalidDataException::~NumberConversionInvalidDataException() {}
} // namespace Support
} // namespace Vireo
