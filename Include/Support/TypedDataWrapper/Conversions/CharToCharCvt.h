#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOCHARCVT_H

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/IWStreamConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The bytes a target is given for the text of in_sourceLength bytes in
    // in_source: every source code unit taken for a character, as many code
    // units of in_target as its longest character needs. Counted in 64 bits
    // and capped at the largest 32-bit length, so no source length wraps.
    vireo_uint64 TranscodingCapacity(vireo_uint32 in_sourceLength, EncodingType in_source,
                                     EncodingType in_target);

    // Everything after the assertions of a converter between two character
    // encodings: the text re-encoded into the target's encoding, whose
    // length and converted length become the bytes written. Output that
    // does not fit is string truncation.
    ConversionResult* TranscodeInto(SqlData& in_source, SqlData& io_target,
                                    AutoPtr<IWStreamConverter>& io_converter);
}

    // CHAR, VARCHAR or LONGVARCHAR text into a character or wide-character
    // type of another encoding (instanced for unsigned char*). The stream
    // converter is kept for the next value and replaced when the pair of
    // encodings changes, so one object serves one thread at a time.
    template <typename T>
    class CharToCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
            VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType() ||
                         in_target.GetMetadata()->IsWideCharacterType());
            return Impl::TranscodeInto(in_source, in_target, m_converter);
        }

    private:
        AutoPtr<IWStreamConverter> m_converter;
    };
}
}

#endif
