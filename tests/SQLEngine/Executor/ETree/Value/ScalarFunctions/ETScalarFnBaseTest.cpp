// The node bases of the scalar functions: construction checks, ownership of
// the argument list and the life cycle they give every function, over the
// harness's scripted values.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuaternaryFnT.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::Span;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace
{
    // Subclasses of the one- to four-argument bases expose the pointers those bases cache, so that
    // the tests can follow a node from construction to destruction. A test scripts argument nodes,
    // hands their types and their list to a node, drives it, and then compares the call journal,
    // the cached pointers and the reference counts. The span carries only pointers to the types,
    // so the array behind it has to live through the constructor call.
    typedef Span<const SqlTypeMetadata* const> SfbTypes;

    // Functions that evaluate nothing, to drive the bases and show what
    // they hold.
    class SfbUnaryFn : public ETUnaryFnT<int>
    {
    public:
        // Passing the holder on by name hands over ownership of the list and leaves the source
        // empty. The construction test relies on this when it finds its own holder null
        // afterwards.
        SfbUnaryFn(SfbTypes in_types, AutoPtr<ETValueList> in_arguments) : ETUnaryFnT<int>(in_types, in_arguments) {}
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbUnaryFn"); }
        bool RetrieveData(DataRequest&) override { return false; }
        // Null until Open and again after Close. The tests compare it with the address of a
        // scripted node, which shows identity and not just that something was cached.
        ETValueExpr* Cached() const { return m_argument; }
    };

    class SfbBinaryFn : public ETBinaryFnT<int, int>
    {
    public:
        SfbBinaryFn(SfbTypes in_types, AutoPtr<ETValueList> in_arguments) : ETBinaryFnT<int, int>(in_types, in_arguments) {}
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbBinaryFn"); }
        bool RetrieveData(DataRequest&) override { return false; }
        // Null entries are kept, so the result has two elements in argument order whether the node
        // is open or not.
        std::vector<ETValueExpr*> Cached() const { return { m_firstArg, m_secondArg }; }
    };

    class SfbTernaryFn : public ETTernaryFnT<int, int, int>
    {
    public:
        SfbTernaryFn(SfbTypes in_types, AutoPtr<ETValueList> in_arguments) :
            ETTernaryFnT<int, int, int>(in_types, in_arguments) {}
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbTernaryFn"); }
        bool RetrieveData(DataRequest&) override { return false; }
        std::vector<ETValueExpr*> Cached() const { return { m_firstArg, m_secondArg, m_thirdArg }; }
    };

    class SfbQuaternaryFn : public ETQuaternaryFnT<int, int, int, int>
    {
    public:
        SfbQuaternaryFn(SfbTypes in_types, AutoPtr<ETValueList> in_arguments) :
            ETQuaternaryFnT<int, int, int, int>(in_types, in_arguments) {}
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbQuaternaryFn"); }
        bool RetrieveData(DataRequest&) override { return false; }
        std::vector<ETValueExpr*> Cached() const { return { m_firstArg, m_secondArg, m_thirdArg, m_fourthArg }; }
    };

    // LEFT(s, n) shaped: a character argument and an INTEGER, delivering
    // the first argument's bytes as its holder has them.
    class SfbCharFn : public ETBinaryFnT<unsigned char, int>
    {
    public:
        // The template arguments follow the SQL types in order: unsigned char for the character
        // argument, int for the INTEGER.
        SfbCharFn(SfbTypes in_types, AutoPtr<ETValueList> in_arguments) :
            ETBinaryFnT<unsigned char, int>(in_types, in_arguments) {}
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbCharFn"); }
        // Needs an open node, because the argument pointers it dereferences are null before Open
        // and after Close. Both arguments are fetched into the base's data holders, and the
        // request is then filled from the first one.
        bool RetrieveData(DataRequest& io_request) override
        {
            ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
            ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
            Vireo::Support::SqlData& text = *m_firstData.GetSqlData();
            // The length comes from the holder, so a value cut short on its way from the argument
            // would show as a shorter result. The return value tells the caller whether data is
            // left to fetch.
            return SatisfyWith(io_request, text.GetBuffer(), text.GetLength());
        }
    };

    // Takes neither types nor a list, as there are no arguments to check, own or open.
    class SfbNullaryFn : public ETNullaryFn
    {
    public:
        vireo_wstring GetLogString() const override { return vireo_wstring(L"SfbNullaryFn"); }
        bool RetrieveData(DataRequest&) override { return false; }
    };

    // Indexed directly by the number of arguments, so slot 0 is a filler that no case reaches. The
    // entries are matched as part of a longer path.
    const char* const SFB_BASE_FILES[] = { "", "Executor/ETree/Value/ScalarFunctions/ETUnaryFnT",
                                           "Executor/ETree/Value/ScalarFunctions/ETBinaryFnT",
                                           "Executor/ETree/Value/ScalarFunctions/ETTernaryFnT",
                                           "Executor/ETree/Value/ScalarFunctions/ETQuaternaryFnT" };
    // Uses the same index as the file table. The constructor that raises the assertion has the
    // name of its class template, so these are the function names expected in it.
    const char* const SFB_BASE_NAMES[] = { "", "ETUnaryFnT", "ETBinaryFnT", "ETTernaryFnT", "ETQuaternaryFnT" };

    // A node of the base of in_arity arguments over the list and types.
    SharedPtr<ETScalarFn> SfbMake(int in_arity, SfbTypes in_types, AutoPtr<ETValueList> in_arguments)
    {
        // The default branch stands for four arguments, so any number other than 1, 2 or 3 also
        // ends up there.
        switch (in_arity)
        {
            // If the constructor throws, no SharedPtr comes into being; the language destroys the
            // parts already built and frees the storage, which lets go of the list.
            case 1: return SharedPtr<ETScalarFn>(new SfbUnaryFn(in_types, in_arguments));
            case 2: return SharedPtr<ETScalarFn>(new SfbBinaryFn(in_types, in_arguments));
            case 3: return SharedPtr<ETScalarFn>(new SfbTernaryFn(in_types, in_arguments));
            default: return SharedPtr<ETScalarFn>(new SfbQuaternaryFn(in_types, in_arguments));
        }
    }

    // All arguments made through the fixture write to one journal, so a test can compare the order
    // of calls across nodes and not just within one.
    class ETScalarFnBaseTest : public ValueLeafTest
    {
    protected:
        // in_count INTEGER arguments named a, b, c ..., journaling into m_journal.
        FnArguments& Arguments(size_t in_count)
        {
            for (size_t i = 0; i < in_count; ++i)
            {
                // The name is counted up from 'a', so index 2 becomes "c" and its calls appear as
                // "c Open" and the like.
                m_arguments.Add(FnTypeOf(SQL_INTEGER), std::string(1, static_cast<char>('a' + i))).m_journal =
                    &m_journal;
            }
            return m_arguments;
        }

        // Keeps one reference of its own to each node. A count of 1 therefore means that no
        // function node or list holds the argument any more.
        FnArguments m_arguments;
        // Holds one entry per call, the argument's name followed by the call. Tests clear it
        // between steps so that a comparison covers just the step before it.
        std::vector<std::string> m_journal;
    };
}

// Each base refuses a list or a type span that does not fit it, before it
// builds a request, and lets go of the argument nodes: their counts are back
// to the test's own reference, and the caller's holder is empty.
TEST_F(ETScalarFnBaseTest, ConstructionChecksFailInTheirOrderAndReleaseTheArguments)
{
    // Some rows break two rules at once to pin the order of the checks: { 2, 3, 0 } has three
    // nodes and no types for a base of two arguments, and the reason expected is the node count.
    const struct
    {
        int m_arity;
        size_t m_nodes;
        size_t m_types;
        // Positions to set to null in the type array. Each must be below m_types, since it is used
        // as an index without a check.
        std::vector<size_t> m_nullTypes;
        // The text of the asserted condition, so rewording a condition in a base means changing it
        // here too.
        const char* m_reason;
    } cases[] = {
        // The count is tested before the span is looked at.
        { 1, 2, 0, {}, "1 == m_arguments->GetChildCount()" },
        { 1, 0, 1, {}, "1 == m_arguments->GetChildCount()" },
        { 1, 1, 0, {}, "in_argsMetadata.size() == 1" },
        { 1, 1, 2, {}, "in_argsMetadata.size() == 1" },
        { 1, 1, 1, { 0 }, "in_argsMetadata[0]" },
        { 2, 1, 2, {}, "2 == m_arguments->GetChildCount()" },
        { 2, 3, 0, {}, "2 == m_arguments->GetChildCount()" },
        { 2, 2, 1, {}, "in_argsMetadata.size() == 2" },
        { 2, 2, 2, { 0 }, "in_argsMetadata[0] && in_argsMetadata[1]" },
        { 2, 2, 2, { 1 }, "in_argsMetadata[0] && in_argsMetadata[1]" },
        { 3, 2, 3, {}, "3 == m_arguments->GetChildCount()" },
        { 3, 4, 3, {}, "3 == m_arguments->GetChildCount()" },
        { 4, 3, 4, {}, "4 == m_arguments->GetChildCount()" },
        { 4, 5, 4, {}, "4 == m_arguments->GetChildCount()" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(SFB_BASE_NAMES[row.m_arity]) + " " + row.m_reason + " nodes " +
                     std::to_string(row.m_nodes));
        FnArguments arguments;
        for (size_t i = 0; i < row.m_nodes; ++i)
        {
            arguments.Add(FnTypeOf(SQL_INTEGER), "v");
        }
        // One metadata object serves all positions of the span. This holder must stay in scope
        // while the raw pointers in the vector are used.
        AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_INTEGER));
        std::vector<const SqlTypeMetadata*> types(row.m_types, type.Get());
        for (size_t index : row.m_nullTypes)
        {
            types[index] = nullptr;
        }
        // Kept in a named holder rather than passed as a temporary, so that the test can look at
        // it after the failed construction.
        AutoPtr<ETValueList> list = arguments.List();
        const LeafOutcome outcome = LeafOutcomeOf([&]() { SfbMake(row.m_arity, SfbTypes(types.data(), types.size()), list); });
        ExpectLeafAssertion(outcome, SFB_BASE_NAMES[row.m_arity], row.m_reason);
        // The first parameter carries the path of the source file. A search is used so that a
        // leading directory or an extension does not matter.
        EXPECT_NE(std::string::npos, outcome.m_params.at(0).find(SFB_BASE_FILES[row.m_arity])) << outcome.m_params.at(0);
        EXPECT_TRUE(list.IsNull());
        for (size_t i = 0; i < arguments.Count(); ++i)
        {
            EXPECT_EQ(1u, arguments.Node(i).RefCount());
        }
    }
}

// Children are there before Open; Open opens the arguments in order and only
// then caches them; Close forgets them and closes only open arguments;
// Reset closes nothing and keeps them; destruction closes nothing.
TEST_F(ETScalarFnBaseTest, TheLifeCycleGoesToTheArgumentsInOrder)
{
    // The inner block ends the node's life before the fixture's, so the effects of its destructor
    // can be checked after it.
    FnArguments& arguments = Arguments(2);
    {
        SfbBinaryFn node(arguments.Types(), arguments.List());
        // One reference belongs to the fixture's arguments and the other to the list the node now
        // owns.
        EXPECT_EQ(2u, arguments.Node(0).RefCount());
        EXPECT_EQ(2u, node.GetChildCount());
        EXPECT_EQ(&arguments.Node(1), node.GetChild(1));
        // Two children make 0 and 1 the valid indexes, so 2 is the first one refused.
        ExpectLeafAssertion(LeafOutcomeOf([&]() { node.GetChild(2); }), "GetChild", "in_index < m_nodes.size()");
        EXPECT_EQ((std::vector<ETValueExpr*>{ nullptr, nullptr }), node.Cached());
        EXPECT_FALSE(node.IsOpen());

        // Close on a node that was never opened has to cope with null cached pointers and must not
        // reach the arguments.
        node.Close();
        EXPECT_TRUE(m_journal.empty());

        node.Open();
        EXPECT_EQ((std::vector<std::string>{ "a Open", "b Open" }), m_journal);
        EXPECT_EQ((std::vector<ETValueExpr*>{ &arguments.Node(0), &arguments.Node(1) }), node.Cached());
        EXPECT_TRUE(node.IsOpen());

        m_journal.clear();
        node.Reset();
        EXPECT_EQ((std::vector<std::string>{ "a Reset", "b Reset" }), m_journal);
        EXPECT_EQ((std::vector<ETValueExpr*>{ &arguments.Node(0), &arguments.Node(1) }), node.Cached());

        // Only the open argument is closed.
        arguments.Node(0).Close();
        // The node itself received no Close and "b" is still open, yet one closed argument is
        // enough: the answer follows the state of the arguments.
        EXPECT_FALSE(node.IsOpen());
        // Drops the entry left by closing "a" directly, so that only what the node's own Close
        // does is compared.
        m_journal.clear();
        node.Close();
        EXPECT_EQ((std::vector<std::string>{ "b Close" }), m_journal);
        EXPECT_EQ((std::vector<ETValueExpr*>{ nullptr, nullptr }), node.Cached());

        // Opened once more so that the destructor runs with open arguments. The empty journal
        // after the block then shows that closing is left to the caller.
        node.Open();
        m_journal.clear();
    }
    EXPECT_TRUE(m_journal.empty());
    // Destroying the node released its list, and with it the second reference to each argument.
    EXPECT_EQ(1u, arguments.Node(0).RefCount());
    EXPECT_EQ(1u, arguments.Node(1).RefCount());
}

// An argument that fails to open: the ones before it are closed last first,
// the error goes on, the node is not open and caches nothing.
TEST_F(ETScalarFnBaseTest, AFailedOpenClosesTheArgumentsOpenedBeforeIt)
{
    FnArguments& arguments = Arguments(3);
    // Makes the first call on "c", its Open, throw. The later Open succeeds, so the failure
    // happens once.
    arguments.Node(2).m_throwOnCall = 1;
    SfbTernaryFn node(arguments.Types(), arguments.List());
    const LeafOutcome outcome = LeafOutcomeOf([&]() { node.Open(); });
    // This is the argument's own error, not one raised by the node, and "c" leaves no Open entry
    // in the journal.
    EXPECT_EQ((std::vector<std::string>{ "c refused" }), outcome.m_params);
    EXPECT_EQ((std::vector<std::string>{ "a Open", "b Open", "b Close", "a Close" }), m_journal);
    EXPECT_FALSE(node.IsOpen());
    // Although "a" and "b" did open, nothing was cached, because caching waits until the last
    // argument is open.
    EXPECT_EQ((std::vector<ETValueExpr*>{ nullptr, nullptr, nullptr }), node.Cached());

    // Opened again, the third argument goes through.
    node.Open();
    EXPECT_TRUE(node.IsOpen());
    EXPECT_EQ((std::vector<ETValueExpr*>{ &arguments.Node(0), &arguments.Node(1), &arguments.Node(2) }), node.Cached());
}

// Uses four distinct nodes, so a cached pointer that is swapped or repeated would show in the
// comparison, as would one that Close leaves behind.
TEST_F(ETScalarFnBaseTest, TheFourArgumentBaseCachesEveryArgument)
{
    FnArguments& arguments = Arguments(4);
    SfbQuaternaryFn node(arguments.Types(), arguments.List());
    EXPECT_EQ(4u, node.GetChildCount());
    EXPECT_EQ(&arguments.Node(3), node.GetChild(3));
    node.Open();
    EXPECT_EQ((std::vector<std::string>{ "a Open", "b Open", "c Open", "d Open" }), m_journal);
    EXPECT_EQ((std::vector<ETValueExpr*>{ &arguments.Node(0), &arguments.Node(1), &arguments.Node(2),
                                          &arguments.Node(3) }),
              node.Cached());
    node.Close();
    EXPECT_FALSE(node.IsOpen());
    EXPECT_EQ((std::vector<ETValueExpr*>{ nullptr, nullptr, nullptr, nullptr }), node.Cached());
}

TEST_F(ETScalarFnBaseTest, TheOneArgumentBaseCachesItsArgument)
{
    FnArguments& arguments = Arguments(1);
    SfbUnaryFn node(arguments.Types(), arguments.List());
    EXPECT_EQ(1u, node.GetChildCount());
    EXPECT_EQ(&arguments.Node(0), node.GetChild(0));
    // The child can be reached right after construction, but the cached pointer is filled by Open.
    EXPECT_EQ(nullptr, node.Cached());
    node.Open();
    EXPECT_EQ(&arguments.Node(0), node.Cached());
    EXPECT_TRUE(node.IsOpen());
    node.Close();
    EXPECT_EQ(nullptr, node.Cached());
    EXPECT_EQ((std::vector<std::string>{ "a Open", "a Close" }), m_journal);
}

// SELECT LEFT(s, 5000): the argument's request asks for the whole value, so
// a long character argument arrives whole in one retrieval.
TEST_F(ETScalarFnBaseTest, ACharacterArgumentArrivesWhole)
{
    // The second row is shorter and uses another letter, so bytes or a length left over from the
    // first row would be noticed.
    const std::string text(5000, 'q');
    FnArguments arguments;
    FnType varchar = FnTypeOf(SQL_VARCHAR);
    arguments.Add(varchar, "s").AddRow(text);
    arguments.Node(0).AddRow(std::string(4000, 'r'));
    AddFnRow(arguments.Add(FnTypeOf(SQL_INTEGER), "n"), vireo_int32(5000));
    arguments.Node(1).AddFixedRow(vireo_int32(4000));
    // The expected type is long enough for the value.
    const_cast<SqlTypeMetadata*>(arguments.Types()[0])->SetColumnSize(8000);
    // Built after the column size has been raised, because the node takes the types at
    // construction.
    SfbCharFn node(arguments.Types(), arguments.List());
    node.Open();
    AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(varchar);
    result->SetColumnSize(8000);
    for (size_t row = 0; row < 2; ++row)
    {
        // Both arguments have to stand on the same row, so that 5000 goes with the first text and
        // 4000 with the second.
        arguments.Node(0).m_row = row;
        arguments.Node(1).m_row = row;
        DataRequest request(*result, true);
        // With this size the request is expected to take all 5000 bytes in one call, and the false
        // return means that nothing is left.
        request.SetMaxSize(-1);
        EXPECT_FALSE(node.RetrieveData(request));
        EXPECT_EQ((0 == row) ? text : std::string(4000, 'r'), LeafBytes(*request.GetSqlData()));
    }
    // Two rows and two retrievals make one per row. Fetching a long value in pieces would raise
    // the count.
    EXPECT_EQ(2, arguments.Node(0).m_retrievals);
}

// PI(): a function without arguments is always open and has no children.
TEST_F(ETScalarFnBaseTest, ANullaryFunctionIsOpenAndChildless)
{
    SharedPtr<SfbNullaryFn> node(new SfbNullaryFn());
    EXPECT_TRUE(node->IsOpen());
    node->Open();
    node->Reset();
    node->Close();
    // Close does not change the state, unlike in the bases with arguments, where a closed argument
    // makes the node count as closed.
    EXPECT_TRUE(node->IsOpen());
    EXPECT_EQ(0u, node->GetChildCount());
    EXPECT_EQ(ET_NT_SCALAR_FN, node->GetNodeType());
    // With no children there is no valid index, and the refusal is an invalid operation raised in
    // ETScalarFn instead of the range assertion of the argument list.
    ExpectInvalidOperationAt([&]() { node->GetChild(0); }, "GetChild", "Executor/ETree/Value/ETScalarFn");
}
