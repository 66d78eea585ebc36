#ifndef VIREO_TESTS_TESTQUERYEXECUTION_H
#define VIREO_TESTS_TESTQUERYEXECUTION_H

#include <memory>
#include <stdexcept>
#include <string>

#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementStateQueryServices.h"
#include "RUR/IColumns.h"
#include "RUR/IDataEngine.h"
#include "support/TestDriver/TestDataEngine.h"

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

        RUR::IResult* GetCurrentResult() override { return m_result.get(); }

        RUR::IColumns* GetPrepareMetadata() override
        {
            return m_hasMetadata ? &m_columns : nullptr;
        }

        // The result an execution leaves: none for a negative type.
        void SetResult(int in_resultType, vireo_uint64 in_rowCount = 3)
        {
            m_result.reset((in_resultType < 0)
                               ? nullptr
                               : new TestRURResult(static_cast<RUR::ResultType>(in_resultType),
                                                   true, in_rowCount));
        }

        int m_executions = 0;

    protected:
        void DoCancelOperation(bool) override {}

    private:
        const bool m_hasMetadata;
        NoColumns m_columns;
        std::unique_ptr<TestRURResult> m_result;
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
