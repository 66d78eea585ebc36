/*
 * Copies output parameter values from the data store's sources into the application's bound
 * buffers, one parameter set at a time. Next works one step behind: it first pushes the values of
 * the set it stands on, then moves to the following set, whose values are to be filled in before
 * the next call. UpdateAPD pairs each output source with its descriptor record, and PushOutput
 * sends each pair through a converter that is made on first use and kept for later sets.
 */
#include "ODBC/OutputParamSetIter.h"

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Connection.h"
#include "ODBC/DataProcessing/OutputDataFixedWidthConverter.h"
#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"
#include "ODBC/DataWarningOrError.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/ExecuteParamSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ParameterSetStatusSet.h"
#include "ODBC/Statement.h"
#include "RUR/IConnection.h"
#include "Support/ErrorException.h"
#include "Support/SqlCData.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // A length/indicator pointer placed on the record's current row.
        SQLLEN* OnRowOf(SQLLEN* in_pointer, const AppDescriptorRecord& in_record)
        {
            // Null means that the application gave no pointer, and the offset must not turn that
            // into an address.
            if (nullptr == in_pointer)
            {
                return nullptr;
            }
            // The offset counts bytes, hence the detour through unsigned char; adding it to an
            // SQLLEN pointer would scale it by the size of SQLLEN.
            return reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(in_pointer) +
                                             in_record.GetLengthOrIndicatorOffset());
        }

        // Truncation leaves a usable value, so it posts a warning and the push goes on; a NULL
        // with no indicator to report it through is an error and ends the push for this set.
        void HandleConversionResult(OutputConversionOutcome in_outcome, DiagManager& io_diagMgr,
                                    vireo_int32 in_row, vireo_uint16 in_column)
        {
            switch (in_outcome)
            {
                case OUTPUT_DONE:
                    return;
                case OUTPUT_NULL_WITHOUT_INDICATOR:
                    VIREO_THROW(DataWarningOrError(true, DIAG_INDICATOR_VAR_NOT_SUPPLIED,
                                                   vireo_wstring(L"NullIndPtrNotSupplied"), in_row, in_column));
                case OUTPUT_TRUNCATED:
                {
                    const DiagManager::CellCoordinate cell = { in_row, in_column };
                    io_diagMgr.PostTruncationWarnings(&cell, 1);
                    return;
                }
                default:
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_outcome));
            }
        }
    }

    OutputParamSetIter::OutputParamSetIter(Statement& in_statement, ParameterSetStatusSet& io_statusSet,
                                           vireo_uint16 in_numParams) :
        m_apd(nullptr),
        m_paramSet(*static_cast<ImplParamDescriptor*>(in_statement.GetIPD()), in_numParams),
        m_diagMgr(in_statement.GetDiagManager()),
        m_statusSet(io_statusSet),
        m_iterator(io_statusSet.GetParameterSets(), false),
        m_hasCurrentSet(false),
        m_ipd(*static_cast<ImplParamDescriptor*>(in_statement.GetIPD())),
        m_connection(*in_statement.GetParentConnection()->GetRURConnection()),
        m_semantics(Driver::GetDriver()->GetODBCSemantics())
    {
        // Runs in the body because it sizes its tables from m_paramSet, which has to be built by
        // then.
        UpdateAPD(in_statement.GetAPD());
    }

    OutputParamSetIter::~OutputParamSetIter()
    {
    }

    // Must be called again when the statement gets another application descriptor, since
    // m_boundOutputs holds raw pointers to the old one's records. A null descriptor leaves no
    // bound outputs, and Next asserts until one is set.
    void OutputParamSetIter::UpdateAPD(AppDescriptor* in_apd)
    {
        const size_t count = m_paramSet.GetTotalNumParams();
        // Emptied before resizing, because resize alone would keep converters that were set up for
        // the previous descriptor's buffers.
        m_converters.clear();
        // Indexed directly by parameter number, which starts at 1, so slot 0 stays unused: three
        // parameters need four slots.
        m_converters.resize(count + 1);
        m_isMultipart.assign(count + 1, 0);
        m_converterCTypes.assign(count + 1, 0);
        m_apd = in_apd;
        m_boundOutputs.clear();
        if (nullptr == in_apd)
        {
            return;
        }
        for (ExecuteParamSource* source : m_paramSet.GetSources())
        {
            const vireo_uint16 param = source->GetParameterNumber();
            if (in_apd->DynamicHasRecord(param))
            {
                // Output parameters the application did not bind are never
                // written.
                m_boundOutputs.emplace_back(source, in_apd->FindOrCreateRecord(param));
            }
        }
    }

    void OutputParamSetIter::SetOffsetOnAPD(vireo_uint32 in_row)
    {
        const SQLINTEGER bindType = m_apd->GetHeader().GetBindType();
        // Read anew for each set, so a bind offset changed between two calls of Next takes effect.
        const SQLLEN bindOffset = m_apd->GetBindOffsetInEffect();
        for (const auto& bound : m_boundOutputs)
        {
            bound.second->PositionOnRow(in_row, bindType, bindOffset);
        }
    }

    bool OutputParamSetIter::Next()
    {
        VIREO_ASSERT_MSG(nullptr != m_apd, "%s", "APD not set!");
        // False on the first call, when no set has been reached and there is nothing to push; that
        // call just moves to the first set.
        if (m_hasCurrentSet)
        {
            try
            {
                SetOffsetOnAPD(m_iterator.GetApplicationParameterSet());
                PushOutput();
            }
            catch (...)
            {
                // Remembered before m_paramSet advances, or the error status would land on the
                // following set.
                const vireo_int32 failed = m_paramSet.GetParameterSetIndex();
                // Both iterators still advance after a failure, in step as on the normal path, so
                // the caller can record the error and call Next again to go on with the next set.
                m_paramSet.Next();
                m_hasCurrentSet = m_iterator.Next();
                m_statusSet.SetStatus(static_cast<vireo_uint32>(failed), RUR::RUR_PARAMSET_ERROR);
                throw;
            }
        }
        m_paramSet.Next();
        m_hasCurrentSet = m_iterator.Next();
        return m_hasCurrentSet;
    }

    void OutputParamSetIter::PushOutput()
    {
        const vireo_int32 setNumber = m_paramSet.GetParameterSetIndex();
        // A negative index means that no set number is known, and diagnostics then carry ODBC's
        // marker for an unknown row.
        const vireo_int32 row = (setNumber < 0) ? SQL_ROW_NUMBER_UNKNOWN : setNumber;
        const TypeConversionInfo& typeInfo = *m_connection.GetTypeConversionInfo();
        for (const auto& bound : m_boundOutputs)
        {
            ExecuteParamSource& source = *bound.first;
            AppDescriptorRecord& record = *bound.second;
            const vireo_uint16 param = source.GetParameterNumber();
            SQLLEN* const indicator = OnRowOf(record.GetIndicatorPtr(), record);
            SQLLEN* const length = OnRowOf(record.GetOctetLengthPtr(), record);
            SqlCData& target = record.GetSqlCData();
            // Without a data buffer the parameter is passed over if its indicator already holds
            // SQL_NULL_DATA; any other content, or no indicator at all, is an error.
            if (nullptr == target.GetBuffer())
            {
                if ((nullptr != indicator) && (SQL_NULL_DATA == *indicator))
                {
                    continue;
                }
                VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                           vireo_wstring(L"InvalidStrOrBuffLen"), row, param));
            }
            const ImplParamDescriptorRecord* const ipdRecord = m_ipd.FindRecord(param);
            // Applies to an input/output parameter without an indicator whose source was not asked
            // for its output data. Writing it would replace the application's input with a value
            // that was not supplied.
            if ((nullptr != ipdRecord) && (SQL_PARAM_INPUT_OUTPUT == ipdRecord->GetParameterType()) &&
                (nullptr == indicator) && !source.WasSqlDataForOutputRequested())
            {
                // The buffer keeps its input value.
                continue;
            }
            SqlData& value = source.GetSqlData();
            const vireo_int16 sqlType = value.GetMetadata()->GetSqlType();
            vireo_int16 cType = record.GetConciseType();
            // Resolved to a concrete C type here, as the choice of converter and the checks for a
            // changed type below compare actual types.
            if (SQL_C_DEFAULT == cType)
            {
                cType = typeInfo.GetSqlTypeForZUZType(typeInfo.GetCDefaultType(value.GetMetadata()->GetZUZType()));
            }
            // Has to come before m_isMultipart is read, because the call fills in that flag when
            // it makes a new converter.
            OutputDataConverter& converter = GetConverter(param, sqlType, cType, value);
            OutputConversionOutcome outcome;
            if (0 != m_isMultipart[param])
            {
                OutputDataMultipartConverter& multipart = static_cast<OutputDataMultipartConverter&>(converter);
                // The strategy depends on the C type, so it is rebuilt when the application has
                // bound the parameter with another type since the last set.
                if ((nullptr == multipart.GetStrategy()) || (multipart.GetStrategy()->GetCType() != cType))
                {
                    multipart.InitializeStrategy(cType);
                }
                // Row and target are given afresh for each set, since the converter outlives the
                // set it was made for.
                multipart.SetRow(static_cast<vireo_uint32>(row));
                multipart.GetStrategy()->SetTarget(&target);
                outcome = multipart.GetStrategy()->Convert(length, indicator);
            }
            else
            {
                OutputDataFixedWidthConverter& fixedWidth = static_cast<OutputDataFixedWidthConverter&>(converter);
                // The inner converter is built for one C type. Remembering that type lets a run of
                // sets with the same binding share a converter, while a changed binding replaces
                // it.
                if (!fixedWidth.HasConverter() || (m_converterCTypes[param] != cType))
                {
                    fixedWidth.SetConverter(
                        m_connection.GetSqlConverterFactory()->CreateNewSqlToCConverter(value, target, &m_diagMgr),
                        &target);
                    m_converterCTypes[param] = cType;
                }
                outcome = fixedWidth.ConvertFixedWidthType(length, indicator, row);
            }
            HandleConversionResult(outcome, m_diagMgr, row, param);
        }
    }

    // Returns the converter kept for this parameter, making it on the first request. The reference
    // stays owned by m_converters and ends with the next UpdateAPD.
    OutputDataConverter& OutputParamSetIter::GetConverter(vireo_uint16 in_param, vireo_int16 in_sqlType,
                                                          vireo_int16 in_cType, SqlData& in_value)
    {
        std::unique_ptr<OutputDataConverter>& slot = m_converters[in_param];
        if (!slot)
        {
            // The choice is made once, from the SQL and C types of the first value, and is
            // recorded in m_isMultipart, which tells later code the class behind the base pointer.
            const bool multipart =
                OutputDataMultipartConverter::RequiresMultipartConverter(m_connection, in_sqlType, in_cType);
            if (multipart)
            {
                slot.reset(OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(
                               m_connection, &m_diagMgr, in_param, &in_value, m_semantics)
                               .Relinquish());
            }
            else
            {
                slot.reset(OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(
                               m_connection, &m_diagMgr, in_param, &in_value)
                               .Relinquish());
            }
            m_isMultipart[in_param] = multipart ? 1 : 0;
            return *slot;
        }
        // A reused converter is pointed at the current value.
        slot->ResetSqlData(&in_value);
        if (0 != m_isMultipart[in_param])
        {
            // Multipart conversion keeps progress within a value, which has to be dropped before
            // another value begins. The cast relies on the flag set when the slot was filled.
            static_cast<OutputDataMultipartConverter&>(*slot).ResetForNewValue();
        }
        return *slot;
    }
}
}
