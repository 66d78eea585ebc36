#ifndef VIREO_TESTS_TESTQUERYEXECUTION_H
#define VIREO_TESTS_TESTQUERYEXECUTION_H

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementStateQueryServices.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IDataEngine.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/RURSimpleResultSet.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "ODBC/Connection.h"
#include "support/TestDriver/TestDataEngine.h"
#include "support/TestDriver/TestDriverControl.h"

namespace Vireo
{
namespace TestDriver
{
    // A prepared statement's columns: present, but none described.
    class NoColumns : public RUR::IColumns
    {
    public:
        RUR::IColumn* GetColumn(vireo_uint16) const override { return nullptr; }
        vireo_uint16 GetColumnCount() const override { return 0; }
        void LogColumns(Support::ILogger*) const override {}
    };

    // A result set of VARCHAR columns (UTF-8) over rows held in memory, on
    // the RUR simple result set. The hooks run at the start of each row move
    // and each cell read: a test makes them throw, post or wait there.
    class TestRowsResult : public RUR::RURSimpleResultSet
    {
    public:
        TestRowsResult(RUR::IConnection& in_connection, vireo_uint16 in_columnCount,
                       std::vector<std::vector<std::string>> in_rows) :
            m_columns(true),
            m_rows(std::move(in_rows))
        {
            for (vireo_uint16 column = 0; column < in_columnCount; ++column)
            {
                Support::AutoPtr<Support::SqlTypeMetadata> metadata(
                    in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                        SQL_VARCHAR, false, Support::ZUZ_BUFFER_OWNED));
                metadata->SetEncoding(Support::ENC_UTF8);
                metadata->SetLength(255);
                m_columns.AddColumn(Support::AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(
                    std::move(metadata),
                    Support::AutoPtr<RUR::RURColumnMetadata>(
                        new RUR::RURColumnMetadata(Support::SharedPtr<RUR::ICollation>())))));
            }
        }

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override
        {
            if (m_onRetrieve)
            {
                m_onRetrieve(in_column);
            }
            const std::string& cell = m_rows.at(m_currentRow).at(in_column);
            const size_t offset = std::min<size_t>(static_cast<size_t>(in_offset), cell.size());
            size_t count = cell.size() - offset;
            if (0 <= in_maxSize)
            {
                count = std::min<size_t>(count, static_cast<size_t>(in_maxSize));
            }
            io_data->SetLength(static_cast<vireo_uint32>(count));
            if (0 < count)
            {
                std::memcpy(io_data->GetBuffer(), cell.data() + offset, count);
            }
            return offset + count < cell.size();
        }

        bool HasRowCount() override { return false; }

        RUR::IColumns* GetSelectColumns() override { return &m_columns; }

        std::function<void()> m_onMove;
        // With the 0-based column.
        std::function<void(vireo_uint16)> m_onRetrieve;

    protected:
        void DoCloseCursor() override {}

        bool MoveToNextRow() override
        {
            if (m_onMove)
            {
                m_onMove();
            }
            return m_currentRow < m_rows.size();
        }

    private:
        RUR::RURResultSetColumns m_columns;
        const std::vector<std::vector<std::string>> m_rows;
    };

    // A query whose prepared metadata and result the test chooses; the
    // states reach execution through their query seam, never through the
    // executor.
    class TestQueryManager : public ODBC::QueryManager
    {
    public:
        TestQueryManager(ODBC::Statement& in_statement, bool in_hasMetadata) :
            QueryManager(in_statement),
            m_hasMetadata(in_hasMetadata)
        {
        }

        // As the SQL query manager does: a preparation that is not a direct
        // execution describes its result columns in the IRD (none without
        // metadata).
        static TestQueryManager* Prepare(ODBC::Statement& in_statement, bool in_hasMetadata,
                                         ODBC::QueryExecutor::Mode in_mode)
        {
            TestQueryManager* const manager = new TestQueryManager(in_statement, in_hasMetadata);
            if (ODBC::QueryExecutor::MODE_DIRECT_EXECUTE != in_mode)
            {
                static_cast<ODBC::ImplRowDescriptor*>(in_statement.GetIRD())
                    ->PopulateRecords(manager->GetPrepareMetadata());
            }
            return manager;
        }

        // The cursor goes before the result it reads.
        ~TestQueryManager() override { CloseCursor(); }

        ODBC::QueryExecutor& GetQueryExecutor() override
        {
            throw std::logic_error("the states reach the executor through the query seam");
        }

        RUR::IResult* GetCurrentResult() override
        {
            return m_results.empty() ? nullptr : m_results.front().get();
        }

        // As the SQL query manager does: the open cursor closes first.
        bool MoveToNextResult() override
        {
            CloseCursor();
            if (!m_results.empty())
            {
                m_results.pop_front();
            }
            return !m_results.empty();
        }

        void NotifyDoneWithResults() override { ++m_doneWithResults; }

        ODBC::Statement& GetStatement() { return m_statement; }

        RUR::IColumns* GetPrepareMetadata() override
        {
            return m_hasMetadata ? &m_columns : nullptr;
        }

        // The result an execution leaves: none for a negative type.
        void SetResult(int in_resultType, vireo_uint64 in_rowCount = 3)
        {
            m_results.clear();
            if (0 <= in_resultType)
            {
                m_results.emplace_back(new TestRURResult(static_cast<RUR::ResultType>(in_resultType),
                                                         true, in_rowCount));
            }
        }

        // One more result after those there are; owned from here on.
        void AddResult(RUR::IResult* in_result) { m_results.emplace_back(in_result); }

        int m_executions = 0;
        int m_doneWithResults = 0;
        // The argument of each cancel of the query.
        std::vector<bool> m_cancels;

    protected:
        void DoCancelOperation(bool in_isFunctionRunning) override
        {
            m_cancels.push_back(in_isFunctionRunning);
        }

    private:
        const bool m_hasMetadata;
        NoColumns m_columns;
        std::deque<std::unique_ptr<RUR::IResult>> m_results;
    };

    // Query execution of the test driver: a text that begins with "SELECT"
    // is a cursor specification and leaves an empty result set, any other a
    // count of 3 rows. The data engine journals each text.
    class TestQueryServices : public ODBC::StatementStateQueryServices
    {
    public:
        ODBC::QueryManager* CreateSQLQueryManager(ODBC::QueryExecutor::Mode in_mode,
                                                  RUR::IDataEngine& in_dataEngine,
                                                  const Support::vireo_wstring& in_sqlText,
                                                  ODBC::Statement& in_statement) override
        {
            in_dataEngine.Prepare(in_sqlText, false);
            return TestQueryManager::Prepare(in_statement, IsSelect(in_sqlText.GetAsUTF8()), in_mode);
        }

        void ResetAndCheckExecuteErrors(ODBC::QueryManager&) override {}

        SQLRETURN Execute(ODBC::QueryManager& io_queryManager) override
        {
            TestQueryManager& manager = static_cast<TestQueryManager&>(io_queryManager);
            ++manager.m_executions;
            manager.GetStatement().GetParentConnection()->GetTransactionManager().OnExecutionEnded(
                GetTestDriverPlan().m_dataChange);
            manager.SetResult(GetFirstResultType(io_queryManager));
            return SQL_SUCCESS;
        }

        int GetFirstResultType(ODBC::QueryManager& in_queryManager) override
        {
            return (nullptr == in_queryManager.GetPrepareMetadata()) ? RUR::ROW_COUNT
                                                                     : RUR::RESULT_SET;
        }

    private:
        static bool IsSelect(const std::string& in_text) { return 0 == in_text.rfind("SELECT", 0); }
    };
}
}

#endif
