/*
 * Gives number conversion failures an exception type of their own below ProductException, so they
 * can be caught apart from other product errors; the constructors add nothing and pass key,
 * parameters or diagnostic straight on.
 */
#include "Support/NumberConversionException.h"

namespace Vireo
{
namespace Support
{
    NumberConversionException::NumberConversionException(const vireo_wstring& in_msgKey) :
        ProductException(in_msgKey)
    {
    }

    NumberConversionException::NumberConversionException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        ProductException(in_msgKey, in_msgParams)
    {
    }

    NumberConversionException::NumberConversionException(
        const LocalizableDiagnostic& in_diagnostic) :
        ProductException(in_diagnostic)
    {
    }

    NumberConversionException::~NumberConversionException() {}
} // namespace Support
} // namespace Vireo
