#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTOSQLCHARFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTOSQLCHARFUNCTOR_H

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/EncodedTextCheck.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/vireo_number_cast.h"

// Application text into SQL text. Values are never shortened to fit: one
// that exceeds the column's byte size is refused with "StrRightTruncErr".
// Column limits count the worst case of the SQL encoding, in bytes.
namespace Vireo
{
namespace Support
{
    // A column's byte size: its declared size times the bytes one of its
    // units may take. A product beyond 64 bits saturates, so a huge column
    // never reads as a small limit, nor as 0, which means none.
    constexpr vireo_uint64 CToSqlColumnByteSize(vireo_uint64 in_columnSize,
                                                vireo_uint64 in_bytesPerUnit)
    {
        return ((0 != in_bytesPerUnit) && (in_columnSize > UINT64_MAX / in_bytesPerUnit))
                   ? UINT64_MAX
                   : in_columnSize * in_bytesPerUnit;
    }

    // Same encoding on both sides: a bounded byte copy that never looks at
    // the bytes. W, the code-unit width, only records which encodings the
    // builder chose it for.
    template <int W>
    class CToSqlIdentEncodingFunctor
    {
    public:
        // The column's byte size; 0 means no limit.
        vireo_uint64 m_maxTargetSize = 0;

        // The room for the value being converted, set before each call.
        vireo_uint32 m_targetLength = 0;

        void UpdateMaxTargetSize(vireo_uint32 in_sourceLength)
        {
            m_targetLength = CapCToSqlLength(in_sourceLength, m_maxTargetSize);
        }

        vireo_uint32 GetTargetSize(vireo_int32 in_sourceLength)
        {
            UpdateMaxTargetSize(static_cast<vireo_uint32>(in_sourceLength));
            return m_targetLength;
        }

        // The builder's first room, from the application buffer's length;
        // a negative length throws the number-cast error when a column limit
        // applies. Set m_maxTargetSize first.
        void SetFirstTargetLength(vireo_int32 in_bufferLength)
        {
            if (0 == m_maxTargetSize)
            {
                m_targetLength = static_cast<vireo_uint32>(in_bufferLength);
                return;
            }
            UpdateMaxTargetSize(VIREO_NUMBER_CAST(vireo_uint32, in_bufferLength));
        }

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener);
    };

    // Different encodings: the text is transcoded in one pass through a
    // stream converter kept for later values. Text that is not well formed
    // in its encoding (an unpaired surrogate, a broken UTF-8 sequence, bytes
    // that are no character of a code page such as Shift_JIS) is refused
    // with an IllFormedTextResult and nothing is converted: the converter
    // would have replaced it by other characters.
    class CToSqlDiffEncodingFunctor
    {
    public:
        // The column's byte size; 0 means no limit.
        vireo_uint64 m_maxTargetSize = 0;

        EncodingType m_sourceEncoding = ENC_UTF8;
        EncodingType m_targetEncoding = ENC_UTF8;

        // The room for the value being converted, set before each call.
        vireo_uint32 m_targetLength = 0;

        // Made on the first conversion, re-initialised for later ones.
        AutoPtr<IWStreamConverter> m_streamConverter;

        // Kept for later values like the stream converter: a code page's
        // decoder is opened once.
        EncodedTextCheck m_textCheck{ENC_UTF8, false};

        // The most bytes in_sourceLength bytes of text can take in the
        // target encoding, capped by the column; sized before any work so
        // the target never grows while text is written. Never above
        // 2147483647: the transcoder takes the room as a signed length.
        void UpdateMaxTargetSize(vireo_uint64 in_sourceLength)
        {
            m_targetLength = CapCToSqlLength(
                SaturateToInt32(EncodingInfo::DoGetMaxBytesAfterConversion(
                    in_sourceLength, m_sourceEncoding, m_targetEncoding)),
                m_maxTargetSize);
        }

        vireo_uint32 GetTargetSize(vireo_int32 in_sourceLength)
        {
            UpdateMaxTargetSize(static_cast<vireo_uint64>(in_sourceLength));
            return m_targetLength;
        }

        // The builder's first room, from the application buffer's length; a
        // negative length throws the number-cast error. Set the encodings
        // and m_maxTargetSize first.
        void SetFirstTargetLength(vireo_int32 in_bufferLength)
        {
            UpdateMaxTargetSize(VIREO_NUMBER_CAST(vireo_uint64, in_bufferLength));
        }

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener);

    private:
        static constexpr vireo_uint64 SaturateToInt32(vireo_uint64 in_value)
        {
            return (in_value > 0x7FFFFFFFull) ? 0x7FFFFFFFull : in_value;
        }
    };

    extern template class CToSqlIdentEncodingFunctor<1>;
    extern template class CToSqlIdentEncodingFunctor<2>;
    extern template class CToSqlIdentEncodingFunctor<4>;
}
}

#endif
