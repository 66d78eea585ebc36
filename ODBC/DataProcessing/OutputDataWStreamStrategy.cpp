#include "ODBC/DataProcessing/OutputDataWStreamStrategy.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The converted length is counted through a scratch target of this
        // size.
        const vireo_int32 SCRATCH_SIZE = 8096;
    }

    OutputDataWStreamStrategy::OutputDataWStreamStrategy(OutputDataMultipartConverter& in_converter,
                                                         vireo_int16 in_cType, Support::EncodingType in_targetEncoding,
                                                         bool in_computeLength) :
        OutputDataMultipartStrategy(in_converter, in_cType, in_computeLength),
        m_chunkSize(in_converter.GetChunkSize()),
        m_sourceEncoding(in_converter.GetAdaptor().GetMetadata()->GetEncoding()),
        m_targetEncoding(in_targetEncoding),
        m_terminatorSize(((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType))
                             ? Support::EncodingInfo::GetNumBytesInCodeUnit(in_targetEncoding)
                             : 0),
        m_converterHasInput(false),
        m_sourceHasMore(true),
        m_wholeSource(nullptr),
        m_wholeSourceLength(0),
        m_convertedLength(UNCOUNTED),
        m_delivered(0)
    {
        // The terminator is written here: a terminating converter ends each
        // target on a whole character (see Convert).
        m_streamConverter.Reset(Support::Platform::GetPlatform()->GetWStreamConverterFactory()->MakeNewWStreamConverter(
            m_sourceEncoding, m_targetEncoding, false));
    }

    OutputDataWStreamStrategy::~OutputDataWStreamStrategy()
    {
    }

    void OutputDataWStreamStrategy::ChildReInitialize()
    {
        m_streamConverter->ReInitialize();
        m_converterHasInput = false;
        m_sourceHasMore = true;
        m_wholeSource = nullptr;
        m_wholeSourceLength = 0;
        m_convertedLength = UNCOUNTED;
        m_delivered = 0;
    }

    bool OutputDataWStreamStrategy::FeedNextChunk(vireo_int64 in_limit)
    {
        if (!m_sourceHasMore)
        {
            return false;
        }
        vireo_int64 size = (0 < m_chunkSize) ? m_chunkSize : std::numeric_limits<vireo_int32>::max();
        if (0 <= in_limit)
        {
            size = std::min(size, in_limit);
        }
        Support::SqlData* data = m_adaptor.GetData(m_sourceOffset, static_cast<vireo_int32>(size));
        if (data->IsNull())
        {
            VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
        }
        const vireo_int32 length = static_cast<vireo_int32>(data->GetLength());
        m_sourceHasMore = m_adaptor.HasMoreData();
        if ((0 == length) && m_sourceHasMore)
        {
            VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
        }
        m_sourceOffset += length;
        m_streamConverter->SetSource(static_cast<const unsigned char*>(data->GetBuffer()), length);
        m_converterHasInput = true;
        return true;
    }

    OutputConversionOutcome OutputDataWStreamStrategy::Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr)
    {
        VIREO_ASSERT(nullptr != m_target);
        m_needsReinitialisation = true;
        if (!m_adaptor.IsRetrieved())
        {
            // The first chunk decides NULL before anything is written.
            Support::SqlData* data = m_adaptor.GetData(0, (0 < m_chunkSize) ? m_chunkSize : -1);
            if (data->IsNull())
            {
                return OnNullValue(in_lengthPtr, in_indicatorPtr, true);
            }
            const vireo_int32 length = static_cast<vireo_int32>(data->GetLength());
            const unsigned char* bytes = static_cast<const unsigned char*>(data->GetBuffer());
            m_sourceHasMore = m_adaptor.HasMoreData();
            m_sourceOffset = length;
            m_streamConverter->SetSource(bytes, length);
            m_converterHasInput = true;
            // Nothing more is read of a value that came whole, so its bytes
            // stay where they are until the next value.
            m_wholeSource = m_sourceHasMore ? nullptr : bytes;
            m_wholeSourceLength = length;
        }
        m_target->SetNull(false);
        OutputDataConverter::SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        unsigned char* const buffer = static_cast<unsigned char*>(m_target->GetBufferAtOffset());
        const vireo_int64 deliveredBefore = m_delivered;
        // A truncated part fills the buffer to the terminator and cuts the
        // character that straddles it, as the copy strategy does: the
        // application takes a truncated part as the whole buffer less the
        // terminator, so a part kept short before a surrogate pair would hand
        // it the terminator as text.
        const vireo_int64 capacity =
            std::min<vireo_int64>(m_target->GetMetadata()->GetOctetLength(), LARGEST_REPORTED_LENGTH);
        vireo_int64 room = capacity;
        bool terminate = false;
        if (0 < m_terminatorSize)
        {
            const vireo_int64 units = capacity / m_terminatorSize;
            terminate = (0 < units) && (nullptr != buffer);
            room = terminate ? (units - 1) * m_terminatorSize : 0;
        }
        m_streamConverter->SetTarget(buffer, static_cast<vireo_int32>(room));
        vireo_int32 written = 0;
        bool flushed = false;
        for (;;)
        {
            if (m_converterHasInput)
            {
                written = m_streamConverter->Convert(false);
                if (-1 != written)
                {
                    // The target is full.
                    break;
                }
                m_converterHasInput = false;
            }
            if (!FeedNextChunk(-1))
            {
                // The source is used up: what the converter still holds
                // comes out with the flush.
                written = m_streamConverter->Convert(true);
                flushed = true;
                break;
            }
        }
        // A full target ends the value only when nothing is left to convert
        // or to flush; a flushed one when the flush fitted.
        const bool complete =
            !m_sourceHasMore && !m_streamConverter->HasTargetDataLeft() &&
            (flushed || !m_streamConverter->HasUnflushedData());
        if (terminate)
        {
            std::memset(buffer + written, 0, m_terminatorSize);
        }
        m_target->SetLength(written);
        m_delivered += written;
        // A terminator that does not fit is still to come.
        if (complete && ((0 == m_terminatorSize) || (capacity >= m_terminatorSize)))
        {
            m_dataRemaining = false;
            m_converterHasInput = false;
            if (nullptr != in_lengthPtr)
            {
                *in_lengthPtr = written;
            }
            return OUTPUT_DONE;
        }
        m_dataRemaining = true;
        if (nullptr != in_lengthPtr)
        {
            *in_lengthPtr = (m_computeLength || (nullptr == m_wholeSource)) ? CalculateLengthToEnd(written)
                                                                           : LengthFrom(deliveredBefore);
        }
        return OUTPUT_TRUNCATED;
    }

    SQLLEN OutputDataWStreamStrategy::LengthFrom(vireo_int64 in_deliveredBefore)
    {
        if (UNCOUNTED == m_convertedLength)
        {
            m_convertedLength = CountWholeValue();
        }
        return (SQL_NO_TOTAL == m_convertedLength) ? SQL_NO_TOTAL
                                                   : static_cast<SQLLEN>(m_convertedLength - in_deliveredBefore);
    }

    vireo_int64 OutputDataWStreamStrategy::CountWholeValue()
    {
        if (m_countingConverter.IsNull())
        {
            m_countingConverter.Reset(
                Support::Platform::GetPlatform()->GetWStreamConverterFactory()->MakeNewWStreamConverter(
                    m_sourceEncoding, m_targetEncoding, false));
        }
        if (m_scratch.empty())
        {
            m_scratch.resize(SCRATCH_SIZE);
        }
        Support::IWStreamConverter& counter = *m_countingConverter;
        counter.ReInitialize();
        counter.SetSource(m_wholeSource, m_wholeSourceLength);
        counter.SetTarget(m_scratch.data(), SCRATCH_SIZE);
        vireo_int64 sum = 0;
        for (vireo_int32 produced = counter.Convert(false); -1 != produced; produced = counter.Convert(false))
        {
            sum += produced;
            if (sum > LARGEST_REPORTED_LENGTH)
            {
                return SQL_NO_TOTAL;
            }
            counter.SetTarget(m_scratch.data(), SCRATCH_SIZE);
        }
        sum += counter.Convert(true);
        while (counter.HasTargetDataLeft() && (sum <= LARGEST_REPORTED_LENGTH))
        {
            counter.SetTarget(m_scratch.data(), SCRATCH_SIZE);
            sum += counter.Convert(true);
        }
        return (sum > LARGEST_REPORTED_LENGTH) ? SQL_NO_TOTAL : sum;
    }

    SQLLEN OutputDataWStreamStrategy::CalculateLengthToEnd(SQLLEN in_bytesThisPart)
    {
        if (!m_computeLength)
        {
            return SQL_NO_TOTAL;
        }
        const vireo_int64 limit = m_converter.GetLengthCountLimit();
        if (0 >= limit)
        {
            return SQL_NO_TOTAL;
        }
        if (m_scratch.empty())
        {
            m_scratch.resize(SCRATCH_SIZE);
        }
        // Counting goes on in the converter the next part would use, so the
        // strategy cannot deliver further parts of this value afterwards;
        // the cursor counts only for bound columns, which get one part.
        vireo_int64 sum = in_bytesThisPart;
        vireo_int64 read = 0;
        m_streamConverter->SetTarget(m_scratch.data(), SCRATCH_SIZE);
        for (;;)
        {
            if (m_converterHasInput || m_streamConverter->HasTargetDataLeft())
            {
                const vireo_int32 produced = m_streamConverter->Convert(false);
                if (-1 != produced)
                {
                    sum += produced;
                    m_streamConverter->SetTarget(m_scratch.data(), SCRATCH_SIZE);
                    if (sum > LARGEST_REPORTED_LENGTH)
                    {
                        return SQL_NO_TOTAL;
                    }
                    continue;
                }
                m_converterHasInput = false;
            }
            if (m_sourceHasMore)
            {
                if (read >= limit)
                {
                    // A partial sum is never reported as the total.
                    return SQL_NO_TOTAL;
                }
                const vireo_int64 before = m_sourceOffset;
                FeedNextChunk(limit - read);
                read += m_sourceOffset - before;
                continue;
            }
            vireo_int32 flushed = m_streamConverter->Convert(true);
            sum += flushed;
            while (m_streamConverter->HasTargetDataLeft() && (sum <= LARGEST_REPORTED_LENGTH))
            {
                m_streamConverter->SetTarget(m_scratch.data(), SCRATCH_SIZE);
                flushed = m_streamConverter->Convert(true);
                sum += flushed;
            }
            return (sum > LARGEST_REPORTED_LENGTH) ? SQL_NO_TOTAL : static_cast<SQLLEN>(sum);
        }
    }
}
}
