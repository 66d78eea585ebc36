// The data store describing and revising parameters through the IPD's
// callbacks, driven by a scripted query executor: gaps, repeats, calls
// outside the window, failing setters, and the rest state after each exit.

#include <functional>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/ExecuteParamSource.h"
#include "RUR/BadStateException.h"
#include "RUR/CallbackException.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterModifier.h"
#include "RUR/IParameterSource.h"
#include "RUR/IQueryExecutor.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::RUR::IParameterManager;
using Vireo::RUR::IParameterModifier;
using Vireo::RUR::IParameterSource;

namespace
{
    // A query executor whose parameter callbacks run a script.
    class ScriptedParamExecutor : public Vireo::RUR::IQueryExecutor
    {
    public:
        void CancelExecute() override {}
        void ClearCancel() override {}
        void PopulateParameters(IParameterManager* in_manager) override
        {
            ++m_populateCalls;
            m_populate(*in_manager);
        }
        void UpdateParameters(IParameterModifier& in_modifier) override
        {
            // Counted before the script runs, so an update whose script throws still counts as a
            // call.
            ++m_updateCalls;
            m_update(in_modifier);
        }
        void PushParamData(vireo_uint32, IParameterSource*) override {}
        void FinalizePushedParamData() override {}
        void Execute(Vireo::Support::IWarningListener*, Vireo::RUR::IParameterSetIter*,
                     Vireo::RUR::IParameterSetIter*, Vireo::RUR::IParameterSetStatusSet*) override
        {
        }
        vireo_uint16 GetNumParams() override { return m_numParams; }

        vireo_uint16 m_numParams = 0;
        // The default scripts do nothing, so a test sets just the callback it exercises. An empty
        // std::function would throw std::bad_function_call when called.
        std::function<void(IParameterManager&)> m_populate = [](IParameterManager&) {};
        std::function<void(IParameterModifier&)> m_update = [](IParameterModifier&) {};
        int m_populateCalls = 0;
        int m_updateCalls = 0;
    };

    // Registers the numbers as integers.
    std::function<void(IParameterManager&)> RegisterIntegers(std::vector<vireo_uint16> in_numbers)
    {
        // The list is captured by value because the returned function outlives this call's
        // argument. Numbers are registered in the given order: { 1, 3 } leaves out 2, and { 0 }
        // asks for an invalid number at once.
        return [in_numbers](IParameterManager& in_manager) {
            for (vireo_uint16 number : in_numbers)
            {
                in_manager.RegisterParameter(number)->SetSQLType(SQL_INTEGER);
            }
        };
    }

    // What a callback exception carried, copied out so a test can compare it once the exception is
    // gone. A call that throws no CallbackException leaves m_key empty.
    struct CallbackFailure
    {
        std::string m_key;
        std::vector<std::string> m_params;
        bool m_isBadState = false;
    };

    // Runs the call and turns a CallbackException, or a type derived from it, into plain values.
    // Any other exception passes on to the caller. Scripts use it too, to probe a refusal without
    // ending the callback they run in.
    CallbackFailure RunCallback(const std::function<void()>& in_call)
    {
        CallbackFailure failure;
        try
        {
            in_call();
        }
        catch (const Vireo::RUR::CallbackException& e)
        {
            failure.m_key = KeyOfError(e);
            // The pointer form of dynamic_cast gives null for another type instead of throwing, so
            // it serves as a plain test for BadStateException.
            failure.m_isBadState = (nullptr != dynamic_cast<const Vireo::RUR::BadStateException*>(&e));
            for (const auto& param : e.GetMessageParams())
            {
                failure.m_params.push_back(param.GetAsUTF8());
            }
        }
        return failure;
    }

    class ImplParamDescriptorCallbackTest : public ParamDescriptorTest
    {
    protected:
        // The state required after each way out of a callback, by return or by exception: the
        // window is closed and the count of callback sources is back at 0.
        void ExpectAtRest()
        {
            EXPECT_FALSE(m_ipd->IsInCallback());
            EXPECT_EQ(0u, m_ipd->GetNumCallbackSources());
        }

        // Google Test builds a new fixture object for each test, so the script and the call counts
        // start afresh.
        ScriptedParamExecutor m_executor;
    };
}

TEST_F(ImplParamDescriptorCallbackTest, ARegisteredParameterIsDescribedThroughItsSource)
{
    // The count bounds the numbers a script may register, so it is set before the populate. With
    // 2, the numbers 1 and 2 are accepted.
    m_executor.m_numParams = 2;
    m_executor.m_populate = [](IParameterManager& in_manager) {
        IParameterSource* first = in_manager.RegisterParameter(1);
        first->SetSQLType(SQL_VARCHAR);
        first->SetLength(30);
        first->SetNullable(Vireo::RUR::RUR_NO_NULLS);
        IParameterSource* second = in_manager.RegisterParameter(2);
        second->SetSQLType(SQL_INTEGER);
        second->SetParameterType(Vireo::RUR::RUR_PARAM_OUTPUT);
        // Registering again hands out the same source.
        EXPECT_EQ(first, in_manager.RegisterParameter(1));
    };
    m_ipd->PopulateParameters(m_executor);
    ExpectAtRest();
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(SQL_VARCHAR, m_ipd->FindRecord(1)->GetMetadata().GetSqlType());
    EXPECT_EQ(30u, m_ipd->FindRecord(1)->GetMetadata().GetLength());
    // The direction was given as the data store's RUR_PARAM_OUTPUT and must come out of the record
    // as ODBC's SQL_PARAM_OUTPUT.
    EXPECT_EQ(SQL_PARAM_OUTPUT, m_ipd->FindRecord(2)->GetParameterType());
    EXPECT_TRUE(m_ipd->FindRecord(1)->IsConsistent());
    // What the data store wrote counts as a change until an execution's
    // sources take the records.
    EXPECT_TRUE(m_ipd->FindRecord(1)->HasBindingChanged());
}

// Each row is a script that fails in its own way, with the key and message parameters of the
// expected exception. One descriptor serves all the rows, so a window or source left open by one
// failure would disturb the populate that follows it.
TEST_F(ImplParamDescriptorCallbackTest, PopulateFailuresLeaveTheDescriptorAtRest)
{
    struct Row
    {
        const char* m_name;
        vireo_uint16 m_numParams;
        std::function<void(IParameterManager&)> m_script;
        const char* m_key;
        std::vector<std::string> m_params;
    };
    // The gap row announces 3 parameters but registers 1 and 3, so the number left out, 2, is the
    // first message parameter.
    const Row rows[] = {
        { "a gap", 3, RegisterIntegers({ 1, 3 }), "NotAllParamsPopulated", { "2", "3" } },
        { "number 0", 2, RegisterIntegers({ 0 }), "InvalidParamRegistIndex", {} },
        { "above the count", 2, RegisterIntegers({ 1, 2, 3 }), "InvalidParamRegistIndex", {} },
        { "a refused type", 1,
          [](IParameterManager& in_manager) { in_manager.RegisterParameter(1)->SetSQLType(SQL_C_SLONG); },
          "IllegalDescConciseType", {} },
        { "an unknown direction", 1,
          [](IParameterManager& in_manager) {
              // The cast gets a value past the compiler that the setter has to refuse at run time.
              in_manager.RegisterParameter(1)->SetParameterType(static_cast<Vireo::RUR::RURParameterType>(9));
          },
          "InvalidParameterType", {} },
        { "an update inside the populate", 1,
          [this](IParameterManager&) {
              // Calls the descriptor directly, asking for a parameter to update while the populate
              // window is open. Being inside some callback is not enough: the window must be of
              // the matching kind.
              m_ipd->GetParameter(1);
          },
          "ParamUpdatingNotPermit", {} },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Clears what the previous row's populate wrote, so that the rows do not build on each
        // other.
        m_ipd->DropRecords();
        m_executor.m_numParams = row.m_numParams;
        m_executor.m_populate = row.m_script;
        const CallbackFailure failure = RunCallback([&]() { m_ipd->PopulateParameters(m_executor); });
        // A populate that did not fail leaves the key empty, so this comparison also catches a
        // missing exception.
        EXPECT_EQ(row.m_key, failure.m_key);
        EXPECT_EQ(row.m_params, failure.m_params);
        ExpectAtRest();

        // A second populate is accepted.
        m_executor.m_populate = RegisterIntegers({ 1 });
        // The count has to go down with the script: under the first row's 3, registering 1 alone
        // would again be a gap.
        m_executor.m_numParams = 1;
        EXPECT_NO_THROW(m_ipd->PopulateParameters(m_executor));
        ExpectAtRest();
    }
}

TEST_F(ImplParamDescriptorCallbackTest, CallbacksOutsideTheirWindowAreRefused)
{
    EXPECT_EQ("ParamRegistNotPermit", RunCallback([&]() { m_ipd->RegisterParameter(1); }).m_key);
    // Asking again gives the same refusal, so the first refused call did not open the window.
    EXPECT_TRUE(RunCallback([&]() { m_ipd->RegisterParameter(1); }).m_isBadState);
    const CallbackFailure update = RunCallback([&]() { m_ipd->GetParameter(1); });
    EXPECT_EQ("ParamUpdatingNotPermit", update.m_key);
    EXPECT_TRUE(update.m_isBadState);
    ExpectAtRest();
}

TEST_F(ImplParamDescriptorCallbackTest, AnUpdateRunsOnlyWhenABindingChanged)
{
    m_executor.m_numParams = 2;
    m_executor.m_populate = RegisterIntegers({ 1, 2 });
    m_ipd->PopulateParameters(m_executor);
    // An execution's sources take the records.
    for (SQLUSMALLINT number : { 1, 2 })
    {
        // Making the source clears the record's changed flag, which is the effect wanted here, and
        // the caller owns the source, hence the delete. Without this step both records would still
        // count as changed from the populate, and the first update would reach the data store.
        delete m_ipd->MakeNewExecuteParamSource(number, true);
    }

    m_ipd->UpdateParameters(m_executor, 2);
    EXPECT_EQ(0, m_executor.m_updateCalls);

    // The application changes parameter 2; the data store revises it.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(2, SQL_DESC_CONCISE_TYPE, AsParamValue(SQL_BIGINT), 0));
    // A non-null start value that is never dereferenced. The null expected at the end can then
    // come only from the script's GetParameter(3), not from a script that did not run.
    IParameterSource* above = reinterpret_cast<IParameterSource*>(1);
    m_executor.m_update = [&](IParameterModifier& in_modifier) {
        IParameterSource* second = in_modifier.GetParameter(2);
        EXPECT_TRUE(second->HasBindingChanged());
        second->SetSQLType(SQL_DOUBLE);
        EXPECT_EQ(second, in_modifier.GetParameter(2));
        // Number 3 lies above the 2 passed to UpdateParameters and is answered with null, whereas
        // number 0 is an exception.
        above = in_modifier.GetParameter(3);
        EXPECT_EQ("InvalidParamUpdateIndex", RunCallback([&]() { in_modifier.GetParameter(0); }).m_key);
        // The mirror of the populate case: an open update window does not permit registration.
        EXPECT_EQ("ParamRegistNotPermit", RunCallback([&]() { m_ipd->RegisterParameter(1); }).m_key);
    };
    m_ipd->UpdateParameters(m_executor, 2);
    EXPECT_EQ(1, m_executor.m_updateCalls);
    EXPECT_EQ(nullptr, above);
    EXPECT_EQ(SQL_DOUBLE, m_ipd->FindRecord(2)->GetMetadata().GetSqlType());
    // The data store's own revision counts as a change too, so the flag is set after the update.
    EXPECT_TRUE(m_ipd->FindRecord(2)->HasBindingChanged());
    ExpectAtRest();
}

TEST_F(ImplParamDescriptorCallbackTest, AFailingRevisionReturnsTheDescriptorToRest)
{
    m_executor.m_numParams = 1;
    m_executor.m_populate = RegisterIntegers({ 1 });
    m_ipd->PopulateParameters(m_executor);
    // Without a changed record the update would not call the script. The populate already left the
    // flag set, as no source has taken the record, and this setting is a further change by the
    // application.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(1, SQL_DESC_PRECISION, AsParamValue(3), 0));
    m_executor.m_update = [](IParameterModifier& in_modifier) {
        // The setter throws through the script and through UpdateParameters, which has to close
        // its window on the way out.
        in_modifier.GetParameter(1)->SetSQLType(999);
    };
    EXPECT_EQ("IllegalDescConciseType", RunCallback([&]() { m_ipd->UpdateParameters(m_executor, 1); }).m_key);
    ExpectAtRest();
    // The refused type left the earlier one in place.
    EXPECT_EQ(SQL_INTEGER, m_ipd->FindRecord(1)->GetMetadata().GetSqlType());
}
