#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeDecorator.h"
#include "SQLEngine/Parser/PSParseTreeFactory.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace EngineTestHelpers;
using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::ParseTreePrinter;
using Vireo::TestSqlEngine::TestParseTreeBuilder;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    const vireo_wstring NO_NAME(L"");

    // The statement as the SQL-92 generator prints it.
    std::string TextOf(PSRootParseNode& in_root)
    {
        PSSql92Generator generator(true, false);
        generator.SetRootNode(&in_root);
        return generator.GenerateSqlStatement().GetAsUTF8();
    }

    PSDetachedTree IsNullFilter(const char* in_catalog = "")
    {
        return PSParseTreeFactory::BuildIsNullFilter(true, W("c"), W(in_catalog), NO_NAME, NO_NAME);
    }

    PSDetachedTree GreaterThanFiveFilter()
    {
        return PSParseTreeFactory::BuildBinaryComparisonFilter(SE_COMP_GT, W("5"), PS_LITERAL_USINT, W("d"),
                                                               NO_NAME, NO_NAME, NO_NAME);
    }
}

TEST(PSParseTreeDecoratorTest, FiltersEveryBaseTableOfEveryQuery)
{
    const struct
    {
        const char* m_sql;
        const char* m_catalog;
        const char* m_text;
    } rows[] = {
        { "SELECT a FROM t", "", "SELECT \"a\" FROM \"t\" WHERE (\"t\".\"d\" > 5 AND \"t\".\"c\" IS NULL)" },
        // An alias qualifies alone; the filter's own catalog stays.
        { "SELECT a FROM k.s.t x", "f",
          "SELECT \"a\" FROM \"k\".\"s\".\"t\" AS \"x\" WHERE (\"x\".\"d\" > 5 AND \"f\"..\"x\".\"c\" IS NULL)" },
        { "SELECT a FROM k.s.t WHERE a = 1", "",
          "SELECT \"a\" FROM \"k\".\"s\".\"t\" WHERE (\"k\".\"s\".\"t\".\"d\" > 5 AND "
          "(\"k\".\"s\".\"t\".\"c\" IS NULL AND \"a\" = 1))" },
        { "SELECT a FROM k..t", "", "SELECT \"a\" FROM \"k\"..\"t\" WHERE (\"k\"..\"t\".\"d\" > 5 AND \"k\"..\"t\".\"c\" IS NULL)" },
        { "SELECT a FROM t INNER JOIN u ON t.a = u.a WHERE 1 = 1", "",
          "SELECT \"a\" FROM (\"t\" INNER JOIN \"u\" ON \"t\".\"a\" = \"u\".\"a\" ) WHERE (\"u\".\"d\" > 5 AND "
          "(\"t\".\"d\" > 5 AND (\"u\".\"c\" IS NULL AND (\"t\".\"c\" IS NULL AND 1 = 1))))" },
        // A FROM list: each further table's copy goes in front.
        { "SELECT a FROM p, q, r", "",
          "SELECT \"a\" FROM \"p\" CROSS JOIN \"q\" CROSS JOIN \"r\" WHERE (\"r\".\"d\" > 5 AND (\"q\".\"d\" > 5 AND "
          "(\"p\".\"d\" > 5 AND (\"r\".\"c\" IS NULL AND (\"q\".\"c\" IS NULL AND \"p\".\"c\" IS NULL)))))" },
        // A derived table: the inner query is filtered, the outer not.
        { "SELECT a FROM (SELECT a FROM t) AS d", "",
          "SELECT \"a\" FROM (SELECT \"a\" FROM \"t\" WHERE (\"t\".\"d\" > 5 AND \"t\".\"c\" IS NULL)) AS \"d\"" },
        { "SELECT a FROM t WHERE a IN (SELECT b FROM u)", "",
          "SELECT \"a\" FROM \"t\" WHERE (\"t\".\"d\" > 5 AND (\"t\".\"c\" IS NULL AND \"a\" IN (SELECT \"b\" FROM \"u\" "
          "WHERE (\"u\".\"d\" > 5 AND \"u\".\"c\" IS NULL))))" },
        { "SELECT 1, (SELECT 2)", "", "SELECT 1, (SELECT 2)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine engine;
        std::unique_ptr<PSRootParseNode> root = engine.Parse(row.m_sql);
        PSParseTreeDecorator decorator(root.get());
        decorator.InsertFilterOnAllTables(IsNullFilter(row.m_catalog).Relinquish());
        decorator.InsertFilterOnAllTables(GreaterThanFiveFilter().Relinquish());
        EXPECT_EQ(row.m_text, TextOf(*root));
    }
}

TEST(PSParseTreeDecoratorTest, StatementsItCannotRestrictAreRefusedUnchanged)
{
    const char* const statements[] = {
        "INSERT INTO t SELECT a FROM u",
        "UPDATE t SET a = 1",
        "DELETE FROM t",
        "MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET a = 1",
        "UPSERT t SET a = 1",
        "{CALL p(1)}",
        "{RETURN a FROM 'DELETE FROM t'}",
        "CREATE TABLE t (a int)",
        "CREATE VIEW v AS SELECT a FROM t",
        "CREATE TABLE t2 AS SELECT a FROM t",
        "CREATE INDEX i ON t (a)",
        "DROP TABLE t",
        "DROP INDEX i ON t",
        "ALTER TABLE t ADD COLUMN c int",
        "GRANT SELECT ON t TO u",
        "REVOKE SELECT ON t FROM u CASCADE",
        "SET SCHEMA 's'",
        "SELECT {NATIVE 'f(?)' PASSING (x : INTEGER AS a) RETURNING VARCHAR(10)} FROM t",
        "SELECT * FROM ({NATIVE 'x' COLUMNS (c INTEGER)}) AS n",
    };
    for (const char* sql : statements)
    {
        SCOPED_TRACE(sql);
        TestSqlDataEngine engine;
        engine.SetReturnEscapeClause(0x155);
        std::unique_ptr<PSRootParseNode> root = engine.Parse(sql);
        const std::string before = ParseTreePrinter::Print(root.get());
        const size_t nodes = root->GetParseNodeCount();
        PSParseTreeDecorator decorator(root.get());
        ExpectInvalidOperation([&] { decorator.InsertFilterOnAllTables(IsNullFilter().Relinquish()); },
                               "InsertFilterOnAllTables");
        EXPECT_EQ(before, ParseTreePrinter::Print(root.get()));
        EXPECT_EQ(nodes, root->GetParseNodeCount());
    }
}

TEST(PSParseTreeDecoratorTest, FactoryShapesAndRefusals)
{
    const struct
    {
        const char* m_name;
        PSDetachedTree m_tree;
        const char* m_printed;
    } rows[] = {
        { "column alone", PSParseTreeFactory::BuildColumnReference(W("c"), NO_NAME, NO_NAME, NO_NAME),
          "(COLUMN_REFERENCE - - - \"c\")" },
        { "every name", PSParseTreeFactory::BuildColumnReference(W("c"), W("t"), W("s"), W("k")),
          "(COLUMN_REFERENCE \"k\" \"s\" \"t\" \"c\")" },
        { "comparison",
          PSParseTreeFactory::BuildBinaryComparisonFilter(SE_COMP_LE, W("'x'"), PS_LITERAL_CHARSTR, W("c"),
                                                          W("t"), NO_NAME, NO_NAME),
          "(LESS_THAN_OR_EQUALS_OP (ROW_VALUE_LIST (COLUMN_REFERENCE - - \"t\" \"c\")) (ROW_VALUE_LIST CHARSTR:'x'))" },
        { "IS NOT NULL, names in their own order",
          PSParseTreeFactory::BuildIsNullFilter(false, W("c"), W("k"), W("s"), W("t")),
          "(NULL (ROW_VALUE_LIST (COLUMN_REFERENCE \"k\" \"s\" \"t\" \"c\")) #IS_OR_IS_NOT:NOT)" },
        { "OR", PSParseTreeFactory::BuildCompoundFilter(IsNullFilter().Relinquish(),
                                                        GreaterThanFiveFilter().Relinquish(), PS_NT_OR),
          "(OR (NULL (ROW_VALUE_LIST (COLUMN_REFERENCE - - - \"c\")) #IS_OR_IS_NOT:IS) "
          "(GREATER_THAN_OP (ROW_VALUE_LIST (COLUMN_REFERENCE - - - \"d\")) (ROW_VALUE_LIST USINT:5)))" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_printed, ParseTreePrinter::Print(row.m_tree.Get()));
    }
    const char* const comparisons[] = { "=", "!=", ">", ">=", "<", "<=" };
    for (int comparison = SE_COMP_EQ; comparison <= SE_COMP_LE; ++comparison)
    {
        PSDetachedTree filter = PSParseTreeFactory::BuildBinaryComparisonFilter(
            static_cast<SEComparisonType>(comparison), W("1"), PS_LITERAL_USINT, W("c"), NO_NAME, NO_NAME, NO_NAME);
        EXPECT_EQ(comparisons[comparison], U8(filter->ToString()));
    }

    // Refused before anything is built; a compound takes its operands over
    // even then (the leak checker watches).
    ExpectInvalidArgument([] { PSParseTreeFactory::BuildColumnReference(NO_NAME, W("t"), NO_NAME, NO_NAME); });
    ExpectInvalidArgument([] { PSParseTreeFactory::BuildIsNullFilter(true, vireo_wstring(), NO_NAME, NO_NAME, NO_NAME); });
    ExpectInvalidArgument([] {
        PSParseTreeFactory::BuildBinaryComparisonFilter(static_cast<SEComparisonType>(6), W("1"), PS_LITERAL_USINT,
                                                        W("c"), NO_NAME, NO_NAME, NO_NAME);
    });
    ExpectInvalidArgument([] {
        PSParseTreeFactory::BuildCompoundFilter(IsNullFilter().Relinquish(), GreaterThanFiveFilter().Relinquish(),
                                                PS_NT_UNION);
    });
    ExpectInvalidArgument(
        [] { PSParseTreeFactory::BuildCompoundFilter(IsNullFilter().Relinquish(), nullptr, PS_NT_AND); });

    TestSqlDataEngine engine;
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT a FROM t");
    const std::string before = ParseTreePrinter::Print(root.get());
    ExpectInvalidArgument([] { PSParseTreeDecorator(nullptr); });
    PSParseTreeDecorator decorator(root.get());
    ExpectInvalidArgument([&] { decorator.InsertFilterOnAllTables(nullptr); });
    // A filter with a query specification would be decorated without end.
    ExpectInvalidArgument([&] {
        PSDetachedTree inFilter = IsNullFilter();
        PSParseNode* column = inFilter->GetChild(0)->GetChild(0);
        inFilter->GetChild(0)->SetChild(0, engine.Parse("SELECT 1")->GetRootNode()->Clone());
        DestroyNTParseNode(column);
        decorator.InsertFilterOnAllTables(inFilter.Relinquish());
    });
    PSDetachedTree kept = IsNullFilter();
    ExpectInvalidOperation([&] { decorator.InsertFilterOnOneTable(kept.Get(), W("k"), W("s"), W("t")); },
                           "InsertFilterOnOneTable");
    EXPECT_EQ(before, ParseTreePrinter::Print(root.get()));
    EXPECT_EQ("(NULL (ROW_VALUE_LIST (COLUMN_REFERENCE - - - \"c\")) #IS_OR_IS_NOT:IS)", ParseTreePrinter::Print(kept.Get()));
}

TEST(PSParseTreeDecoratorTest, TheRootOwnsEveryAddedNodeAlsoAfterAFailure)
{
    TestSqlDataEngine engine;
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT a FROM t");
    const size_t before = root->GetParseNodeCount();
    PSParseTreeDecorator(root.get()).InsertFilterOnAllTables(IsNullFilter().Relinquish());
    // The WHERE clause and the copy's eight nodes; the placeholder the table
    // name replaced is gone.
    EXPECT_EQ(before + 9, root->GetParseNodeCount());

    // A catalog slot holding a literal: an empty catalog leaves it alone (a),
    // a catalog name cannot go there (c.s.b).
    std::unique_ptr<PSRootParseNode> failing = engine.Parse("SELECT x FROM a, c.s.b");
    PSDetachedTree filter = IsNullFilter();
    PSParseNode* reference = TestParseTreeBuilder::FindFirst(filter.Get(), PS_NT_COLUMN_REFERENCE);
    PSParseNode* placeholder = reference->GetChild(0);
    reference->SetChild(0, new PSLiteralParseNode(W("1"), PS_LITERAL_USINT));
    delete placeholder;
    ExpectInvalidArgument([&] { PSParseTreeDecorator(failing.get()).InsertFilterOnAllTables(filter.Relinquish()); });
    EXPECT_EQ("(SELECT_STATEMENT - - (SELECT_LIST (DERIVED_COLUMN (COLUMN_REFERENCE - - - x) -)) (TABLE_REFERENCE_LIST "
              "(TABLE_REFERENCE (TABLE_NAME (SCHEMA_NAME - -) a) - -) (TABLE_REFERENCE (TABLE_NAME (SCHEMA_NAME c s) b) - -)) "
              "(WHERE_CLAUSE (NULL (ROW_VALUE_LIST (COLUMN_REFERENCE USINT:1 - \"a\" \"c\")) #IS_OR_IS_NOT:IS)) - -)",
              ParseTreePrinter::Print(failing.get()));
}
