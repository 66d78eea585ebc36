/*
 * Converts character data from one encoding to another inside SqlData. TranscodingCapacity gives a
 * worst-case byte count, TranscodeInto sizes the target by it, converts, and then cuts the length
 * back to what was written.
 */
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"

#include <cstdint>

#include "Support/ConversionUtilities.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    vireo_uint64 TranscodingCapacity(vireo_uint32 in_sourceLength, EncodingType in_source,
                                     EncodingType in_target)
    {
        // A 10-byte source of 2-byte units has 5 units; for a target of at most 4 one-byte units
        // per code point that gives 5 * 4 * 1 = 20 bytes.
        const vireo_uint64 characters =
            in_sourceLength / static_cast<vireo_uint32>(SqlToCCodeUnitWidth(in_source));
        const vireo_uint64 capacity = characters *
                                      EncodingInfo::GetMaxCodeUnitsInCodePoint(in_target) *
                                      static_cast<vireo_uint64>(SqlToCCodeUnitWidth(in_target));
        // The cap lets the caller cast to 32 bits without wrapping.
        return (capacity < UINT32_MAX) ? capacity : UINT32_MAX;
    }

    ConversionResult* TranscodeInto(SqlData& in_source, SqlData& io_target,
                                    AutoPtr<IWStreamConverter>& io_converter)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        const EncodingType sourceEncoding = in_source.GetMetadata()->GetEncoding();
        const EncodingType targetEncoding = io_target.GetMetadata()->GetEncoding();
        // The length must be set before GetBuffer is called below, so that the pointer and size
        // handed to the helper belong together.
        io_target.SetLength(static_cast<vireo_uint32>(
            TranscodingCapacity(in_source.GetLength(), sourceEncoding, targetEncoding)));
        vireo_uint32 copied = 0;
        ConversionResult* result = ConvertCharHelper(
            in_source.GetBuffer(), in_source.GetLength(), sourceEncoding, io_target.GetBuffer(),
            io_target.GetLength(), targetEncoding, &copied, io_converter);
        // Both lengths are set to the bytes written even when the helper returned a result.
        io_target.SetLength(copied);
        io_target.SetConvertedLength(copied);
        return result;
    }
}
}
}
