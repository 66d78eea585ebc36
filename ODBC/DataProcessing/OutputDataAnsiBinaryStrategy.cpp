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
        m_expansion(m_hexOutput ? 2 * GetUnitWidth(in_cType) : 1)
    {
    }

    OutputDataAnsiBinaryStrategy::~OutputDataAnsiBinaryStrategy()
    {
    }

    vireo_int64 OutputDataAnsiBinaryStrategy::GetSourceAllowance(vireo_int64 in_bufferLength) const
    {
        if (!m_hexOutput)
        {
            return in_bufferLength;
        }
        // Whole hexadecimal digit pairs, after one unit for the terminator.
        const vireo_int64 unit = GetUnitWidth(m_cType);
        if (in_bufferLength <= unit)
        {
            return 0;
        }
        return (in_bufferLength - unit) / m_expansion;
    }

    OutputConversionOutcome OutputDataAnsiBinaryStrategy::Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr)
    {
        VIREO_ASSERT(nullptr != m_target);
        m_needsReinitialisation = true;
        const vireo_int64 bufferLength = m_target->GetMetadata()->GetOctetLength();
        unsigned char* destination = static_cast<unsigned char*>(m_target->GetBufferAtOffset());
        const vireo_int64 allowance = GetSourceAllowance(bufferLength);
        const vireo_int64 chunkSize = (0 < m_converter.GetChunkSize()) ? m_converter.GetChunkSize()
                                                                        : std::numeric_limits<vireo_int32>::max();
        vireo_int64 written = 0;
        vireo_int64 consumed = 0;
        if (m_hexOutput && (bufferLength >= GetUnitWidth(m_cType)) && (nullptr != destination))
        {
            // An empty part still ends with a terminator.
            std::memset(destination, 0, static_cast<size_t>(GetUnitWidth(m_cType)));
        }
        while (m_dataRemaining && (consumed < allowance))
        {
            const bool firstRead = !m_adaptor.IsRetrieved();
            Support::SqlData* data =
                m_adaptor.GetData(m_sourceOffset, static_cast<vireo_int32>(std::min(chunkSize, allowance - consumed)));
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
            if (!result.IsNull() && IsRightTruncation(*result))
            {
                result->Check(*m_converter.GetDiagManager(), 0, 0, true);
            }
            const vireo_int64 converted = std::max<vireo_int64>(0, m_ownTarget.GetLength());
            const vireo_int64 sourceBytes = converted / m_expansion;
            written += converted;
            consumed += sourceBytes;
            m_sourceOffset += sourceBytes;
            m_dataRemaining = m_adaptor.HasMoreData();
            if ((0 == sourceBytes) && m_dataRemaining)
            {
                VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
            }
        }
        m_target->SetNull(false);
        m_target->SetLength(static_cast<vireo_signed_native>(written));
        OutputDataConverter::SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        if (nullptr != in_lengthPtr)
        {
            *in_lengthPtr = m_dataRemaining ? AddRemainingLength(written, m_expansion) : static_cast<SQLLEN>(written);
        }
        return m_dataRemaining ? OUTPUT_TRUNCATED : OUTPUT_DONE;
    }
}
}
