/*
 * Lets a test decide what preparing, executing and feeding data to a query will do, without a real
 * engine. The test fills in a Plan, and the mock's default actions, installed by FollowPlan, read
 * it at each call, fail through Raise or put results into a TestQueryManager. They also record
 * what the states passed in, for the test to compare. FollowPlan has to run before the states make
 * their calls; until then GoogleMock's own defaults answer, a null manager among them.
 */
#ifndef VIREO_TESTS_STATEMENTSTATEDOUBLES_H
#define VIREO_TESTS_STATEMENTSTATEDOUBLES_H

// Query execution under the statement states, scripted: a GoogleMock of the
// calls by which the states prepare and run queries, following a plan.

#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/QueryManager.h"
#include "ODBC/StatementStateQueryServices.h"
#include "RUR/IColumns.h"
#include "Support/ErrorException.h"
#include "support/TestDriver/TestQueryExecution.h"

namespace StatementStateDoubles
{
    using Vireo::ODBC::QueryExecutor;
    using Vireo::ODBC::QueryManager;
    using Vireo::ODBC::Statement;
    using Vireo::TestDriver::TestQueryManager;

    // How a scripted preparation or execution fails.
    enum class Failure
    {
        NONE,
        ERROR_EXCEPTION, // 42000 from the data source
        RUNTIME_ERROR,   // std::runtime_error("data store broke")
        BAD_ALLOC
    };

    // Returns normally for NONE, so the actions call it without a test of their own. The three
    // failures differ in type, so each can reach a different catch clause: a driver error with its
    // own state, a standard exception with a text, and exhausted memory.
    inline void Raise(Failure in_failure)
    {
        switch (in_failure)
        {
            case Failure::ERROR_EXCEPTION:
                throw Vireo::Support::ErrorException(Vireo::Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION,
                                                     Vireo::Support::ODBC_ERROR,
                                                     Vireo::Support::vireo_wstring(L"GenErr"));
            case Failure::RUNTIME_ERROR:
                throw std::runtime_error("data store broke");
            case Failure::BAD_ALLOC:
                throw std::bad_alloc();
            default:
                break;
        }
    }

    // What the next preparations and executions do.
    struct Plan
    {
        bool m_metadata = false;
        // Neither this nor the execution failure is cleared when it is thrown: each call fails the
        // same way until the test sets NONE again.
        Failure m_prepareFailure = Failure::NONE;
        Failure m_executeFailure = Failure::NONE;
        SQLRETURN m_code = SQL_SUCCESS;
        // -1: no result after execution; else a ResultType.
        int m_resultType = -1;
        // Further results the execution leaves after that one.
        std::function<void(TestQueryManager&)> m_addResults;
        // Data at execution: the tokens of the parameters still to name, in
        // order; what completing the execution answers and leaves.
        std::deque<SQLPOINTER> m_pendingTokens;
        // Used by CompleteExecution only; m_code and m_resultType are those of Execute. A test can
        // thus have Execute ask for data and the completion succeed.
        SQLRETURN m_completeCode = SQL_SUCCESS;
        int m_completeResultType = -1;
        vireo_uint64 m_completeRowCount = 5;
        // Thrown by the next PutData, then cleared.
        std::function<void()> m_putFailure;
    };

    class MockQueryServices : public Vireo::ODBC::StatementStateQueryServices
    {
    public:
        MOCK_METHOD(QueryManager*, CreateSQLQueryManager,
                    (QueryExecutor::Mode, Vireo::RUR::IDataEngine&,
                     const Vireo::Support::vireo_wstring&, Statement&),
                    (override));
        // FollowPlan gives this one no action, so it does nothing unless a test sets an
        // expectation or action.
        MOCK_METHOD(void, ResetAndCheckExecuteErrors, (QueryManager&), (override));
        MOCK_METHOD(SQLRETURN, Execute, (QueryManager&), (override));
        MOCK_METHOD(int, GetFirstResultType, (QueryManager&), (override));
        MOCK_METHOD(SQLPOINTER, GetNextNeedDataPtr, (QueryManager&, bool&), (override));
        MOCK_METHOD(void, PutData, (QueryManager&, SQLPOINTER, SQLLEN), (override));
        MOCK_METHOD(SQLRETURN, CompleteExecution, (QueryManager&), (override));
        MOCK_METHOD(void, CancelExecute, (QueryManager&, bool), (override));

        // Every call follows m_plan as it stands when the call comes.
        void FollowPlan()
        {
            using testing::_;
            // These are defaults set with ON_CALL, so a test can replace a single one by a later
            // ON_CALL, which takes precedence, and keep the others.
            ON_CALL(*this, CreateSQLQueryManager(_, _, _, _))
                .WillByDefault([this](QueryExecutor::Mode in_mode, Vireo::RUR::IDataEngine&,
                                      const Vireo::Support::vireo_wstring& in_text,
                                      Statement& io_statement) -> QueryManager* {
                    // Mode and text are recorded ahead of Raise, so a preparation that fails is
                    // listed as well.
                    m_modes.push_back(in_mode);
                    m_texts.push_back(in_text.GetAsUTF8());
                    Raise(m_plan.m_prepareFailure);
                    return TestQueryManager::Prepare(io_statement, m_plan.m_metadata, in_mode);
                });
            ON_CALL(*this, Execute(_)).WillByDefault([this](QueryManager& io_manager) {
                // The cast is unchecked: every manager that reaches this action must be a
                // TestQueryManager, as the one Prepare returns above.
                TestQueryManager& manager = static_cast<TestQueryManager&>(io_manager);
                // Counted before the failure is raised, so a failed execution counts too, while
                // the result of the manager stays as it was.
                ++manager.m_executions;
                Raise(m_plan.m_executeFailure);
                // The first result is set before m_addResults runs, because the further results
                // are to follow it.
                manager.SetResult(m_plan.m_resultType);
                if (m_plan.m_addResults)
                {
                    m_plan.m_addResults(manager);
                }
                return m_plan.m_code;
            });
            ON_CALL(*this, GetFirstResultType(_)).WillByDefault([](QueryManager& io_manager) {
                return (nullptr == io_manager.GetPrepareMetadata()) ? 0 : 1;
            });
            ON_CALL(*this, GetNextNeedDataPtr(_, _))
                .WillByDefault([this](QueryManager&, bool& out_needMoreData) -> SQLPOINTER {
                    // Decided before a token is taken, so the last token still comes with true.
                    // With tokens A and B the calls answer A and true, B and true, then null and
                    // false.
                    out_needMoreData = !m_plan.m_pendingTokens.empty();
                    if (!out_needMoreData)
                    {
                        return nullptr;
                    }
                    const SQLPOINTER token = m_plan.m_pendingTokens.front();
                    m_plan.m_pendingTokens.pop_front();
                    return token;
                });
            ON_CALL(*this, PutData(_, _, _))
                .WillByDefault([this](QueryManager&, SQLPOINTER in_data, SQLLEN in_length) {
                    if (m_plan.m_putFailure)
                    {
                        // Moved out and cleared before it is called, since the call is expected to
                        // throw and nothing after it would run. The explicit nullptr is needed
                        // because a moved-from std::function has no specified state. The next
                        // PutData then goes through.
                        const std::function<void()> failure = std::move(m_plan.m_putFailure);
                        m_plan.m_putFailure = nullptr;
                        failure();
                    }
                    // Reached only if nothing was thrown, so a refused piece is not listed. The
                    // pointer is kept, not the bytes: the caller's buffer must still exist if a
                    // test reads through it.
                    m_pieces.emplace_back(static_cast<const char*>(in_data), in_length);
                });
            ON_CALL(*this, CompleteExecution(_)).WillByDefault([this](QueryManager& io_manager) {
                TestQueryManager& manager = static_cast<TestQueryManager&>(io_manager);
                manager.SetResult(m_plan.m_completeResultType, m_plan.m_completeRowCount);
                return m_plan.m_completeCode;
            });
            ON_CALL(*this, CancelExecute(_, _)).WillByDefault([this](QueryManager&, bool in_running) {
                // Records the flag and leaves the manager untouched.
                m_cancelExecutes.push_back(in_running);
            });
        }

        Plan m_plan;
        // Filled together with m_texts, so the same index in both belongs to the same preparation.
        std::vector<QueryExecutor::Mode> m_modes;
        std::vector<std::string> m_texts;
        // The pieces PutData accepted, as (data, length) pairs.
        std::vector<std::pair<const char*, SQLLEN>> m_pieces;
        // The argument of each CancelExecute.
        std::vector<bool> m_cancelExecutes;
    };
}

#endif
