/*
 * Walks the parameter sets of an execution and, for each one, converts the application's bound
 * input buffers into the parameter sources of m_paramSet. Next advances the row iterator and the
 * parameter set together, then PullInput positions each descriptor record on the row and
 * ConvertOne fills its source. Values supplied at execution time come from m_preConverted, which
 * hands them out in sequence, so a row that fails must still use up its share.
 */
#include "ODBC/InputParamSetIter.h"

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/ExecuteParamSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/PreConvertedPushedParameterData.h"
#include "ODBC/Statement.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // A length/indicator pointer placed on the record's current row.
        const SQLLEN* OnRow(const SQLLEN* in_pointer, const AppDescriptorRecord& in_record)
        {
            // An unbound pointer must stay null: adding the row offset to it would give an address
            // that passes the callers' null tests.
            if (nullptr == in_pointer)
            {
                return nullptr;
            }
            return reinterpret_cast<const SQLLEN*>(reinterpret_cast<const unsigned char*>(in_pointer) +
                                                   in_record.GetLengthOrIndicatorOffset());
        }
    }

    InputParamSetIter::InputParamSetIter(Statement& in_statement, vireo_uint16 in_numParams,
                                         const ParameterSets& in_paramSets, ParamValueConverter& io_converter,
                                         PreConvertedPushedParameterData& io_preConverted) :
        m_apd(*in_statement.GetAPD()),
        m_paramSet(*static_cast<ImplParamDescriptor*>(in_statement.GetIPD()), in_numParams),
        m_diagMgr(in_statement.GetDiagManager()),
        m_iterator(in_paramSets, false),
        m_preConverted(io_preConverted),
        m_converter(io_converter),
        m_numParams(in_numParams)
    {
    }

    InputParamSetIter::~InputParamSetIter()
    {
    }

    bool InputParamSetIter::Next()
    {
        // The row iterator goes first, so that m_paramSet isn't moved past the last set when no
        // row is left.
        if (!m_iterator.Next())
        {
            return false;
        }
        m_paramSet.Next();
        // The buffers are positioned by the application's row number, whereas ConvertOne reports
        // errors with m_paramSet's own index.
        PullInput(m_iterator.GetApplicationParameterSet());
        return true;
    }

    void InputParamSetIter::PullInput(vireo_uint32 in_row)
    {
        const std::vector<ExecuteParamSource*>& sources = m_paramSet.GetSources();
        const SQLINTEGER bindType = m_apd.GetHeader().GetBindType();
        for (size_t i = 0; i < sources.size(); ++i)
        {
            ExecuteParamSource& source = *sources[i];
            const vireo_uint16 param = source.GetParameterNumber();
            // The lookup below creates a record that is missing, so this check comes first to
            // catch a parameter without a binding.
            VIREO_ASSERT_MSG(m_apd.DynamicHasRecord(param), "%s", "m_records[in_recNumber]");
            AppDescriptorRecord& record = *m_apd.FindOrCreateRecord(param);
            try
            {
                record.PositionOnRow(in_row, bindType, m_apd.GetBindOffsetInEffect());
                ConvertOne(source, record, param);
            }
            catch (...)
            {
                Support::Impl::TraceCurrentException("PullInput", __FILE__, __LINE__);
                // Sources before i have already taken their pre-converted values for this row; the
                // rest, from the failing one on, are skipped here so that the next row starts at
                // its own values.
                RealignPreConvertedData(i, in_row);
                throw;
            }
        }
    }

    void InputParamSetIter::ConvertOne(ExecuteParamSource& io_source, AppDescriptorRecord& in_record,
                                       vireo_uint16 in_param)
    {
        // The sources are reused from row to row, so the marks left by the previous row are
        // cleared first.
        io_source.GetSqlData().SetNull(false);
        io_source.SetPushedValue(false);
        io_source.SetInputDefaultValue(false);
        const vireo_int32 paramSet = m_paramSet.GetParameterSetIndex();
        const SQLLEN* const indicator = OnRow(in_record.GetIndicatorPtr(), in_record);
        // With no buffer but an indicator, the converter would take the value for NULL. A length
        // such as 5, or SQL_NTS, claims that there is data, so it is refused here before that can
        // happen.
        if ((nullptr != indicator) && (nullptr == in_record.GetSqlCData().GetBuffer()) &&
            ((0 <= *indicator) || (SQL_NTS == *indicator)))
        {
            ParamValueConverter::ThrowInvalidUseOfNullPointerException(paramSet, in_param);
        }
        const SQLLEN* const length = OnRow(in_record.GetOctetLengthPtr(), in_record);
        if (m_converter.ConvertInputParamValue(length, indicator, in_record.GetSqlCData(), paramSet, in_param,
                                               io_source))
        {
            // True means that the source is complete: converted, NULL or marked as default.
            return;
        }
        // Supplied at execution time.
        if (!m_preConverted.IsPreConvertedPushedParam(in_param))
        {
            io_source.SetPushedValue(true);
        }
        else if (!m_preConverted.GetNextConvertedValue(in_param, io_source))
        {
            // No converted value was handed out for this row, so the parameter falls back to its
            // default.
            io_source.SetInputDefaultValue(true);
        }
    }

    void InputParamSetIter::RealignPreConvertedData(size_t in_firstSource, vireo_uint32 in_row)
    {
        const std::vector<ExecuteParamSource*>& sources = m_paramSet.GetSources();
        const SQLINTEGER bindType = m_apd.GetHeader().GetBindType();
        // Repeats the converter's own test for data at execution, as just those rows have a value
        // waiting in m_preConverted.
        for (size_t i = in_firstSource; i < sources.size(); ++i)
        {
            const vireo_uint16 param = sources[i]->GetParameterNumber();
            VIREO_ABORT_ASSERT(m_apd.DynamicHasRecord(param));
            AppDescriptorRecord& record = *m_apd.FindOrCreateRecord(param);
            record.PositionOnRow(in_row, bindType, m_apd.GetBindOffsetInEffect());
            const SQLLEN* const indicator = OnRow(record.GetIndicatorPtr(), record);
            // NULL outranks a data-at-execution length in the converter, so such a row took no
            // pre-converted value and must not skip one.
            if ((nullptr != indicator) && (SQL_NULL_DATA == *indicator))
            {
                continue;
            }
            const SQLLEN* const length = OnRow(record.GetOctetLengthPtr(), record);
            if ((nullptr != length) && ((SQL_DATA_AT_EXEC == *length) || (*length <= SQL_LEN_DATA_AT_EXEC_OFFSET)) &&
                m_preConverted.IsPreConvertedPushedParam(param))
            {
                m_preConverted.SkipNextConvertedValue(param);
            }
        }
    }
}
}
