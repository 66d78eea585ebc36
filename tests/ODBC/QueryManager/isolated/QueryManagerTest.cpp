// The query managers: the cursor the base opens, fetches with and closes, the
// rowset size it keeps in step with the data-store statement, and what a
// catalog query and a SQL query answer of their own.

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ODBC/CatalogQueryManager.h"
#include "ODBC/QueryManager/QueryExecutionFakes.h"
#include "ODBC/SQLQueryManager.h"
#include "ODBC/StatementAttributes.h"

using namespace QueryExecutionFakes;
using Vireo::ODBC::CatalogQueryManager;
using Vireo::ODBC::QueryExecutor;
using Vireo::ODBC::SQLQueryManager;

namespace
{
    class QueryManagerTest : public QueryExecutionTest
    {
    protected:
        void SetUp() override
        {
            QueryExecutionTest::SetUp();
            m_result->AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
            for (vireo_int32 value : { 10, 20, 30 })
            {
                m_result->AddRow({ Int(value) });
            }
            m_catalogResult = m_result.release();
            Support::AutoPtr<RUR::IResult> result(m_catalogResult);
            m_manager.reset(new CatalogQueryManager(result, *m_stmt));
            IRD().PopulateRecords(m_catalogResult->GetSelectColumns());
            m_stmt->GetARD()->SqlBindCol(1, SQL_C_SLONG, sizeof(vireo_int32), m_values, nullptr, m_indicators);
        }

        void TearDown() override
        {
            m_manager.reset();
            QueryExecutionTest::TearDown();
        }

        void SetStatementAttribute(SQLINTEGER in_attribute, SQLULEN in_value)
        {
            m_stmt->GetAttributes()->SetAttribute(in_attribute, reinterpret_cast<SQLPOINTER>(in_value), 0);
        }

        SQLRETURN Fetch(SQLULEN in_rowsetSize)
        {
            return m_manager->FetchRowset(SQL_FETCH_NEXT, 0, in_rowsetSize, m_statuses, &m_rowsFetched);
        }

        FakeResult* m_catalogResult = nullptr;
        std::unique_ptr<Vireo::ODBC::QueryManager> m_manager;
        vireo_int32 m_values[4] = {};
        SQLLEN m_indicators[4] = {};
        SQLUSMALLINT m_statuses[4] = {};
        SQLULEN m_rowsFetched = 0;
    };

    TEST_F(QueryManagerTest, FetchOpensTheCursorAndPushesAChangedRowsetSizeOnce)
    {
        struct Case
        {
            const char* m_name;
            vireo_unsigned_native m_substitute;
            vireo_unsigned_native m_pushed;
        };
        const Case cases[] = { { "accepted", 0, 2 }, { "substituted", 7, 7 } };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            Recording().m_substitute = c.m_substitute;
            ASSERT_FALSE(m_manager->HasCursor());

            ASSERT_EQ(SQL_SUCCESS, Fetch(2));
            EXPECT_TRUE(m_manager->HasCursor());
            // The cursor fetched the size asked for, whatever the statement
            // holds.
            EXPECT_EQ(2u, m_rowsFetched);
            EXPECT_EQ(20, m_values[1]);
            EXPECT_EQ(std::vector<vireo_unsigned_native>{ c.m_pushed }, Recording().m_rowsetSizes);

            ASSERT_EQ(SQL_SUCCESS, Fetch(2));
            EXPECT_EQ(1u, m_rowsFetched);
            EXPECT_EQ(30, m_values[0]);
            EXPECT_EQ(1u, Recording().m_rowsetSizes.size()) << "the same size is not pushed again";
        }
    }

    TEST_F(QueryManagerTest, RowsetSizeOfTheStatementIsNotPushedAgain)
    {
        // The statement starts with a rowset size of 1.
        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
        EXPECT_TRUE(Recording().m_rowsetSizes.empty());
        ASSERT_EQ(SQL_SUCCESS, Fetch(3));
        EXPECT_EQ(std::vector<vireo_unsigned_native>{ 3 }, Recording().m_rowsetSizes);
    }

    TEST_F(QueryManagerTest, OpeningRefusesOtherCursorTypesAndMissingResults)
    {
        SetStatementAttribute(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC);
        if (SQL_CURSOR_STATIC ==
            m_stmt->GetAttributes()->GetAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue())
        {
            const Raised raised = Raise([&] { m_manager->InitializeCursor(); });
            EXPECT_EQ("HY000", raised.m_state);
            EXPECT_EQ("InvalidCursorType", raised.m_key);
            EXPECT_FALSE(m_manager->HasCursor());
            SetStatementAttribute(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY);
        }
        // The manager stays usable after a refusal.
        EXPECT_EQ(SQL_SUCCESS, Fetch(1));

        Support::AutoPtr<RUR::IResult> none;
        CatalogQueryManager empty(none, *m_stmt);
        const Raised raised = Raise([&] { empty.InitializeCursor(); });
        EXPECT_EQ("HY000", raised.m_state);
        EXPECT_EQ("NoMoreDataToFetch", raised.m_key);
        EXPECT_FALSE(empty.HasCursor());
    }

    TEST_F(QueryManagerTest, ClosingAlwaysResetsTheRowDescriptor)
    {
        ASSERT_TRUE(IRD().HasRecord(1));
        m_manager->CloseCursor();
        EXPECT_FALSE(IRD().HasRecord(1)) << "no cursor was open";

        IRD().PopulateRecords(m_catalogResult->GetSelectColumns());
        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
        m_manager->CloseCursor();
        EXPECT_FALSE(m_manager->HasCursor());
        EXPECT_FALSE(IRD().HasRecord(1));

        // Deleting the manager closes it too.
        IRD().PopulateRecords(m_catalogResult->GetSelectColumns());
        m_manager.reset();
        EXPECT_FALSE(IRD().HasRecord(1));
    }

    TEST_F(QueryManagerTest, CursorPositionAcrossTheRows)
    {
        EXPECT_FALSE(m_manager->IsCursorOnValidRow());
        EXPECT_THROW(m_manager->GetCursorRow(), std::runtime_error);
        m_manager->InitializeCursor();
        EXPECT_FALSE(m_manager->IsCursorOnValidRow()) << "before the first fetch";
        EXPECT_THROW(m_manager->InitializeCursor(), std::runtime_error) << "already open";
        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
        EXPECT_TRUE(m_manager->IsCursorOnValidRow());
        EXPECT_EQ(1u, m_manager->GetCursorRow());
        ASSERT_EQ(SQL_SUCCESS, Fetch(2));
        EXPECT_EQ(SQL_NO_DATA, Fetch(2));
        EXPECT_FALSE(m_manager->IsCursorOnValidRow()) << "after the last row";
    }

    TEST_F(QueryManagerTest, CatalogQueryHasNoExecutorParametersOrFurtherResults)
    {
        const Raised raised = Raise([&] { m_manager->GetQueryExecutor(); });
        EXPECT_EQ("HY000", raised.m_state);
        EXPECT_EQ("NoQueryExecutor", raised.m_key);
        EXPECT_EQ(0, m_manager->GetNumParams());
        EXPECT_THROW(m_manager->GetPrepareMetadata(), std::runtime_error);

        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
        m_manager->CancelOperation(true);
        m_manager->CancelOperation(false);
        m_manager->NotifyDoneWithResults();
        EXPECT_TRUE(m_manager->HasCursor()) << "a cancel does nothing";
        EXPECT_EQ(m_catalogResult, m_manager->GetCurrentResult());
        EXPECT_EQ(SQL_SUCCESS, Fetch(1));
        EXPECT_EQ(20, m_values[0]);

        EXPECT_FALSE(m_manager->MoveToNextResult());
        EXPECT_TRUE(IRD().HasRecord(1)) << "the base moves nowhere and closes nothing";
    }

    // SQL text: how each mode prepares and which descriptors it fills.
    TEST_F(QueryManagerTest, SqlQueryPreparesByMode)
    {
        struct Case
        {
            QueryExecutor::Mode m_mode;
            bool m_prepareFlag;
            int m_directExecutes;
            bool m_irdFilled;
            bool m_ipdRefilled;
        };
        const Case cases[] = {
            { QueryExecutor::MODE_PREPARE, false, 0, true, false },
            { QueryExecutor::MODE_PREPARE_POPULATE_IPD, true, 0, true, true },
            { QueryExecutor::MODE_DIRECT_EXECUTE, false, 1, false, false },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_mode);
            TearDown();
            SetUp();
            m_manager.reset();
            IRD().Reset();
            FakeResult columns(*m_recordingConnection);
            columns.AddColumn(SQL_VARCHAR, Support::ENC_UTF8, 10);
            m_script.m_prepareColumns = columns.GetSelectColumns();
            m_script.m_numParams = 2;
            m_script.m_populated = { 1, 2 };
            // A record the application described before; a refill keeps it.
            vireo_int32 value = 0;
            SQLLEN length = 0;
            BindParam(3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, &value, 0, &length);

            {
                SQLQueryManager manager(c.m_mode, *m_engine, Support::vireo_wstring(L"SELECT ?, ?"), *m_stmt);
                EXPECT_EQ(std::vector<std::string>{ "SELECT ?, ?" }, m_engine->m_prepared);
                EXPECT_EQ(c.m_prepareFlag, m_engine->m_prepareFlags.at(0));
                EXPECT_EQ(c.m_directExecutes, m_engine->m_directAtPrepare.at(0)) << "told before it prepares";
                EXPECT_EQ(c.m_irdFilled, IRD().HasRecord(1));
                EXPECT_NE(nullptr, IPD().FindRecord(3));
                EXPECT_EQ(c.m_ipdRefilled, nullptr != IPD().FindRecord(1));

                EXPECT_EQ(2, manager.GetNumParams());
                EXPECT_EQ(columns.GetSelectColumns(), manager.GetPrepareMetadata());
                EXPECT_EQ(&manager.GetQueryExecutor(), &manager.GetQueryExecutor());
                EXPECT_EQ(m_engine->m_last, manager.GetQueryExecutor().GetRURQueryExecutor());
                manager.NotifyDoneWithResults();
                EXPECT_EQ(1, m_script.m_resets);
                // Nothing runs yet: a cancel reaches nothing.
                manager.CancelOperation(true);
                EXPECT_EQ(0, m_script.m_cancels);
            }
            EXPECT_EQ(1, m_script.m_deletions);
            EXPECT_FALSE(IRD().HasRecord(1)) << "the manager's end resets the IRD";
            m_script.m_resets = 0;
            m_script.m_deletions = 0;
            m_script.m_prepareColumns = nullptr;
        }
    }

    TEST_F(QueryManagerTest, NoPreparedExecutorMeansNoManager)
    {
        m_engine->m_prepareNothing = true;
        std::unique_ptr<SQLQueryManager> manager;
        const Raised raised = Raise([&] {
            manager.reset(new SQLQueryManager(QueryExecutor::MODE_PREPARE, *m_engine,
                                              Support::vireo_wstring(L"SELECT 1"), *m_stmt));
        });
        EXPECT_EQ("HY000", raised.m_state);
        EXPECT_EQ("InvalidExecResults", raised.m_key);
        EXPECT_EQ(nullptr, manager);
    }
}
