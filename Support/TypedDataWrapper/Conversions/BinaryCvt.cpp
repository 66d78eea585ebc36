#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"

#include <algorithm>
#include <cstdint>

#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypeConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Wide digits are formed this many bytes at a time, on the stack.
    const vireo_uint32 WIDE_HEX_CHUNK = 64;

    // Sizes the target for the text of in_source in code units of
    // in_width bytes; false, with nothing changed, when no 32-bit length
    // holds it.
    bool SizeHexTarget(SqlData& in_source, SqlData& io_target, vireo_uint32 in_width)
    {
        const vireo_uint64 length = Impl::HexTextLength(in_source.GetLength(), in_width);
        if (length > UINT32_MAX)
        {
            return false;
        }
        io_target.SetConvertedLength(static_cast<vireo_uint32>(length));
        io_target.SetLength(static_cast<vireo_uint32>(length));
        return true;
    }

    // String truncation when fewer than all bytes were written.
    ConversionResult* HexResult(vireo_uint32 in_written, vireo_uint32 in_bytes)
    {
        return (in_written < in_bytes)
                   ? ConversionResult::STRING_TRUNCATION_CONV_RESULT().Relinquish()
                   : nullptr;
    }
}

    template <>
    ConversionResult* BinaryCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsBinaryType());
        VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        if (!SizeHexTarget(in_source, in_target, 1))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        char* const targetPtr = static_cast<char*>(in_target.GetBuffer());
        VIREO_ASSERT(targetPtr);
        const unsigned char* const sourcePtr =
            static_cast<const unsigned char*>(in_source.GetBuffer());
        VIREO_ASSERT(sourcePtr);
        // Whole digit pairs only.
        const vireo_uint32 kept = std::min(in_source.GetLength(), in_target.GetLength() / 2);
        TypeConverter::ConvertToHexString(sourcePtr, kept, targetPtr, false);
        return HexResult(kept, in_source.GetLength());
    }

    template <>
    ConversionResult* BinaryCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsBinaryType());
        VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const EncodingType encoding = in_target.GetMetadata()->GetEncoding();
        const vireo_uint32 width = static_cast<vireo_uint32>(SqlToCCodeUnitWidth(encoding));
        if (!SizeHexTarget(in_source, in_target, width))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        unsigned char* const targetPtr = static_cast<unsigned char*>(in_target.GetBuffer());
        VIREO_ASSERT(targetPtr);
        const unsigned char* const sourcePtr =
            static_cast<const unsigned char*>(in_source.GetBuffer());
        VIREO_ASSERT(sourcePtr);
        const vireo_uint32 kept =
            std::min(in_source.GetLength(), in_target.GetLength() / (2 * width));
        IWStringConverter* const converter = Platform::GetPlatform()->GetWStringConverter();
        char digits[2 * WIDE_HEX_CHUNK];
        for (vireo_uint32 done = 0; done < kept; done += WIDE_HEX_CHUNK)
        {
            const vireo_uint32 count = std::min(WIDE_HEX_CHUNK, kept - done);
            TypeConverter::ConvertToHexString(sourcePtr + done, count, digits, false);
            const vireo_int32 bytes = static_cast<vireo_int32>(2 * count * width);
            converter->ConvertFromASCIIString(digits, static_cast<vireo_int32>(2 * count),
                                              targetPtr + static_cast<size_t>(2) * done * width,
                                              bytes, encoding, false);
        }
        return HexResult(kept, in_source.GetLength());
    }
}
}
