#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTransactSqlGenerator.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace EngineTestHelpers;
using namespace Vireo::SQLEngine;
using Vireo::TestSqlEngine::TestParseTreeBuilder;
using Vireo::TestSqlEngine::TestSqlDataEngine;

// The same program runs again in a process under a Turkish locale: the
// function and type names must match, and CURRENT_TIMESTAMP must upper-case,
// as under any other.
namespace
{
    std::string Lower(std::string in_text)
    {
        for (char& c : in_text)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return in_text;
    }

    // "Name": the first letter kept, the rest lower-case.
    std::string Capitalized(const std::string& in_text)
    {
        return in_text.substr(0, 1) + Lower(in_text.substr(1));
    }

    PSNonTerminalParseNode* Call(TestParseTreeBuilder& io_b, const std::string& in_name, PSParseNode* in_arguments)
    {
        return io_b.Node(PS_NT_SCALAR_OR_AGGR_FN, { io_b.Node(PS_NT_FUNC, { io_b.FunctionName(in_name), in_arguments }) });
    }

    PSNonTerminalParseNode* Convert(TestParseTreeBuilder& io_b, const std::string& in_type, PSParseNode* in_length)
    {
        return Call(io_b, "CONVERT", io_b.Node(PS_NT_PARAMETER_LIST, { io_b.Identifier("x"), io_b.Identifier(in_type), in_length }));
    }

    std::string PrintedFragment(PSParseNode* in_node)
    {
        PSTransactSqlGenerator generator(true, false);
        return generator.GenerateSqlFragment(in_node).GetAsUTF8();
    }
}

TEST(PSTransactSqlGeneratorTest, FunctionsTSqlLacksGoIntoTheEscape)
{
    const char* const lacking[] = { "CONCAT", "CURRENT_DATE", "CURRENT_TIME", "CURTIME", "DAYNAME", "DAYOFMONTH",
                                    "DAYOFWEEK", "DAYOFYEAR", "HOUR", "LCASE", "LENGTH", "LOCATE", "LOWER", "MINUTE",
                                    "MOD", "MONTHNAME", "NOW", "QUARTER", "SECOND", "TRUNCATE", "UCASE", "UPPER",
                                    "WEEK" };
    TestParseTreeBuilder b;
    for (const char* upper : lacking)
    {
        for (const std::string& name : { std::string(upper), Lower(upper), Capitalized(upper) })
        {
            SCOPED_TRACE(name);
            EXPECT_EQ("{FN " + name + "(\"x\") } ",
                      PrintedFragment(Call(b, name, b.Node(PS_NT_PARAMETER_LIST, { b.Identifier("x") }))));
            EXPECT_EQ("{FN " + name + "() } ", PrintedFragment(Call(b, name, b.Null())));
        }
    }
    const struct
    {
        const char* m_name;
        PSParseNode* m_arguments;
        const char* m_text;
    } others[] = {
        { "CURRENT_TIMESTAMP", b.Null(), "CURRENT_TIMESTAMP" },
        { "current_timestamp", b.Node(PS_NT_PARAMETER_LIST, { b.Literal(PS_LITERAL_USINT, "3") }), "current_timestamp" },
        { "Current_Timestamp", b.Null(), "Current_Timestamp" },
        { "GETDATE", b.Null(), "GETDATE() " },
        { "foo", b.Node(PS_NT_PARAMETER_LIST, { b.Literal(PS_LITERAL_USINT, "1"), b.Identifier("y") }), "foo(1, \"y\") " },
        { "CURRENT_TIMESTAMPS", b.Null(), "CURRENT_TIMESTAMPS() " },
    };
    for (const auto& row : others)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_text, PrintedFragment(Call(b, row.m_name, row.m_arguments)));
    }
    // A custom aggregate keeps its quantifier.
    EXPECT_EQ("{FN ucase(DISTINCT \"x\") } ",
              PrintedFragment(b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                                     { b.Node(PS_NT_CUSTOM_AGGR, { b.FunctionName("ucase"),
                                                                   b.Flag(PS_NT_SET_QUANTIFIER, PS_FLAG_DISTINCT),
                                                                   b.Node(PS_NT_PARAMETER_LIST, { b.Identifier("x") }) }) })));
    PSTransactSqlGenerator generator(true, false);
    ExpectInvalidArgument([&] { generator.GenerateScalarFn(nullptr); });
    ExpectInvalidArgument([&] { generator.GenerateScalarFn(b.Node(PS_NT_FUNC)); });
}

TEST(PSTransactSqlGeneratorTest, ConvertPutsTheMappedTypeFirst)
{
    const struct
    {
        const char* m_odbc;
        const char* m_tsql;
    } types[] = {
        { "SQL_CHAR", "char" },         { "SQL_VARCHAR", "varchar" },     { "SQL_LONGVARCHAR", "text" },
        { "SQL_WCHAR", "nchar" },       { "SQL_WVARCHAR", "nvarchar" },   { "SQL_WLONGVARCHAR", "ntext" },
        { "SQL_BINARY", "binary" },     { "SQL_VARBINARY", "varbinary" }, { "SQL_LONGVARBINARY", "image" },
        { "SQL_BIT", "bit" },           { "SQL_DECIMAL", "decimal" },     { "SQL_FLOAT", "float" },
        { "SQL_BIGINT", "bigint" },     { "SQL_INTEGER", "int" },         { "SQL_NUMERIC", "decimal" },
        { "SQL_REAL", "real" },         { "SQL_SMALLINT", "smallint" },   { "SQL_TINYINT", "tinyint" },
        { "SQL_DATE", "date" },         { "SQL_TYPE_DATE", "date" },      { "SQL_TIME", "time" },
        { "SQL_TYPE_TIME", "time" },    { "SQL_TIMESTAMP", "timestamp" }, { "SQL_TYPE_TIMESTAMP", "timestamp" },
    };
    TestParseTreeBuilder b;
    for (const auto& type : types)
    {
        for (const std::string& name : { std::string(type.m_odbc), Lower(type.m_odbc) })
        {
            SCOPED_TRACE(name);
            EXPECT_EQ("CONVERT (" + std::string(type.m_tsql) + ", \"x\")", PrintedFragment(Convert(b, name, b.Null())));
            EXPECT_EQ("CONVERT (" + std::string(type.m_tsql) + "(10), \"x\")",
                      PrintedFragment(Convert(b, name, b.Literal(PS_LITERAL_USINT, "10"))));
        }
    }
    TestSqlDataEngine engine;
    PSTransactSqlGenerator generator(true, false);
    std::unique_ptr<PSRootParseNode> parsed = engine.Parse("SELECT {fn CONVERT(x, SQL_VARCHAR(10))} FROM t");
    generator.SetRootNode(parsed.get());
    EXPECT_EQ("SELECT CONVERT (varchar(10), \"x\") FROM \"t\"", U8(generator.GenerateSqlStatement()));

    for (const char* refused : { "SQL_DOUBLE", "SQL_GUID", "VARCHAR", "sql_interval_day" })
    {
        SCOPED_TRACE(refused);
        ExpectError<SESqlErrorException>(
            [&] { generator.GenerateSqlFragment(Convert(b, refused, b.Null())); },
            { "42000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidSqlDataTypeSpecified", { refused } });
    }
    // An interval target type, as the parser gives it, fails before the map.
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT CONVERT(x, INTERVAL DAY)");
    ExpectError<SEInvalidParseTreeException>(
        [&] { generator.GenerateSqlFragment(TestParseTreeBuilder::FindFirst(root->GetRootNode(), PS_NT_SCALAR_OR_AGGR_FN)); },
        { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidParseTree", { "*", "*" } });
}

TEST(PSTransactSqlGeneratorTest, MalformedConvertsAreInvalidArguments)
{
    TestParseTreeBuilder b;
    PSTransactSqlGenerator generator(true, false);
    const auto two = [&] { return b.Node(PS_NT_PARAMETER_LIST, { b.Identifier("x"), b.Identifier("SQL_INTEGER") }); };
    const struct
    {
        const char* m_name;
        PSNonTerminalParseNode* m_node;
    } rows[] = {
        { "function node a leaf", b.Node(PS_NT_SCALAR_OR_AGGR_FN, { b.FunctionName("CONVERT") }) },
        { "name in another case", Call(b, "Convert", two()) },
        { "arguments of another kind",
          Call(b, "CONVERT", b.Node(PS_NT_SELECT_LIST, { b.Identifier("x"), b.Identifier("SQL_INTEGER") })) },
        { "one argument", Call(b, "CONVERT", b.Node(PS_NT_PARAMETER_LIST, { b.Identifier("x") })) },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExpectInvalidArgument([&] { generator.GenerateConvertScalarFn(row.m_node); });
    }
    ExpectInvalidArgument([&] { generator.GenerateConvertScalarFn(nullptr); });
    ExpectInvalidOperation([&] { generator.GenerateConvertScalarFn(Call(b, "CONVERT", b.Null())); },
                           "GetNonTerminalType");
}

TEST(PSTransactSqlGeneratorTest, EverythingElsePrintsAsInSql92)
{
    const char* const statements[] = {
        ("SELECT CAST(x AS VARCHAR(10)), EXTRACT(YEAR FROM d), CASE WHEN a = 1 THEN 2 ELSE 3 END FROM t "
         "WHERE a IN (1, 2) AND NOT b LIKE 'x' ORDER BY a DESC LIMIT 5, 10"),
        "SELECT a FROM t INNER JOIN u ON t.a = u.a UNION ALL SELECT TOP 3 b FROM v",
        "CREATE TABLE t (a int NOT NULL, b varchar(10), UNIQUE (a, b))",
    };
    for (const char* sql : statements)
    {
        SCOPED_TRACE(sql);
        TestSqlDataEngine engine;
        std::unique_ptr<PSRootParseNode> root = engine.Parse(sql);
        PSSql92Generator sql92(true, false);
        PSTransactSqlGenerator transact(true, false);
        sql92.SetRootNode(root.get());
        transact.SetRootNode(root.get());
        EXPECT_EQ(U8(sql92.GenerateSqlStatement()), U8(transact.GenerateSqlStatement()));
    }
    // The flags reach the base.
    TestSqlDataEngine engine;
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT TOP 2 a FROM t");
    PSTransactSqlGenerator limit(false, true);
    limit.SetRootNode(root.get());
    EXPECT_EQ("SELECT \"a\" FROM \"t\" LIMIT 2", U8(limit.GenerateSqlStatement()));
}
