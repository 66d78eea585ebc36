#include "ODBC/DataProcessing/OutputDataAnsiBinaryStrategy.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "Support/ConversionResult.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Bytes of one code unit of the C type's text.
        vireo_int64 GetUnitWidth(vireo_int16 in_cType)
        {
            if (SQL_C_WCHAR != in_cType)
            {
                return 1;
            }
            switch (Support::vireo_wstring::GetDriverManagerEncoding())
            {
                case Support::ENC_UTF16_LE:
                case Support::ENC_UTF16_BE:
                    return 2;
                case Support::ENC_UTF32_LE:
                case Support::ENC_UTF32_BE:
                    return 4;
                default:
                    return 1;
            }
        }

        // One hexadecimal digit as a code unit of the C type's text, as the
        // value converter writes it.
        void WriteDigit(unsigned char* out_unit, vireo_int16 in_cType, unsigned in_value)
        {
            const vireo_int64 width = GetUnitWidth(in_cType);
            std::memset(out_unit, 0, static_cast<size_t>(width));
            const Support::EncodingType encoding = Support::vireo_wstring::GetDriverManagerEncoding();
            const bool bigEndian = (SQL_C_WCHAR == in_cType) &&
                                   ((Support::ENC_UTF16_BE == encoding) || (Support::ENC_UTF32_BE == encoding));
            out_unit[bigEndian ? (width - 1) : 0] = static_cast<unsigned char>("0123456789ABCDEF"[in_value & 0x0F]);
        }

        bool IsRightTruncation(const Support::ConversionResult& in_result)
        {
            return (Support::CONV_STRING_TRUNCATION == in_result.GetConversionState()) ||
                   (Support::CONV_STRING_TRUNCATION_ERR == in_result.GetConversionState());
        }
    }

    OutputDataAnsiBinaryStrategy::OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter& in_converter,
                                                               vireo_int16 in_cType, bool in_computeLength) :
        OutputDataMultipartStrategy(in_converter, in_cType, in_computeLength),
        m_builtForLength(-1),
        m_ownTarget(*in_converter.GetConnection().GetSqlCTypeMetadataFactory(), in_cType),
        m_hexOutput(((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType)) &&
                    in_converter.GetAdaptor().GetMetadata()->IsBinaryType()),
        m_expansion(m_hexOutput ? 2 * GetUnitWidth(in_cType) : 1),
        m_pendingDigit(),
        m_pendingBytes(0)
    {
    }

    OutputDataAnsiBinaryStrategy::~OutputDataAnsiBinaryStrategy()
    {
    }

    void OutputDataAnsiBinaryStrategy::ChildReInitialize()
    {
        m_pendingBytes = 0;
    }

    vireo_int64 OutputDataAnsiBinaryStrategy::GetRoom(vireo_int64 in_bufferLength) const
    {
        if (!m_hexOutput)
        {
            return in_bufferLength;
        }
        // Hexadecimal digits, after one unit for the terminator.
        return std::max<vireo_int64>(0, in_bufferLength - GetUnitWidth(m_cType));
    }

    OutputConversionOutcome OutputDataAnsiBinaryStrategy::Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr)
    {
        VIREO_ASSERT(nullptr != m_target);
        m_needsReinitialisation = true;
        const vireo_int64 bufferLength = m_target->GetMetadata()->GetOctetLength();
        unsigned char* destination = static_cast<unsigned char*>(m_target->GetBufferAtOffset());
        const vireo_int64 unit = GetUnitWidth(m_cType);
        const vireo_int64 room = GetRoom(bufferLength);
        const vireo_int64 chunkSize = (0 < m_converter.GetChunkSize()) ? m_converter.GetChunkSize()
                                                                        : std::numeric_limits<vireo_int32>::max();
        vireo_int64 written = 0;
        vireo_int64 consumed = 0;
        const bool terminatorCut = m_hexOutput && (bufferLength < unit);
        if ((0 < m_pendingBytes) && (unit <= room))
        {
            std::memcpy(destination, m_pendingDigit, static_cast<size_t>(unit));
            written = unit;
            m_pendingBytes = 0;
            m_dataRemaining = m_adaptor.HasMoreData();
        }
        // Whole source bytes: a hexadecimal pair that straddles the end of
        // the room is split below.
        const vireo_int64 allowance = (room - written) / m_expansion;
        const bool splitsAPair = m_hexOutput && (0 == m_pendingBytes) && (unit <= room - written);
        if ((0 == allowance) && !splitsAPair && !m_adaptor.IsRetrieved())
        {
            return ConvertWithoutRoom(in_lengthPtr, in_indicatorPtr, terminatorCut);
        }
        while (m_dataRemaining && (consumed < allowance))
        {
            const bool firstRead = !m_adaptor.IsRetrieved();
            const vireo_int64 wanted = std::min(chunkSize, allowance - consumed);
            Support::SqlData* data = m_adaptor.GetData(m_sourceOffset, static_cast<vireo_int32>(wanted));
            if (data->IsNull())
            {
                return OnNullValue(in_lengthPtr, in_indicatorPtr, firstRead);
            }
            if (m_valueConverter.IsNull() || (m_builtForLength != bufferLength))
            {
                // Some converters keep the capacity they were built with.
                m_ownTarget.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(bufferLength));
                m_valueConverter = m_converter.GetConnection().GetSqlConverterFactory()->CreateNewSqlToCConverter(
                    *data, m_ownTarget, m_converter.GetDiagManager());
                m_builtForLength = bufferLength;
            }
            m_ownTarget.SetBuffer(destination + written);
            m_ownTarget.SetOffset(0);
            m_ownTarget.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(bufferLength - written));
            Support::AutoPtr<Support::ConversionResult> result(m_valueConverter->Convert(*data, m_ownTarget));
            // A source that hands out more than was asked (a whole cell)
            // overflows the part: the rest is read again for the next one,
            // and the part's outcome tells of the cut.
            const vireo_int64 chunkBytes = data->GetLength();
            const bool overflowed = (wanted < chunkBytes);
            if (!result.IsNull() && IsRightTruncation(*result) &&
                !(overflowed && (Support::CONV_STRING_TRUNCATION == result->GetConversionState())))
            {
                result->Check(*m_converter.GetDiagManager(), 0, 0, true);
            }
            const vireo_int64 converted = std::min(std::max<vireo_int64>(0, m_ownTarget.GetLength()),
                                                   std::min(wanted, chunkBytes) * m_expansion);
            const vireo_int64 sourceBytes = converted / m_expansion;
            written += sourceBytes * m_expansion;
            consumed += sourceBytes;
            m_sourceOffset += sourceBytes;
            LeaveUnread(chunkBytes - sourceBytes);
            m_dataRemaining = m_adaptor.HasMoreData();
            if ((0 == sourceBytes) && m_dataRemaining)
            {
                VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
            }
        }
        if (m_dataRemaining && m_hexOutput && (0 == m_pendingBytes) && (unit <= room - written))
        {
            const bool firstRead = !m_adaptor.IsRetrieved();
            Support::SqlData* data = m_adaptor.GetData(m_sourceOffset, 1);
            if (data->IsNull())
            {
                return OnNullValue(in_lengthPtr, in_indicatorPtr, firstRead);
            }
            const vireo_int64 chunkBytes = data->GetLength();
            if (0 < chunkBytes)
            {
                // A cut part fills its buffer to the terminator, as ODBC's
                // readers take it: the pair's first digit ends this part and
                // its second starts the next.
                const unsigned byte = *static_cast<const unsigned char*>(data->GetBuffer());
                WriteDigit(destination + written, m_cType, byte >> 4);
                WriteDigit(m_pendingDigit, m_cType, byte);
                m_pendingBytes = unit;
                written += unit;
                m_sourceOffset += 1;
            }
            LeaveUnread(chunkBytes - 1);
            m_dataRemaining = (0 < m_pendingBytes) || m_adaptor.HasMoreData();
        }
        // The terminator that did not fit is still to come.
        m_dataRemaining = m_dataRemaining || terminatorCut || (0 < m_pendingBytes);
        return Finish(in_lengthPtr, in_indicatorPtr, written);
    }

    OutputConversionOutcome OutputDataAnsiBinaryStrategy::ConvertWithoutRoom(SQLLEN* in_lengthPtr,
                                                                             SQLLEN* in_indicatorPtr,
                                                                             bool in_terminatorCut)
    {
        // No whole unit fits, yet the answer tells NULL, empty or the length:
        // a byte is read for that and left for the next part to read again.
        const Support::SqlData* data = m_adaptor.GetData(m_sourceOffset, 1);
        if (data->IsNull())
        {
            return OnNullValue(in_lengthPtr, in_indicatorPtr, true);
        }
        LeaveUnread(data->GetLength());
        m_dataRemaining = m_adaptor.HasMoreData() || in_terminatorCut;
        return Finish(in_lengthPtr, in_indicatorPtr, 0);
    }

    void OutputDataAnsiBinaryStrategy::LeaveUnread(vireo_int64 in_bytes)
    {
        const vireo_int64 remaining = m_adaptor.GetRemainingLength();
        if ((0 < in_bytes) && (OutputDataSourceAdaptor::UNKNOWN_LENGTH != remaining))
        {
            m_adaptor.SetRemainingLength(remaining + in_bytes);
        }
    }

    OutputConversionOutcome OutputDataAnsiBinaryStrategy::Finish(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                                 vireo_int64 in_written)
    {
        const vireo_int64 unit = GetUnitWidth(m_cType);
        unsigned char* destination = static_cast<unsigned char*>(m_target->GetBufferAtOffset());
        if (m_hexOutput && (nullptr != destination) &&
            (in_written + unit <= static_cast<vireo_int64>(m_target->GetMetadata()->GetOctetLength())))
        {
            // An empty part still ends with a terminator.
            std::memset(destination + in_written, 0, static_cast<size_t>(unit));
        }
        m_target->SetNull(false);
        m_target->SetLength(static_cast<vireo_signed_native>(in_written));
        OutputDataConverter::SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        if (nullptr != in_lengthPtr)
        {
            SQLLEN length = static_cast<SQLLEN>(in_written);
            if (m_dataRemaining)
            {
                length = AddRemainingLength(in_written + m_pendingBytes, m_expansion);
            }
            *in_lengthPtr = length;
        }
        return m_dataRemaining ? OUTPUT_TRUNCATED : OUTPUT_DONE;
    }
}
}
