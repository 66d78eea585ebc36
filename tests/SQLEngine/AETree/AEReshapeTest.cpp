/*
 * Checks how the PIVOT and UNPIVOT nodes work out their result columns: names, order, types,
 * copies and refusals. Each operator has a fixture whose Build turns a short description into a
 * finished node. For PIVOT the description is used twice, once to make AE nodes directly and once
 * as SQL text for the parser, because the node's constructor also takes the parse nodes of the IN
 * entries. For UNPIVOT the operand columns are given by number, and the engine's test coercion
 * handler records the operands it was offered, which the tests read back after Build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    typedef SharedPtr<AEValueExpr> ValuePtr;

    // Holds what both operators need: typed values that stand for expressions, the column names of
    // a relation, and access to the coercion handler.
    class AEReshapeTest : public AERelationalFixture
    {
    protected:
        // A value of a type, standing for an aggregate, a NULL or a rename
        // (named in_name) over in_operands.
        static ValuePtr Value(const char* in_name, AENodeType in_type, vireo_int16 in_sqlType,
                              const std::vector<ValuePtr>& in_operands = {})
        {
            SharedPtr<TestValue> value(new TestValue(in_name, in_type, in_operands));
            // The factory's result is owned here and freed on return; SetType gets a reference and
            // no ownership.
            AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, false, ZUZ_BUFFER_OWNED));
            value->SetType(*type);
            // The name goes into the column metadata as well as into the node. For a rename it
            // becomes the suffix of a measure column: s over the entry 'a' gives a_s.
            value->GetColumnMetadata()->m_name = W(in_name);
            return ValuePtr(value.Get());
        }

        // Asks the relation itself rather than its operand, so the result has the order in which
        // the relation presents its columns. No columns give an empty list.
        static std::vector<std::string> Names(AERelationalExpr& in_relation)
        {
            std::vector<std::string> names;
            for (vireo_uint16 i = 0; i < in_relation.GetColumnCount(); ++i)
            {
                names.push_back(NameOf(*in_relation.GetColumn(i)));
            }
            return names;
        }

        TestCoercionHandler& Handler()
        {
            return *m_engine.GetTestCoercionHandler();
        }

        // The test handler must be installed before the context is asked, or the reference could
        // be to another handler and Handler() would show no record of the coercions.
        ICoercionHandler& Coercion()
        {
            m_engine.UseTestCoercionHandler();
            return *m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
        }
    };

    // The IN entries of the first PIVOT clause of a statement, as the
    // parser gives them: one parse node each, its first child the values.
    class PivotEntries
    {
    public:
        // The tree is parsed in the initializer list, so Find sees it complete. A statement
        // without a PIVOT clause leaves m_nodes empty.
        PivotEntries(TestSqlDataEngine& in_engine, const std::string& in_sql) : m_root(in_engine.Parse(in_sql))
        {
            Find(*m_root->GetRootNode());
        }

        // Points into the tree that m_root owns, so the pointers are good only while this object
        // lives.
        std::vector<PSParseNode*> m_nodes;

    private:
        // Searches depth first. True means that a list was found, and each level passes it up at
        // once, so a second PIVOT clause adds nothing to m_nodes.
        bool Find(PSParseNode& in_node)
        {
            // Nodes of another data type end the descent here, before their non-terminal type or
            // children are asked for.
            if (PS_DT_PARENT != in_node.GetDataType())
            {
                return false;
            }
            if (PS_NT_PIVOT_COLUMN_LIST == in_node.GetNonTerminalType())
            {
                // Takes the direct children in the order written, which is also the order of the
                // AE entries that Build makes from the same spec.
                for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
                {
                    m_nodes.push_back(in_node.GetChild(i));
                }
                return true;
            }
            for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
            {
                // The null test has to come first, since Find takes a reference.
                if ((nullptr != in_node.GetChild(i)) && Find(*in_node.GetChild(i)))
                {
                    return true;
                }
            }
            return false;
        }

        std::unique_ptr<PSRootParseNode> m_root;
    };

    // SELECT * FROM s AS q PIVOT (<items> FOR g IN (<entries>)) <corName>,
    // s(k, g, v) of INTEGER columns: an item is "SUM" or "SUM AS s" over v;
    // an entry is a character literal, 'x' AS name names it.
    struct PivotSpec
    {
        std::vector<std::string> m_items;
        std::vector<std::string> m_entries;
        // Null for a PIVOT without a correlation name; Build then passes a null string, not an
        // empty one.
        const char* m_corName;
        // Empty stands for k, g, v. A list given here must end with the pivoted column and then
        // the aggregated one, because Build finds both by position and not by name.
        std::vector<std::string> m_operandColumns;
    };
}

// Builds pivots from a PivotSpec and keeps the parse tree that belongs to the latest one.
class AEPivotTest : public AEReshapeTest
{
protected:
    // Each loop adds an AE node and the matching piece of SQL, which keeps the two forms in step.
    // Items "SUM AS s" and "MAX" with the entry 'a' give PIVOT (SUM(v) AS s, MAX(v) FOR g IN
    // ('a')) p. The text always ends in p and calls the columns g and v whatever the spec says,
    // because just the entry nodes are taken from it; names and columns of the node come from the
    // AE side.
    AutoPtr<AEPivot> Build(const PivotSpec& in_spec)
    {
        std::vector<std::string> columns =
            in_spec.m_operandColumns.empty() ? std::vector<std::string>{ "k", "g", "v" } : in_spec.m_operandColumns;
        AutoPtr<AETable> q = Table(Source("s", columns), "q");
        // The last two operand columns are g and v.
        const vireo_uint16 g = static_cast<vireo_uint16>(columns.size() - 2);
        // With { "k", "w", "g", "v" } the size is 4, so g is 2 and v is 3. At least two names are
        // needed, or the subtraction for g wraps around.
        const vireo_uint16 v = static_cast<vireo_uint16>(columns.size() - 1);
        AutoPtr<AEValueList> items(new AEValueList());
        std::string sqlItems;
        for (const std::string& item : in_spec.m_items)
        {
            // For "SUM AS s" the match is at 3, so the function is SUM and the alias starts at 3 +
            // 4 = 7. Without an alias the result is npos, and substr(0, npos) is the whole item.
            const size_t as = item.find(" AS ");
            ValuePtr aggregate = Value(item.substr(0, as).c_str(), AE_NT_VX_AGGR_FN, SQL_INTEGER, { Column(*q, v) });
            if (std::string::npos == as)
            {
                items->AddNode(aggregate);
            }
            else
            {
                // An alias is a rename node with the aggregate as its operand, not a property of
                // the aggregate.
                items->AddNode(Value(item.substr(as + 4).c_str(), AE_NT_VX_RENAME, SQL_INTEGER, { aggregate }));
            }
            sqlItems += (sqlItems.empty() ? "" : ", ") + item.substr(0, as) + "(v)" +
                        ((std::string::npos == as) ? "" : item.substr(as));
        }
        AutoPtr<AEPivotColumnList> entries(new AEPivotColumnList());
        std::string sqlEntries;
        for (const std::string& entry : in_spec.m_entries)
        {
            const size_t as = entry.find(" AS ");
            // An entry holds a list of values, here of one literal. List gives sole ownership,
            // which is relinquished because the entry takes a shared pointer.
            SharedPtr<AEPivotColumn> column(new AEPivotColumn(SharedPtr<AEValueList>(List({ Text(entry.substr(0, as).c_str()) }).Relinquish())));
            if (std::string::npos != as)
            {
                // Set just for an aliased entry; otherwise the column takes its name from the
                // literal.
                column->SetName(W(entry.substr(as + 4).c_str()));
            }
            entries->AddNode(column);
            sqlEntries += (sqlEntries.empty() ? "" : ", ") + entry;
        }
        // Frees the parse tree of an earlier Build. In the table-driven test the previous pivot is
        // already gone by then.
        m_parsed.reset(new PivotEntries(m_engine, "SELECT * FROM s AS q PIVOT (" + sqlItems + " FOR g IN (" +
                                                      sqlEntries + ")) p"));
        AutoPtr<AEValueList> references = List({ Column(*q, g) });
        // q is given up only now, because the aggregates and the reference to g above were built
        // from *q. They stay valid, as the table keeps its address under its new owner.
        return AutoPtr<AEPivot>(new AEPivot(m_scope, AutoPtr<AENamedRelationalExpr>(q.Relinquish()), std::move(items),
                                            std::move(references), std::move(entries), m_parsed->m_nodes,
                                            (nullptr == in_spec.m_corName) ? vireo_wstring() : W(in_spec.m_corName),
                                            m_engine.GetContext()));
    }

    // The tree is freed before the base class counts what is still alive, since members are
    // otherwise destroyed only after TearDown.
    void TearDown() override
    {
        m_parsed.reset();
        AEReshapeTest::TearDown();
    }

    // Keeps the parse nodes given to the pivot's constructor alive after Build has returned.
    std::unique_ptr<PivotEntries> m_parsed;
};

// Measure columns follow the group-by columns item by item, with the entries running inside each
// item: s and t over 'a' and 'b' give a_s, b_s, a_t, b_t. An item without an alias adds no suffix,
// so one such item may stand among aliased ones, but two are refused.
TEST_F(AEPivotTest, MeasureColumnsAreNamedItemByItemAndChecked)
{
    const struct
    {
        const char* m_case;
        PivotSpec m_spec;
        std::vector<std::string> m_columns; // empty: refused
        // Null when the pivot should be built; m_key and m_params are then not read.
        const char* m_sqlState;
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "two aliased items", { { "SUM AS s", "MAX AS t" }, { "'a'", "'b'" }, "p", {} },
          { "k", "a_s", "b_s", "a_t", "b_t" }, nullptr, nullptr, {} },
        { "one unaliased item", { { "SUM" }, { "'a'", "'b'" }, "p", {} }, { "k", "a", "b" }, nullptr, nullptr, {} },
        { "an unaliased item among aliased ones", { { "SUM AS s", "MAX", "MIN AS m" }, { "'a'" }, "p", {} },
          { "k", "a_s", "a", "a_m" }, nullptr, nullptr, {} },
        { "two unaliased items", { { "SUM", "MAX AS t", "MIN" }, { "'a'" }, "p", {} }, {}, "42000",
          "AggrFunctionAliasInPivot", {} },
        { "entries differing in case", { { "SUM" }, { "'x'", "'X'" }, "p", {} }, { "k", "x", "X" }, nullptr, nullptr,
          {} },
        { "an entry naming an operand column", { { "SUM" }, { "'x'", "'X'" }, "p", { "k", "g", "v", "x" } }, {},
          "42000", "DuplicatedColumnName", { "x", "p" } },
        { "the same without a correlation name", { { "SUM" }, { "'X'" }, nullptr, { "k", "g", "v", "x" } }, {},
          "42000", "DuplicatedColumnName", { "X", "PIVOT Clause" } },
        { "an entry naming the pivot column", { { "SUM" }, { "'G'" }, "p", {} }, {}, "42000", "DuplicatedColumnName",
          { "G", "p" } },
        { "two equal entries", { { "SUM" }, { "'a'", "'a'" }, "p", {} }, {}, "42000", "DuplicatedColumnName",
          { "a", "p" } },
        { "a named entry", { { "SUM AS s" }, { "'a' AS first", "'b'" }, "p", {} }, { "k", "first_s", "b_s" }, nullptr,
          nullptr, {} },
        { "every operand column used", { { "SUM" }, { "'a'", "'b'" }, "p", { "g", "v" } }, { "a", "b" }, nullptr,
          nullptr, {} },
    };
    // Clashes follow two rules. Against operand columns case is ignored and columns already used
    // count too: 'G' clashes with the pivoted g, and with { "k", "g", "v", "x" }, where x is the
    // aggregated column, both 'x' and 'X' clash with it. Between entries the match is exact, so
    // 'x' and 'X' may stand together while 'a' twice may not. The second parameter is the
    // correlation name, or "PIVOT Clause" if there is none.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        if (nullptr != row.m_sqlState)
        {
            ExpectEngineSqlError([&] { Build(row.m_spec); }, row.m_sqlState, row.m_key, row.m_params);
        }
        else
        {
            AutoPtr<AEPivot> pivot = Build(row.m_spec);
            EXPECT_EQ(row.m_columns, Names(*pivot));
        }
        // Counted per row so that the trace names the row that left something behind. After a
        // refusal this shows that the nodes made before the throw were released.
        EXPECT_EQ(0, TestDataSourceTable::Live());
        EXPECT_EQ(0, LiveTestNodes());
    }
}

// Takes one pivot through reading, copying and a change of operand. One item over two entries
// gives two measure columns, so numbers 0 and 1 are group-by columns and 2 and 3 are measures.
TEST_F(AEPivotTest, GroupByColumnsAreTheUnusedOperandColumns)
{
    // Columns g (pivoted) and v (aggregated) used, k and w grouped by.
    AutoPtr<AEPivot> pivot = Build({ { "SUM AS s" }, { "'a'", "'b'" }, "p", { "k", "w", "g", "v" } });
    EXPECT_EQ((std::vector<std::string>{ "k", "w", "a_s", "b_s" }), Names(*pivot));
    ASSERT_EQ(4, pivot->GetColumnCount());
    EXPECT_EQ(2, pivot->GetGroupbyColumns().GetColumnCount());
    // A group-by column is the operand's own column object. The numbers agree here because the
    // used columns g and v come last in the operand.
    EXPECT_EQ(pivot->GetOperand()->GetColumn(1), pivot->GetColumn(1));
    // The expected text is the asserted expression itself, so it has to change together with that
    // expression.
    ExpectAssertion([&] { pivot->GetColumn(4); },
                    "in_columnNum < m_groupByColumns.size() + m_pivotMeasureColumns.GetColumnCount()");
    const Vireo::RUR::RURColumnMetadata& measure = *pivot->GetColumn(2)->GetColumnMetadata();
    EXPECT_EQ("a_s", U8(measure.m_label));
    EXPECT_FALSE(measure.m_unnamed);
    EXPECT_EQ(SQL_INTEGER, pivot->GetColumn(2)->GetMetadata()->GetSqlType());
    EXPECT_EQ("AEPivot: p", U8(pivot->GetLogString()));
    EXPECT_EQ(AE_NT_RX_PIVOT, pivot->GetNodeType());
    ASSERT_EQ(4u, pivot->GetChildCount());
    EXPECT_EQ(pivot->GetPivotColumnList(), pivot->GetChild(3));
    ExpectInvalidArgumentAt([&] { pivot->GetChild(4); }, "AETree/Relational/AEPivot");
    vireo_wstring name;
    pivot->GetCatalogName(name);
    // A pivot has no catalog, but the call must still turn the null string it was given into an
    // empty one.
    EXPECT_TRUE(!name.IsNull() && name.IsEmpty());
    pivot->GetTableName(name);
    EXPECT_EQ("p", U8(name));
    // No expectation follows; the call for a group-by column just has to go through.
    pivot->SetDataNeeded(0, true);

    // A copy names nothing again and has its own measure columns.
    AutoPtr<AEPivot> copy(pivot->Clone());
    EXPECT_EQ(Names(*pivot), Names(*copy));
    EXPECT_EQ("AEPivot: p", U8(copy->GetLogString()));
    // Different pointers mean the copy made its own measure columns. Its group-by columns come
    // from its own operand, while the query scope is shared with the original.
    EXPECT_NE(pivot->GetColumn(2), copy->GetColumn(2));
    EXPECT_EQ(copy->GetOperand()->GetColumn(1), copy->GetColumn(1));
    EXPECT_EQ(pivot->GetQueryScope().Get(), copy->GetQueryScope().Get());

    // A replacement of the same layout gives the group-by columns.
    AutoPtr<AENamedRelationalExpr> replacement(Table(Source("s2", { "k2", "w2", "g2", "v2" }), "q").Relinquish());
    // Taken before the move, because replacement no longer holds the table afterwards.
    AENamedRelationalExpr* newOperand = replacement.Get();
    // The former operand comes back to the caller as its owner. Group-by names change to k2 and
    // w2, but the measure names stay, since they come from entries and aliases.
    AutoPtr<AENamedRelationalExpr> old = pivot->ReplaceOperand(std::move(replacement));
    EXPECT_EQ((std::vector<std::string>{ "k2", "w2", "a_s", "b_s" }), Names(*pivot));
    EXPECT_EQ(newOperand, pivot->GetOperand());
    EXPECT_EQ(pivot.Get(), newOperand->GetParent());
    // A null replacement must be refused before anything changes; the next check finds the operand
    // still in place.
    ExpectInvalidArgumentAt([&] { pivot->ReplaceOperand(AutoPtr<AENamedRelationalExpr>()); }, "AETree/Relational/AEPivot");
    EXPECT_EQ(newOperand, pivot->GetOperand());
    // Group-by columns are objects of the operand, so a plain exchange would leave the pivot with
    // columns of the former one. ReplaceOperand renews them, and SetOperand asserts instead.
    ExpectAssertion([&] { pivot->SetOperand(std::move(old)); },
                    "Must call ReplaceNode() instead to update group by columns.");
}

// The entry '' gives the measure an empty name. The duplicate check looks that name up, and the
// lookup refuses it as an invalid argument, so no SQL error with a state of its own is raised.
TEST_F(AEPivotTest, AnEmptyMeasureNameIsRefusedByTheLookup)
{
    ExpectInvalidArgumentAt([&] { Build({ { "SUM" }, { "''" }, "p", {} }); }, "AETree/AEQueryOperation");
}

// A null correlation name does not stop the pivot from being built or from naming its columns, but
// the log string asserts on it.
TEST_F(AEPivotTest, ALogStringNeedsACorrelationName)
{
    AutoPtr<AEPivot> pivot = Build({ { "SUM" }, { "'a'" }, nullptr, {} });
    EXPECT_EQ((std::vector<std::string>{ "k", "a" }), Names(*pivot));
    ExpectAssertion([&] { pivot->GetLogString(); }, "!m_corName.IsNull()");
}

// Builds unpivots over a table and reads back which name widths were offered to the coercion
// handler.
class AEUnpivotTest : public AEReshapeTest
{
protected:
    // FROM t4 UNPIVOT (<measures> FOR <unpivots> IN (<entries>)) U, t4(id, a,
    // b, c): an entry lists operand column numbers and optional aliases.
    AutoPtr<AEUnpivot> Build(AutoPtr<AETable> in_operand, const std::vector<std::string>& in_measures,
                             const std::vector<std::string>& in_unpivots,
                             const std::vector<std::pair<std::vector<vireo_uint16>, std::vector<ValuePtr>>>& in_entries,
                             const char* in_corName = "U")
    {
        AutoPtr<AEUnpivotGroupDefinitionList> entries(new AEUnpivotGroupDefinitionList());
        for (const auto& entry : in_entries)
        {
            AutoPtr<AEValueList> columns(new AEValueList());
            for (vireo_uint16 column : entry.first)
            {
                // The references are made from *in_operand, so this loop must finish before the
                // table is relinquished below.
                columns->AddNode(Column(*in_operand, column));
            }
            // An entry without aliases gets a null list, not an empty one.
            entries->AddNode(SharedPtr<AEUnpivotGroupDefinition>(new AEUnpivotGroupDefinition(
                std::move(columns), entry.second.empty() ? AutoPtr<AEValueList>() : List(entry.second))));
        }
        std::vector<vireo_wstring> measures;
        for (const std::string& name : in_measures)
        {
            measures.push_back(W(name.c_str()));
        }
        std::vector<vireo_wstring> unpivots;
        for (const std::string& name : in_unpivots)
        {
            unpivots.push_back(W(name.c_str()));
        }
        // Coercion() switches the engine to the recording handler before the constructor runs, so
        // unions made while the node is built can be read through Handler() afterwards.
        return AutoPtr<AEUnpivot>(new AEUnpivot(RelationPtr(in_operand.Relinquish()), measures, unpivots,
                                                std::move(entries), Coercion(), false, W(in_corName)));
    }

    // Fixes the numbers used in the entries below: id is 0, a is 1, b is 2 and c is 3.
    static AutoPtr<AETable> T4()
    {
        return Table(Source("t4", { "id", "a", "b", "c" }));
    }

    // The lengths of the wide-string operands the union coercion saw.
    std::vector<vireo_uint64> WideLengths()
    {
        // Operands of other types, such as INTEGER measures, are skipped, which leaves the widths
        // of the names column in the order they were offered.
        std::vector<vireo_uint64> lengths;
        for (const auto& operand : Handler().m_unionOperands)
        {
            if (SQL_WVARCHAR == operand.first)
            {
                lengths.push_back(operand.second);
            }
        }
        return lengths;
    }
};

// The columns a, b and c fold into the measure v, n tells which of them a row came from, and id is
// carried along unchanged.
TEST_F(AEUnpivotTest, OneMeasureOverThreeEntries)
{
    // SELECT * FROM t4 UNPIVOT (v FOR n IN (a, b, c)) U
    AutoPtr<AEUnpivot> node = Build(T4(), { "v" }, { "n" }, { { { 1 }, {} }, { { 2 }, {} }, { { 3 }, {} } });
    EXPECT_EQ((std::vector<std::string>{ "id", "v", "n" }), Names(*node));
    EXPECT_EQ((std::vector<UnpivotColumnType>{ UNPIVOT_COL_UNREFERENCED, UNPIVOT_COL_MEASURE, UNPIVOT_COL_UNPIVOT }),
              node->GetColumnTypes());
    // Measures and name columns are counted separately: v is measure 0 and n is name column 0. Two
    // measures and one name column give 0, 1, 0 in the next test.
    EXPECT_EQ((std::vector<vireo_uint16>{ 0, 0, 0 }), node->GetUnpivotGroupDefMapping());
    EXPECT_EQ(std::vector<vireo_uint16>{ 0 }, node->GetUnreferencedColumnNumbers());
    // Left and right of the first coercion, right of the second.
    const std::vector<vireo_uint64> lengths = WideLengths();
    // Three entries need two coercions of two operands each, hence four lengths. The third,
    // lengths[2], is the result of the first coercion coming back as the left side of the second,
    // and it is left unchecked. The assertion also guards the indexing that follows.
    ASSERT_EQ(4u, lengths.size());
    EXPECT_EQ(1u, lengths[0]);
    EXPECT_EQ(1u, lengths[1]);
    EXPECT_EQ(1u, lengths[3]);
    EXPECT_EQ(SQL_WVARCHAR, node->GetColumn(2)->GetMetadata()->GetSqlType());
    // Columns 1 and 2 are made by the unpivot and carry its correlation name as their table, while
    // the carried column 0 still names t4.
    for (vireo_uint16 i = 1; i < 3; ++i)
    {
        const Vireo::RUR::RURColumnMetadata& column = *node->GetColumn(i)->GetColumnMetadata();
        EXPECT_EQ("U", U8(column.m_tableName));
        EXPECT_FALSE(column.m_unnamed);
    }
    EXPECT_EQ("t4", U8(node->GetColumn(0)->GetColumnMetadata()->m_tableName));
    EXPECT_EQ("AEUnpivot: Alias=\"U\" MeasureCols={\"v\"} UnpivotCols={\"n\"}", U8(node->GetLogString()));
    ExpectInvalidArgumentAt([&] { node->GetChild(2); }, "AETree/Relational/AEUnpivot");
    ExpectAssertion([&] { node->GetColumn(3); }, "in_columnNum < m_columns->GetColumnCount()");

    AutoPtr<AEUnpivot> copy(node->Clone());
    EXPECT_EQ(Names(*node), Names(*copy));
    EXPECT_EQ(node->GetColumnTypes(), copy->GetColumnTypes());
    EXPECT_EQ(node->GetUnpivotGroupDefMapping(), copy->GetUnpivotGroupDefMapping());
    EXPECT_EQ(node->GetUnreferencedColumnNumbers(), copy->GetUnreferencedColumnNumbers());
    EXPECT_EQ(node->GetLogString(), copy->GetLogString());
    // Type lists and mappings are equal in the copy, but its columns and its group list must be
    // new objects, with the list's parent set to the copy.
    EXPECT_NE(node->GetColumn(1), copy->GetColumn(1));
    EXPECT_NE(node->GetUnpivotGroupDefinitionList(), copy->GetChild(1));
    EXPECT_EQ(copy.Get(), copy->GetChild(1)->GetParent());
}

TEST_F(AEUnpivotTest, TwoMeasuresCarryNoColumn)
{
    // SELECT * FROM t4 UNPIVOT ((v1, v2) FOR n IN ((a, b), (c, id))) U: the
    // names column of an entry is as long as its names joined by one
    // character, 3 for (a, b) and 4 for (c, id).
    AutoPtr<AEUnpivot> node = Build(T4(), { "v1", "v2" }, { "n" }, { { { 1, 2 }, {} }, { { 3, 0 }, {} } });
    EXPECT_EQ((std::vector<std::string>{ "v1", "v2", "n" }), Names(*node));
    EXPECT_EQ((std::vector<UnpivotColumnType>{ UNPIVOT_COL_MEASURE, UNPIVOT_COL_MEASURE, UNPIVOT_COL_UNPIVOT }),
              node->GetColumnTypes());
    EXPECT_EQ((std::vector<vireo_uint16>{ 0, 1, 0 }), node->GetUnpivotGroupDefMapping());
    // The two entries use a, b, c and id between them, so no operand column is left to carry and
    // the result starts with v1.
    EXPECT_TRUE(node->GetUnreferencedColumnNumbers().empty());
    EXPECT_EQ((std::vector<vireo_uint64>{ 3, 4 }), WideLengths());
}

TEST_F(AEUnpivotTest, NullAliasesOfferNothingUnlessAllAreNull)
{
    // IN (a AS 'x', b AS NULL, c AS 'z'): a NULL typed INTEGER would not
    // unite with the character aliases.
    {
        AutoPtr<AEUnpivot> node = Build(T4(), { "v" }, { "n" },
                                        { { { 1 }, { Text("'x'") } },
                                          { { 2 }, { Value("NULL", AE_NT_VX_NULL, SQL_INTEGER) } },
                                          { { 3 }, { Text("'z'") } } });
        // Checks just that the INTEGER of the NULL alias did not win, and leaves open which
        // character type the handler picks.
        EXPECT_NE(SQL_INTEGER, node->GetColumn(2)->GetMetadata()->GetSqlType());
    }
    // Every alias NULL: the last one decides.
    {
        AutoPtr<AEUnpivot> node = Build(T4(), { "v" }, { "n" },
                                        { { { 1 }, { Value("NULL", AE_NT_VX_NULL, SQL_VARCHAR) } },
                                          { { 2 }, { Value("NULL", AE_NT_VX_NULL, SQL_BIGINT) } } });
        // c stands in no entry here, so the columns are id, c, v, n and the names column is number
        // 3 rather than 2. BIGINT comes from the second NULL and VARCHAR from the first.
        EXPECT_EQ(SQL_BIGINT, node->GetColumn(3)->GetMetadata()->GetSqlType());
        EXPECT_EQ((std::vector<vireo_uint16>{ 0, 3 }), node->GetUnreferencedColumnNumbers());
    }
    // No unpivot names at all.
    {
        // Both entries name column 1, which is allowed; a is left out once and id, b and c are
        // carried in front of v.
        AutoPtr<AEUnpivot> node = Build(T4(), { "v" }, {}, { { { 1 }, {} }, { { 1 }, {} } }, "W");
        EXPECT_EQ("AEUnpivot: Alias=\"W\" MeasureCols={\"v\"} UnpivotCols={}", U8(node->GetLogString()));
        EXPECT_EQ((std::vector<std::string>{ "id", "b", "c", "v" }), Names(*node));
    }
}

TEST_F(AEUnpivotTest, IncompatibleMeasuresLeaveNothing)
{
    // t5(id INTEGER, s DATE): IN (id, s) has no common type.
    AutoPtr<AETable> t5 = Table(MakeDataSourceTable("t5", { TypedColumn("id", SQL_INTEGER), TypedColumn("s", SQL_TYPE_DATE) }));
    // The table is moved into Build, so when the constructor throws, unwinding has to free the
    // table and the entries made so far.
    ExpectEngineSqlError([&] { Build(std::move(t5), { "v" }, { "n" }, { { { 0 }, {} }, { { 1 }, {} } }); }, "42000",
                         "IncompatibleColumnTypes", { "*" });
    // t5 is still in scope here but has given up its table, so a count of zero means the failed
    // Build kept nothing.
    EXPECT_EQ(0, TestDataSourceTable::Live());
    EXPECT_EQ(0, LiveTestNodes());
}
