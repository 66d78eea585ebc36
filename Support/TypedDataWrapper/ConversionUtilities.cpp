#include "Support/ConversionUtilities.h"

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"
#include "vireotools.h"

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
        vireo_int32 in_column, vireo_int32 in_row)
    {
        VIREO_ASSERT(in_warningListener);
        VIREO_ASSERT(in_conversionResult);
        return in_conversionResult->Check(*in_warningListener, in_column, in_row, true);
    }

    void ConvertWStringToSqlData(const vireo_wstring& in_string, SqlData& io_data)
    {
        if (in_string.IsNull())
        {
            io_data.SetNull(true);
            return;
        }
        const SqlTypeMetadata* metadata = io_data.GetMetadata();
        VIREO_ASSERT(io_data.GetMetadata()->GetBufferOwnership() == ZUZ_BUFFER_OWNED);
        VIREO_ASSERT(io_data.GetMetadata()->IsCharacterType() ||
                     io_data.GetMetadata()->IsWideCharacterType());
        io_data.SetNull(false);

        const EncodingType encoding = metadata->GetEncoding();
        if (ENC_UTF16_LE == encoding)
        {
            // The string's own code units already are the value.
            const vireo_uint32 length = static_cast<vireo_uint32>(in_string.GetLengthInBytes());
            io_data.SetLength(length);
            vireo_memcpy(io_data.GetBuffer(), io_data.GetLength(), in_string.GetConstBuffer(),
                         length);
            return;
        }
        Platform* platform = Platform::GetPlatform();
        VIREO_ASSERT(platform);
        IWStringConverter* converter = platform->GetWStringConverter();
        const vireo_int32 bound = converter->GetUpperBoundLengthAsEncoding(in_string, encoding);
        io_data.SetLength(static_cast<vireo_uint32>(bound));
        bool isTruncated = false;
        const vireo_int32 written =
            converter->ConvertFromWString(in_string, static_cast<unsigned char*>(io_data.GetBuffer()),
                                          bound, encoding, isTruncated);
        io_data.SetLength(static_cast<vireo_uint32>(written));
        VIREO_ASSERT(!isTruncated);
    }

    bool LTrimAndGetSign(const char*& io_text, vireo_uint32& io_length)
    {
        while ((0 != io_length) && (' ' == *io_text))
        {
            ++io_text;
            --io_length;
        }
        if (0 == io_length)
        {
            return true;
        }
        if (('-' == *io_text) || ('+' == *io_text))
        {
            const bool isPositive = ('+' == *io_text);
            ++io_text;
            --io_length;
            return isPositive;
        }
        return true;
    }

    char* GetLeadingIntervalField(vireo_uint32 in_value, bool in_isNegative,
                                  vireo_int32 in_leadingPrecision, char* io_buffer,
                                  vireo_uint16 in_bufferLength, bool in_isPadding)
    {
        // Outside the callers' contract; as no padding, so a buffer too
        // short for one digit and its NUL still fails the check below.
        if (in_leadingPrecision < 0)
        {
            in_leadingPrecision = 0;
        }
        VIREO_ASSERT(in_leadingPrecision <= static_cast<vireo_int32>(in_bufferLength) - 2);
        VIREO_ASSERT(io_buffer);
        char* strValuePtr = NumberConverter::Int_And_Float_Impl<vireo_uint32>::ConvertToString(
            in_value, in_bufferLength, io_buffer, true);
        // Offsets from io_buffer, so no pointer is ever formed before it.
        vireo_int32 start = static_cast<vireo_int32>(strValuePtr - io_buffer);
        const vireo_int32 digits = static_cast<vireo_int32>(in_bufferLength) - 1 - start;
        if (in_isPadding && (digits < in_leadingPrecision))
        {
            start -= in_leadingPrecision - digits;
            VIREO_ASSERT_MSG(0 <= start, "%s", "strValuePtr >= io_buffer");
            strValuePtr = io_buffer + start;
            memset(strValuePtr, '0', static_cast<size_t>(in_leadingPrecision - digits));
        }
        if (in_isNegative)
        {
            VIREO_ASSERT(strValuePtr > io_buffer);
            *--strValuePtr = '-';
        }
        return strValuePtr;
    }

    bool ToUnicodeString(const char* in_source, vireo_uint32 in_length, SqlData& io_target,
                         bool in_isTerminated)
    {
        VIREO_ASSERT(in_source);
        const EncodingType encoding = io_target.GetMetadata()->GetEncoding();
        const vireo_uint32 width = static_cast<vireo_uint32>(SqlToCCodeUnitWidth(encoding));
        const vireo_uint32 length = in_length * width;
        const vireo_uint32 room = in_isTerminated ? length + width : length;
        io_target.SetConvertedLength(length);
        io_target.SetLength(room);
        const bool isWritten =
            (room <= io_target.GetLength()) &&
            Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                in_source, static_cast<vireo_int32>(in_length), io_target.GetBuffer(),
                static_cast<vireo_int32>(io_target.GetLength()), encoding, in_isTerminated);
        if (in_isTerminated)
        {
            io_target.SetLength(length);
        }
        return isWritten;
    }
}
}
