// The status of each parameter set: the transition table with its counters,
// the processed count, the array written (the application's or the owned
// one) and the refusals.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/ParameterSetStatusSet.h"
#include "ODBC/ParameterSets.h"
#include "RUR/CallbackException.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/ODBCSemantics.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::RUR::RURParamSetStatus;

namespace
{
    const SQLUSMALLINT Pr = SQL_PARAM_PROCEED;
    const SQLUSMALLINT Ig = SQL_PARAM_IGNORE;

    class StatusIdleExecutor : public Vireo::RUR::IQueryExecutor
    {
    public:
        void CancelExecute() override {}
        void ClearCancel() override {}
        void PopulateParameters(Vireo::RUR::IParameterManager*) override {}
        void PushParamData(vireo_uint32, Vireo::RUR::IParameterSource*) override {}
        void FinalizePushedParamData() override {}
        void Execute(Vireo::Support::IWarningListener*, Vireo::RUR::IParameterSetIter*,
                     Vireo::RUR::IParameterSetIter*, Vireo::RUR::IParameterSetStatusSet*) override
        {
        }
        vireo_uint16 GetNumParams() override { return 1; }
    };

    // StatusSemantics that may keep the statuses to the driver.
    class StatusSemantics : public Vireo::RUR::ODBCSemantics
    {
    public:
        bool HandleParameterSetStatuses(Vireo::RUR::IQueryExecutor&, SQLUSMALLINT* io_statuses,
                                        SQLUSMALLINT* io_operations, vireo_uint32 in_count) override
        {
            m_seenStatuses = io_statuses;
            m_seenOperations = io_operations;
            m_seenCount = in_count;
            return m_handles;
        }

        bool m_handles = false;
        SQLUSMALLINT* m_seenStatuses = nullptr;
        SQLUSMALLINT* m_seenOperations = nullptr;
        vireo_uint32 m_seenCount = 0;
    };

    class ParameterSetStatusSetTest : public ParamDescriptorTest
    {
    protected:
        void SetUp() override
        {
            ParamDescriptorTest::SetUp();
            m_apd.reset(new AppDescriptor(&m_messages, nullptr, false, m_statement->m_lock, m_connection.get()));
        }

        void TearDown() override
        {
            m_status.reset();
            m_sets.reset();
            m_apd.reset();
            ParamDescriptorTest::TearDown();
        }

        // n sets with the operations (none when empty), the application's
        // status array given when in_withArray.
        void Start(SQLULEN in_numSets, std::vector<SQLUSMALLINT> in_operations, bool in_withArray)
        {
            m_operations = in_operations;
            m_statuses.assign(in_numSets, 0xEEEE);
            ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE,
                                                           reinterpret_cast<SQLPOINTER>(in_numSets), 0));
            ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR,
                                                           m_operations.empty() ? nullptr : m_operations.data(),
                                                           0));
            ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR,
                                                           in_withArray ? m_statuses.data() : nullptr, 0));
            m_status.reset();
            m_sets.reset(new ParameterSets(*m_apd, true));
            m_status.reset(new ParameterSetStatusSet(m_semantics, m_executor, *m_ipd, *m_apd, *m_sets));
        }

        std::vector<SQLUSMALLINT> m_operations;
        std::vector<SQLUSMALLINT> m_statuses;
        StatusIdleExecutor m_executor;
        StatusSemantics m_semantics;
        std::unique_ptr<AppDescriptor> m_apd;
        std::unique_ptr<ParameterSets> m_sets;
        std::unique_ptr<ParameterSetStatusSet> m_status;
    };

    std::string StatusKeyOfCall(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const Vireo::RUR::CallbackException& e)
        {
            return KeyOfError(e);
        }
        return "";
    }
}

TEST_F(ParameterSetStatusSetTest, EveryTransitionFollowsTheTableWithItsCounters)
{
    // The entry and the counters each requested status leaves after each old
    // entry: an error is final, success does not lower success with info,
    // unused never overrides an error.
    const SQLUSMALLINT OLD_ENTRIES[] = { 0, 1, 5, 6, 7 };
    // The requested status a set is first given to reach each old entry.
    const RURParamSetStatus REACH[] = { Vireo::RUR::RUR_PARAMSET_SUCCESS,
                                        Vireo::RUR::RUR_PARAMSET_DIAG_UNAVAILABLE, Vireo::RUR::RUR_PARAMSET_ERROR,
                                        Vireo::RUR::RUR_PARAMSET_SUCCESS_WITH_INFO,
                                        Vireo::RUR::RUR_PARAMSET_UNUSED };
    // [requested][old]
    const SQLUSMALLINT EXPECTED[5][5] = {
        { 0, 0, 5, 6, 0 }, // success
        { 6, 6, 5, 6, 6 }, // success with info
        { 7, 7, 5, 7, 7 }, // unused
        { 1, 1, 5, 1, 1 }, // diagnostics unavailable
        { 5, 5, 5, 5, 5 }, // error
    };
    for (int requested = 0; requested < 5; ++requested)
    {
        for (int old = 0; old < 5; ++old)
        {
            SCOPED_TRACE("requested " + std::to_string(requested) + " on " + std::to_string(OLD_ENTRIES[old]));
            Start(2, {}, true);
            m_status->SetStatus(1, REACH[old]);
            ASSERT_EQ(OLD_ENTRIES[old], m_statuses[0]);
            m_status->SetStatus(1, static_cast<RURParamSetStatus>(requested));
            const SQLUSMALLINT entry = m_statuses[0];
            EXPECT_EQ(EXPECTED[requested][old], entry);
            // The counters as the entry says: set 2 stays unused.
            const bool successful = (0 == entry) || (1 == entry) || (6 == entry);
            EXPECT_EQ(successful, m_status->AnySucceeded());
            EXPECT_EQ(5 == entry, m_status->AnyFailed());
            // Read back in the data store's terms.
            const RURParamSetStatus readBack = m_status->GetStatus(1);
            EXPECT_EQ(entry, OLD_ENTRIES[readBack == Vireo::RUR::RUR_PARAMSET_SUCCESS                 ? 0
                                         : readBack == Vireo::RUR::RUR_PARAMSET_DIAG_UNAVAILABLE      ? 1
                                         : readBack == Vireo::RUR::RUR_PARAMSET_ERROR                 ? 2
                                         : readBack == Vireo::RUR::RUR_PARAMSET_SUCCESS_WITH_INFO     ? 3
                                                                                                      : 4]);
            EXPECT_EQ(7, m_statuses[1]);
        }
    }
}

TEST_F(ParameterSetStatusSetTest, AScriptOfStatusesAndWhatTheApplicationSeesAfterEach)
{
    struct Step
    {
        vireo_uint32 m_set;
        RURParamSetStatus m_status;
        std::vector<SQLUSMALLINT> m_array;
        bool m_anySucceeded;
        bool m_anyFailed;
        vireo_uint32 m_processed;
    };
    const RURParamSetStatus OK = Vireo::RUR::RUR_PARAMSET_SUCCESS;
    const RURParamSetStatus INFO = Vireo::RUR::RUR_PARAMSET_SUCCESS_WITH_INFO;
    const RURParamSetStatus UNUSED = Vireo::RUR::RUR_PARAMSET_UNUSED;
    const RURParamSetStatus ERR = Vireo::RUR::RUR_PARAMSET_ERROR;
    struct Script
    {
        const char* m_name;
        SQLULEN m_numSets;
        std::vector<SQLUSMALLINT> m_operations;
        vireo_uint32 m_processedBefore;
        std::vector<Step> m_steps;
    };
    const Script scripts[] = {
        { "three sets", 3, {}, 1,
          { { 1, OK, { 0, 7, 7 }, true, false, 1 },
            { 2, ERR, { 0, 5, 7 }, true, true, 2 },
            { 3, INFO, { 0, 5, 6 }, true, true, 3 },
            { 2, OK, { 0, 5, 6 }, true, true, 3 },
            { 3, OK, { 0, 5, 6 }, true, true, 3 } } },
        { "a set set back to unused", 5, {}, 1,
          { { 1, OK, { 0, 7, 7, 7, 7 }, true, false, 1 },
            { 3, OK, { 0, 7, 0, 7, 7 }, true, false, 3 },
            { 3, UNUSED, { 0, 7, 7, 7, 7 }, true, false, 1 },
            { 1, UNUSED, { 7, 7, 7, 7, 7 }, false, false, 1 } } },
        { "the last two ignored", 5, { Pr, Pr, Pr, Ig, Ig }, 1,
          { { 1, OK, { 0, 7, 7, 7, 7 }, true, false, 1 },
            { 2, OK, { 0, 0, 7, 7, 7 }, true, false, 2 },
            { 3, OK, { 0, 0, 0, 7, 7 }, true, false, 5 },
            { 3, ERR, { 0, 0, 5, 7, 7 }, true, true, 3 } } },
        { "a stop after set 2 of 10 failed", 10, {}, 1,
          { { 1, OK, { 0, 7, 7, 7, 7, 7, 7, 7, 7, 7 }, true, false, 1 },
            { 2, ERR, { 0, 5, 7, 7, 7, 7, 7, 7, 7, 7 }, true, true, 2 } } },
        { "ignored sets between", 4, { Ig, Pr, Ig, Pr }, 1,
          { { 2, ERR, { 7, 7, 7, 5 }, false, true, 4 },
            { 1, OK, { 7, 0, 7, 5 }, true, true, 4 } } },
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.m_name);
        Start(script.m_numSets, script.m_operations, true);
        EXPECT_EQ(std::vector<SQLUSMALLINT>(script.m_numSets, 7), m_statuses);
        EXPECT_EQ(script.m_processedBefore, m_status->GetParamsProcessed());
        for (size_t i = 0; i < script.m_steps.size(); ++i)
        {
            const Step& step = script.m_steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            m_status->SetStatus(step.m_set, step.m_status);
            EXPECT_EQ(step.m_array, m_statuses);
            EXPECT_EQ(step.m_anySucceeded, m_status->AnySucceeded());
            EXPECT_EQ(step.m_anyFailed, m_status->AnyFailed());
            EXPECT_EQ(step.m_processed, m_status->GetParamsProcessed());
        }
    }
}

TEST_F(ParameterSetStatusSetTest, WithoutAnApplicationArrayTheStatusesAreKeptAside)
{
    Start(3, {}, false);
    m_status->SetStatus(2, Vireo::RUR::RUR_PARAMSET_SUCCESS_WITH_INFO);
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_SUCCESS_WITH_INFO, m_status->GetStatus(2));
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_UNUSED, m_status->GetStatus(1));
    EXPECT_EQ(3u, m_status->GetStatusSetCount());
    EXPECT_FALSE(m_status->IsEmpty());

    // StatusSemantics that keep the statuses: the application's array is left
    // alone, and they saw both arrays and the count.
    m_semantics.m_handles = true;
    Start(2, { Pr, Pr }, true);
    m_status->SetStatus(1, Vireo::RUR::RUR_PARAMSET_ERROR);
    EXPECT_EQ(std::vector<SQLUSMALLINT>(2, 0xEEEE), m_statuses);
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_ERROR, m_status->GetStatus(1));
    EXPECT_EQ(m_statuses.data(), m_semantics.m_seenStatuses);
    EXPECT_EQ(m_operations.data(), m_semantics.m_seenOperations);
    EXPECT_EQ(2u, m_semantics.m_seenCount);
}

TEST_F(ParameterSetStatusSetTest, AStatusPointerChangedBetweenResultsIsFollowed)
{
    Start(3, {}, true);
    m_status->SetStatus(1, Vireo::RUR::RUR_PARAMSET_SUCCESS);

    // The application moves the array; later statuses go there.
    std::vector<SQLUSMALLINT> moved(3, 7);
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, moved.data(), 0));
    m_status->UpdateStatusArrayPtr(*m_ipd);
    m_status->SetStatus(2, Vireo::RUR::RUR_PARAMSET_ERROR);
    EXPECT_EQ((std::vector<SQLUSMALLINT>{ 7, 5, 7 }), moved);
    EXPECT_EQ((std::vector<SQLUSMALLINT>{ 0, 7, 7 }), m_statuses);

    // Then none: an owned array, every entry unused, counters kept.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, nullptr, 0));
    m_status->UpdateStatusArrayPtr(*m_ipd);
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_UNUSED, m_status->GetStatus(2));
    m_status->SetStatus(3, Vireo::RUR::RUR_PARAMSET_SUCCESS);
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_SUCCESS, m_status->GetStatus(3));
    EXPECT_TRUE(m_status->AnyFailed());
    // A second switch to the owned array keeps what it holds.
    m_status->UpdateStatusArrayPtr(*m_ipd);
    EXPECT_EQ(Vireo::RUR::RUR_PARAMSET_SUCCESS, m_status->GetStatus(3));
}

TEST_F(ParameterSetStatusSetTest, InvalidStatusesAreCallbackErrors)
{
    Start(2, {}, true);
    m_statuses[0] = 9;
    EXPECT_EQ("InvalidExecStatusCode", StatusKeyOfCall([&]() { m_status->GetStatus(1); }));
    EXPECT_EQ("InvalidExecStatusCode",
              StatusKeyOfCall([&]() { m_status->SetStatus(2, static_cast<RURParamSetStatus>(5)); }));
    EXPECT_EQ(7, m_statuses[1]);
    // Set numbers start at 1.
    EXPECT_THROW(m_status->GetStatus(0), std::exception);
}

TEST_F(ParameterSetStatusSetTest, NoSetRunningCountsEverySetAsProcessed)
{
    Start(3, { Ig, Ig, Ig }, true);
    EXPECT_TRUE(m_status->IsEmpty());
    EXPECT_EQ(3u, m_status->GetParamsProcessed());
    EXPECT_FALSE(m_status->AnyFailed());
    EXPECT_EQ(std::vector<SQLUSMALLINT>(3, 7), m_statuses);
}
