/*
 * Checks a store that collects values, then hands back the distinct ones in ascending order. Most
 * tests feed it a short script: numbers append cells, the first move ends the appending phase,
 * further moves walk the sorted values, and a reset starts a new group. Each step's value or error
 * is turned into text, so a whole sequence is compared as one string. The fixture owns the engine
 * whose context carries the cancellation flag and connection properties that the store depends on.
 */
#include <atomic>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETDistinctValueStore.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // An engine error as "<key>(<parameters>)", the raise site's line left
    // out (a final parameter of digits only).
    std::string StoreErrorText(const Vireo::Support::ErrorException& in_error)
    {
        // With parameters "WriteData", a path and "120", the last is dropped and the text becomes
        // "InvalidOperation(WriteData,<path>)", so expectations survive edits that move the raise
        // site. At most one parameter is removed, and an empty last one is kept. No parameters at
        // all gives "OperationCanceled()".
        std::vector<std::string> params = ParamsOf(in_error);
        if (!params.empty() && !params.back().empty() &&
            (std::string::npos == params.back().find_first_not_of("0123456789")))
        {
            params.pop_back();
        }
        std::string text = in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += ((0 == i) ? "" : ",") + params[i];
        }
        return text + ")";
    }

    // A harness engine with an executor context, and INTEGER values.
    class ETDistinctValueStoreTest : public ::testing::Test
    {
    protected:
        // Members are built in declaration order, and that order is needed: m_executor uses the
        // context of m_engine, and m_value is laid out from m_type.
        ETDistinctValueStoreTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr),
            m_type(AggrResultType(SQL_INTEGER)),
            m_value(*m_type, true)
        {
        }

        ~ETDistinctValueStoreTest() override
        {
            // Runs before the members are destroyed, so the engine and executor are torn down with
            // the flag lowered even when a test stopped halfway.
            m_engine.GetContext().SetIsCanceled(false);
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        AutoPtr<ETDistinctValueStore> MakeStore(const SqlTypeMetadata& in_type)
        {
            // The scripts raise the flag after the store is built and expect it to notice, so the
            // store must observe the live flag and not its state at construction.
            return AutoPtr<ETDistinctValueStore>(
                new ETDistinctValueStore(in_type, 16384, 8, Context().IsCanceled(), Context()));
        }

        // AppendCell has to come first, because WriteData fills the newest cell and raises an
        // error when there is none. The false result is expected for every INTEGER written, each
        // of which goes in whole with one call at offset 0.
        void Append(ETDistinctValueStore& io_store, vireo_int32 in_value)
        {
            io_store.AppendCell();
            std::memcpy(m_value.GetSqlData()->GetBuffer(), &in_value, sizeof(in_value));
            m_value.GetSqlData()->SetNull(false);
            EXPECT_FALSE(io_store.WriteData(*m_value.GetSqlData(), 0));
        }

        // Reads the value at the store's present position without moving it. Calling it before the
        // first move raises the store's error, which Run turns into text.
        std::string Current(ETDistinctValueStore& io_store)
        {
            DataRequest request(*m_type, true);
            request.SetOffset(0);
            request.SetMaxSize(-1);
            io_store.RetrieveValue(request);
            vireo_int32 value = 0;
            std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
            // A NULL shows as "-", and the bytes copied out of the buffer are then ignored.
            return request.GetSqlData()->IsNull() ? std::string("-") : std::to_string(value);
        }

        // Runs a space-separated script: a number appends it, "n" moves
        // (its value or "F"), "v" reads the value, "w" writes without
        // appending, "r" resets, "c" and "u" raise and lower the
        // cancellation flag. What each step gave, joined by spaces.
        std::string Run(ETDistinctValueStore& io_store, const std::string& in_script)
        {
            std::istringstream steps(in_script);
            std::string step;
            std::string result;
            // Errors are caught per step, so the script goes on after one and can show what state
            // the failure left behind.
            while (steps >> step)
            {
                std::string outcome;
                try
                {
                    if ("n" == step)
                    {
                        outcome = io_store.MoveNext() ? Current(io_store) : "F";
                    }
                    else if ("v" == step)
                    {
                        outcome = Current(io_store);
                    }
                    else if ("w" == step)
                    {
                        io_store.WriteData(*m_value.GetSqlData(), 0);
                        outcome = "w";
                    }
                    else if ("r" == step)
                    {
                        io_store.Reset();
                        // Skips the line that adds to the result: resets, flag changes and appends
                        // leave no trace when they succeed, but an error from them would still be
                        // recorded.
                        continue;
                    }
                    else if (("c" == step) || ("u" == step))
                    {
                        m_engine.GetContext().SetIsCanceled("c" == step);
                        continue;
                    }
                    else
                    {
                        // Any other token is taken as a number. A mistyped one makes std::stoi
                        // throw a standard exception, which the handler below is not meant for.
                        Append(io_store, std::stoi(step));
                        continue;
                    }
                }
                catch (const Vireo::Support::ErrorException& e)
                {
                    outcome = StoreErrorText(e);
                }
                result += (result.empty() ? "" : " ") + outcome;
            }
            return result;
        }

        // Declared ahead of m_executor and so destroyed after it, as the executor works with this
        // engine's context.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
        AutoPtr<SqlTypeMetadata> m_type;
        DataRequest m_value;
    };

    // These three are in the form StoreErrorText produces, with the trailing line number already
    // gone.
    const std::string CANCELED = "OperationCanceled()";
    const std::string NO_READ = "InvalidOperation(RetrieveValue,Executor/ETree/Value/ETDistinctValueStore)";
    const std::string NO_WRITE = "InvalidOperation(WriteData,Executor/ETree/Value/ETDistinctValueStore)";
}

// Each row gets a fresh store but shares the fixture's engine. In "3 1 c n u n n n" the first move
// is refused, and after the flag is lowered the walk still gives 1, 3, F. In "3 1 2 n c n n u v n
// n" two refused moves leave the store on 1, so "v" reads 1 again before 2 and 3 follow. Moves
// past the end keep answering F, and after a reset only values appended since then appear.
TEST_F(ETDistinctValueStoreTest, PhasesAndWalks)
{
    struct
    {
        const char* m_what;
        const char* m_script;
        std::string m_expected;
    } const cases[] = {
        { "an empty store", "n n", "F F" },
        { "5, 2, 5, 9, 2 walked once each, ascending", "5 2 5 9 2 n n n n n", "2 5 9 F F" },
        { "one value many times", "7 7 7 7 n n", "7 F" },
        { "reset after a partial walk: only the new values", "5 2 n r 8 1 8 n n n", "2 1 8 F" },
        { "a move right after reset", "5 n r n", "5 F" },
        { "RetrieveValue while appending", "5 v", NO_READ },
        { "RetrieveValue before anything", "v", NO_READ },
        { "WriteData before any append", "w", NO_WRITE },
        { "WriteData after a move", "5 n w", "5 " + NO_WRITE },
        { "a raised flag at the first move, then lowered: nothing lost", "3 1 c n u n n n",
          CANCELED + " 1 3 F" },
        { "a raised flag after the sort, contents and place kept", "3 1 2 n c n n u v n n",
          "1 " + CANCELED + " " + CANCELED + " 1 2 3" },
        { "the store reused for a second group", "4 4 n n r 6 5 n n n", "4 F 5 6 F" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_what);
        AutoPtr<ETDistinctValueStore> store = MakeStore(*m_type);
        EXPECT_EQ(row.m_expected, Run(*store, row.m_script));
        // Keeps a row that ends with the flag raised from cancelling the next one.
        m_engine.GetContext().SetIsCanceled(false);
    }
}

// The sort is already done by the second move, so this covers the check made while walking. The
// failed move must leave the store on 2, its last value: "v n" then gives "2 F".
TEST_F(ETDistinctValueStoreTest, ACancellationFromAnotherThreadAfterTheSort)
{
    AutoPtr<ETDistinctValueStore> store = MakeStore(*m_type);
    EXPECT_EQ("1 2", Run(*store, "2 1 2 n n"));
    std::thread canceller([this] { m_engine.GetContext().SetIsCanceled(true); });
    // Joining before the move makes the other thread's write visible here, so the outcome does not
    // depend on timing.
    canceller.join();
    try
    {
        store->MoveNext();
        ADD_FAILURE() << "no cancellation";
    }
    catch (const SESqlEngineException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        EXPECT_EQ(Vireo::Support::DIAG_OPER_CANCELED, e.GetStateKey());
        // Row and column are both -1: the error is not tied to any cell.
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
    m_engine.GetContext().SetIsCanceled(false);
    EXPECT_EQ("2 F", Run(*store, "v n"));
}

TEST_F(ETDistinctValueStoreTest, AnUnknownNullCollationIsRefused)
{
    // Set before the store is made, because the value is checked during construction; no cell is
    // appended in this test.
    m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, 3);
    try
    {
        MakeStore(*m_type);
        ADD_FAILURE() << "null collation 3 accepted";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        const std::string text = StoreErrorText(e);
        // Position 0 means the text starts with this key. The next check looks for the key set's
        // path among the parameters, showing that the refusal comes from there and not from the
        // store itself.
        EXPECT_EQ(0u, text.find("InvalidArgument(")) << text;
        EXPECT_NE(std::string::npos, text.find("Executor/TemporaryTable/ETKeySet")) << text;
    }
}

// Compression must not change what a walk returns: 9, 3, 9 still comes back sorted, with the
// second 9 dropped, as "3 9 F".
TEST_F(ETDistinctValueStoreTest, CompressedRows)
{
    // The context keeps a property once read: set before the first store.
    m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, 1);
    AutoPtr<ETDistinctValueStore> compressed = MakeStore(*m_type);
    EXPECT_EQ("3 9 F", Run(*compressed, "9 3 9 n n n"));
}
