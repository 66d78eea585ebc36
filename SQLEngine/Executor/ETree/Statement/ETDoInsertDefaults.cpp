/*
 * Inserts one row made up wholly of column defaults for each parameter set. Coalesced sets share
 * one batch, opened in DoBeginExecution and closed in DoEndExecution, which yields the result;
 * otherwise each set opens and finishes a batch of its own and returns its own result. The
 * requested columns are checked once, on construction, and passed to both kinds of batch.
 */
#include "SQLEngine/Executor/ETree/Statement/ETDoInsertDefaults.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const DO_INSERT_DEFAULTS_FILE = "Executor/ETree/Statement/ETDoInsertDefaults";
    }

    ETDoInsertDefaults::ETDoInsertDefaults(Params& io_params) :
        m_tableOperand(std::move(io_params.m_table)),
        m_coalesceParameterSets(io_params.m_coalesceParameterSets),
        m_requestedColumns(io_params.m_requestedColumns)
    {
        if (m_tableOperand.IsNull())
        {
            SE_THROW_INVALID_ARG(DO_INSERT_DEFAULTS_FILE);
        }
        ETDMLBatch::CheckRequestedColumns(*m_tableOperand, m_requestedColumns, DO_INSERT_DEFAULTS_FILE);
    }

    ETDoInsertDefaults::~ETDoInsertDefaults()
    {
    }

    void ETDoInsertDefaults::DoBeginExecution(vireo_uint32 in_numParamSets)
    {
        // A set appends exactly one row, so the number of sets serves as the expected row count: 5
        // sets announce 5 rows.
        ETDMLBatch::Begin(*m_tableOperand, m_coalesceParameterSets, RURExtResultSet::DML_INSERT, in_numParamSets,
                          m_requestedColumns);
    }

    AutoPtr<RUR::IResult> ETDoInsertDefaults::DoExecuteCurrentParamSet()
    {
        if (!m_coalesceParameterSets)
        {
            m_tableOperand->OnStartDMLBatch(RURExtResultSet::DML_INSERT, 1, m_requestedColumns);
        }
        m_tableOperand->AppendRow();
        // The count is asked anew each time, as the store tells it.
        for (vireo_uint16 column = 0; column < m_tableOperand->GetColumnCount(); ++column)
        {
            // True from WriteData means the default did not fit. The column number reported is
            // one-based, so a failure at index 0 names column 1.
            if (m_tableOperand->WriteData(column, nullptr, 0, true))
            {
                ETDMLBatch::ThrowTruncation(NO_ROW_NUMBER, column + 1);
            }
        }
        m_tableOperand->OnFinishRowUpdate();
        if (m_coalesceParameterSets)
        {
            // The null result stands for "not yet": the rows of a shared batch are reported at its
            // end.
            return AutoPtr<RUR::IResult>();
        }
        return ETDMLBatch::Finish(*m_tableOperand, m_requestedColumns);
    }

    AutoPtr<RUR::IResult> ETDoInsertDefaults::DoEndExecution()
    {
        return ETDMLBatch::End(*m_tableOperand, m_coalesceParameterSets, m_requestedColumns);
    }

    ETNode* ETDoInsertDefaults::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(DO_INSERT_DEFAULTS_FILE);
        }
        return m_tableOperand.Get();
    }
}
}
