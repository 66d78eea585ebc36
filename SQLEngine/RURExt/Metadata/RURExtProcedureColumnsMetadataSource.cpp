#include "SQLEngine/RURExt/Metadata/RURExtProcedureColumnsMetadataSource.h"

#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/IStatement.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/ConversionResult.h"
#include "Support/ISqlToCConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Variant.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Result columns of the type information.
        const vireo_uint16 TYPE_INFO_NAME_RESULT_COLUMN = 0;
        const vireo_uint16 TYPE_INFO_CODE_RESULT_COLUMN = 1;
        // SQL_C_SSHORT.
        const vireo_int16 TYPE_INFO_CODE_C_TYPE = -15;

        const vireo_uint64 PROCEDURE_COLUMN_LARGEST = 2147483647;
        const vireo_int32 PROCEDURE_COLUMN_TOO_LARGE = -4;

        // SQL_RESULT_COL.
        const vireo_int16 RESULT_SET_COLUMN_TYPE = 3;

        vireo_int32 ProcedureColumnSize(vireo_uint64 in_size)
        {
            return (in_size > PROCEDURE_COLUMN_LARGEST) ? PROCEDURE_COLUMN_TOO_LARGE : static_cast<vireo_int32>(in_size);
        }

        vireo_int16 ProcedureColumnNullability(RUR::RURNullable in_nullable)
        {
            return (RUR::RUR_NULLABLE == in_nullable) ? 1 : ((RUR::RUR_NO_NULLS == in_nullable) ? 0 : 2);
        }

        bool ResultHasColumns(RUR::IResult* in_result)
        {
            RUR::IColumns* columns = (nullptr == in_result) ? nullptr : in_result->GetSelectColumns();
            return (nullptr != columns) && (0 < columns->GetColumnCount());
        }
    }

    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_escape(L"\\");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_identifierQuote(L"\"");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_yes(L"YES");
    const vireo_wstring RURExtProcedureColumnsMetadataSource::s_no(L"NO");

    RURExtProcedureColumnsMetadataSource::RURExtProcedureColumnsMetadataSource(
        const RUR::RURRestrictionMap& in_restrictions, AutoPtr<RURExtMetadataHelper> in_helper,
        RURExtSqlDataEngine* in_dataEngine) :
        RURExtPartiallyFilteredMetadataSource(in_restrictions, std::move(in_helper),
                                              RUR::RUR_PROCEDURE_NAME_COLUMN_TAG,
                                              !in_dataEngine->IsODBCVersion3()),
        m_dataEngine(in_dataEngine),
        m_parameters(nullptr),
        m_currentParameter(0),
        m_currentResult(nullptr),
        m_columns(nullptr),
        m_currentResultColumn(0),
        m_isStarted(false),
        m_inParameters(false),
        m_hasReturnValue(false),
        m_parametersBegun(false),
        m_resultsBegun(false)
    {
        InitializeTypeNames();
    }

    RURExtProcedureColumnsMetadataSource::~RURExtProcedureColumnsMetadataSource()
    {
    }

    void RURExtProcedureColumnsMetadataSource::InitializeTypeNames()
    {
        AutoPtr<RUR::IResult> typeInfo = m_dataEngine->MakeNewMetadataResult(
            RUR::MDT_TYPE_INFO, std::vector<Variant>{ Variant(static_cast<vireo_int16>(0)) }, s_escape,
            s_identifierQuote, false);
        try
        {
            ReadTypeNames(*typeInfo);
        }
        catch (...)
        {
            try
            {
                typeInfo->CloseCursor();
            }
            catch (...)
            {
                // The type information's own error is the one to report.
            }
            throw;
        }
        typeInfo->CloseCursor();
    }

    void RURExtProcedureColumnsMetadataSource::ReadTypeNames(RUR::IResult& io_typeInfo)
    {
        io_typeInfo.SetDataNeeded(TYPE_INFO_NAME_RESULT_COLUMN, true);
        io_typeInfo.SetDataNeeded(TYPE_INFO_CODE_RESULT_COLUMN, true);
        io_typeInfo.SetCursorType(RUR::RUR_FORWARD_ONLY);

        RUR::IColumns* columns = io_typeInfo.GetSelectColumns();
        AutoPtr<SqlTypeMetadata> nameMeta(columns->GetColumn(TYPE_INFO_NAME_RESULT_COLUMN)->GetMetadata()->Clone());
        AutoPtr<SqlTypeMetadata> typeMeta(columns->GetColumn(TYPE_INFO_CODE_RESULT_COLUMN)->GetMetadata()->Clone());
        VIREO_ASSERT(nameMeta->IsAnyCharacterType());

        RURExtDataEngineContext* context = m_dataEngine->GetContext();
        AutoPtr<SqlData> nameData = context->GetSqlDataFactory()->CreateNewSqlData(*nameMeta);
        AutoPtr<SqlData> typeData = context->GetSqlDataFactory()->CreateNewSqlData(*typeMeta);

        SqlCDataPool& pool = *context->GetSqlCDataPool();
        AutoPtr<SqlCData> cData = pool.Get(TYPE_INFO_CODE_C_TYPE);
        vireo_int16 code = 0;
        cData->SetBuffer(&code);
        cData->SetBufferValid(true);
        try
        {
            IWarningListener* listener = context->GetWarningListener();
            AutoPtr<ISqlToCConverter> converter =
                context->GetSqlConverterFactory()->CreateNewSqlToCConverter(*typeData, *cData, listener);
            while (io_typeInfo.Move(RUR::RUR_DIR_NEXT, 0))
            {
                io_typeInfo.RetrieveData(TYPE_INFO_CODE_RESULT_COLUMN, typeData.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
                VIREO_ASSERT(!typeData->IsNull());
                AutoPtr<ConversionResult> outcome(converter->Convert(*typeData, *cData));
                if (!outcome.IsNull())
                {
                    VIREO_ASSERT(listener);
                    outcome->Check(*listener, TYPE_INFO_CODE_RESULT_COLUMN, -1, true);
                }
                if (m_typeNames.end() != m_typeNames.find(code))
                {
                    continue;
                }
                io_typeInfo.RetrieveData(TYPE_INFO_NAME_RESULT_COLUMN, nameData.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
                VIREO_ASSERT(!nameData->IsNull());
                m_typeNames[code] = vireo_wstring(*nameData);
            }
        }
        catch (...)
        {
            cData->DetachBuffer();
            pool.Release(cData);
            throw;
        }
        cData->DetachBuffer();
        pool.Release(cData);
    }

    void RURExtProcedureColumnsMetadataSource::CloseCursor()
    {
        m_currentProcedure = SharedPtr<RURExtProcedure>();
        m_parameters = nullptr;
        m_currentResult = nullptr;
        m_columns = nullptr;
    }

    bool RURExtProcedureColumnsMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        CheckRURExtMetadataDirection(in_direction);
        if (!m_isStarted)
        {
            m_isStarted = true;
            if (!GetNextProcedure())
            {
                return false;
            }
            m_inParameters = true;
        }
        return GetCurrentColumn();
    }

    bool RURExtProcedureColumnsMetadataSource::GetNextProcedure()
    {
        if (!GetNextProcedureOrTable())
        {
            m_currentProcedure = SharedPtr<RURExtProcedure>();
            return false;
        }
        const RURExtMetadataIdentifier& current = GetCurrentIdentifier();
        m_currentProcedure = m_dataEngine->OpenProcedure(current.m_catalog, current.m_schema, current.m_name);
        if (m_currentProcedure.IsNull())
        {
            FailMissingProcedure(current);
        }
        m_currentProcedure->GetResults();
        return true;
    }

    bool RURExtProcedureColumnsMetadataSource::GetCurrentColumn()
    {
        if (m_currentProcedure.IsNull())
        {
            return false;
        }
        if (m_inParameters && GetCurrentParameterColumn())
        {
            return true;
        }
        while (!GetCurrentResultSetColumn())
        {
            GetNextProcedure();
            m_inParameters = true;
            if (m_currentProcedure.IsNull())
            {
                return false;
            }
            if (GetCurrentParameterColumn())
            {
                return true;
            }
        }
        return true;
    }

    bool RURExtProcedureColumnsMetadataSource::GetCurrentParameterColumn()
    {
        if (m_parametersBegun)
        {
            ++m_currentParameter;
            if ((nullptr == m_parameters) || (m_currentParameter >= m_parameters->size()))
            {
                m_inParameters = false;
                m_parametersBegun = false;
                return false;
            }
            return true;
        }
        // Kept for the values of the rows, which would otherwise ask the
        // store for its list once per value.
        m_parameters = m_currentProcedure->GetParameters();
        if ((nullptr == m_parameters) || m_parameters->empty())
        {
            m_inParameters = false;
            return false;
        }
        m_currentParameter = 0;
        m_inParameters = true;
        m_parametersBegun = true;
        // Assigned, not only set: the previous procedure's flag must not
        // number this one's parameters.
        m_hasReturnValue = (RUR::RUR_PARAM_RETURN_VALUE == (*m_parameters)[0]->GetParameterType());
        return true;
    }

    bool RURExtProcedureColumnsMetadataSource::GetCurrentResultSetColumn()
    {
        RUR::IResults* results = m_currentProcedure->GetResults();
        if (m_resultsBegun)
        {
            ++m_currentResultColumn;
        }
        else
        {
            results->Reset();
            m_currentResult = results->GetCurrentResult();
            m_currentResultColumn = 0;
            m_resultsBegun = true;
        }
        if (ResultHasColumns(m_currentResult) && (m_currentResultColumn < m_currentResult->GetSelectColumns()->GetColumnCount()))
        {
            m_columns = m_currentResult->GetSelectColumns();
            m_inParameters = false;
            return true;
        }
        do
        {
            if (!results->Next())
            {
                m_currentResultColumn = 0;
                m_resultsBegun = false;
                m_inParameters = true;
                return false;
            }
            m_currentResult = results->GetCurrentResult();
        } while (!ResultHasColumns(m_currentResult));
        m_currentResultColumn = 0;
        m_columns = m_currentResult->GetSelectColumns();
        m_inParameters = false;
        return true;
    }

    RURExtParameterMetadata* RURExtProcedureColumnsMetadataSource::CurrentParameter() const
    {
        return (*m_parameters)[m_currentParameter];
    }

    vireo_int16 RURExtProcedureColumnsMetadataSource::CurrentNullability() const
    {
        if (!m_inParameters)
        {
            VIREO_ASSERT(m_columns);
            return ProcedureColumnNullability(m_columns->GetColumn(m_currentResultColumn)->IsNullable());
        }
        RURExtParameterMetadata* parameter = CurrentParameter();
        if (RUR::RUR_PARAM_RETURN_VALUE == parameter->GetParameterType())
        {
            return 0;
        }
        return ProcedureColumnNullability(parameter->IsNullable());
    }

    vireo_wstring RURExtProcedureColumnsMetadataSource::TypeNameOf(vireo_int16 in_sqlType) const
    {
        const auto found = m_typeNames.find(in_sqlType);
        if (m_typeNames.end() != found)
        {
            return found->second;
        }
        return m_dataEngine->GetContext()->GetSqlDataTypeUtilities()->GetStringForSqlType(in_sqlType);
    }

    bool RURExtProcedureColumnsMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                           vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (IsIdentifierTag(in_tag))
        {
            return OutputIdentifierPart(in_tag, io_data, in_offset, in_maxSize);
        }
        RURExtParameterMetadata* parameter = m_inParameters ? CurrentParameter() : nullptr;
        if (!m_inParameters)
        {
            VIREO_ASSERT(m_columns);
        }
        const SqlTypeMetadata& metadata = (nullptr != parameter)
                                              ? *parameter->GetMetadata()
                                              : *m_columns->GetColumn(m_currentResultColumn)->GetMetadata();
        switch (in_tag)
        {
            case RUR::RUR_COLUMN_NAME_COLUMN_TAG:
            {
                vireo_wstring name;
                if (nullptr != parameter)
                {
                    name = parameter->GetName();
                }
                else
                {
                    m_columns->GetColumn(m_currentResultColumn)->GetName(name);
                }
                return RUR::RURTypeUtilities::OutputWVarCharStringData(name, io_data, in_offset, in_maxSize);
            }
            case RUR::RUR_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(NormalizeDatetimeType(metadata.GetSqlType()), io_data);
            case RUR::RUR_TYPE_NAME_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(
                    TypeNameOf((nullptr != parameter) ? parameter->GetSqlType() : metadata.GetSqlType()), io_data,
                    in_offset, in_maxSize);
            case RUR::RUR_COLUMN_SIZE_COLUMN_TAG:
                if (metadata.IsApproximateNumericType() && (2 == metadata.GetNumPrecRadix()))
                {
                    return OutputRURExtInt32(metadata.GetPrecision(), io_data);
                }
                return OutputRURExtInt32(ProcedureColumnSize(metadata.GetColumnSize()), io_data);
            case RUR::RUR_BUFFER_LENGTH_COLUMN_TAG:
            {
                if (!metadata.IsAnyCharacterType())
                {
                    return OutputRURExtInt32(ProcedureColumnSize(metadata.GetOctetLength()), io_data);
                }
                RUR::IConnection* connection = m_dataEngine->GetContext()->GetStatement()->GetParentConnection();
                const vireo_uint64 bytesPerCodePoint = GetMaxSqlCCodepointSize(*connection, metadata);
                // Tested before multiplying, so that no 64-bit product wraps.
                if ((0 == bytesPerCodePoint) || (metadata.GetLength() > PROCEDURE_COLUMN_LARGEST / bytesPerCodePoint))
                {
                    return OutputRURExtInt32(PROCEDURE_COLUMN_TOO_LARGE, io_data);
                }
                return OutputRURExtInt32(static_cast<vireo_int32>(metadata.GetLength() * bytesPerCodePoint), io_data);
            }
            case RUR::RUR_DECIMAL_DIGITS_COLUMN_TAG:
                if (metadata.IsExactNumericType())
                {
                    return OutputRURExtInt16(metadata.GetScale(), io_data);
                }
                if (metadata.IsTimeType() || metadata.IsIntervalType())
                {
                    return OutputRURExtInt16(metadata.GetPrecision(), io_data);
                }
                return OutputRURExtNull(io_data);
            case RUR::RUR_NUM_PREC_RADIX_COLUMN_TAG:
                return (metadata.IsExactNumericType() || metadata.IsApproximateNumericType())
                           ? OutputMetadataInHolderWidth(metadata.GetNumPrecRadix(), io_data)
                           : OutputRURExtNull(io_data);
            case RUR::RUR_NULLABLE_COLUMN_TAG:
                return OutputRURExtInt16(CurrentNullability(), io_data);
            case RUR::RUR_SQL_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(metadata.GetVerboseType(), io_data);
            case RUR::RUR_SQL_DATETIME_SUB_COLUMN_TAG:
                return (0 == metadata.GetIntervalCode()) ? OutputRURExtNull(io_data)
                                                         : OutputRURExtInt16(metadata.GetIntervalCode(), io_data);
            case RUR::RUR_CHAR_OCTET_LENGTH_COLUMN_TAG:
                return (metadata.IsBinaryType() || metadata.IsAnyCharacterType())
                           ? OutputRURExtInt32(ProcedureColumnSize(metadata.GetOctetLength()), io_data)
                           : OutputRURExtNull(io_data);
            case RUR::RUR_ORDINAL_POSITION_COLUMN_TAG:
                if (nullptr != parameter)
                {
                    return OutputRURExtInt32(parameter->GetParameterNumber() + (m_hasReturnValue ? 0 : 1), io_data);
                }
                return OutputRURExtInt32(m_currentResultColumn + 1, io_data);
            case RUR::RUR_IS_NULLABLE_COLUMN_TAG:
            {
                const vireo_int16 nullability = CurrentNullability();
                return RUR::RURTypeUtilities::OutputWVarCharStringData(
                    (1 == nullability) ? s_yes : ((0 == nullability) ? s_no : vireo_wstring(L"")), io_data,
                    in_offset, in_maxSize);
            }
            case RUR::RUR_COLUMN_TYPE_COLUMN_TAG:
                return OutputRURExtInt16((nullptr != parameter) ? static_cast<vireo_int16>(parameter->GetParameterType())
                                                                : RESULT_SET_COLUMN_TYPE,
                                         io_data);
            case RUR::RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG:
                return (metadata.IsIntegerType() || metadata.IsApproximateNumericType() ||
                        metadata.IsExactNumericType())
                           ? OutputRURExtInt16(metadata.IsUnsigned() ? 1 : 0, io_data)
                           : OutputRURExtNull(io_data);
            case RUR::RUR_IS_RESULT_SET_COLUMN_COLUMN_TAG:
                return OutputRURExtInt16((nullptr != parameter) ? 0 : 1, io_data);
            case RUR::RUR_USER_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(static_cast<vireo_int16>(metadata.GetUserDataType()), io_data);
            case RUR::RUR_REMARKS_COLUMN_TAG:
            case RUR::RUR_COLUMN_DEF_COLUMN_TAG:
            case RUR::RUR_NUMERIC_PRECISION_COLUMN_TAG:
            case RUR::RUR_NUMERIC_SCALE_COLUMN_TAG:
            case RUR::RUR_OBJECT_GUID_COLUMN_TAG:
            case RUR::RUR_TYPE_GUID_COLUMN_TAG:
            case RUR::RUR_OBJECT_PROPID_COLUMN_TAG:
            case RUR::RUR_ROWSET_NUMBER_COLUMN_TAG:
            case RUR::RUR_IS_NULLABLE_FLAG_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }
}
}
