#include "Support/ConversionUtilities.h"

#include "Support/ConversionResult.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    bool ConversionUtilities::s_keepNumstringLeadingZero = false;
    bool ConversionUtilities::s_numstringTruncateZero = true;
    bool ConversionUtilities::s_padIntervalLeadingField = false;
    bool ConversionUtilities::s_keepZeroTimestampFraction = false;
    bool ConversionUtilities::s_keepZeroTimeFraction = false;

    bool ConversionUtilities::CheckConversionResultUnsafe(
        IWarningListener* in_warningListener, const ConversionResult* in_conversionResult,
        vireo_int16 in_column, vireo_int32 in_row)
    {
        VIREO_ASSERT(in_warningListener);
        VIREO_ASSERT(in_conversionResult);
        return in_conversionResult->Check(*in_warningListener, in_column, in_row, true);
    }
}
}
