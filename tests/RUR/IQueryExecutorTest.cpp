#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/ExecutorTestDoubles.h"
#include "RUR/IQueryExecutor.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace ExecutorTestDoubles;
using RURTestHelpers::AssertionText;
using RURTestHelpers::ExpectError;

namespace
{
    // An executor that keeps every default of the contract it can.
    class DefaultsExecutor : public IQueryExecutor
    {
    public:
        void CancelExecute() override {}
        void ClearCancel() override {}
        void PopulateParameters(IParameterManager*) override {}
        void PushParamData(vireo_uint32, IParameterSource*) override {}
        void FinalizePushedParamData() override {}
        void Execute(IWarningListener*, IParameterSetIter*, IParameterSetIter*,
                     IParameterSetStatusSet*) override
        {
        }
        vireo_uint16 GetNumParams() override { return 0; }
    };

    // Hands out the results the test gives it through the older GetResults.
    class ResultsExecutor : public DefaultsExecutor
    {
    public:
        using IQueryExecutor::GetResults;
        IResults* GetResults() override { return m_results; }

        IResults* m_results = nullptr;
    };

    // Columns that only have to be told apart.
    class NoColumns : public IColumns
    {
    public:
        IColumn* GetColumn(vireo_uint16) const override { return nullptr; }
        vireo_uint16 GetColumnCount() const override { return 0; }
        void LogColumns(ILogger*) const override {}
    };

    class NoStatuses : public IParameterSetStatusSet
    {
    public:
        RURParamSetStatus GetStatus(vireo_uint32) override { return RUR_PARAMSET_SUCCESS; }
        void SetStatus(vireo_uint32, RURParamSetStatus) override {}
        vireo_uint32 GetStatusSetCount() override { return 0; }
        bool IsEmpty() override { return true; }
    };

    class NoSets : public IParameterSetIter
    {
    public:
        bool Next() override { return false; }
        IParameterSet* GetParameterSet() override { return nullptr; }
        vireo_uint32 GetParameterSetIndex() override { return 0; }
        vireo_uint32 GetParameterSetCount() override { return 0; }
        bool IsEmpty() override { return true; }
    };

    // The results the wrapper gives until the first null (at most four).
    std::vector<IResult*> WalkResults(IQueryExecutor::Results& in_results)
    {
        TypedDataTestFakes::RecordingWarningListener listener;
        NoSets outputs;
        NoStatuses statuses;
        std::vector<IResult*> walked;
        for (int i = 0; i < 4; ++i)
        {
            walked.push_back(in_results.Next(listener, outputs, statuses));
            if (nullptr == walked.back())
            {
                break;
            }
        }
        EXPECT_TRUE(listener.m_records.empty());
        return walked;
    }
}

TEST(IQueryExecutorDefaults, WrappedResultsGiveTheFirstWithoutMovingThenMove)
{
    FakeResult* first = new FakeResult(ROW_COUNT, 3);
    FakeResult* second = new FakeResult(ROW_COUNT, 4);
    int deletions = 0;
    {
        FakeResults results({ first, second }, &deletions);
        ResultsExecutor executor;
        executor.m_results = &results;
        IQueryExecutor::Result outcome = { IQueryExecutor::RESULT_SUCCESS_WITH_INFO };
        AutoPtr<IQueryExecutor::Results> wrapped(executor.GetResults(outcome));
        EXPECT_EQ(IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES, outcome.m_outcome);
        vireo_uint64 count = 0;
        EXPECT_TRUE(wrapped->GetResultsCount(count));
        EXPECT_EQ(2u, count);
        vireo_uint32 paramSet = 9;
        EXPECT_FALSE(wrapped->GetSourceParameterSet(paramSet));
        EXPECT_EQ(9u, paramSet);
        EXPECT_EQ((std::vector<IResult*>{ first, second, nullptr }), WalkResults(*wrapped));
        wrapped.Reset(nullptr);
        EXPECT_EQ(0, deletions) << "GetResults(Result&) does not own the executor's results";
    }
    EXPECT_EQ(1, deletions);

    deletions = 0;
    AutoPtr<IQueryExecutor::Results> owning(IQueryExecutor::WrapIResults(
        AutoPtr<IResults>(new FakeResults({ new FakeResult(ROW_COUNT, 1) }, &deletions))));
    EXPECT_EQ(2u, WalkResults(*owning).size());
    owning.Reset(nullptr);
    EXPECT_EQ(1, deletions) << "WrapIResults owns what it wraps";
}

TEST(IQueryExecutorDefaults, NoResultsWrapToNothing)
{
    ResultsExecutor executor;
    IQueryExecutor::Result outcome;
    AutoPtr<IQueryExecutor::Results> wrapped(executor.GetResults(outcome));
    vireo_uint64 count = 7;
    EXPECT_FALSE(wrapped->GetResultsCount(count));
    EXPECT_EQ(7u, count);
    vireo_uint32 paramSet = 0;
    EXPECT_FALSE(wrapped->GetSourceParameterSet(paramSet));
    EXPECT_EQ(std::vector<IResult*>{ nullptr }, WalkResults(*wrapped));
}

TEST(IQueryExecutorDefaults, PrepareMetadataIsTheColumnsOfAFirstRowSet)
{
    NoColumns columns;
    FakeResults rowSet({ new FakeResult(RESULT_SET, -1, &columns) });
    FakeResults rowCount({ new FakeResult(ROW_COUNT, 5, &columns) });
    FakeResults empty({});
    const struct
    {
        const char* m_name;
        IResults* m_results;
        IColumns* m_expected;
    } cases[] = { { "row set", &rowSet, &columns },
                  { "row count", &rowCount, nullptr },
                  { "no current result", &empty, nullptr },
                  { "no results", nullptr, nullptr } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ResultsExecutor executor;
        executor.m_results = c.m_results;
        EXPECT_EQ(c.m_expected, executor.GetPrepareMetadata());
    }
}

TEST(IQueryExecutorDefaults, UnoverriddenOperationsRefuse)
{
    DefaultsExecutor executor;
    EXPECT_NE(std::string::npos,
              AssertionText([&] { executor.GetResults(); })
                  .find("Vireo::RUR::IQueryExecutor::GetResults() not overriden!"));
    // GetPrepareMetadata and GetResults(Result&) depend on the older form.
    EXPECT_NE(std::string::npos,
              AssertionText([&] { executor.GetPrepareMetadata(); }).find("not overriden!"));

    vireo_uint32 paramSet = 0;
    vireo_uint16 paramNumber = 0;
    ExpectError([&] { executor.GetNextPushedParamRequested(paramSet, paramNumber); },
                { "HY000", SUPPORT_ERROR, "InvalidOperation",
                  { "GetNextPushedParamRequested", "Include/RUR/IQueryExecutor", "*" } });
    EXPECT_EQ(IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE, executor.GetPushedParamMode());

    // No bulk execution unless a driver offers it.
    const std::vector<IBulkProcessor*> none;
    EXPECT_FALSE(executor.IsBulkExecuteSupported(2, none));
    ExpectError([&] { executor.ExecuteBulk(nullptr, 2, none, nullptr); },
                { "HY000", SUPPORT_ERROR, "InvalidOperation", { "ExecuteBulk", "Include/RUR/IQueryExecutor", "*" } });
}
