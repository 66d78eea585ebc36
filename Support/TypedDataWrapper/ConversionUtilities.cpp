#include "Support/ConversionUtilities.h"

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/NumberConverter.h"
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

    char* GetLeadingIntervalField(vireo_uint32 in_value, bool in_isNegative,
                                  vireo_int32 in_leadingPrecision, char* io_buffer,
                                  vireo_uint16 in_bufferLength, bool in_isPadding)
    {
        VIREO_ASSERT(in_leadingPrecision <= static_cast<vireo_int32>(in_bufferLength) - 2);
        VIREO_ASSERT(io_buffer);
        char* strValuePtr = NumberConverter::Int_And_Float_Impl<vireo_uint32>::ConvertToString(
            in_value, in_bufferLength, io_buffer, true);
        const vireo_int32 digits =
            static_cast<vireo_int32>(io_buffer + in_bufferLength - 1 - strValuePtr);
        if (in_isPadding && (digits < in_leadingPrecision))
        {
            strValuePtr -= in_leadingPrecision - digits;
            VIREO_ASSERT(strValuePtr >= io_buffer);
            memset(strValuePtr, '0', static_cast<size_t>(in_leadingPrecision - digits));
        }
        if (in_isNegative)
        {
            VIREO_ASSERT(strValuePtr > io_buffer);
            *--strValuePtr = '-';
        }
        return strValuePtr;
    }
}
}
