#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"

#include <utility>

#include <sqlext.h>

#include "ODBC/DataProcessing/OutputDataAnsiBinaryStrategy.h"
#include "ODBC/DataProcessing/OutputDataCopyStrategy.h"
#include "ODBC/DataProcessing/OutputDataWStreamStrategy.h"
#include "ODBC/DataProcessing/OutputParamAdaptor.h"
#include "ODBC/DataProcessing/ResultSetAdaptor.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        vireo_int64 ReadProperty(RUR::IConnection& in_connection, RUR::RURConnPropertyKey in_key)
        {
            const Support::AttributeData* value = in_connection.GetProperty(in_key);
            if (nullptr == value)
            {
                return -1;
            }
            return (Support::ATTR_UINT32 == value->GetType()) ? static_cast<vireo_int64>(value->GetUInt32Value())
                                                                : static_cast<vireo_int64>(value->GetInt16Value());
        }

        // The data store's own encoding for SQL_C_BINARY targets, when the
        // connection asks for one that differs from the source's.
        bool GetBinaryTargetEncoding(RUR::IConnection& in_connection, const Support::SqlTypeMetadata& in_source,
                                     Support::EncodingType& out_encoding)
        {
            if (1 != ReadProperty(in_connection, RUR::RUR_CONN_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION))
            {
                return false;
            }
            const vireo_int64 encoding = ReadProperty(in_connection, in_source.IsWideCharacterType()
                                                                         ? RUR::RUR_CONN_WIDE_STRING_DATA_ENCODING
                                                                         : RUR::RUR_CONN_STRING_DATA_ENCODING);
            if ((0 > encoding) || (encoding == in_source.GetEncoding()))
            {
                return false;
            }
            out_encoding = static_cast<Support::EncodingType>(encoding);
            return true;
        }
    }

    OutputDataMultipartConverter::OutputDataMultipartConverter(RUR::IConnection& in_connection,
                                                               Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor,
                                                               DiagManager* in_diagMgr, bool in_computeLength) :
        OutputDataConverter(in_connection, std::move(in_adaptor), in_diagMgr),
        m_computeLength(in_computeLength),
        m_chunkSize(RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize()),
        m_lengthCountLimit(RUR::RURDriverSingleton::GetMaxExtraRetrieveDataChunkSize())
    {
    }

    OutputDataMultipartConverter::~OutputDataMultipartConverter()
    {
    }

    bool OutputDataMultipartConverter::RequiresMultipartConverter(RUR::IConnection& in_connection,
                                                                  vireo_int16 in_sqlType, vireo_int16 in_cType)
    {
        return in_connection.GetSqlDataTypeUtilities()->IsCharacterOrBinaryType(in_sqlType) &&
               in_connection.GetSqlCDataTypeUtilities()->IsCharacterOrBinaryType(in_cType);
    }

    Support::AutoPtr<OutputDataMultipartConverter> OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
        RUR::IConnection& in_connection, DiagManager* in_diagMgr, vireo_uint16 in_column, RUR::IResult* in_result,
        bool in_computeLength, RUR::ODBCSemantics* in_semantics)
    {
        VIREO_ASSERT((nullptr != in_result) && (0 < in_column));
        const vireo_uint16 index = static_cast<vireo_uint16>(in_column - 1);
        const Support::SqlTypeMetadata& metadata = *in_result->GetSelectColumns()->GetColumn(index)->GetMetadata();
        bool computeLength = in_computeLength;
        if (computeLength && (nullptr != in_semantics))
        {
            computeLength = in_semantics->FetchAndConvertExtraDataToComputeConvertedLength(
                RUR::ODBCSemantics::FETCH_AND_CONVERT_COLUMN, metadata);
        }
        Support::AutoPtr<OutputDataSourceAdaptor> adaptor(
            new ResultSetAdaptor(*in_connection.GetSqlDataFactory(), metadata, *in_result, index));
        return Support::AutoPtr<OutputDataMultipartConverter>(
            new OutputDataMultipartConverter(in_connection, std::move(adaptor), in_diagMgr, computeLength));
    }

    Support::AutoPtr<OutputDataMultipartConverter> OutputDataMultipartConverter::
        MakeNewOutputParameterMultipartConverter(RUR::IConnection& in_connection, DiagManager* in_diagMgr,
                                                 vireo_uint16 in_parameter, Support::SqlData* in_value,
                                                 RUR::ODBCSemantics* in_semantics)
    {
        bool computeLength = true;
        if (nullptr != in_semantics)
        {
            computeLength = in_semantics->FetchAndConvertExtraDataToComputeConvertedLength(
                RUR::ODBCSemantics::FETCH_AND_CONVERT_OUTPUT_PARAMETER, *in_value->GetMetadata());
        }
        Support::AutoPtr<OutputDataSourceAdaptor> adaptor(new OutputParamAdaptor(in_value, in_parameter));
        return Support::AutoPtr<OutputDataMultipartConverter>(
            new OutputDataMultipartConverter(in_connection, std::move(adaptor), in_diagMgr, computeLength));
    }

    void OutputDataMultipartConverter::InitializeStrategy(vireo_int16 in_cType)
    {
        const Support::SqlTypeMetadata& source = *GetAdaptor().GetMetadata();
        RUR::IConnection& connection = GetConnection();
        const bool characterSource = source.IsCharacterType() || source.IsWideCharacterType();
        Support::AutoPtr<OutputDataMultipartStrategy> strategy;
        Support::EncodingType binaryEncoding = Support::ENC_INVALID;
        if ((SQL_C_BINARY == in_cType) && characterSource)
        {
            if (GetBinaryTargetEncoding(connection, source, binaryEncoding))
            {
                strategy.Reset(new OutputDataWStreamStrategy(*this, in_cType, binaryEncoding, m_computeLength));
            }
            else
            {
                strategy.Reset(new OutputDataAnsiBinaryStrategy(*this, in_cType, m_computeLength));
            }
        }
        else if (source.IsBinaryType())
        {
            strategy.Reset(new OutputDataAnsiBinaryStrategy(*this, in_cType, m_computeLength));
        }
        else if (CanCopy(GetAdaptor(), in_cType, connection))
        {
            strategy = CreateNewOutputDataCopyStrategy(*this, in_cType, m_computeLength);
        }
        else
        {
            Support::EncodingType target = Support::vireo_wstring::GetDriverManagerEncoding();
            if (SQL_C_CHAR == in_cType)
            {
                target = static_cast<Support::EncodingType>(ReadProperty(connection, RUR::RUR_CONN_APP_CHAR_ENCODING));
            }
            strategy.Reset(new OutputDataWStreamStrategy(*this, in_cType, target, m_computeLength));
        }
        m_strategy = std::move(strategy);
    }

    void OutputDataMultipartConverter::ResetForNewValue()
    {
        GetAdaptor().ResetForNewValue();
        if (!m_strategy.IsNull())
        {
            m_strategy->ResetForNewValue();
        }
    }
}
}
