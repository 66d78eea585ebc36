#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>

#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    const vireo_int64 OutputDataMultipartStrategy::LARGEST_REPORTED_LENGTH;

    OutputDataMultipartStrategy::OutputDataMultipartStrategy(OutputDataMultipartConverter& in_converter,
                                                             vireo_int16 in_cType, bool in_computeLength) :
        m_converter(in_converter),
        m_adaptor(in_converter.GetAdaptor()),
        m_target(nullptr),
        m_cType(in_cType),
        m_sourceOffset(0),
        m_dataRemaining(true),
        m_needsReinitialisation(false),
        m_computeLength(in_computeLength)
    {
    }

    OutputDataMultipartStrategy::~OutputDataMultipartStrategy()
    {
    }

    void OutputDataMultipartStrategy::ChildReInitialize()
    {
    }

    void OutputDataMultipartStrategy::ResetForNewValue()
    {
        m_sourceOffset = 0;
        m_dataRemaining = true;
        if (m_needsReinitialisation)
        {
            ChildReInitialize();
            m_needsReinitialisation = false;
        }
    }

    OutputConversionOutcome OutputDataMultipartStrategy::OnNullValue(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                                     bool in_firstRead)
    {
        if (!in_firstRead)
        {
            VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
        }
        m_target->SetNull(true);
        const OutputConversionOutcome outcome = OutputDataConverter::SetTargetNull(in_lengthPtr, in_indicatorPtr);
        // Without an indicator the caller reports the error; the value stays
        // unread so that the same call fails again.
        m_dataRemaining = (OUTPUT_NULL_WITHOUT_INDICATOR == outcome);
        return outcome;
    }

    SQLLEN OutputDataMultipartStrategy::AddRemainingLength(vireo_int64 in_sum, vireo_int64 in_factor)
    {
        vireo_int64 remaining = m_adaptor.GetRemainingLength();
        if (OutputDataSourceAdaptor::UNKNOWN_LENGTH == remaining)
        {
            const vireo_int64 chunkSize = m_converter.GetChunkSize();
            const vireo_int64 limit = m_converter.GetLengthCountLimit();
            if (!m_computeLength || (0 >= limit) || (0 >= chunkSize))
            {
                return SQL_NO_TOTAL;
            }
            // Counting reads ahead; what the next part reads comes from the
            // source offset again, so only the remaining length is put back.
            vireo_int64 offset = m_sourceOffset;
            vireo_int64 counted = 0;
            vireo_int64 read = 0;
            while (OutputDataSourceAdaptor::UNKNOWN_LENGTH == m_adaptor.GetRemainingLength())
            {
                const vireo_int64 chunk = std::min(chunkSize, limit - read);
                if (0 >= chunk)
                {
                    m_adaptor.SetRemainingLength(OutputDataSourceAdaptor::UNKNOWN_LENGTH);
                    return SQL_NO_TOTAL;
                }
                const Support::SqlData* data = m_adaptor.GetData(offset, static_cast<vireo_int32>(chunk));
                const vireo_int64 length = data->IsNull() ? 0 : data->GetLength();
                if ((0 == length) && (OutputDataSourceAdaptor::UNKNOWN_LENGTH == m_adaptor.GetRemainingLength()))
                {
                    VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
                }
                offset += length;
                read += length;
                counted += length;
            }
            remaining = counted + m_adaptor.GetRemainingLength();
            m_adaptor.SetRemainingLength(OutputDataSourceAdaptor::UNKNOWN_LENGTH);
        }
        if ((0 > remaining) || (0 > in_sum) || (in_sum > LARGEST_REPORTED_LENGTH) ||
            (remaining > (LARGEST_REPORTED_LENGTH - in_sum) / in_factor))
        {
            return SQL_NO_TOTAL;
        }
        return static_cast<SQLLEN>(in_sum + remaining * in_factor);
    }
}
}
