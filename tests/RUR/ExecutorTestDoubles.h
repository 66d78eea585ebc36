#ifndef VIREO_TESTS_RUR_EXECUTORTESTDOUBLES_H
#define VIREO_TESTS_RUR_EXECUTORTESTDOUBLES_H

// Results, executors and a data engine whose answers a test scripts: what
// each SQL text has as parameters and results, and what its execution
// posts.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RUR/IColumns.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURDataEngine.h"
#include "RUR/RURStatement.h"
#include "Support/AutoVector.h"
#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

namespace ExecutorTestDoubles
{
    using namespace Vireo::RUR;
    using namespace Vireo::Support;

    // A row count (with a legacy count, -1 for none) or a row set with the
    // given columns.
    class FakeResult : public IResult
    {
    public:
        FakeResult(ResultType in_type, vireo_int32 in_rowCount, IColumns* in_columns = nullptr)
            : m_type(in_type), m_rowCount(in_rowCount), m_columns(in_columns)
        {
        }

        vireo_uint32 BulkFetch(vireo_uint32, const std::vector<IBulkProcessor*>&) override { return 0; }
        void CloseCursor() override {}
        void SetDataNeeded(vireo_uint16, bool) override {}
        bool GetDataNeeded(vireo_uint16) override { return false; }
        void MarkCell(vireo_uint16) override {}
        ResultType GetResultType() override { return m_type; }
        bool HasRowCount() override { return ROW_COUNT == m_type; }
        using IResult::GetRowCount;
        vireo_int32 GetRowCount() override { return m_rowCount; }
        IColumns* GetSelectColumns() override { return m_columns; }
        bool IsBulkFetchSupported(std::set<vireo_uint32>&) override { return false; }
        void SetCursorType(RURCursorType) override {}
        void SetFetchRowsetSize(vireo_uint32) override {}
        bool Move(RURDirection, vireo_int32) override { return false; }

    private:
        ResultType m_type;
        vireo_int32 m_rowCount;
        IColumns* m_columns;
    };

    // Owns its results; counts its deletions in *in_deletions when given.
    class FakeResults : public IResults
    {
    public:
        explicit FakeResults(std::vector<IResult*> in_results, int* in_deletions = nullptr)
            : m_deletions(in_deletions)
        {
            for (IResult* result : in_results)
            {
                m_results.push_back(result);
            }
        }

        ~FakeResults() override
        {
            if (nullptr != m_deletions)
            {
                ++*m_deletions;
            }
        }

        IResult* GetCurrentResult() override
        {
            return (m_position < m_results.size()) ? m_results[m_position] : nullptr;
        }

        vireo_uint16 GetResultsCount() override { return static_cast<vireo_uint16>(m_results.size()); }

        bool Next() override
        {
            if (m_position + 1 >= m_results.size())
            {
                m_position = m_results.size();
                return false;
            }
            ++m_position;
            return true;
        }

        void Reset() override { m_position = 0; }

    private:
        AutoVector<IResult> m_results;
        std::size_t m_position = 0;
        int* m_deletions;
    };

    // What the execution of one text does.
    struct TextScript
    {
        vireo_uint16 m_numParams = 0;
        // The results it hands out, each a row count (>= -1) or, for
        // RESULT_SET_MARK, a row set.
        std::vector<vireo_int32> m_results = { 1 };
        // Keys posted to the listener during Execute.
        std::vector<std::string> m_warnings;
        std::vector<std::string> m_errors;
        // Posted to the listener while the executor is destroyed.
        std::vector<std::string> m_errorsAtDestruction;
        RURParamSetStatus m_status = RUR_PARAMSET_SUCCESS;
        IQueryExecutor::PushedParamMode m_mode = IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE;
        bool m_executeThrows = false;
    };

    const vireo_int32 RESULT_SET_MARK = -100;

    // What the executors of a data engine saw.
    struct ExecutionLog
    {
        std::vector<std::string> m_prepared;
        std::vector<std::string> m_executed;
        int m_finalizations = 0;
        bool m_directExecute = false;
    };

    class ScriptedExecutor : public IQueryExecutor
    {
    public:
        ScriptedExecutor(const TextScript& in_script, const std::string& in_text,
                         ExecutionLog& io_log, IWarningListener* in_destructionListener)
            : m_script(in_script), m_text(in_text), m_log(io_log),
              m_destructionListener(in_destructionListener)
        {
        }

        ~ScriptedExecutor() override
        {
            for (const std::string& key : m_script.m_errorsAtDestruction)
            {
                m_destructionListener->PostError(DIAG_GENERAL_ERROR, RUR_ERROR, vireo_wstring(key),
                                                 -1, -1);
            }
        }

        void CancelExecute() override {}
        void ClearCancel() override {}
        void PopulateParameters(IParameterManager*) override {}
        void PushParamData(vireo_uint32, IParameterSource*) override {}
        void FinalizePushedParamData() override { ++m_log.m_finalizations; }

        void Execute(IWarningListener* in_listener, IParameterSetIter* io_input,
                     IParameterSetIter* io_output, IParameterSetStatusSet* io_statuses) override
        {
            m_log.m_executed.push_back(m_text);
            // A data store walks the one empty set.
            EXPECT_TRUE(io_input->Next());
            EXPECT_FALSE(io_input->Next());
            EXPECT_EQ(1u, io_input->GetParameterSetCount());
            EXPECT_EQ(0, io_input->GetParameterSet()->GetTotalNumParams());
            EXPECT_NE(nullptr, io_output);
            EXPECT_EQ(RUR_PARAMSET_UNUSED, io_statuses->GetStatus(1));
            for (const std::string& key : m_script.m_warnings)
            {
                in_listener->PostWarning(DIAG_GENERAL_WARNING, RUR_ERROR, vireo_wstring(key), -1, -1);
            }
            for (const std::string& key : m_script.m_errors)
            {
                in_listener->PostError(DIAG_GENERAL_ERROR, RUR_ERROR, vireo_wstring(key), -1, -1);
            }
            if (m_script.m_executeThrows)
            {
                throw ErrorException(DIAG_GENERAL_ERROR, RUR_ERROR, vireo_wstring(L"Thrown"));
            }
            io_statuses->SetStatus(1, m_script.m_status);
            std::vector<IResult*> results;
            for (vireo_int32 count : m_script.m_results)
            {
                results.push_back((RESULT_SET_MARK == count) ? new FakeResult(RESULT_SET, -1)
                                                             : new FakeResult(ROW_COUNT, count));
            }
            m_results.Reset(new FakeResults(results));
        }

        IResults* GetResults() override { return m_results.Get(); }

        vireo_uint16 GetNumParams() override { return m_script.m_numParams; }

        PushedParamMode GetPushedParamMode() override { return m_script.m_mode; }

        bool GetNextPushedParamRequested(vireo_uint32&, vireo_uint16&) override { return false; }

    private:
        TextScript m_script;
        std::string m_text;
        ExecutionLog& m_log;
        IWarningListener* m_destructionListener;
        AutoPtr<IResults> m_results;
    };

    // Prepares each text from the script of that text (a text without one
    // gets the default script).
    class ScriptedDataEngine : public RURDataEngine
    {
    public:
        ScriptedDataEngine(IStatement* in_statement, const std::map<std::string, TextScript>& in_scripts,
                           ExecutionLog& io_log)
            : RURDataEngine(in_statement), m_scripts(in_scripts), m_log(io_log)
        {
        }

        AutoPtr<IQueryExecutor> Prepare(const vireo_wstring& in_text, bool in_flag) override
        {
            const std::string text = in_text.GetAsUTF8();
            EXPECT_FALSE(in_flag);
            m_log.m_prepared.push_back(text);
            m_log.m_directExecute = m_isDirectExecute;
            auto found = m_scripts.find(text);
            return AutoPtr<IQueryExecutor>(
                new ScriptedExecutor((m_scripts.end() == found) ? TextScript() : found->second, text,
                                     m_log, m_statement->GetWarningListener()));
        }

        AutoPtr<RURMetadataSource> MakeNewMetadataTable(RURMetadataTableID, RURRestrictionMap&,
                                                        const std::vector<RURMetadataFilter*>&,
                                                        const vireo_wstring&, const vireo_wstring&,
                                                        bool) override
        {
            return AutoPtr<RURMetadataSource>();
        }

    private:
        const std::map<std::string, TextScript>& m_scripts;
        ExecutionLog& m_log;
    };

    // A statement whose data engines run the scripts; ExecuteBatch is the
    // contract's own.
    class BatchStatement : public RURStatement
    {
    public:
        explicit BatchStatement(IConnection* in_connection) : RURStatement(in_connection, true) {}

        AutoPtr<IDataEngine> CreateDataEngine() override
        {
            return AutoPtr<IDataEngine>(new ScriptedDataEngine(this, m_scripts, m_log));
        }

        std::map<std::string, TextScript> m_scripts;
        ExecutionLog m_log;
    };
}

#endif
