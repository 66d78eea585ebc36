#include "ODBC/DataProcessing/OutputDataCopyStrategy.h"

#include <algorithm>
#include <cstring>

#include <sqlext.h>

#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Reads smaller than this cost more in calls than they save.
        const vireo_int64 MINIMUM_CHUNK = 16;

        const unsigned char ZEROS[4] = { 0, 0, 0, 0 };

        // The encoding the application reads a character C type in, or
        // ENC_INVALID for the other C types.
        Support::EncodingType GetTargetEncoding(vireo_int16 in_cType, RUR::IConnection& in_connection)
        {
            if (SQL_C_CHAR == in_cType)
            {
                const Support::AttributeData* encoding = in_connection.GetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING);
                return (nullptr == encoding) ? Support::ENC_INVALID
                                             : static_cast<Support::EncodingType>(encoding->GetInt16Value());
            }
            if (SQL_C_WCHAR == in_cType)
            {
                return Support::vireo_wstring::GetDriverManagerEncoding();
            }
            return Support::ENC_INVALID;
        }
    }

    template <signed char W>
    OutputDataCopyStrategy<W>::OutputDataCopyStrategy(OutputDataMultipartConverter& in_converter,
                                                      vireo_int16 in_cType, bool in_computeLength) :
        OutputDataMultipartStrategy(in_converter, in_cType, in_computeLength),
        m_leftoverStart(0),
        m_sourceHasMore(true)
    {
    }

    template <signed char W>
    OutputDataCopyStrategy<W>::~OutputDataCopyStrategy()
    {
    }

    template <signed char W>
    void OutputDataCopyStrategy<W>::ChildReInitialize()
    {
        m_leftover.clear();
        m_leftoverStart = 0;
        m_sourceHasMore = true;
    }

    template <signed char W>
    void OutputDataCopyStrategy<W>::KeepLeftover(const unsigned char* in_bytes, vireo_int64 in_count)
    {
        // A value that fitted, the usual case, leaves nothing: no call to assign.
        if (0 == in_count)
        {
            m_leftover.clear();
        }
        else
        {
            m_leftover.assign(in_bytes, in_bytes + in_count);
        }
        m_leftoverStart = 0;
    }

    template <signed char W>
    OutputConversionOutcome OutputDataCopyStrategy<W>::Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr)
    {
        VIREO_ASSERT(nullptr != m_target);
        m_needsReinitialisation = true;
        const vireo_int64 bufferLength = (static_cast<vireo_int64>(m_target->GetMetadata()->GetOctetLength()) / W) * W;
        unsigned char* destination = static_cast<unsigned char*>(m_target->GetBufferAtOffset());
        const bool firstRead = !m_adaptor.IsRetrieved();

        if (bufferLength <= W)
        {
            // Room for the terminator at most: read one unit to learn whether
            // the value is NULL or empty.
            if (firstRead)
            {
                const Support::SqlData* data = m_adaptor.GetData(0, W);
                if (data->IsNull())
                {
                    return OnNullValue(in_lengthPtr, in_indicatorPtr, true);
                }
                const vireo_int64 length = data->GetLength();
                KeepLeftover(static_cast<const unsigned char*>(const_cast<Support::SqlData*>(data)->GetBuffer()),
                             length);
                m_sourceOffset += length;
                m_sourceHasMore = m_adaptor.HasMoreData();
            }
            m_target->SetNull(false);
            // The terminator alone truncates nothing of an empty value; one
            // that does not fit is still to come.
            m_dataRemaining = (0 < GetLeftoverCount()) || m_sourceHasMore || (bufferLength < W);
            if (W == bufferLength)
            {
                std::memcpy(destination, ZEROS, W);
            }
            m_target->SetLength(0);
            SetLengthAndIndicatorPointers(in_lengthPtr, in_indicatorPtr, 0);
            return m_dataRemaining ? OUTPUT_TRUNCATED : OUTPUT_DONE;
        }

        const vireo_int64 room = bufferLength - W;
        const char* text = nullptr;
        vireo_uint32 textLength = 0;
        if (firstRead && m_adaptor.TakeText(text, textLength))
        {
            if (nullptr == text)
            {
                return OnNullValue(in_lengthPtr, in_indicatorPtr, true);
            }
            if (static_cast<vireo_int64>(textLength) <= room)
            {
                // The usual cell: copied whole, with no value read between.
                return Deliver(reinterpret_cast<const unsigned char*>(text), textLength, destination, in_lengthPtr,
                               in_indicatorPtr);
            }
            // Longer than the buffer: read in parts, as any other source.
        }
        vireo_int64 delivered = std::min(room, GetLeftoverCount());
        if (0 < delivered)
        {
            std::memcpy(destination, m_leftover.data() + m_leftoverStart, static_cast<size_t>(delivered));
            m_leftoverStart += delivered;
        }
        bool readAny = !firstRead;
        while (m_sourceHasMore && (delivered < room))
        {
            const vireo_int64 wanted = std::max(room - delivered, MINIMUM_CHUNK);
            Support::SqlData* data = m_adaptor.GetData(m_sourceOffset, static_cast<vireo_int32>(wanted));
            if (data->IsNull())
            {
                return OnNullValue(in_lengthPtr, in_indicatorPtr, !readAny);
            }
            readAny = true;
            const vireo_int64 length = data->GetLength();
            m_sourceHasMore = m_adaptor.HasMoreData();
            if ((0 == length) && m_sourceHasMore)
            {
                VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
            }
            m_sourceOffset += length;
            const unsigned char* bytes = static_cast<const unsigned char*>(data->GetBuffer());
            const vireo_int64 copied = std::min(length, room - delivered);
            std::memcpy(destination + delivered, bytes, static_cast<size_t>(copied));
            delivered += copied;
            KeepLeftover(bytes + copied, length - copied);
        }
        std::memcpy(destination + delivered, ZEROS, W);
        m_target->SetNull(false);
        m_target->SetLength(static_cast<vireo_signed_native>(delivered));
        m_dataRemaining = (0 < GetLeftoverCount()) || m_sourceHasMore || (bufferLength < W);
        SetLengthAndIndicatorPointers(in_lengthPtr, in_indicatorPtr, static_cast<SQLLEN>(delivered));
        return m_dataRemaining ? OUTPUT_TRUNCATED : OUTPUT_DONE;
    }

    template <signed char W>
    OutputConversionOutcome OutputDataCopyStrategy<W>::Deliver(const unsigned char* in_bytes, vireo_uint32 in_length,
                                                               unsigned char* in_destination, SQLLEN* in_lengthPtr,
                                                               SQLLEN* in_indicatorPtr)
    {
        if (0 != in_length)
        {
            std::memcpy(in_destination, in_bytes, in_length);
        }
        std::memcpy(in_destination + in_length, ZEROS, W);
        m_sourceOffset += in_length;
        m_sourceHasMore = false;
        KeepLeftover(nullptr, 0);
        m_target->SetNull(false);
        m_target->SetLength(static_cast<vireo_signed_native>(in_length));
        m_dataRemaining = false;
        SetLengthAndIndicatorPointers(in_lengthPtr, in_indicatorPtr, static_cast<SQLLEN>(in_length));
        return OUTPUT_DONE;
    }

    template <signed char W>
    void OutputDataCopyStrategy<W>::SetLengthAndIndicatorPointers(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                                  SQLLEN in_bytesThisPart)
    {
        OutputDataConverter::SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        if (nullptr == in_lengthPtr)
        {
            return;
        }
        if (!m_dataRemaining)
        {
            *in_lengthPtr = in_bytesThisPart;
            return;
        }
        *in_lengthPtr = AddRemainingLength(static_cast<vireo_int64>(in_bytesThisPart) + GetLeftoverCount(), 1);
    }

    bool CanCopy(const OutputDataSourceAdaptor& in_adaptor, vireo_int16 in_cType, RUR::IConnection& in_connection)
    {
        const Support::SqlTypeMetadata* source = in_adaptor.GetMetadata();
        if ((nullptr == source) || !(source->IsCharacterType() || source->IsWideCharacterType()))
        {
            return false;
        }
        const Support::EncodingType target = GetTargetEncoding(in_cType, in_connection);
        if (Support::ENC_INVALID == target)
        {
            return false;
        }
        const Support::EncodingType encoding = source->GetEncoding();
        return (encoding == target) ||
               ((Support::ENC_US_ASCII == encoding) && (0 <= target) && (target <= Support::ENC_MAX) &&
                Support::Impl::s_isAsciiCompatible[target]);
    }

    Support::AutoPtr<OutputDataMultipartStrategy> CreateNewOutputDataCopyStrategy(
        OutputDataMultipartConverter& in_converter, vireo_int16 in_cType, bool in_computeLength)
    {
        if (SQL_C_WCHAR == in_cType)
        {
            const Support::EncodingType encoding = Support::vireo_wstring::GetDriverManagerEncoding();
            if ((Support::ENC_UTF16_LE == encoding) || (Support::ENC_UTF16_BE == encoding))
            {
                return Support::AutoPtr<OutputDataMultipartStrategy>(
                    new OutputDataCopyStrategy<2>(in_converter, in_cType, in_computeLength));
            }
            if ((Support::ENC_UTF32_LE == encoding) || (Support::ENC_UTF32_BE == encoding))
            {
                return Support::AutoPtr<OutputDataMultipartStrategy>(
                    new OutputDataCopyStrategy<4>(in_converter, in_cType, in_computeLength));
            }
        }
        return Support::AutoPtr<OutputDataMultipartStrategy>(
            new OutputDataCopyStrategy<1>(in_converter, in_cType, in_computeLength));
    }

    template class OutputDataCopyStrategy<1>;
    template class OutputDataCopyStrategy<2>;
    template class OutputDataCopyStrategy<4>;
}
}
