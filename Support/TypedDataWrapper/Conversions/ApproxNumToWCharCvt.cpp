#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"

#include <cstring>

#include "Support/AutoPtr.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // A special text goes through the wide constant, in the target's
    // encoding; the converted length is its bytes.
    ConversionResult* WriteWideSpecial(const vireo_wstring& in_special, SqlData& io_target,
                                       vireo_int64 in_width, bool in_terminate)
    {
        const EncodingType encoding = io_target.GetMetadata()->GetEncoding();
        const vireo_int64 terminator = in_terminate ? in_width : 0;
        const vireo_int64 bytes = in_width * in_special.GetLength();
        io_target.SetLength(static_cast<vireo_uint32>(bytes + terminator));
        const vireo_int64 room = static_cast<vireo_int64>(io_target.GetLength()) - terminator;
        if (room < bytes)
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        unsigned char* const target = static_cast<unsigned char*>(io_target.GetBuffer());
        bool isTruncated = false;
        Platform::GetPlatform()->GetWStringConverter()->ConvertFromWString(
            in_special, target, static_cast<vireo_int32>(room), encoding, isTruncated);
        if (in_terminate)
        {
            std::memset(target + bytes, 0, static_cast<size_t>(in_width));
        }
        io_target.SetConvertedLength(static_cast<vireo_uint32>(bytes));
        return isTruncated ? NewOutOfRange(CONV_OVERFLOW_INVALID) : nullptr;
    }

    // Places the text in the target's encoding, one code unit per
    // character; an application's value (in_terminate) gets a terminating
    // unit outside the converted length.
    ConversionResult* WriteWideText(const Impl::ApproximateText& in_text, SqlData& io_target,
                                    bool in_terminate)
    {
        const EncodingType encoding = io_target.GetMetadata()->GetEncoding();
        const vireo_int64 width = SqlToCCodeUnitWidth(encoding);
        if (nullptr != in_text.GetWideSpecial())
        {
            return WriteWideSpecial(*in_text.GetWideSpecial(), io_target, width, in_terminate);
        }
        const vireo_int64 terminator = in_terminate ? width : 0;
        const vireo_int64 length = in_text.GetLength();
        io_target.SetConvertedLength(static_cast<vireo_uint32>(width * length));
        io_target.SetLength(static_cast<vireo_uint32>(width * length + terminator));
        const vireo_int64 room = static_cast<vireo_int64>(io_target.GetLength()) - terminator;
        if (room < width * in_text.GetWholeLength())
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        AutoPtr<ConversionResult> truncation;
        vireo_int64 kept = length;
        if (width * length > room)
        {
            truncation.Reset(NewTruncationBySign(in_text.IsNegative()));
            kept = room / width;
            io_target.SetConvertedLength(static_cast<vireo_uint32>(width * kept));
            io_target.SetLength(static_cast<vireo_uint32>(width * kept + terminator));
        }
        if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                in_text.GetChars(), static_cast<vireo_int32>(kept), io_target.GetBuffer(),
                static_cast<vireo_int32>(io_target.GetLength()), encoding, in_terminate))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        return truncation.Relinquish();
    }
}

    template <typename T>
    ConversionResult* ApproxNumToWCharCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
        VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        return WriteWideText(Impl::ApproximateText(ReadSqlValue<T>(in_source)), in_target, false);
    }

    template <typename T>
    ConversionResult* ApproxNumToWCharCvt<T>::Convert(SqlCData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        VIREO_ASSERT(in_source.GetBuffer());
        T value;
        std::memcpy(&value, in_source.GetBufferAtOffset(), sizeof(value));
        return WriteWideText(Impl::ApproximateText(value), in_target, true);
    }

    template class ApproxNumToWCharCvt<float>;
    template class ApproxNumToWCharCvt<double>;
}
}
