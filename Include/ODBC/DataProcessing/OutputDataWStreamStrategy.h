#ifndef VIREO_ODBC_OUTPUTDATAWSTREAMSTRATEGY_H
#define VIREO_ODBC_OUTPUTDATAWSTREAMSTRATEGY_H

#include <vector>

#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"

namespace Vireo
{
namespace ODBC
{
    // Transcodes character data chunk by chunk through a stream converter,
    // which carries a character split across two chunks or two parts.
    class OutputDataWStreamStrategy : public OutputDataMultipartStrategy
    {
    public:
        OutputDataWStreamStrategy(OutputDataMultipartConverter& in_converter, vireo_int16 in_cType,
                                  Support::EncodingType in_targetEncoding, bool in_computeLength);

        ~OutputDataWStreamStrategy() override;

        OutputConversionOutcome Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr) override;

        // The converted length from this part to the end of the value, or
        // SQL_NO_TOTAL when counting is off or runs past its limit.
        SQLLEN CalculateLengthToEnd(SQLLEN in_bytesThisPart);

        Support::EncodingType GetTargetEncoding() const { return m_targetEncoding; }

    protected:
        void ChildReInitialize() override;

    private:
        // Hands the next chunk to the stream converter; false at the end of
        // the source. in_limit bounds the chunk (negative: the chunk size).
        bool FeedNextChunk(vireo_int64 in_limit);

        // The converted length from the part after in_deliveredBefore bytes
        // to the end of a value that came whole, counted once a value.
        SQLLEN LengthFrom(vireo_int64 in_deliveredBefore);

        // The converted length of the whole value, or SQL_NO_TOTAL past the
        // 32-bit range; through a converter of its own, so that the parts
        // still to come are left as they were.
        vireo_int64 CountWholeValue();

        // What m_convertedLength holds before the count.
        static const vireo_int64 UNCOUNTED = -2;

        vireo_int32 m_chunkSize;
        Support::EncodingType m_sourceEncoding;
        Support::EncodingType m_targetEncoding;
        // One code unit of the target encoding for character C types, else
        // 0: no terminator.
        vireo_uint8 m_terminatorSize;
        Support::AutoPtr<Support::IWStreamConverter> m_streamConverter;
        // The converter holds source bytes not yet converted.
        bool m_converterHasInput;
        bool m_sourceHasMore;
        // The value's bytes when the first chunk held all of them, else null.
        const unsigned char* m_wholeSource;
        vireo_int32 m_wholeSourceLength;
        Support::AutoPtr<Support::IWStreamConverter> m_countingConverter;
        vireo_int64 m_convertedLength;
        // Bytes of the value written in the parts so far.
        vireo_int64 m_delivered;
        std::vector<unsigned char> m_scratch;
    };
}
}

#endif
