// The value nodes on which the others rest: the cache, the boolean value,
// column references, value lists, scalar subqueries and the scalar-function
// base, over the harness's scripted values and row tables. Each case keeps
// the SQL it stands for.

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETBooleanValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/DataRequest.h"
#include "Support/SQLState.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"
#include "support/TestSqlDataEngine/TestValueSources.h"
#include "vireotrace.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ETDataFactories;
using EngineTestHelpers::ETRelationalTestRelation;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlData;
using Vireo::Support::vireo_wstring;

namespace
{
    // Part of the source path where a refusal is expected to be raised. It tells a refusal by the
    // common value base from one by the class under test.
    const char* const VC_VALUE_FILE = "Executor/ETree/ETValueExpr";
    const char* const VC_UNARY_FILE = "Include/SQLEngine/Executor/ETree/ETUnaryExprT";
    // Thirty different characters in three runs of ten, so the content of a piece shows the offset
    // it came from: a piece starting with "f" began at 5.
    const std::string VC_THIRTY = "abcdefghij0123456789ABCDEFGHIJ";

    // The bytes a request's holder holds, "NULL" for NULL.
    std::string VcBytes(const DataRequest& in_request)
    {
        // The length is passed explicitly because a piece of a longer value need not end in a zero
        // byte.
        const SqlData& data = *in_request.GetSqlData();
        return data.IsNull() ? "NULL"
                             : std::string(static_cast<const char*>(in_request.GetSqlData()->GetBuffer()),
                                           data.GetLength());
    }

    // The INTEGER of a request's holder, or "NULL".
    std::string VcInteger(const DataRequest& in_request)
    {
        // The buffer is read as a 32-bit integer whatever the request's type, so this is for
        // SQL_INTEGER requests only.
        const SqlData& data = *in_request.GetSqlData();
        return data.IsNull() ? "NULL"
                             : std::to_string(*static_cast<const vireo_int32*>(in_request.GetSqlData()->GetBuffer()));
    }

    // A read as a consumer makes it: the NULL mark cleared first.
    bool VcRead(ETValueExpr& io_node, DataRequest& io_request, vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        // The tests reuse one request for many reads, so a NULL mark left by the previous read
        // would otherwise hide the value of this one.
        io_request.GetSqlData()->SetNull(false);
        io_request.SetOffset(in_offset);
        io_request.SetMaxSize(in_maxSize);
        return io_node.RetrieveData(io_request);
    }

    // Records which visit operation each node reached.
    class VcNamingVisitor : public ETNodeVisitor
    {
    public:
        // Catches a node that reaches none of the operations below. A scripted value ends up here,
        // which is how a cache over one shows as "Default v".
        void DefaultVisit(ETNode* in_node) override { m_seen.push_back("Default " + Name(in_node)); }
        void VisitBooleanValue(ETBooleanValueExpr* in_node) override { m_seen.push_back("BooleanValue " + Name(in_node)); }
        void VisitColumnRef(ETColumnRef* in_node) override { m_seen.push_back("ColumnRef " + Name(in_node)); }
        void VisitScalarFn(ETScalarFn* in_node) override { m_seen.push_back("ScalarFn " + Name(in_node)); }
        void VisitValueList(ETValueList* in_node) override { m_seen.push_back("ValueList " + Name(in_node)); }
        void VisitValueSubQuery(ETValueSubQuery* in_node) override { m_seen.push_back("ValueSubQuery " + Name(in_node)); }

        std::vector<std::string> m_seen;

    private:
        static std::string Name(ETNode* in_node) { return in_node->GetLogString().GetAsUTF8(); }
    };

    // A function without arguments, as the functions of a later piece
    // derive from the base.
    class VcNullaryFn : public ETScalarFn
    {
    public:
        // Only what the base leaves open is supplied here. Node type, child count, child refusal
        // and visit dispatch come from ETScalarFn, and they are what the node surface test checks
        // through this class.
        vireo_wstring GetLogString() const override { return vireo_wstring(L"VcNullaryFn"); }
        void Open() override {}
        void Close() override {}
        bool IsOpen() const override { return true; }
        bool RetrieveData(DataRequest&) override { return false; }
    };

    // Columns of a relation: named "C" of table "T" (catalog and schema
    // empty), and unnamed ones, at the given numbers.
    AutoPtr<Vireo::RUR::RURResultSetColumns> VcColumns(const std::set<vireo_uint16>& in_unnamed, vireo_uint16 in_count)
    {
        AutoPtr<Vireo::RUR::RURResultSetColumns> columns(new Vireo::RUR::RURResultSetColumns(true));
        Vireo::Support::SqlTypeMetadataFactory factory;
        for (vireo_uint16 i = 0; i < in_count; ++i)
        {
            AutoPtr<Vireo::RUR::RURColumnMetadata> column(
                new Vireo::RUR::RURColumnMetadata(SharedPtr<Vireo::RUR::ICollation>()));
            column->m_name = vireo_wstring(L"C");
            column->m_tableName = vireo_wstring(L"T");
            // An unnamed column still carries the name "C", so whether a column reference logs
            // "T.C" or the relation's name and column number depends on this flag alone.
            column->m_unnamed = (0 != in_unnamed.count(i));
            columns->AddColumn(AutoPtr<Vireo::RUR::IColumn>(new Vireo::RUR::RURResultSetColumn(
                AutoPtr<Vireo::Support::SqlTypeMetadata>(
                    factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, Vireo::Support::ZUZ_BUFFER_OWNED)),
                std::move(column))));
        }
        return columns;
    }

    // Each row gives its cells in the order of in_columns. The rows stay reachable through the
    // returned table's m_rows, which some cases change between two runs.
    RowTablePtr VcIntegerTable(const std::string& in_name, const std::vector<std::string>& in_columns,
                               const std::vector<std::vector<TestCell>>& in_rows)
    {
        std::vector<TestColumnSpec> specs;
        for (const std::string& column : in_columns)
        {
            specs.push_back(TypedColumn(column, SQL_INTEGER));
        }
        return RowTablePtr(new TestRowTable(in_name, specs, in_rows, false));
    }

    // The operator's journal of one fetch that found a single row.
    const std::vector<std::string> VC_ONE_ROW_FETCH = { "Open", "Move true", "Move false", "Close" };

    // A new fixture is built for each case, so m_factories exists from before the body starts
    // until after its locals are destroyed.
    class ETValueCoreTest : public ::testing::Test
    {
    protected:
        ETDataFactories m_factories;
    };
}

// ---- Row 1: the cache --------------------------------------------------

// SELECT CASE v WHEN ... END: the simple CASE reads its operand v through the
// cache, here a 30-byte VARCHAR read in pieces.
TEST_F(ETValueCoreTest, TheCacheRefillsOnlyWhenTheRequestReachesBeyondIt)
{
    SharedPtr<TestScriptedValue> operand(new TestScriptedValue("v"));
    operand->AddRow(VC_THIRTY);
    ETCachedValueExpr cache(SharedPtr<ETValueExpr>(operand.Get()));
    DataRequest request(SQL_VARCHAR, false);
    // The rows run in order against one cache, so each starts from what the row before left in it.
    // m_operandCalls is the running total of operand retrievals: a row that repeats the previous
    // number was served from the cache.
    const struct
    {
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        const char* m_bytes;
        bool m_more;
        int m_operandCalls;
    } rows[] = {
        { 0, 10, "abcdefghij", true, 1 },
        { 10, 10, "0123456789", true, 2 },
        { 20, 10, "ABCDEFGHIJ", false, 3 },
        // Before the cached piece: refilled from 0.
        { 0, 10, "abcdefghij", true, 4 },
        // Within the partial piece: served.
        { 5, 3, "fgh", true, 4 },
        // Beyond the partial piece: refilled from 5.
        { 5, 8, "fghij012", true, 5 },
        // Everything after a partial piece: refilled.
        { 0, -1, VC_THIRTY.c_str(), false, 6 },
        // Everything, or any piece, of a complete value: served.
        { 0, -1, VC_THIRTY.c_str(), false, 6 },
        { 25, -1, "FGHIJ", false, 6 },
        { 28, 10, "IJ", false, 6 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_offset) + "," + std::to_string(row.m_maxSize));
        // As an example, the fourth row leaves bytes 0 to 9 cached. Offset 5 with 3 bytes ends at
        // 8 and is served, while offset 5 with 8 bytes ends at 13, past the 10 cached bytes, and
        // needs the operand again.
        EXPECT_EQ(row.m_more, VcRead(cache, request, row.m_offset, row.m_maxSize));
        EXPECT_EQ(row.m_bytes, VcBytes(request));
        EXPECT_EQ(row.m_operandCalls, operand->m_retrievals);
    }
}

// Once the whole value is cached, a request past its end is not a reason to refill. Offset 5 with
// 3 bytes leaves two behind and reports more; offset 5 with 8 bytes would end at 13, but gets the
// last five bytes and reports no more.
TEST_F(ETValueCoreTest, ACompleteTenByteCacheServesPiecesFromAnyOffset)
{
    SharedPtr<TestScriptedValue> operand(new TestScriptedValue("v"));
    operand->AddRow("0123456789");
    ETCachedValueExpr cache(SharedPtr<ETValueExpr>(operand.Get()));
    DataRequest request(SQL_VARCHAR, false);
    EXPECT_FALSE(VcRead(cache, request, 0, -1));
    EXPECT_TRUE(VcRead(cache, request, 5, 3));
    EXPECT_EQ("567", VcBytes(request));
    EXPECT_FALSE(VcRead(cache, request, 5, 8));
    EXPECT_EQ("56789", VcBytes(request));
    EXPECT_EQ(1, operand->m_retrievals);
}

// A NULL is a complete value to the cache, so it is kept like any other. Moving the operand's row
// by hand shows which side answered: row 0 is NULL and row 1 is "xyz".
TEST_F(ETValueCoreTest, ACachedNullIsServedUntilClearedOrReset)
{
    SharedPtr<TestScriptedValue> operand(new TestScriptedValue("v"));
    operand->AddNullRow();
    operand->AddRow("xyz");
    ETCachedValueExpr cache(SharedPtr<ETValueExpr>(operand.Get()));
    DataRequest request(SQL_VARCHAR, false);
    EXPECT_FALSE(VcRead(cache, request, 0, 10));
    EXPECT_EQ("NULL", VcBytes(request));
    // The operand moved on, but the cache still holds the NULL.
    operand->m_row = 1;
    EXPECT_FALSE(VcRead(cache, request, 0, 10));
    EXPECT_EQ("NULL", VcBytes(request));
    EXPECT_EQ(1, operand->m_retrievals);

    // A valid cache survives Open and Close, which reach the operand.
    cache.Open();
    EXPECT_TRUE(cache.IsOpen());
    cache.Close();
    EXPECT_FALSE(cache.IsOpen());
    // The comma operator makes the read happen before the bytes are looked at; as two separate
    // arguments their order would not be fixed.
    EXPECT_EQ("NULL", (VcRead(cache, request, 0, 10), VcBytes(request)));
    EXPECT_EQ(1, operand->m_retrievals);
    EXPECT_EQ(1, operand->m_opens);
    EXPECT_EQ(1, operand->m_closes);

    // Dropping the cached NULL uncovers row 1, to which the operand was moved earlier.
    cache.ClearCache();
    EXPECT_EQ("xyz", (VcRead(cache, request, 0, 10), VcBytes(request)));
    EXPECT_EQ(2, operand->m_retrievals);

    // The row goes back to the NULL while "xyz" is cached, so the NULL read below proves that
    // Reset dropped the cache as well as reaching the operand.
    operand->m_row = 0;
    cache.Reset();
    EXPECT_EQ(1, operand->m_resets);
    EXPECT_EQ("NULL", (VcRead(cache, request, 0, 10), VcBytes(request)));
    EXPECT_EQ(3, operand->m_retrievals);
}

// An operand error during a refill: the next retrieval asks the operand
// again rather than serving what the failed refill left.
TEST_F(ETValueCoreTest, AFailedRefillIsNeverServed)
{
    SharedPtr<TestScriptedValue> operand(new TestScriptedValue("v"));
    operand->AddRow(VC_THIRTY);
    ETCachedValueExpr cache(SharedPtr<ETValueExpr>(operand.Get()));
    DataRequest request(SQL_VARCHAR, false);
    // Fills the cache with bytes 20 to 29, the same piece the last read asks for, so a stale cache
    // would be able to answer it.
    EXPECT_FALSE(VcRead(cache, request, 20, 10));
    operand->m_throwOnCall = 2;
    EXPECT_THROW(VcRead(cache, request, 0, 10), std::runtime_error);
    EXPECT_FALSE(VcRead(cache, request, 20, 10));
    EXPECT_EQ("ABCDEFGHIJ", VcBytes(request));
    // Three reads went to the operand. The one that threw is not counted, so 2 stands for the
    // first and the last; a total of 1 would mean the last was served from the old piece.
    EXPECT_EQ(2, operand->m_retrievals);
}

// An INTEGER operand comes whole, in the type the caller asks for.
TEST_F(ETValueCoreTest, AFixedSizeValueIsCachedWhole)
{
    // The second read repeats the first exactly and must leave the retrieval count at 1, so a
    // fixed-size value counts as complete after one retrieval.
    SharedPtr<TestScriptedValue> operand(new TestScriptedValue("n"));
    operand->AddFixedRow<vireo_int32>(42);
    ETCachedValueExpr cache(SharedPtr<ETValueExpr>(operand.Get()));
    DataRequest request(SQL_INTEGER, false);
    EXPECT_FALSE(VcRead(cache, request, 0, -1));
    EXPECT_FALSE(VcRead(cache, request, 0, -1));
    EXPECT_EQ("42", VcInteger(request));
    EXPECT_EQ(1, operand->m_retrievals);
}

TEST_F(ETValueCoreTest, TheCacheIsInvisibleToVisitorsAndDownCasts)
{
    ETRelationalTestRelation relation;
    AutoPtr<Vireo::RUR::RURResultSetColumns> columns = VcColumns({}, 1);
    // The relation gets a plain pointer and columns stays owned here, so it has to live as long as
    // the relation is asked for names.
    relation.SetColumns(columns.Get());
    SharedPtr<ETColumnRef> column(new ETColumnRef(&relation, 0, false));
    ETCachedValueExpr overColumn{ SharedPtr<ETValueExpr>(column.Get()) };
    EXPECT_EQ(column.Get(), overColumn.GetAsColumnRef());
    // The const down-cast is a separate overload and has to forward to the operand too; the cast
    // to a const reference selects it.
    EXPECT_EQ(column.Get(), static_cast<const ETValueExpr&>(overColumn).GetAsColumnRef());
    VcNamingVisitor visitor;
    overColumn.AcceptVisitor(&visitor);
    EXPECT_EQ(std::vector<std::string>{ "ColumnRef ETColumnRef: T.C" }, visitor.m_seen);
    // The null visitor is handed on as well, so the assertion is the one the column reference
    // makes.
    ExpectAssertion([&] { overColumn.AcceptVisitor(nullptr); }, "in_visitor");

    // Over a value that is no column (a literal's place), the operand's
    // refusal.
    SharedPtr<TestScriptedValue> literal(new TestScriptedValue("'lit'"));
    ETCachedValueExpr overLiteral{ SharedPtr<ETValueExpr>(literal.Get()) };
    // The refusal is located in the value base because the cache adds no answer of its own: the
    // scripted value inherits the base's down-casts, which throw.
    ExpectInvalidOperationAt([&] { overLiteral.GetAsColumnRef(); }, "GetAsColumnRef", VC_VALUE_FILE);
    ExpectInvalidOperationAt([&] { overLiteral.GetAsParameter(); }, "GetAsParameter", VC_VALUE_FILE);

    SharedPtr<TestETParameter> parameter(new TestETParameter(nullptr));
    ETCachedValueExpr overParameter{ SharedPtr<ETValueExpr>(parameter.Get()) };
    EXPECT_EQ(parameter.Get(), overParameter.GetAsParameter());
    EXPECT_EQ(parameter.Get(), static_cast<const ETValueExpr&>(overParameter).GetAsParameter());
}

// ---- Row 6: node surface -------------------------------------------------

TEST_F(ETValueCoreTest, EveryClassAnswersItsNodeTypeLogStringChildrenAndVisit)
{
    ETRelationalTestRelation relation(L"R");
    // Four columns with number 3 unnamed, so one relation serves both forms of a column
    // reference's log string.
    AutoPtr<Vireo::RUR::RURResultSetColumns> columns = VcColumns({ 3 }, 4);
    relation.SetColumns(columns.Get());
    ETColumnRef named(&relation, 0, false);
    ETColumnRef unnamed(&relation, 3, false);
    ETBooleanValueExpr boolean(AutoPtr<ETBooleanExpr>(new TestETBoolean([] { return ET_TRUE; })));
    ETCachedValueExpr cached(SharedPtr<ETValueExpr>(new TestScriptedValue("v")));
    VcNullaryFn function;
    RowTablePtr b = VcIntegerTable("B", { "b" }, {});
    ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(new TestSubqueryRelation(b, 0)),
                             *b->GetSelectColumns()->GetColumn(0)->GetMetadata(), false, nullptr);
    ETValueList list;
    list.AddNode(SharedPtr<ETValueExpr>(new TestScriptedValue("item")));

    // One row per node. m_type pins the numeric node type, and m_refusedChild is a callable
    // because the classes refuse a bad child index in different ways: an invalid argument for a
    // node with one child, an invalid operation for a node with none, an assertion for the list.
    const struct
    {
        ETNode* m_node;
        int m_type;
        const char* m_log;
        vireo_uint32 m_children;
        std::function<void()> m_refusedChild;
        const char* m_visit;
    } rows[] = {
        { &boolean, 17, "ETBooleanValueExpr: ", 1,
          [&] { ExpectInvalidArgumentAt([&] { boolean.GetChild(1); }, "Executor/ETree/Value/ETBooleanValueExpr"); },
          "BooleanValue ETBooleanValueExpr: " },
        { &cached, 18, "ETCachedValueExpr", 1,
          [&] { ExpectInvalidArgumentAt([&] { cached.GetChild(1); }, "Executor/ETree/Value/ETCachedValueExpr"); },
          "Default v" },
        { &named, 19, "ETColumnRef: T.C", 0,
          [&] {
              // A node without children refuses index 0 just like a higher one, as an operation it
              // does not have rather than an index out of range.
              for (vireo_uint32 i : { 0u, 1u })
              {
                  ExpectInvalidOperationAt([&] { named.GetChild(i); }, "GetChild", "Executor/ETree/Value/ETColumnRef");
              }
          },
          "ColumnRef ETColumnRef: T.C" },
        { &unnamed, 19, "ETColumnRef: R - column #3", 0, [] {}, "ColumnRef ETColumnRef: R - column #3" },
        { &function, 35, "VcNullaryFn", 0,
          [&] {
              for (vireo_uint32 i : { 0u, 7u })
              {
                  ExpectInvalidOperationAt([&] { function.GetChild(i); }, "GetChild", "Executor/ETree/Value/ETScalarFn");
              }
          },
          "ScalarFn VcNullaryFn" },
        { &subquery, 40, "ETValueSubQuery", 1,
          [&] { ExpectInvalidArgumentAt([&] { subquery.GetChild(1); }, VC_UNARY_FILE); }, "ValueSubQuery ETValueSubQuery" },
        { &list, 44, "ETValueList", 1,
          [&] { ExpectAssertion([&] { list.GetChild(1); }, "in_index < m_nodes.size()"); }, "ValueList ETValueList" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_type, static_cast<int>(row.m_node->GetNodeType()));
        EXPECT_EQ(row.m_log, row.m_node->GetLogString().GetAsUTF8());
        EXPECT_EQ(row.m_children, row.m_node->GetChildCount());
        row.m_refusedChild();
        VcNamingVisitor visitor;
        row.m_node->AcceptVisitor(&visitor);
        EXPECT_EQ(std::vector<std::string>{ row.m_visit }, visitor.m_seen);
        // The cache is left out because it passes the null visitor on to its operand, here a
        // scripted value, so the outcome would say nothing about the cache. The case above checks
        // it over a column reference.
        if (&cached != row.m_node)
        {
            ExpectAssertion([&] { row.m_node->AcceptVisitor(nullptr); }, "in_visitor");
        }
    }
    EXPECT_EQ(boolean.GetChild(0)->GetLogString().GetAsUTF8(), "TestETBoolean");
    EXPECT_EQ(subquery.GetChild(0)->GetLogString().GetAsUTF8(), "subquery(b)");
    // A value list is neither a value nor a relation, so code that sorts nodes by these two
    // questions has to treat it separately.
    EXPECT_FALSE(list.IsValueExpr());
    EXPECT_FALSE(list.IsRelationalExpr());

    // A null operator and a null relation are refused.
    ExpectInvalidArgumentAt(
        [&] {
            // The refusal comes from the shared base for nodes with one operand, the same place
            // that refuses child index 1 above.
            ETValueSubQuery none(AutoPtr<ETRelationalExpr>(), *b->GetSelectColumns()->GetColumn(0)->GetMetadata(),
                                 false, nullptr);
        },
        VC_UNARY_FILE);
    ExpectInvalidArgumentAt([] { ETColumnRef none(nullptr, 0, false); }, "Executor/ETree/Value/ETColumnRef");
}

// A column reference is a view of its relation's current cell; the
// materializer can re-point it.
TEST_F(ETValueCoreTest, AColumnReferencePassesItsCallsToItsRelationsColumn)
{
    ETRelationalTestRelation first(L"first");
    ETRelationalTestRelation second(L"second");
    std::vector<std::string> asked;
    // The two relations give opposite answers, so the returned flag as well as the journal shows
    // which one was asked.
    first.m_retrieve = [&](vireo_uint16 in_column, DataRequest&) {
        asked.push_back("first " + std::to_string(in_column));
        return true;
    };
    second.m_retrieve = [&](vireo_uint16 in_column, DataRequest&) {
        asked.push_back("second " + std::to_string(in_column));
        return false;
    };
    ETColumnRef column(&first, 2, true);
    // The reference reports itself open although neither it nor its relation was opened: it has no
    // open state of its own.
    EXPECT_TRUE(column.IsOpen());
    EXPECT_TRUE(column.IsOuterRef());
    DataRequest request(SQL_INTEGER, false);
    EXPECT_TRUE(column.RetrieveData(request));
    // Relation and column number are set separately, and a read between the two calls would
    // combine the new relation with the old number. Both are changed before the next retrieval.
    column.SetRelationalExpr(&second);
    column.SetColumnNum(5);
    EXPECT_EQ(&second, column.GetRelationalExpr());
    EXPECT_EQ(5, column.GetColumnNum());
    EXPECT_FALSE(column.RetrieveData(request));
    EXPECT_EQ((std::vector<std::string>{ "first 2", "second 5" }), asked);
    ExpectInvalidArgumentAt([&] { column.SetRelationalExpr(nullptr); }, "Executor/ETree/Value/ETColumnRef");
    // The refused null left the previous relation in place.
    EXPECT_EQ(&second, column.GetRelationalExpr());
}

// SELECT a > 1 FROM t: the predicate's answer as a BIT.
TEST_F(ETValueCoreTest, TheBooleanValueIsABitOneZeroOrNull)
{
    ETBooleanValue answer = ET_TRUE;
    // The plain pointer is kept to read the counters after ownership has passed to the value, so
    // it is usable only while the value lives. The lambda captures answer by reference, which lets
    // each row change the predicate's result.
    TestETBoolean* condition = new TestETBoolean([&] { return answer; });
    // The braces are needed: with parentheses this line would declare a function taking a
    // parameter named condition.
    ETBooleanValueExpr value{ AutoPtr<ETBooleanExpr>(condition) };
    value.Open();
    EXPECT_TRUE(value.IsOpen());
    DataRequest bit(SQL_BIT, false);
    // TRUE comes again after UNKNOWN to show that each read evaluates the predicate anew and that
    // nothing of the NULL carries over.
    const struct
    {
        ETBooleanValue m_answer;
        const char* m_value;
    } rows[] = { { ET_TRUE, "1" }, { ET_FALSE, "0" }, { ET_UNKNOWN, "NULL" }, { ET_TRUE, "1" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_value);
        answer = row.m_answer;
        EXPECT_FALSE(VcRead(value, bit, 0, -1));
        const SqlData& data = *bit.GetSqlData();
        EXPECT_EQ(row.m_value,
                  data.IsNull() ? std::string("NULL")
                                : std::to_string(*static_cast<const vireo_uint8*>(bit.GetSqlData()->GetBuffer())));
    }
    // The value is written as a BIT only. A request of another type is an assertion, not a
    // conversion, so the caller has to ask for SQL_BIT.
    DataRequest integer(SQL_INTEGER, false);
    ExpectAssertion([&] { VcRead(value, integer, 0, -1); },
                    "io_dataRequest.GetSqlData()->GetMetadata()->GetSqlType() == SQL_BIT");
    value.Reset();
    EXPECT_EQ(1, condition->m_resets);
    value.Close();
    EXPECT_FALSE(value.IsOpen());
    EXPECT_EQ(1, condition->m_opens);
    EXPECT_EQ(1, condition->m_closes);
}

// SELECT x IN (SELECT y FROM B) FROM A. The IN predicate caches B's rows
// until it is reset; the owner's reset must reach it, or a run after a
// change of B reads the rows cached before.
TEST_F(ETValueCoreTest, ResettingTheBooleanValueRefreshesASubqueryPredicate)
{
    RowTablePtr b = VcIntegerTable("B", { "y" }, { { IntCell(1) }, { IntCell(2) } });
    TestSubqueryRelation subquery(b, 0);
    // No row of B holds 3 at first, so the first answer is FALSE. It turns TRUE only if the rows
    // are read again after the second one is changed from 2 to 3.
    const vireo_int32 x = 3;
    std::set<vireo_int32> cached;
    // Starts at -1, which no reset count equals, so the first evaluation fills the set even though
    // nothing has been reset yet.
    int cachedAtReset = -1;
    // Declared before the object exists because the lambda reads the reset count of the very
    // predicate it belongs to. It is captured by reference and assigned before the first
    // evaluation.
    TestETBoolean* in = nullptr;
    in = new TestETBoolean([&] {
        if (cachedAtReset != in->m_resets)
        {
            // Without clearing, values that B no longer holds would stay in the set after a
            // refill.
            cached.clear();
            subquery.Open(ETRelationalExpr::Context());
            DataRequest y(SQL_INTEGER, false);
            while (subquery.Move(EngineTestHelpers::NEXT_ROW))
            {
                subquery.RetrieveData(0, y);
                cached.insert(*static_cast<const vireo_int32*>(y.GetSqlData()->GetBuffer()));
            }
            subquery.Close();
            cachedAtReset = in->m_resets;
        }
        // IN over the set {1, 2} is FALSE for 3; after the reset the set is {1, 3} and the answer
        // is TRUE.
        return cached.count(x) ? ET_TRUE : ET_FALSE;
    });
    ETBooleanValueExpr value{ AutoPtr<ETBooleanExpr>(in) };
    value.Open();
    DataRequest bit(SQL_BIT, false);
    VcRead(value, bit, 0, -1);
    EXPECT_EQ(0, *static_cast<const vireo_uint8*>(bit.GetSqlData()->GetBuffer()));

    b->m_rows[1][0] = IntCell(3);
    // Raises the predicate's reset count from 0 to 1, which no longer matches cachedAtReset, so
    // the next read runs the subquery a second time.
    value.Reset();
    VcRead(value, bit, 0, -1);
    EXPECT_EQ(1, *static_cast<const vireo_uint8*>(bit.GetSqlData()->GetBuffer()));
    EXPECT_EQ(2u, subquery.m_opens);
    value.Close();
}

// ---- Row 4: value lists ---------------------------------------------------

TEST_F(ETValueCoreTest, AValueListOpensWithRollbackAndClosesOnlyOpenItems)
{
    std::vector<std::string> journal;
    // Plain pointers to items the list owns, kept so that single items can be opened and inspected
    // behind its back.
    std::vector<TestScriptedValue*> items;
    ETValueList list;
    for (int i = 1; i <= 4; ++i)
    {
        TestScriptedValue* item = new TestScriptedValue("item" + std::to_string(i));
        item->m_journal = &journal;
        item->AddFixedRow<vireo_int32>(10 * i);
        items.push_back(item);
        list.AddNode(SharedPtr<ETValueExpr>(item));
    }
    // item3 refuses its first call, which is its Open, so the failure falls in the middle of the
    // list: two items to roll back and one not yet reached.
    items[2]->m_throwOnCall = 1;
    // The trace mode is global to the process, so it is saved here and put back once the list has
    // been opened, or later tests would trace too.
    const int savedMode = Vireo::vireo_trace_mode;
    Vireo::vireo_trace_mode = 1;
    testing::internal::CaptureStderr();
    std::string raised;
    // The error is caught by hand so that its text can be compared and control always reaches the
    // lines that end the capture and restore the trace mode.
    try
    {
        list.Open();
    }
    catch (const std::runtime_error& e)
    {
        raised = e.what();
    }
    const std::string trace = testing::internal::GetCapturedStderr();
    Vireo::vireo_trace_mode = savedMode;
    // The first error arrives unchanged; closing the other items does not replace it.
    EXPECT_EQ("item3 refused", raised);
    EXPECT_NE(std::string::npos, trace.find("Rethrowing current exception")) << trace;
    // The rollback closes in reverse order of opening. item3 leaves no entry because it refused,
    // and item4 none because it was not reached.
    EXPECT_EQ((std::vector<std::string>{ "item1 Open", "item2 Open", "item2 Close", "item1 Close" }), journal);
    EXPECT_FALSE(list.IsOpen());

    // Half open: only the open items are closed.
    journal.clear();
    items[0]->Open();
    // The refusal applied to the first call only, so item3 opens normally now.
    items[2]->Open();
    // The list counts as open only when all its items are; the overload with an index asks about a
    // single one.
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(list.IsOpen(static_cast<vireo_int16>(2)));
    EXPECT_FALSE(list.IsOpen(static_cast<vireo_int16>(1)));
    ExpectAssertion([&] { list.IsOpen(static_cast<vireo_int16>(4)); }, "in_index < m_nodes.size()");
    // Close goes forward through the list, unlike the rollback, and skips item2 and item4, which
    // are not open.
    list.Close();
    EXPECT_EQ((std::vector<std::string>{ "item1 Open", "item3 Open", "item1 Close", "item3 Close" }), journal);

    // Item operations reach exactly their item.
    journal.clear();
    DataRequest request(SQL_INTEGER, false);
    // Indexes start at 0, so 3 is item4, whose value is 10 * 4.
    EXPECT_FALSE(list.RetrieveData(3, request));
    EXPECT_EQ("40", VcInteger(request));
    // Returns false and leaves no entry in the journal compared below, nor does the refused index
    // 4.
    EXPECT_FALSE(list.MarkCell(1));
    ExpectAssertion([&] { list.RetrieveData(4, request); }, "in_index < m_nodes.size()");
    list.Reset();
    EXPECT_EQ((std::vector<std::string>{ "item4 RetrieveData", "item1 Reset", "item2 Reset", "item3 Reset",
                                         "item4 Reset" }),
              journal);

    // With no items there is none that is not open, so the empty list is open without a call to
    // Open.
    ETValueList empty;
    EXPECT_TRUE(empty.IsOpen());
}

// ---- Row 3: scalar subqueries ---------------------------------------------

// SELECT (SELECT b FROM B) FROM A: run once when the node opens.
TEST_F(ETValueCoreTest, AnUncorrelatedSubqueryRunsOncePerOpen)
{
    // A null m_value marks the case that has to raise instead of giving a value. m_journal is what
    // a single run of the operator should do: one row takes a second move to learn that no other
    // follows, and two rows stop at that second move.
    const struct
    {
        const char* m_name;
        std::vector<std::vector<TestCell>> m_rows;
        const char* m_value;
        std::vector<std::string> m_journal;
    } cases[] = {
        { "no row", {}, "NULL", { "Open", "Move false", "Close" } },
        { "one NULL row", { { NullCell() } }, "NULL", VC_ONE_ROW_FETCH },
        { "one row", { { IntCell(7) } }, "7", VC_ONE_ROW_FETCH },
        { "two rows", { { IntCell(7) }, { IntCell(8) } }, nullptr, { "Open", "Move true", "Move true", "Close" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        RowTablePtr b = VcIntegerTable("B", { "b" }, row.m_rows);
        // The subquery owns the operator; this pointer reads its journal and is valid until the
        // end of the loop body.
        TestJournaledRelation* op = new TestJournaledRelation(
            AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(b.Get()), false)));
        ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(op), *b->GetSelectColumns()->GetColumn(0)->GetMetadata(),
                                 false, nullptr);
        // Building the node runs nothing; the operator is first touched by Open.
        EXPECT_TRUE(op->m_journal.empty());
        if (nullptr == row.m_value)
        {
            try
            {
                subquery.Open();
                ADD_FAILURE() << "no cardinality error";
            }
            catch (const SESqlErrorException& e)
            {
                EXPECT_EQ("InvalidValueSubQuery", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                // 21000 is the standard SQLSTATE for a cardinality violation.
                EXPECT_STREQ("21000", Vireo::Support::SQLState(e.GetStateKey()).c_str());
                EXPECT_TRUE(EngineTestHelpers::ParamsOf(e).empty());
            }
            // A failed Open leaves both the node and its operator closed, so no Close follows
            // before going on to the next case.
            EXPECT_FALSE(subquery.IsOpen());
            EXPECT_FALSE(op->IsOpen());
            EXPECT_EQ(row.m_journal, op->m_journal);
            continue;
        }
        subquery.Open();
        EXPECT_TRUE(subquery.IsOpen());
        // The node is open while its operator is already closed: the value was fetched and kept
        // during Open, and reads no longer need the operator.
        EXPECT_FALSE(op->IsOpen());
        EXPECT_EQ(row.m_journal, op->m_journal);
        // Two rows are enough to tell a valid result from too many, so the operator is told it
        // need not produce more.
        EXPECT_EQ(2u, op->m_lastContext.GetRowLimit());
        EXPECT_EQ(Vireo::RUR::RUR_FORWARD_ONLY, op->m_lastContext.GetCursorType());
        DataRequest value(SQL_INTEGER, false);
        // Repeated reads with resets in between must not run the operator again; the journal
        // compared after the loop would show it.
        for (int read = 0; read < 3; ++read)
        {
            EXPECT_FALSE(VcRead(subquery, value, 0, -1));
            EXPECT_EQ(row.m_value, VcInteger(value));
            subquery.Reset();
        }
        // The kept value survives a change of B and the resets.
        const bool changed = !b->m_rows.empty();
        if (changed)
        {
            // The case with a NULL row changes too, so after the node is reopened both cases with
            // a row give 9.
            b->m_rows[0][0] = IntCell(9);
        }
        EXPECT_EQ(row.m_value, (VcRead(subquery, value, 0, -1), VcInteger(value)));
        EXPECT_EQ(row.m_journal, op->m_journal);

        // Close then Open runs it again.
        subquery.Close();
        EXPECT_FALSE(subquery.IsOpen());
        subquery.Open();
        // The case without a row had nothing to change and gives NULL again. The others give 9,
        // which shows that Close discarded the kept value.
        EXPECT_EQ(changed ? "9" : "NULL", (VcRead(subquery, value, 0, -1), VcInteger(value)));
        EXPECT_EQ(2, op->m_opens);
        subquery.Close();
    }
}

// SELECT (SELECT b FROM B WHERE B.k = A.k) FROM A: run again for every
// outer row, at most two moves each.
TEST_F(ETValueCoreTest, ACorrelatedSubqueryRunsForEveryRetrieval)
{
    // The outer keys pick the four outcomes in turn from B: k = 1 finds one row, k = 2 one row
    // holding NULL, k = 3 no row and k = 4 two rows.
    RowTablePtr a = VcIntegerTable("A", { "k" }, { { IntCell(1) }, { IntCell(2) }, { IntCell(3) }, { IntCell(4) } });
    RowTablePtr b = VcIntegerTable("B", { "b", "k" },
                                   { { IntCell(10), IntCell(1) },
                                     { NullCell(), IntCell(2) },
                                     { IntCell(40), IntCell(4) },
                                     { IntCell(41), IntCell(4) } });
    ETTable outer(SharedPtr<RURExtResultSet>(a.Get()), false);
    ETTable* inner = new ETTable(SharedPtr<RURExtResultSet>(b.Get()), false);
    // Both references are views of a relation's current row, so the condition below compares
    // whichever rows inner and outer stand on when it is evaluated. They are declared before the
    // subquery because its condition uses them.
    SharedPtr<ETColumnRef> innerKey(new ETColumnRef(inner, 1, false));
    SharedPtr<ETColumnRef> outerKey(new ETColumnRef(&outer, 0, true));
    AutoPtr<ETBooleanExpr> condition(new TestETBoolean([&] {
        DataRequest left(SQL_INTEGER, false);
        DataRequest right(SQL_INTEGER, false);
        innerKey->RetrieveData(left);
        outerKey->RetrieveData(right);
        // The keys in both tables are never NULL, so comparing them as text gives the same answer
        // as comparing the numbers.
        return (VcInteger(left) == VcInteger(right)) ? ET_TRUE : ET_FALSE;
    }));
    TestJournaledRelation* op = new TestJournaledRelation(
        AutoPtr<ETRelationalExpr>(new ETSelect(AutoPtr<ETRelationalExpr>(inner), std::move(condition))));
    MemScopeManager scope({}, AutoVector<MemScopeManager>());
    // A correlated subquery must be given a scope manager. The uncorrelated ones in other cases
    // pass null.
    ExpectAssertion(
        [&] {
            ETValueSubQuery unscoped(AutoPtr<ETRelationalExpr>(new TestSubqueryRelation(b, 0)),
                                     *b->GetSelectColumns()->GetColumn(0)->GetMetadata(), true, nullptr);
        },
        "m_scopeManager");
    ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(op), *b->GetSelectColumns()->GetColumn(0)->GetMetadata(), true,
                             &scope);
    // Each retrieval opens and closes the operator again, so it has to allow being reopened after
    // Close.
    EXPECT_TRUE(op->CanReopenAfterClose());
    // Reset and retrieval need an open node, and opening it twice is refused as well; all three
    // are assertions, so keeping the order is the caller's duty.
    ExpectAssertion([&] { subquery.Reset(); }, "m_isOpen");
    DataRequest value(SQL_INTEGER, false);
    ExpectAssertion([&] { VcRead(subquery, value, 0, -1); }, "m_isOpen");
    subquery.Open();
    ExpectAssertion([&] { subquery.Open(); }, "!m_isOpen");
    // Nothing runs before the first outer row is read.
    EXPECT_TRUE(op->m_journal.empty());

    // The outer relation is opened only after the subquery, which works because the subquery's
    // Open does not evaluate the condition.
    outer.Open(ETRelationalExpr::Context());
    const struct
    {
        const char* m_value;
        std::vector<std::string> m_journal;
    } rows[] = {
        { "10", VC_ONE_ROW_FETCH },
        // One row whose value is NULL, then no row at all.
        { "NULL", VC_ONE_ROW_FETCH },
        { "NULL", { "Open", "Move false", "Close" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_journal.size());
        ASSERT_TRUE(outer.Move(EngineTestHelpers::NEXT_ROW));
        // Cleared for each outer row, so the journal shows the work of one retrieval alone.
        op->m_journal.clear();
        EXPECT_FALSE(VcRead(subquery, value, 0, -1));
        EXPECT_EQ(row.m_value, VcInteger(value));
        EXPECT_FALSE(op->IsOpen());
        EXPECT_EQ(row.m_journal, op->m_journal);
        // Prepares the node for the next outer row; the operator was already closed by the
        // retrieval itself.
        subquery.Reset();
    }
    // k = 4 meets two rows: the retrieval that meets them raises, with the
    // operator closed.
    ASSERT_TRUE(outer.Move(EngineTestHelpers::NEXT_ROW));
    op->m_journal.clear();
    try
    {
        // With two matching rows the second move also succeeds, and that is what raises the error.
        // Unlike the uncorrelated case it appears during a read, since Open ran nothing.
        VcRead(subquery, value, 0, -1);
        ADD_FAILURE() << "no cardinality error";
    }
    catch (const SESqlErrorException& e)
    {
        EXPECT_EQ("InvalidValueSubQuery", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
    EXPECT_EQ((std::vector<std::string>{ "Open", "Move true", "Move true", "Close" }), op->m_journal);
    EXPECT_FALSE(op->IsOpen());
    // The failed retrieval closes the operator but not the node, so the caller still has to close
    // the node.
    EXPECT_TRUE(subquery.IsOpen());
    subquery.Close();
    EXPECT_FALSE(subquery.IsOpen());
    outer.Close();
}

// A long value: a correlated subquery runs once per piece, an uncorrelated
// one serves the pieces from the value it kept.
TEST_F(ETValueCoreTest, PiecesOfALongSubqueryValue)
{
    // The declared length of 64 leaves room for the 30 characters, so any cutting is done by the
    // request's size.
    const auto varchar = [](const std::string& in_name) {
        TestColumnSpec spec = TypedColumn(in_name, SQL_VARCHAR);
        spec.m_length = 64;
        return spec;
    };
    for (bool correlated : { false, true })
    {
        SCOPED_TRACE(correlated ? "correlated" : "uncorrelated");
        RowTablePtr b(new TestRowTable("B", { varchar("b") }, { { TextCell(VC_THIRTY) } }, false));
        TestJournaledRelation* op = new TestJournaledRelation(
            AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(b.Get()), false)));
        // Passed in both rounds, though only the correlated form requires it.
        MemScopeManager scope({}, AutoVector<MemScopeManager>());
        ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(op), *b->GetSelectColumns()->GetColumn(0)->GetMetadata(),
                                 correlated, &scope);
        subquery.Open();
        DataRequest value(*b->GetSelectColumns()->GetColumn(0)->GetMetadata(), false);
        std::string read;
        // The offsets are 0, 12 and 24, giving pieces of 12, 12 and 6 bytes. More is reported
        // while offset + 12 is below 30, so the third piece, which would reach 36, is the last.
        for (vireo_int32 offset = 0; offset < 30; offset += 12)
        {
            EXPECT_EQ(offset + 12 < 30, VcRead(subquery, value, offset, 12));
            read += VcBytes(value);
        }
        EXPECT_EQ(VC_THIRTY, read);
        // The correlated form opened its operator once for each of the three pieces, so a large
        // value read in small pieces multiplies the cost of the subquery.
        EXPECT_EQ(correlated ? 3 : 1, op->m_opens);
        subquery.Close();
    }
}

// Checks the order of events on failure: the error is thrown and traced, a handler rethrows it,
// and by then the operator's last action is its Close.
TEST_F(ETValueCoreTest, TheCardinalityErrorIsTracedAndTheOperatorClosedFirst)
{
    RowTablePtr b = VcIntegerTable("B", { "b" }, { { IntCell(1) }, { IntCell(2) } });
    TestJournaledRelation* op = new TestJournaledRelation(
        AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(b.Get()), false)));
    ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(op), *b->GetSelectColumns()->GetColumn(0)->GetMetadata(),
                             false, nullptr);
    // The trace goes to stderr only while this global mode is on, so it is set around the one call
    // and then restored.
    const int savedMode = Vireo::vireo_trace_mode;
    Vireo::vireo_trace_mode = 1;
    testing::internal::CaptureStderr();
    EXPECT_THROW(subquery.Open(), SESqlErrorException);
    const std::string trace = testing::internal::GetCapturedStderr();
    Vireo::vireo_trace_mode = savedMode;
    const size_t throwing =
        trace.find("Throwing: Vireo::SQLEngine::SESqlErrorException(SE_ERR_INVALID_VALUE_SUBQUERY)");
    // Stops the test if the text is absent, because its position is where the next search starts.
    ASSERT_NE(std::string::npos, throwing) << trace;
    // Searching from the throw onwards proves the order: a rethrow traced earlier would not count.
    EXPECT_NE(std::string::npos, trace.find("Rethrowing current exception", throwing)) << trace;
    EXPECT_EQ("Close", op->m_journal.back());
    EXPECT_FALSE(subquery.IsOpen());
}
