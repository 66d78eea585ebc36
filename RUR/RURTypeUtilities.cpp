#include "RUR/RURTypeUtilities.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURException.h"
#include "Support/AutoPtr.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/TypeConverter.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"
#include "vireotools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    // Re-converting a skipped prefix runs through at least this much room,
    // so a large offset costs few converter calls.
    const vireo_uint64 SKIP_SCRATCH_SIZE = 32768;

    // The longest code point of any target, in bytes, and the room that
    // takes one of them with its terminator.
    const vireo_uint32 MAX_CODE_POINT_BYTES = 4;
    const vireo_uint32 CODE_POINT_SCRATCH_SIZE = 8;

    void CheckChunkRequest(vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(0 <= in_offset);
        VIREO_ASSERT(IResult::RETRIEVE_ALL_DATA <= in_maxSize);
    }

    void CheckOwnedTarget(const SqlData* in_data)
    {
        VIREO_ASSERT(in_data);
        VIREO_ASSERT(ZUZ_BUFFER_OWNED == in_data->GetMetadata()->GetBufferOwnership());
    }

    // Whether a chunk of in_maxSize bytes takes all of in_remaining.
    bool TakesAll(vireo_int32 in_maxSize, vireo_uint64 in_remaining)
    {
        return (IResult::RETRIEVE_ALL_DATA == in_maxSize) ||
               (static_cast<vireo_uint64>(in_maxSize) >= in_remaining);
    }

    void CopyInto(SqlData& io_data, const void* in_source, vireo_uint32 in_length)
    {
        io_data.SetLength(in_length);
        if (0 < in_length)
        {
            vireo_memcpy(io_data.GetBuffer(), io_data.GetLength(), in_source, in_length);
        }
    }

    // The byte copy shared by the binary and narrow-string writers.
    bool CopyBytes(const void* in_data, vireo_uint32 in_length, SqlData* io_data,
                   vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        CheckChunkRequest(in_offset, in_maxSize);
        CheckOwnedTarget(io_data);
        if (!in_data)
        {
            io_data->SetNull(true);
            return false;
        }
        io_data->SetNull(false);
        const vireo_uint32 start = std::min(static_cast<vireo_uint32>(in_offset), in_length);
        const vireo_uint32 remaining = in_length - start;
        const unsigned char* source = static_cast<const unsigned char*>(in_data) + start;
        if (TakesAll(in_maxSize, remaining))
        {
            CopyInto(*io_data, source, remaining);
            return false;
        }
        CopyInto(*io_data, source, static_cast<vireo_uint32>(in_maxSize));
        return true;
    }

    bool CopySameEncoding(const void* in_data, vireo_uint32 in_length, vireo_uint32 in_unitSize,
                          SqlData& io_data, vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        const vireo_uint32 offset = static_cast<vireo_uint32>(in_offset);
        VIREO_ASSERT(offset <= in_length);
        const vireo_uint32 remaining = in_length - offset;
        const unsigned char* source = static_cast<const unsigned char*>(in_data) + offset;
        if (TakesAll(in_maxSize, remaining))
        {
            CopyInto(io_data, source, remaining);
            return false;
        }
        // End on a code-unit boundary of the value, wherever the chunk began.
        const vireo_uint32 maxSize = static_cast<vireo_uint32>(in_maxSize);
        CopyInto(io_data, source, maxSize - ((offset + maxSize) % in_unitSize));
        return true;
    }

    void ConvertWhole(const void* in_data, vireo_uint32 in_length, EncodingType in_source,
                      EncodingType in_target, SqlData& io_data)
    {
        vireo_wstring decoded;
        const void* units = in_data;
        vireo_uint32 unitCount = in_length / 2;
        if (ENC_UTF16_LE != in_source)
        {
            decoded = vireo_wstring(in_data, static_cast<vireo_int32>(in_length), in_source);
            units = decoded.GetConstBuffer();
            unitCount = static_cast<vireo_uint32>(decoded.GetLength());
        }
        IWStringConverter* converter = Platform::GetPlatform()->GetWStringConverter();
        const vireo_int32 bound =
            converter->GetUpperBoundLengthAsEncoding(units, unitCount, in_target);
        io_data.SetLength(static_cast<vireo_uint32>(bound));
        bool isTruncated = false;
        const vireo_int32 written = converter->ConvertFromWString(
            units, unitCount, static_cast<unsigned char*>(io_data.GetBuffer()), bound, in_target,
            isTruncated);
        VIREO_ASSERT(!isTruncated);
        io_data.SetLength(static_cast<vireo_uint32>(written));
    }

    // Converts exactly the next code point into out_codePoint: the
    // smallest room that takes anything takes one code point only.
    vireo_int32 ConvertOneCodePoint(IWStreamConverter& io_converter, vireo_uint32 in_longerThan,
                                    vireo_uint32 in_unitSize, unsigned char* out_codePoint)
    {
        for (vireo_uint32 length = in_longerThan + 1; length <= MAX_CODE_POINT_BYTES; ++length)
        {
            io_converter.SetTarget(out_codePoint, static_cast<vireo_int32>(in_unitSize + length));
            const vireo_int32 written = io_converter.Convert(true);
            if (0 < written)
            {
                return written;
            }
        }
        return 0;
    }

    // Converts and drops the first in_toSkip bytes of the converted text.
    // When the offset splits a code point, the bytes of it after the offset
    // are put at the start of io_scratch; returns their count.
    vireo_uint32 SkipConvertedPrefix(IWStreamConverter& io_converter, unsigned char* io_scratch,
                                     vireo_uint64 in_scratchSize, vireo_uint64 in_toSkip,
                                     vireo_uint32 in_unitSize)
    {
        vireo_uint64 toSkip = in_toSkip;
        while (io_converter.HasTargetDataLeft())
        {
            const vireo_uint64 room = std::min(in_scratchSize, in_unitSize + toSkip);
            io_converter.SetTarget(io_scratch, static_cast<vireo_int32>(room));
            const vireo_int32 skipped = io_converter.Convert(true);
            VIREO_ASSERT((0 <= skipped) && (static_cast<vireo_uint64>(skipped) <= toSkip));
            if (0 < skipped)
            {
                toSkip -= static_cast<vireo_uint64>(skipped);
                if (0 == toSkip)
                {
                    return 0;
                }
                continue;
            }
            if (!io_converter.HasTargetDataLeft())
            {
                // The offset lies past the end of the text.
                return 0;
            }
            // The next code point is longer than what is left to skip.
            VIREO_ASSERT(toSkip < MAX_CODE_POINT_BYTES);
            unsigned char codePoint[CODE_POINT_SCRATCH_SIZE];
            const vireo_uint32 splitAt = static_cast<vireo_uint32>(toSkip);
            const vireo_int32 length =
                ConvertOneCodePoint(io_converter, splitAt, in_unitSize, codePoint);
            VIREO_ASSERT((static_cast<vireo_int32>(splitAt) < length) &&
                         (length <= static_cast<vireo_int32>(MAX_CODE_POINT_BYTES)));
            const vireo_uint32 carried = static_cast<vireo_uint32>(length) - splitAt;
            vireo_memcpy(io_scratch, static_cast<size_t>(in_scratchSize), codePoint + splitAt,
                         carried);
            return carried;
        }
        return 0;
    }

    // The bytes a chunk of in_payload bytes from in_offset delivers when more
    // remains: up to the value's last code-unit boundary in it, as the copy
    // in one encoding ends, or all of it when it holds no boundary.
    vireo_uint32 ChunkWindow(vireo_uint64 in_offset, vireo_uint64 in_payload, vireo_uint32 in_unitSize)
    {
        const vireo_uint64 window = in_payload - ((in_offset + in_payload) % in_unitSize);
        return static_cast<vireo_uint32>((0 == window) ? in_payload : window);
    }

    bool ConvertStreaming(const void* in_data, vireo_uint32 in_length, EncodingType in_source,
                          EncodingType in_target, vireo_uint32 in_targetUnitSize,
                          vireo_uint64 in_upperBound, SqlData& io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize)
    {
        const vireo_uint64 offset = static_cast<vireo_uint64>(in_offset);
        VIREO_ASSERT(offset <= in_upperBound);
        vireo_uint64 payload = in_upperBound - offset;
        if (!TakesAll(in_maxSize, payload))
        {
            payload = static_cast<vireo_uint64>(in_maxSize);
        }
        // The converter terminates what it writes.
        const vireo_uint64 size = payload + in_targetUnitSize;
        const vireo_uint64 scratchSize = (0 == offset) ? size : std::max(size, SKIP_SCRATCH_SIZE);
        VIREO_ASSERT(scratchSize <= static_cast<vireo_uint64>(VIREO_INT32_MAX));

        AutoPtr<IWStreamConverter> converter(
            Platform::GetPlatform()->GetWStreamConverterFactory()->MakeNewWStreamConverter(
                in_source, in_target, true));
        converter->SetSource(static_cast<const unsigned char*>(in_data),
                             static_cast<vireo_int32>(in_length));
        std::vector<unsigned char> scratch(static_cast<size_t>(scratchSize));

        vireo_uint32 carried = 0;
        if (0 < offset)
        {
            carried = SkipConvertedPrefix(*converter, scratch.data(), scratchSize, offset,
                                          in_targetUnitSize);
        }
        if (carried >= payload)
        {
            // The tail of the split code point fills the chunk by itself.
            CopyInto(io_data, scratch.data(), static_cast<vireo_uint32>(payload));
            return (carried > payload) || converter->HasTargetDataLeft();
        }
        converter->SetTarget(scratch.data() + carried, static_cast<vireo_int32>(size - carried));
        const vireo_int32 written = converter->Convert(true);
        VIREO_ASSERT(0 <= written);
        const vireo_uint32 filled = carried + static_cast<vireo_uint32>(written);
        const vireo_uint32 window = ChunkWindow(offset, payload, in_targetUnitSize);
        if ((filled < window) && converter->HasTargetDataLeft())
        {
            // A chunk that stops short of the end fills its window, as the
            // bytes of a stored value do: a reader that keeps a value's first
            // part (a temporary table's row) takes a shorter one for the whole
            // value. The next code point is cut there (also one longer than
            // the whole chunk, or a small buffer would never get past it); the
            // next call splits it at the new offset and carries the rest.
            unsigned char codePoint[CODE_POINT_SCRATCH_SIZE];
            const vireo_int32 length =
                ConvertOneCodePoint(*converter, 0, in_targetUnitSize, codePoint);
            VIREO_ASSERT(static_cast<vireo_uint32>(length) > window - filled);
            vireo_memcpy(scratch.data() + filled, static_cast<size_t>(scratchSize - filled), codePoint,
                         window - filled);
            CopyInto(io_data, scratch.data(), window);
            return true;
        }
        CopyInto(io_data, scratch.data(), filled);
        return converter->HasTargetDataLeft();
    }
}

    bool RURTypeUtilities::OutputVarBinaryData(const void* in_data, vireo_uint32 in_length,
                                               SqlData* io_data, vireo_int32 in_offset,
                                               vireo_int32 in_maxSize)
    {
        return CopyBytes(in_data, in_length, io_data, in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputVarCharStringData(const std::string& in_string, SqlData* io_data,
                                                   vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        return CopyBytes(in_string.data(), static_cast<vireo_uint32>(in_string.size()), io_data,
                         in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputVarCharStringData(const std::string* in_string, SqlData* io_data,
                                                   vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (!in_string)
        {
            return CopyBytes(nullptr, 0, io_data, in_offset, in_maxSize);
        }
        return OutputVarCharStringData(*in_string, io_data, in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputVarCharStringData(const char* in_data, vireo_uint32 in_length,
                                                   SqlData* io_data, vireo_int32 in_offset,
                                                   vireo_int32 in_maxSize)
    {
        return CopyBytes(in_data, in_length, io_data, in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputAttachedVarBinaryData(const void* in_data, vireo_uint32 in_length,
                                                       SqlData& io_data, vireo_int32 in_offset,
                                                       vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(IResult::RETRIEVE_ALL_DATA <= in_maxSize);
        if (!in_data)
        {
            io_data.SetNull(true);
            return false;
        }
        io_data.SetNull(false);
        unsigned char* bytes = static_cast<unsigned char*>(const_cast<void*>(in_data));
        if ((0 > in_offset) || (static_cast<vireo_uint32>(in_offset) >= in_length))
        {
            io_data.AttachBuffer(bytes, 0);
            return false;
        }
        const vireo_uint32 offset = static_cast<vireo_uint32>(in_offset);
        const vireo_uint32 remaining = in_length - offset;
        if ((IResult::RETRIEVE_ALL_DATA != in_maxSize) &&
            (static_cast<vireo_uint32>(in_maxSize) <= remaining))
        {
            io_data.AttachBuffer(bytes + offset, static_cast<vireo_uint32>(in_maxSize));
            return true;
        }
        io_data.AttachBuffer(bytes + offset, remaining);
        return false;
    }

    bool RURTypeUtilities::OutputConvertedStringData(const void* in_data, vireo_uint32 in_length,
                                                     EncodingType in_sourceEncoding,
                                                     SqlData* io_data, vireo_int32 in_offset,
                                                     vireo_int32 in_maxSize)
    {
        CheckChunkRequest(in_offset, in_maxSize);
        CheckOwnedTarget(io_data);
        VIREO_ASSERT(io_data->GetMetadata()->IsCharacterType() ||
                     io_data->GetMetadata()->IsWideCharacterType());
        if (!in_data)
        {
            io_data->SetNull(true);
            return false;
        }
        io_data->SetNull(false);

        const EncodingType target = io_data->GetMetadata()->GetEncoding();
        const vireo_uint32 sourceUnitSize = EncodingInfo::GetNumBytesInCodeUnit(in_sourceEncoding);
        if (in_sourceEncoding == target)
        {
            return CopySameEncoding(in_data, in_length, sourceUnitSize, *io_data, in_offset,
                                    in_maxSize);
        }
        const vireo_uint32 targetUnitSize = EncodingInfo::GetNumBytesInCodeUnit(target);
        const vireo_uint64 upperBound =
            static_cast<vireo_uint64>(in_length / sourceUnitSize) * targetUnitSize *
            EncodingInfo::GetMaxCodeUnitsInCodePoint(target);
        if ((0 == in_offset) && TakesAll(in_maxSize, upperBound))
        {
            ConvertWhole(in_data, in_length, in_sourceEncoding, target, *io_data);
            return false;
        }
        return ConvertStreaming(in_data, in_length, in_sourceEncoding, target, targetUnitSize,
                                upperBound, *io_data, in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputWVarCharStringData(const vireo_wstring* in_string,
                                                    SqlData* io_data, vireo_int32 in_offset,
                                                    vireo_int32 in_maxSize)
    {
        if (!in_string)
        {
            return OutputConvertedStringData(nullptr, 0, ENC_UTF16_LE, io_data, in_offset,
                                             in_maxSize);
        }
        return OutputWVarCharStringData(*in_string, io_data, in_offset, in_maxSize);
    }

    bool RURTypeUtilities::OutputWVarCharStringData(const vireo_wstring& in_string,
                                                    SqlData* io_data, vireo_int32 in_offset,
                                                    vireo_int32 in_maxSize)
    {
        // An empty string may have no buffer, yet it is no NULL.
        static const char16_t EMPTY_TEXT = 0;
        const void* units = nullptr;
        if (!in_string.IsNull())
        {
            units = in_string.IsEmpty() ? &EMPTY_TEXT : in_string.GetConstBuffer();
        }
        return OutputConvertedStringData(units,
                                         static_cast<vireo_uint32>(in_string.GetLengthInBytes()),
                                         ENC_UTF16_LE, io_data, in_offset, in_maxSize);
    }

    void RURTypeUtilities::GetDefaultTypeName(vireo_int16 in_sqlType, vireo_wstring& out_name)
    {
        out_name = SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(
            in_sqlType);
    }

    void RURTypeUtilities::BinaryToHexString(const void* in_buffer, vireo_uint32 in_length,
                                             char* out_buffer)
    {
        VIREO_ASSERT(in_buffer);
        VIREO_ASSERT(out_buffer);
        TypeConverter::ConvertToHexString(static_cast<const unsigned char*>(in_buffer), in_length,
                                          out_buffer, false);
    }

namespace
{
    vireo_uint8 HexDigitValue(char in_digit)
    {
        const int upper = std::toupper(static_cast<unsigned char>(in_digit));
        if (('0' <= upper) && (upper <= '9'))
        {
            return static_cast<vireo_uint8>(upper - '0');
        }
        if (('A' <= upper) && (upper <= 'F'))
        {
            return static_cast<vireo_uint8>(upper - 'A' + 10);
        }
        const std::vector<vireo_wstring> params(1, vireo_wstring(&in_digit, 1));
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"RURHexToBinaryConversionInvalidCharacterError",
                                 params, -1, -1));
    }
}

    void RURTypeUtilities::HexStringToBinary(const char* in_hexString, vireo_uint32 in_length,
                                             void* out_buffer)
    {
        VIREO_ASSERT(in_hexString);
        VIREO_ASSERT(out_buffer);
        if (0 != (in_length % 2))
        {
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"RURHexToBinaryConversionOddLengthError",
                                     -1, -1));
        }
        vireo_uint8* out = static_cast<vireo_uint8*>(out_buffer);
        for (vireo_uint32 i = 0; i < in_length; i += 2)
        {
            const vireo_uint8 high = HexDigitValue(in_hexString[i]);
            const vireo_uint8 low = HexDigitValue(in_hexString[i + 1]);
            out[i / 2] = static_cast<vireo_uint8>((high << 4) | low);
        }
    }
}
}
