// DATABASE, USER, NULL, IFNULL and data-engine functions (ETCustomFn): the
// nodes over scripted arguments, and a statement that uses them all taken
// from SQL text to rows.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCustomFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatabaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETIfNullFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUserFn.h"
#include "SQLEngine/RURExt/RURExtInputParameterValue.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestNumericTables.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // An argument that serves its scripted values one evaluation after the
    // other (the last one again once they run out), from the request's
    // offset and within its maximum size. It journals its node calls.
    class SysFnSource : public ETValueExpr
    {
    public:
        // One scripted reading: either NULL or the bytes to deliver, which are handed out as they
        // stand without conversion.
        struct Value
        {
            bool m_isNull;
            std::string m_bytes;
        };

        // The script needs at least one value, because RetrieveData falls back on the last
        // element. The journal is borrowed and has to outlive the node; without one, the calls go
        // unrecorded.
        explicit SysFnSource(const std::vector<Value>& in_values, std::vector<std::string>* io_journal = nullptr,
                             const std::string& in_name = "") :
            m_values(in_values),
            m_journal(io_journal),
            m_name(in_name)
        {
            // Counts the sources alive in the whole process, so that the fixture's destructor can
            // tell whether the nodes under test released their arguments.
            ++s_live;
        }

        ~SysFnSource() override
        {
            --s_live;
        }

        void AcceptVisitor(ETNodeVisitor*) override
        {
        }

        ETNodeType GetNodeType() const override
        {
            // Borrows the literal's node type, which suits a leaf that reports no children.
            return ET_NT_LITERAL;
        }

        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        ETNode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"SysFnSource");
        }

        void Open() override
        {
            Note("Open");
            m_isOpen = true;
        }

        void Close() override
        {
            Note("Close");
            m_isOpen = false;
        }

        bool IsOpen() const override
        {
            return m_isOpen;
        }

        void Reset() override
        {
            Note("Reset");
        }

        bool RetrieveData(DataRequest& io_request) override
        {
            // With two scripted values, the first retrieval uses index 0, the second index 1, and
            // a third stays at index 1 because 2 is not below the size.
            const Value& value = m_values[(m_retrievals < m_values.size()) ? m_retrievals : m_values.size() - 1];
            // Counts calls, not rows: a value read in ten windows adds ten here and also moves ten
            // steps along the script.
            ++m_retrievals;
            // NULL travels as a null pointer. A value of length zero still passes a non-null
            // pointer, since data() on a std::string never returns null, so the two stay distinct.
            return SatisfyWith(io_request, value.m_isNull ? nullptr : value.m_bytes.data(),
                               static_cast<vireo_uint32>(value.m_bytes.size()));
        }

        static int s_live;
        size_t m_retrievals = 0;
        // Recorded for IsOpen only; RetrieveData does not look at it, so an unopened source still
        // answers.
        bool m_isOpen = false;

    private:
        // Writes entries such as "arg Open". Retrievals are left out of the journal and show up in
        // m_retrievals instead.
        void Note(const char* in_call)
        {
            if (nullptr != m_journal)
            {
                m_journal->push_back(m_name + " " + in_call);
            }
        }

        std::vector<Value> m_values;
        std::vector<std::string>* m_journal;
        std::string m_name;
    };

    int SysFnSource::s_live = 0;

    SysFnSource::Value SysText(const std::string& in_text)
    {
        return SysFnSource::Value{ false, in_text };
    }

    const SysFnSource::Value SYS_NULL = { true, "" };

    // Fixture for the nodes built by hand. It supplies argument types and argument lists, and
    // reads a node's value back as a plain string that can be compared.
    class ETSystemFnTest : public ValueLeafTest
    {
    protected:
        ETSystemFnTest() : m_varchar(LeafType(SQL_VARCHAR))
        {
            // Both slots point at the one VARCHAR type that m_varchar owns, so the pointers are
            // good for as long as the fixture lives.
            m_types[0] = m_varchar.Get();
            m_types[1] = m_varchar.Get();
        }

        ~ETSystemFnTest() override
        {
            // Runs after the test body, when the nodes local to it are gone. A source still
            // counted here was leaked, for instance by a constructor that threw.
            EXPECT_EQ(0, SysFnSource::s_live);
        }

        // A view of m_types, not a copy; in_count may be at most 2, the size of that array.
        Span<const SqlTypeMetadata* const> Types(size_t in_count) const
        {
            return Span<const SqlTypeMetadata* const>(m_types, in_count);
        }

        // Takes ownership of the raw nodes. A test may keep its own pointers to read the counters,
        // but only while the list, or the node that took it over, is alive.
        static AutoPtr<ETValueList> ListOf(const std::vector<SysFnSource*>& in_nodes)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (SysFnSource* node : in_nodes)
            {
                list->AddNode(SharedPtr<ETValueExpr>(node));
            }
            return list;
        }

        // The whole value in windows of in_window bytes (-1: at once); every
        // call but the last must answer true. "-" for NULL.
        static std::string ReadAll(ETValueExpr& io_node, const SqlTypeMetadata& in_type, vireo_int32 in_window,
                                   int* out_calls = nullptr)
        {
            DataRequest request(in_type, true);
            request.SetMaxSize(in_window);
            std::string whole;
            int calls = 0;
            for (vireo_int32 offset = 0;; offset += in_window)
            {
                request.SetOffset(offset);
                // The same holder serves all windows, so the null flag is cleared before each
                // call; otherwise a NULL from earlier could be mistaken for the answer to this
                // one.
                request.GetSqlData()->SetNull(false);
                const bool more = io_node.RetrieveData(request);
                ++calls;
                if (request.GetSqlData()->IsNull())
                {
                    whole = "-";
                    break;
                }
                whole.append(static_cast<const char*>(request.GetSqlData()->GetBuffer()),
                             request.GetSqlData()->GetLength());
                // A node that answers false too early ends the loop with a short text, which the
                // caller's comparison catches. The call limit keeps a node that never answers
                // false from hanging the test.
                if (!more || (calls > 10000))
                {
                    break;
                }
            }
            if (nullptr != out_calls)
            {
                *out_calls = calls;
            }
            return whole;
        }

        // Reads like ReadAll but returns UTF-8. The pieces are joined as bytes and converted once
        // at the end, so a window that cuts through a character does no harm.
        static std::string WideText(ETValueExpr& io_node, const SqlTypeMetadata& in_type, vireo_int32 in_window,
                                    int* out_calls = nullptr)
        {
            const std::string bytes = ReadAll(io_node, in_type, in_window, out_calls);
            // The NULL marker is a single byte, while a wide character takes at least two, so wide
            // text cannot be mistaken for it.
            if ("-" == bytes)
            {
                return bytes;
            }
            DataRequest request(in_type, true);
            // The length is set before the copy, which writes straight into the holder's buffer
            // and does no size check of its own.
            request.GetSqlData()->SetLength(static_cast<vireo_uint32>(bytes.size()));
            std::copy(bytes.begin(), bytes.end(), static_cast<char*>(request.GetSqlData()->GetBuffer()));
            return vireo_wstring(*request.GetSqlData()).GetAsUTF8();
        }

        AutoPtr<SqlTypeMetadata> m_varchar;
        const SqlTypeMetadata* m_types[2];
    };
}

TEST_F(ETSystemFnTest, IfNullChoosesTheFirstValueThatIsNotNull)
{
    // Each row gives the script of both arguments, the expected text, and how often each argument
    // is read. A count of 0 for the second shows that it is not evaluated when the first has a
    // value.
    const struct
    {
        std::vector<SysFnSource::Value> m_first;
        std::vector<SysFnSource::Value> m_second;
        std::string m_result;
        size_t m_firstRetrievals;
        size_t m_secondRetrievals;
    } rows[] = {
        { { SYS_NULL }, { SysText("5") }, "5", 1, 1 },
        // The first argument is read to test it, then again for the caller.
        { { SysText("3") }, { SysText("5") }, "3", 2, 0 },
        { { SYS_NULL }, { SYS_NULL }, "-", 1, 1 },
        // A value that changes between the two reads gives the second.
        { { SysText("first"), SysText("second") }, { SysText("5") }, "second", 2, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_result);
        // The node below owns both sources through its list. These pointers serve the counter
        // checks and remain valid until the node goes at the end of the iteration.
        SysFnSource* first = new SysFnSource(row.m_first);
        SysFnSource* second = new SysFnSource(row.m_second);
        ETIfNullFn node(Types(2), ListOf({ first, second }));
        node.Open();
        EXPECT_EQ(row.m_result, ReadAll(node, *m_varchar, -1));
        EXPECT_EQ(row.m_firstRetrievals, first->m_retrievals);
        EXPECT_EQ(row.m_secondRetrievals, second->m_retrievals);
        EXPECT_EQ("ETIfNullFn", node.GetLogString().GetAsUTF8());
    }
}

TEST_F(ETSystemFnTest, IfNullPassesTheCallersWindowsThrough)
{
    std::string big(10000, 'a');
    for (size_t i = 0; i < big.size(); ++i)
    {
        // The alphabet repeats every 26 bytes and 1000 leaves a remainder of 12, so the second
        // window starts with 'm'. A window repeated or served from the wrong offset would
        // therefore change the text.
        big[i] = static_cast<char>('a' + (i % 26));
    }
    SysFnSource* first = new SysFnSource({ SysText(big) });
    ETIfNullFn node(Types(2), ListOf({ first, new SysFnSource({ SysText("5") }) }));
    node.Open();
    int calls = 0;
    EXPECT_EQ(big, ReadAll(node, *m_varchar, 1000, &calls));
    // The tenth window covers bytes 9000 to 9999 and must already answer false; an extra call that
    // finds nothing left would make this 11.
    EXPECT_EQ(10, calls);
    // Each window tests the whole value again first.
    EXPECT_EQ(20u, first->m_retrievals);
}

TEST_F(ETSystemFnTest, NullIsNullOnEveryRow)
{
    ETNullFn node;
    // The node is neither reopened nor reset between the reads, so the answer must not depend on
    // an earlier one.
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ("-", ReadAll(node, *m_varchar, -1));
    }
    EXPECT_EQ("ETNullFn", node.GetLogString().GetAsUTF8());
}

TEST_F(ETSystemFnTest, DatabaseAndUserKeepWhatTheConnectionSaidAtConstruction)
{
    AutoPtr<SqlTypeMetadata> wide = LeafType(SQL_WVARCHAR);
    const std::string catalog(200, 'c');
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, catalog);
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_USER_NAME, "alice");
    // Both nodes have to be built between the two rounds of SetConnectionText: the first round is
    // what they must keep, the second what they must ignore.
    ETDatabaseFn database(m_engine.GetContext());
    ETUserFn user(m_engine.GetContext());
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "other");
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_USER_NAME, "bob");
    int calls = 0;
    EXPECT_EQ(catalog, WideText(database, *wide, 64, &calls));
    // Even at one byte a character the 200 characters exceed a window of 64 bytes, so the catalog
    // must arrive in pieces. At two bytes they make 400 bytes, which is seven windows.
    EXPECT_LT(1, calls);
    EXPECT_EQ("alice", WideText(user, *wide, -1));
    EXPECT_EQ("ETDatabaseFn", database.GetLogString().GetAsUTF8());
    EXPECT_EQ("ETUserFn", user.GetLogString().GetAsUTF8());
}

TEST_F(ETSystemFnTest, DatabaseTellsANullCatalogFromAnEmptyOne)
{
    AutoPtr<SqlTypeMetadata> wide = LeafType(SQL_WVARCHAR);
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_USER_NAME, "");
    // The catalog is set as a property directly, from a default-constructed vireo_wstring, and the
    // node is expected to deliver it as NULL.
    m_engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG,
                                         AttributeData::MakeNewWStringAttributeData(vireo_wstring()));
    ETDatabaseFn database(m_engine.GetContext());
    ETUserFn user(m_engine.GetContext());
    EXPECT_EQ("-", WideText(database, *wide, -1));
    EXPECT_EQ("", WideText(user, *wide, -1));
}

namespace
{
    class ETCustomFnTest : public ETSystemFnTest
    {
    protected:
        ETCustomFnTest() : m_function(new TestScalarFunction("MYFN", { SQL_VARCHAR }, SQL_VARCHAR))
        {
            // The function reports its destruction to the fixture's counter, which lets the tests
            // check when the last reference goes.
            m_function->m_destructions = &m_destructions;
        }

        // Declared before m_function and so destroyed after it: the function still writes to this
        // counter when it is released along with the fixture.
        int m_destructions = 0;
        SharedPtr<TestScalarFunction> m_function;
    };
}

TEST_F(ETCustomFnTest, ArgumentsMustMatchTheFunctionsInputs)
{
    // Two arguments meet a function that declares one input, so the constructor itself has to
    // throw. The node never exists as a complete object and its destructor does not run.
    const LeafOutcome outcome = LeafOutcomeOf([&] {
        ETCustomFn node(SharedPtr<RURExtScalarFunction>(m_function.Get()),
                        ListOf({ new SysFnSource({ SysText("a") }), new SysFnSource({ SysText("b") }) }));
    });
    // Stops the test on any other outcome, because the checks that follow index the first
    // parameter.
    ASSERT_EQ("assertion", outcome.m_key);
    EXPECT_NE(std::string::npos,
              outcome.m_params[0].find("m_arguments->GetChildCount() == in_scalarFn->GetInputMetadata().size()"));
    EXPECT_NE(std::string::npos, outcome.m_params[0].find("ETCustomFn:Executor/ETree/Value/ScalarFunctions/ETCustomFn"))
        << outcome.m_params[0];
    // The node let go of the function again.
    m_function = SharedPtr<TestScalarFunction>();
    // The fixture's reference was the last one, so the members built before the constructor threw
    // have released theirs. The two sources are checked the same way by the fixture's destructor.
    EXPECT_EQ(1, m_destructions);
}

TEST_F(ETCustomFnTest, TheFunctionComputesOncePerRowAndServesEachPiece)
{
    std::vector<std::string> journal;
    // Repeats the argument three times: "abcd" becomes 12 bytes, which windows of 4 bytes deliver
    // in exactly three calls.
    m_function->m_compute = [](std::vector<RURExtInputParameterValue>& io_inputs, std::string& out_value) {
        std::string argument;
        io_inputs.at(0).GetStringValue(argument);
        out_value = argument + argument + argument;
        return true;
    };
    // The node's reference is made from the raw pointer and still shares one count with
    // m_function, as the destruction checks at the end show. The AutoPtr lets the test choose when
    // the node dies.
    AutoPtr<ETCustomFn> node(new ETCustomFn(SharedPtr<RURExtScalarFunction>(m_function.Get()),
                                            ListOf({ new SysFnSource({ SysText("abcd") }, &journal, "arg") })));
    EXPECT_EQ("ETCustomFn: MYFN", node->GetLogString().GetAsUTF8());
    EXPECT_EQ(1u, node->GetChildCount());
    EXPECT_FALSE(node->IsOpen());
    node->Open();
    EXPECT_TRUE(node->IsOpen());
    int calls = 0;
    EXPECT_EQ("abcdabcdabcd", ReadAll(*node, *m_varchar, 4, &calls));
    EXPECT_EQ(3, calls);
    // One execution against three retrievals: the later windows are served from the result already
    // computed rather than by calling the function again.
    EXPECT_EQ(1, m_function->m_executions);
    EXPECT_EQ(3, m_function->m_retrievals);
    node->Reset();
    node->Close();
    EXPECT_FALSE(node->IsOpen());
    // Open, Reset and Close each reach the argument once and in this order. The reads in between
    // leave no entry because the source does not journal them.
    EXPECT_EQ((std::vector<std::string>{ "arg Open", "arg Reset", "arg Close" }), journal);
    // The function goes with the node, after it.
    m_function = SharedPtr<TestScalarFunction>();
    EXPECT_EQ(0, m_destructions);
    // This is the AutoPtr's Reset, which destroys the node; node->Reset() above is the node's own
    // and leaves it alive.
    node.Reset(nullptr);
    EXPECT_EQ(1, m_destructions);
}

TEST_F(ETCustomFnTest, WithoutArgumentsItIsOpenAndNullIsTheFunctions)
{
    // The node becomes the sole owner of this function, so the NULL answer is set up before it is
    // handed over.
    TestScalarFunction* nullary = new TestScalarFunction("NOW2", {}, SQL_VARCHAR);
    nullary->m_valueIsNull = true;
    AutoPtr<ETValueList> noList;
    ETCustomFn node(SharedPtr<RURExtScalarFunction>(nullary), noList);
    // With a null list there are no arguments to open, so the node counts as open although Open
    // was not called.
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ(0u, node.GetChildCount());
    EXPECT_EQ("-", ReadAll(node, *m_varchar, -1));
}

namespace
{
    // The whole way: SQL text prepared and executed by the harness engine,
    // the test materializer building every call. Cells: INTEGER and BIGINT
    // in decimal, DOUBLE with %g, wide text as UTF-8, NULL as "-".
    class ETSystemFnSqlTest : public ::testing::Test
    {
    protected:
        ETSystemFnSqlTest() : m_function(new TestScalarFunction("MYFN", { SQL_INTEGER }, SQL_INTEGER))
        {
            // Turns off scripted execution before any statement is prepared, so that Rows takes
            // the path from SQL text through the executor.
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeRowTableT());
            m_engine.AddTable(MakeOneRowTableOne());
            m_function->m_compute = [](std::vector<RURExtInputParameterValue>& io_inputs, std::string& out_value) {
                const vireo_int32 result = io_inputs.at(0).GetInt32Value() + 100;
                // An INTEGER result is handed over as the raw bytes of the vireo_int32, not as
                // decimal text; a = 1 gives the bytes of 101.
                out_value.assign(reinterpret_cast<const char*>(&result), sizeof(result));
                return true;
            };
            m_engine.OfferScalarFunction(m_function, 1);
        }

        // Prepares and runs one statement and returns a string per row, with the cells joined by
        // "|". Problems are added as non-fatal failures, since the fatal ASSERT macros cannot be
        // used in a function that returns a value.
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            executor->ClearCancel();
            TestExecutionDoubles::ExecutionRun run(1);
            run.Execute(*executor);
            // A record posted during execution fails the test, but the rows are still fetched, so
            // the comparison shows what was delivered as well.
            for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key << " " << record.m_customState;
            }
            Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return {};
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result->GetSelectColumns();
            std::vector<std::string> rows;
            // The cursor starts before the first row, so it has to move once before any cell can
            // be read.
            while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                {
                    const SqlTypeMetadata& type = *columns->GetColumn(i)->GetMetadata();
                    // A new holder per cell, shaped by the column's own type, so neither a null
                    // flag nor old bytes carry over from the previous cell.
                    AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(type);
                    // Offset 0 and a maximum size of -1 ask for the whole value in one call.
                    result->RetrieveData(i, cell.Get(), 0, -1);
                    std::string text = "-";
                    if (!cell->IsNull())
                    {
                        if (SQL_INTEGER == type.GetSqlType())
                        {
                            text = std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()));
                        }
                        else if (SQL_DOUBLE == type.GetSqlType())
                        {
                            char number[32];
                            std::snprintf(number, sizeof(number), "%g",
                                          *static_cast<const double*>(cell->GetBuffer()));
                            text = number;
                        }
                        else if (SQL_BIGINT == type.GetSqlType())
                        {
                            text = std::to_string(*static_cast<const vireo_int64*>(cell->GetBuffer()));
                        }
                        else if (type.IsCharacterType() || !type.IsAnyCharacterType())
                        {
                            // Takes narrow text, and also the non-character types not handled
                            // above, as raw bytes. Only wide text is left for the conversion in
                            // the last branch.
                            text.assign(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
                        }
                        else
                        {
                            text = vireo_wstring(*cell).GetAsUTF8();
                        }
                    }
                    row += ((0 == i) ? "" : "|") + text;
                }
                rows.push_back(row);
            }
            // The rows are strings of their own by now, so they outlast the cursor and the
            // executor, which is destroyed on return.
            result->CloseCursor();
            return rows;
        }

        // What the driver's start-up installs: the rows' holders come from it.
        LentDataFactory m_dataFactory;
        // Declared after the data factory, so it is built once the factory is in place and
        // destroyed before the factory goes.
        TestExecutionDoubles::ExecutionEngine m_engine;
        SharedPtr<TestScalarFunction> m_function;
    };
}

TEST_F(ETSystemFnSqlTest, EveryKindOfCallReachesTheRows)
{
    // Set before the statements are prepared, because the DATABASE and USER nodes take their text
    // when they are constructed.
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "cat1");
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_USER_NAME, "alice");
    EXPECT_EQ((std::vector<std::string>{ "cat1|alice" }), Rows("SELECT {fn DATABASE()}, {fn USER()} FROM one"));
    // Table t holds (1, x), (2, y) and (3, NULL). For the last row UCASE passes the NULL on as
    // "-", ABS(3 - 2) is 1, IFNULL falls back to 'none', and MYFN(3) is 103.
    EXPECT_EQ((std::vector<std::string>{ "X|1|x|cat1|alice|101", "Y|0|y|cat1|alice|102", "-|1|none|cat1|alice|103" }),
              Rows("SELECT {fn UCASE(b)}, ABS(a - 2), {fn IFNULL(b, 'none')}, {fn DATABASE()}, {fn USER()}, MYFN(a) "
                   "FROM t"));
}
