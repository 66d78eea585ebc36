#ifndef VIREO_ODBC_QUERYEXECUTOR_H
#define VIREO_ODBC_QUERYEXECUTOR_H

#include <sql.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IDataEngine;
    class IQueryExecutor;
    class IResult;
    class IResults;
}

namespace ODBC
{
    class Statement;

    // The ODBC side of one prepared data-store query: it fills the IPD and
    // IRD at preparation, runs each execution through a strategy, presents
    // the results (leading empty row counts first) and carries cancels to
    // the data store. Owned by a SQL query manager; no lock of its own: the
    // statement serialises its calls.
    class QueryExecutor
    {
    public:
        enum Mode
        {
            // SQLPrepare: the IRD is filled.
            MODE_PREPARE = 0,
            // SQLPrepare with SQL_ATTR_ENABLE_AUTO_IPD: the IPD is refilled
            // too.
            MODE_PREPARE_POPULATE_IPD = 1,
            // SQLExecDirect: the data engine is told, nothing is filled.
            MODE_DIRECT_EXECUTE = 2
        };

        // One execution's strategy.
        class Execution;

        // Prepares through the data engine; "InvalidExecResults" when it
        // gives no executor.
        QueryExecutor(Mode in_mode, RUR::IDataEngine& in_dataEngine,
                      const Support::vireo_wstring& in_sqlText, Statement& in_statement);

        // The results, then the execution, then the data store's executor.
        ~QueryExecutor();

        // Starts a new execution; binding errors surface here.
        Execution& ResetAndCheckExecuteErrors();

        SQLRETURN Execute();

        // After the last data-at-execution parameter.
        SQLRETURN CompleteExecution();

        // Data at execution: the next parameter that needs data, and one
        // piece of it.
        SQLPOINTER GetNextNeedDataPtr(bool& out_needMoreData);
        void PutData(SQLPOINTER in_data, SQLLEN in_lengthOrIndicator);

        // True while a statement function runs (SQLCancel from another
        // thread); false when a need-data sequence ends.
        void CancelExecute(bool in_isFunctionRunning);

        RUR::IResult* GetCurrentResult();

        bool MoveToNextResult();

        // 1 when the first result is a result set, 0 for a row count.
        int GetFirstResultType();

        RUR::IQueryExecutor* GetRURQueryExecutor() const { return m_rurExecutor.Get(); }

        // The results sequence of the last execution that gave one; null
        // otherwise.
        RUR::IResults* GetResults() const { return m_results.Get(); }

    private:
        QueryExecutor(const QueryExecutor&) = delete;
        QueryExecutor& operator=(const QueryExecutor&) = delete;

        Execution& GetExecution();

        // The token of SQLParamData: the parameter's bound data pointer
        // moved to the application's row in_row (from 1) by the bind offset
        // and type, as an application that answers by the address reads its
        // value there. in_processed goes to the IPD's rows-processed field.
        SQLPOINTER ReportNeedDataParam(SQLUSMALLINT in_param, vireo_uint32 in_row, SQLULEN in_processed);

        // Results of a successful execution replace the previous ones; any
        // other code comes with none, and a failure is described.
        void StoreResults(SQLRETURN in_code, Support::AutoPtr<RUR::IResults>& io_results);

        // After an execution failed: the IRD shows the columns the data store
        // describes now. A data store may drop its last results, whose
        // columns the IRD showed, as an execution starts.
        void DescribeWhatRemains();

        Statement& m_statement;
        Support::AutoPtr<RUR::IQueryExecutor> m_rurExecutor;
        Support::AutoPtr<Execution> m_execution;
        Support::AutoPtr<RUR::IResults> m_results;
        bool m_isIPDPopulated;
        // A discarded execution's cancel still stands in the data store until
        // the next execution clears it.
        bool m_isClearCancelOwed;
        bool m_isFirstResultTypeKnown;
        vireo_int32 m_firstResultType;
    };
}
}

#endif
