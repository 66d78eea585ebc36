/*
 * Turns hexadecimal text into bytes, two digits to a byte. ReadSourceText hands narrow and wide
 * sources alike to the lambda as char text, so ConvertToBinary serves both. It fills the target as
 * far as that reaches and still examines the remaining digits, so that an invalid character is
 * reported rather than a truncation.
 */
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"

#include <algorithm>

#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZGuid.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Digit pairs beyond a target left short are still read, this many at
    // a time.
    const vireo_uint32 CHECKED_PAIRS = 64;

    // Two hexadecimal digits per byte into the target, every character
    // examined.
    ConversionResult* ConvertToBinary(const char* in_sourcePtr, vireo_uint32 in_length,
                                      SqlData& io_target)
    {
        VIREO_ASSERT(in_sourcePtr);
        const vireo_uint32 byteCount = in_length / 2;
        // The full byte count, even when the target holds less, so the caller can learn the size
        // needed.
        io_target.SetConvertedLength(byteCount);
        io_target.SetLength(byteCount);
        unsigned char* const targetPtr = static_cast<unsigned char*>(io_target.GetBuffer());
        VIREO_ASSERT(targetPtr);
        // The length is read back because the target may have less room than was asked for. Ten
        // digits make five bytes; with room for three, kept is 3 and the other two pairs are only
        // checked.
        const vireo_uint32 kept = std::min(byteCount, io_target.GetLength());
        // The length passed is in digits, hence twice the bytes.
        if (!ZUZGuid::FromBinaryHex(in_sourcePtr, 2 * kept, targetPtr, false))
        {
            return NewInvalidCharValue();
        }
        // The bytes written here are thrown away; only the check matters.
        unsigned char scratch[CHECKED_PAIRS];
        for (vireo_uint32 done = kept; done < byteCount; done += CHECKED_PAIRS)
        {
            const vireo_uint32 count = std::min(CHECKED_PAIRS, byteCount - done);
            if (!ZUZGuid::FromBinaryHex(in_sourcePtr + 2 * static_cast<size_t>(done), 2 * count,
                                        scratch, false))
            {
                return NewInvalidCharValue();
            }
        }
        // A last digit without its pair spells no byte.
        if (0 != (in_length % 2))
        {
            // "ABC" has stored the byte AB by now, and is still refused for its C.
            return NewInvalidCharValue();
        }
        // Comes last, so a truncation is reported only for text that is valid throughout.
        if (kept < byteCount)
        {
            return ConversionResult::STRING_TRUNCATION_CONV_RESULT().Relinquish();
        }
        return nullptr;
    }
}

    template <>
    ConversionResult* VarLenToBinCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsBinaryType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        return ReadSourceText<char*>(in_source, [&](const char* in_text, vireo_uint32 in_length) {
            return ConvertToBinary(in_text, in_length, in_target);
        });
    }

    template <>
    ConversionResult* VarLenToBinCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsBinaryType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        return ReadSourceText<wchar_t*>(in_source,
                                        [&](const char* in_text, vireo_uint32 in_length) {
                                            return ConvertToBinary(in_text, in_length, in_target);
                                        });
    }
}
}
