#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PSParseTreeGrammar.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Parser/GrammarTestHelpers.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace GrammarTestHelpers;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    std::string Name(const std::string& in_table, const std::string& in_catalog = "-",
                     const std::string& in_schema = "-")
    {
        return "(TABLE_NAME (SCHEMA_NAME " + in_catalog + " " + in_schema + ") " + in_table + ")";
    }

    std::string Procedure(const std::string& in_name, const std::string& in_arguments,
                          const std::string& in_returnValue = "-")
    {
        return "(PROCEDURE_CALL " + in_returnValue + " (PROCEDURE (PROCEDURE_NAME (SCHEMA_NAME - -) " +
               in_name + ") " + in_arguments + "))";
    }

    std::string Column(const std::string& in_name, const std::string& in_type,
                       const std::string& in_constraint = "-")
    {
        return "(COLUMN_DEFINITION " + in_name + " " + in_type + " " + in_constraint + ")";
    }

    const std::string SELECT_1 = "(SELECT_STATEMENT - - (SELECT_LIST (DERIVED_COLUMN USINT:1 -)) - - - -)";
    const std::string INTEGER = "(DATA_TYPE INTEGER -)";
    const std::string NOT_NULL = "(COLUMN_CONSTRAINT_DEFINITION #NOT_NULL:NOT_NULL)";
}

TEST(PSStatementGrammarTest, StatementsParseIntoTheirTrees)
{
    const std::string setClauses =
        "(SET_CLAUSE_LIST (EQUALS_OP a #UPDATE_SOURCE:DEFAULT) (EQUALS_OP b (BINARY_PLUS_SIGN "
        "(COLUMN_REFERENCE - - - b) USINT:1)))";
    ExpectTrees({
        // Data manipulation.
        { "DELETE FROM t", "(DELETE_STATEMENT_SEARCHED " + Name("t") + " -)" },
        { "DELETE FROM c..t", "(DELETE_STATEMENT_SEARCHED " + Name("t", "c") + " -)" },
        { "DELETE FROM s.t", "(DELETE_STATEMENT_SEARCHED " + Name("t", "-", "s") + " -)" },
        { "DELETE FROM c.s.t WHERE a = 1",
          "(DELETE_STATEMENT_SEARCHED " + Name("t", "c", "s") +
              " (WHERE_CLAUSE (EQUALS_OP (ROW_VALUE_LIST (COLUMN_REFERENCE - - - a)) (ROW_VALUE_LIST USINT:1))))" },
        { "INSERT INTO t DEFAULT VALUES", "(INSERT_STATEMENT " + Name("t") + " #INSERT_LIST:DEFAULT)" },
        { "INSERT INTO t SELECT 1", "(INSERT_STATEMENT " + Name("t") + " (INSERT_LIST - " + SELECT_1 + "))" },
        { "INSERT INTO t (a, limit) VALUES (1, 2)",
          "(INSERT_STATEMENT " + Name("t") +
              " (INSERT_LIST (COLUMN_NAME_LIST a limit) (TABLE_VALUE_LIST (ROW_VALUE_LIST USINT:1 USINT:2))))" },
        { "UPDATE t SET a = DEFAULT, b = b + 1", "(UPDATE_STATEMENT_SEARCHED " + Name("t") + " " + setClauses + " -)" },
        { "UPSERT t SET a = DEFAULT, b = b + 1", "(UPSERT_STATEMENT_SEARCHED " + Name("t") + " " + setClauses + " -)" },
        { "MERGE INTO t USING u ON c = 1 WHEN NOT MATCHED THEN INSERT VALUES (1, 2)",
          "(MERGE_STATEMENT " + Name("t") + " - (TABLE_REFERENCE " + Name("u") +
              " - -) (EQUALS_OP (ROW_VALUE_LIST (COLUMN_REFERENCE - - - c)) (ROW_VALUE_LIST USINT:1)) "
              "(MERGE_OPERATION_SPECIFICATION - (MERGE_WHEN_NOT_MATCHED_CLAUSE - (ROW_VALUE_LIST USINT:1 USINT:2))))" },
        // Procedure calls.
        { "{CALL p}", Procedure("p", "-") },
        { "{CALL p()}", Procedure("p", "(PARAMETER_LIST)") },
        { "{CALL p(,)}", Procedure("p", "(PARAMETER_LIST ?65535d ?65535d)") },
        { "{CALL p(1,)}", Procedure("p", "(PARAMETER_LIST USINT:1 ?65535d)") },
        { "{? = CALL p(?)}", Procedure("p", "(PARAMETER_LIST ?2)", "?1") },
        { "--(*vendor(Microsoft),product(ODBC) call c..p(a, ?) *)--",
          "(PROCEDURE_CALL - (PROCEDURE (PROCEDURE_NAME (SCHEMA_NAME c -) p) (PARAMETER_LIST "
          "(COLUMN_REFERENCE - - - a) ?1)))" },
        // SET, GRANT, REVOKE.
        { "SET CATALOG 'c'", "(SET_CATALOG CHARSTR:'c')" },
        { "SET SCHEMA ?", "(SET_SCHEMA ?1)" },
        { "SET SCHEMA USER", "(SET_SCHEMA #VALUE:USER)" },
        { "SET CATALOG +5", "(SET_CATALOG (UNARY_PLUS_SIGN USINT:5))" },
        { "GRANT ALL PRIVILEGES ON t TO PUBLIC WITH GRANT OPTION",
          "(GRANT_STATEMENT #PRIVILEGES:ALL_PRIVILEGES " + Name("t") + " (GRANTEE_LIST #GRANTEE:PUBLIC))" },
        { "GRANT SELECT, INSERT (a, b), UPDATE, REFERENCES (c), USAGE, DELETE ON TABLE s.t TO u1, PUBLIC",
          "(GRANT_STATEMENT (ACTION_LIST #ACTION_TYPE:SELECT (INSERT_ACTION (COLUMN_NAME_LIST a b)) (UPDATE_ACTION -) "
          "(REFERENCES_ACTION (COLUMN_NAME_LIST c)) #ACTION_TYPE:USAGE #ACTION_TYPE:DELETE) " + Name("t", "-", "s") +
              " (GRANTEE_LIST (GRANTEE u1) #GRANTEE:PUBLIC))" },
        { "REVOKE SELECT ON TABLE t FROM u RESTRICT",
          "(REVOKE_STATEMENT (ACTION_LIST #ACTION_TYPE:SELECT) " + Name("t") +
              " (GRANTEE_LIST (GRANTEE u)) #DROP_BEHAVIOR:RESTRICT)" },
        // Native syntax: the text between the quotes, doubled quotes made one.
        { "{NATIVE 'it''s' COLUMNS (c INTEGER)}",
          "(NATIVE_QUERY CHARSTR:it's - (COLUMN_DEFINITION_LIST " + Column("c", INTEGER) + "))" },
        { "{NATIVE '''x' COLUMNS (c INTEGER)}",
          "(NATIVE_QUERY CHARSTR:'x - (COLUMN_DEFINITION_LIST " + Column("c", INTEGER) + "))" },
        { "SELECT {NATIVE 'f(?)' PASSING (x : INTEGER AS a, 1) RETURNING VARCHAR(10)}",
          "(SELECT_STATEMENT - - (SELECT_LIST (DERIVED_COLUMN (NATIVE_VALUE CHARSTR:f(?) (PASSING_CLAUSE_LIST "
          "(PASSING_CLAUSE_DEFINITION a (COLUMN_REFERENCE - - - x) " + INTEGER +
              ") (PASSING_CLAUSE_DEFINITION - USINT:1 -)) (RETURNING_CLAUSE (DATA_TYPE VARCHAR "
              "(DATA_TYPE_ATTRIBUTE_LIST USINT:10)))) -)) - - - -)" },
        // Definitions.
        { "CREATE TABLE t (a INTEGER NOT NULL, b DOUBLE PRECISION, c VARCHAR(10) NULL, PRIMARY KEY (a))",
          "(CREATE_TABLE_STATEMENT " + Name("t") + " (COLUMN_DEFINITION_LIST " + Column("a", INTEGER, NOT_NULL) + " " +
              Column("b", "(DATA_TYPE |DOUBLE PRECISION| -)") + " " +
              Column("c", "(DATA_TYPE VARCHAR (DATA_TYPE_ATTRIBUTE_LIST USINT:10))",
                     "(COLUMN_CONSTRAINT_DEFINITION #NOT_NULL:NULL)") +
              ") (TABLE_CONSTRAINT_DEFINITION_LIST (TABLE_CONSTRAINT_DEFINITION #UNIQUE_SPECIFICATION:PRIMARY_KEY "
              "(COLUMN_NAME_LIST a))))" },
        { "CREATE TABLE t (a int, b [my type], UNIQUE (b))",
          "(CREATE_TABLE_STATEMENT " + Name("t") + " (COLUMN_DEFINITION_LIST " + Column("a", "(DATA_TYPE int -)") + " " +
              Column("b", "(DATA_TYPE \"my type\" -)") +
              ") (TABLE_CONSTRAINT_DEFINITION_LIST (TABLE_CONSTRAINT_DEFINITION #UNIQUE_SPECIFICATION:UNIQUE "
              "(COLUMN_NAME_LIST b))))" },
        { "CREATE TABLE t (a int)", "(CREATE_TABLE_STATEMENT " + Name("t") + " (COLUMN_DEFINITION_LIST " +
                                        Column("a", "(DATA_TYPE int -)") + ") -)" },
        { "CREATE TABLE t (a INTERVAL DAY TO SECOND(3), b INTERVAL SECOND(2,4), c INTERVAL YEAR TO YEAR)",
          "(CREATE_TABLE_STATEMENT " + Name("t") + " (COLUMN_DEFINITION_LIST " +
              Column("a", "(DATA_TYPE {INTERVAL DAY(9) TO SECOND(3)} -)") + " " +
              Column("b", "(DATA_TYPE {INTERVAL SECOND(4)} -)") + " " + Column("c", "(DATA_TYPE {INTERVAL YEAR(9)} -)") +
              ") -)" },
        { "CREATE TABLE t (x, y) AS SELECT 1",
          "(CREATE_TABLE_AS_SELECT_STATEMENT " + Name("t") + " (COLUMN_NAME_LIST x y) " + SELECT_1 + ")" },
        { "CREATE VIEW v AS SELECT 1", "(CREATE_VIEW_STATEMENT " + Name("v") + " - " + SELECT_1 + ")" },
        { "CREATE INDEX i ON t (a)",
          "(CREATE_INDEX_STATEMENT - - i " + Name("t") + " (ORDER_COLUMN_LIST (ORDER_COLUMN a -)))" },
        { "CREATE UNIQUE BTREE INDEX i ON t (a DESC, b)",
          "(CREATE_INDEX_STATEMENT #UNIQUE:UNIQUE BTREE i " + Name("t") +
              " (ORDER_COLUMN_LIST (ORDER_COLUMN a #ORDERING_SPECIFICATION_OPT:DESC) (ORDER_COLUMN b -)))" },
        { "DROP TABLE t", "(DROP_TABLE_STATEMENT " + Name("t") + ")" },
        { "DROP VIEW v CASCADE", "(DROP_VIEW_STATEMENT " + Name("v") + " #DROP_BEHAVIOR:CASCADE)" },
        { "DROP INDEX i ON t", "(DROP_INDEX_STATEMENT i " + Name("t") + ")" },
        { "ALTER TABLE t ADD c INTEGER NOT NULL",
          "(ALTER_TABLE_STATEMENT " + Name("t") + " (ADD_COLUMN_DEFINITION " + Column("c", INTEGER, NOT_NULL) + "))" },
    });
}

TEST(PSStatementGrammarTest, EquivalentFormsGiveTheSameTree)
{
    ExpectSameTrees({
        { "MERGE INTO t x USING u ON c = 1 WHEN MATCHED THEN UPDATE SET b = 1 WHEN NOT MATCHED THEN INSERT (a) "
          "VALUES (1)",
          "MERGE INTO t AS x USING u ON c = 1 WHEN NOT MATCHED THEN INSERT (a) VALUES (1) WHEN MATCHED THEN UPDATE "
          "SET b = 1" },
        { "GRANT ALL PRIVILEGES ON t TO PUBLIC WITH GRANT OPTION", "GRANT ALL PRIVILEGES ON TABLE t TO PUBLIC" },
        { "REVOKE GRANT OPTION FOR SELECT ON TABLE t FROM u CASCADE", "REVOKE SELECT ON t FROM u CASCADE" },
        { "ALTER TABLE t ADD COLUMN c INTEGER", "ALTER TABLE t ADD c INTEGER" },
        { "--(*vendor(Microsoft),product(ODBC) CALL p(1) *)--", "{call p(1)}" },
        { "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES 1" },
        { "CREATE VIEW v AS (SELECT a FROM t ORDER BY a)", "CREATE VIEW v AS SELECT a FROM t ORDER BY a" },
    });
}

TEST(PSStatementGrammarTest, RefusedStatementsRaiseTheirKeys)
{
    ExpectErrors({
        { "DELETE FROM a.b.c.d", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "DELETE FROM a.b.c.<<< ??? >>>d" } },
        { "SET CATALOG x", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "SET CATALOG x<<< ??? >>>" } },
        { "REVOKE SELECT ON t FROM u", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "REVOKE SELECT ON t FROM u<<< ??? >>>" } },
        { "DROP VIEW v", Raised::PARSER, "42000", "ParsingFailure", { "syntax error", "DROP VIEW v<<< ??? >>>" } },
        { "DROP TABLE t CASCADE", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "DROP TABLE t CASCADE<<< ??? >>>" } },
        { "CREATE TABLE t (PRIMARY KEY (a), a INTEGER)", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "CREATE TABLE t (PRIMARY<<< ??? >>> KEY (a), a INTEGER)" } },
        { "CREATE TABLE t (a INTEGER, CHECK (a > 0))", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "CREATE TABLE t (a INTEGER, CHECK (<<< ??? >>>a > 0))" } },
        { "CREATE TABLE t (a INTERVAL YEAR(10))", Raised::PARSER, "HY000", "LeadingPrecisionRangeError", {} },
        { "CREATE TABLE t (a INTERVAL YEAR(0))", Raised::PARSER, "HY000", "LeadingPrecisionRangeError", {} },
        { "CREATE TABLE t (a INTERVAL SECOND(2, 10))", Raised::PARSER, "HY000", "FractionalPrecisionRangeError", {} },
        // Lowered by 15, the length of "PS_NT_DATA_TYPE".
        { "SELECT {NATIVE 'f' PASSING (x : VARCHAR(10) AS a) RETURNING INTEGER}", Raised::PARSER, "42000",
          "ParsingFailure",
          { "SyntaxError", "SELECT {NATIVE 'f' PASSING (x : V<<< ??? >>>ARCHAR(10) AS a) RETURNING INTEGER}" } },
        // The nested statement is reported with its own text.
        { "{RETURN a FROM 'DELETE t'}", Raised::PARSER, "42000", "ParsingFailure",
          { "syntax error", "DELETE t<<< ??? >>>" } },
        { "{RETURN a FROM '{RETURN b FROM ''DELETE FROM t''}'}", Raised::PARSER, "HY000", "ParsingFailure", {} },
    });
}

TEST(PSStatementGrammarTest, ReturnEscapesParseTheirStatementApartAndAskTheConnection)
{
    const struct
    {
        const char* m_kind;
        std::string m_statement;
        vireo_uint32 m_needed;
        const char* m_key;
    } kinds[] = {
        { "UPDATE", "UPDATE t SET a = 1", 0x40, "RECUpdateNotSupported" },
        { "DELETE", "DELETE FROM t WHERE x = ''y''", 0x100, "RECDeleteNotSupported" },
        { "DEFAULT VALUES", "INSERT INTO t DEFAULT VALUES", 0x1, "RECSingleValueInsertNotSupported" },
        { "one row", "INSERT INTO t (a, b) VALUES (?, ?)", 0x1, "RECSingleValueInsertNotSupported" },
        { "two rows", "INSERT INTO t VALUES (1), (2)", 0x5, "RECMultipleValueInsertNotSupported" },
        { "query", "INSERT INTO t SELECT a FROM u", 0x10, "RECInsertSelectNotSupported" },
    };
    for (const auto& kind : kinds)
    {
        const std::string sql = "{RETURN r1, r2 FROM '" + kind.m_statement + "'}";
        std::vector<std::pair<vireo_uint32, bool>> masks = { { kind.m_needed, true }, { 0x155, true }, { 0, false } };
        for (vireo_uint32 bit = 1; bit <= 0x100; bit <<= 1)
        {
            if (0 != (kind.m_needed & bit))
            {
                masks.push_back({ 0x155 & ~bit, false });
            }
        }
        for (const auto& mask : masks)
        {
            SCOPED_TRACE(std::string(kind.m_kind) + " " + std::to_string(mask.first));
            TestSqlDataEngine engine;
            engine.SetReturnEscapeClause(mask.first);
            if (mask.second)
            {
                const std::string tree = engine.ParseToText(sql);
                EXPECT_EQ(0u, tree.find("(RETURN_ESCAPE (COLUMN_NAME_LIST r1 r2) (")) << tree;
                continue;
            }
            EngineTestHelpers::ExpectError<Vireo::SQLEngine::SESqlErrorException>(
                [&] { engine.Parse(sql); }, { "HYC00", Vireo::Support::SQL_ENGINE_ERROR, kind.m_key, {} });
        }
    }

    TestSqlDataEngine engine;
    engine.SetReturnEscapeClause(0x1);
    // The nested statement numbers its markers from 1 and its nodes join the
    // root's collection.
    std::unique_ptr<Vireo::SQLEngine::PSRootParseNode> root = engine.Parse("{RETURN a FROM 'INSERT INTO t VALUES (?, ?)'}");
    EXPECT_EQ("(RETURN_ESCAPE (COLUMN_NAME_LIST a) (INSERT_STATEMENT (TABLE_NAME (SCHEMA_NAME - -) t) (INSERT_LIST - "
              "(TABLE_VALUE_LIST (ROW_VALUE_LIST ?1 ?2)))))",
              Vireo::TestSqlEngine::ParseTreePrinter::Print(root.get()));
    EXPECT_LT(10u, root->GetParseNodeCount());
    // Its counters start from 0 and its limits are the connection's.
    engine.SetLimit(Vireo::RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT, 1);
    EngineTestHelpers::ExpectError<Vireo::SQLEngine::SESqlErrorException>(
        [&] { engine.Parse("{RETURN a FROM 'INSERT INTO t SELECT x, y FROM u'}"); },
        { "42000", Vireo::Support::SQL_ENGINE_ERROR, "MaxColumnsInSelectExceeded", { "1" } });
    // A statement kind without values to return.
    EngineTestHelpers::ExpectError<Vireo::SQLEngine::SEInvalidParseTreeException>(
        [&] { engine.Parse("{RETURN a FROM 'SELECT 1'}"); },
        { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidParseTree", { "Parser/PSLimitChecker", "*" } });
}

TEST(PSStatementGrammarTest, NamesAreMeasuredBeforeTheyAreReserved)
{
    using namespace Vireo::RUR;
    const struct
    {
        std::string m_sql;
        std::string m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        // Catalog first, then schema, then table; lengths before words.
        { "DELETE FROM abcd.sch.t", "MaxCatalogNameLenExceeded", { "abcd", "3" } },
        { "DELETE FROM c.sch.t", "ReservedKeywordUsed", { "sch" } },
        { "DELETE FROM sch.tabl", "MaxTableNameLenExceeded", { "tabl", "3" } },
        { "DELETE FROM c..\"sch\"", "ReservedKeywordUsed", { "sch" } },
        { "CREATE INDEX i ON abcd.t (a)", "MaxSchemaNameLenExceeded", { "abcd", "3" } },
        { "SET SCHEMA ?", "", {} },
        // A lone procedure name is neither measured nor reserved; a
        // qualified one is measured.
        { "{CALL procedure_name}", "", {} },
        { "{CALL sch}", "", {} },
        { "{CALL s.proc}", "MaxProcedureNameLenExceeded", { "proc", "3" } },
        { "{CALL sch.p}", "", {} },
        { "{CALL abcd..p}", "MaxCatalogNameLenExceeded", { "abcd", "3" } },
        // Passing-clause names are reserved words too.
        { "{NATIVE 'q' PASSING (x AS sch) COLUMNS (c INTEGER)}", "ReservedKeywordUsed", { "sch" } },
        { "UPDATE t SET sch = 1", "ReservedKeywordUsed", { "sch" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestSqlDataEngine engine;
        for (RURConnPropertyKey key : { RUR_CONN_MAX_CATALOG_NAME_LEN, RUR_CONN_MAX_SCHEMA_NAME_LEN,
                                        RUR_CONN_MAX_TABLE_NAME_LEN, RUR_CONN_MAX_PROCEDURE_NAME_LEN })
        {
            engine.SetLimit(key, 3);
        }
        engine.SetKeywords("SCH");
        if (row.m_key.empty())
        {
            EXPECT_NO_THROW(engine.Parse(row.m_sql));
            continue;
        }
        EngineTestHelpers::ExpectError<Vireo::SQLEngine::SESqlErrorException>(
            [&] { engine.Parse(row.m_sql); },
            { "42000", Vireo::Support::SQL_ENGINE_ERROR, row.m_key, row.m_params });
    }
}

TEST(PSStatementGrammarTest, TheAutomatonIsTheOneOfTheGrammar)
{
    const PSAutomatonFigures figures = PSGetAutomatonFigures();
    EXPECT_EQ(419, figures.m_maxTokenCode);
    EXPECT_EQ(177, figures.m_tokens);
    EXPECT_EQ(305, figures.m_nonterminals);
    EXPECT_EQ(716, figures.m_rules);
    EXPECT_EQ(1344, figures.m_states);
    // Figures that follow from the order of symbols, rules and states.
    EXPECT_EQ(257, figures.m_finalState);
    EXPECT_EQ(12193, figures.m_lastTableIndex);
    EXPECT_EQ(-1013, figures.m_defaultActionMark);

    ASSERT_EQ(482, figures.m_symbolNameCount);
    std::vector<std::string> tokens = { "\"end of file\"", "error", "\"invalid token\"",
        "T_INVALID_CHAR",
        "T_ADD",
        "T_ALL",
        "T_ALTER",
        "T_AND",
        "T_ANY",
        "T_APPROX_NUM_LIT",
        "T_AS",
        "T_ASC",
        "T_AVG",
        "T_BETWEEN",
        "T_BREADTH",
        "T_BY",
        "T_CALL",
        "T_CASE",
        "T_CASCADE",
        "T_CAST",
        "T_CATALOG",
        "T_CHAR_STR_LIT",
        "T_CHECK",
        "T_COALESCE",
        "T_COLUMN",
        "T_COLUMNS",
        "T_CONCAT",
        "T_CONSTRAINT",
        "T_CONVERT",
        "T_CORRESPONDING",
        "T_COUNT",
        "T_CREATE",
        "T_CROSS",
        "T_CURRENT_DATE",
        "T_CURRENT_TIME",
        "T_CURRENT_TIMESTAMP",
        "T_CYCLE",
        "T_DATATYPE",
        "T_DATE",
        "T_DAY",
        "T_DAYOFWEEK",
        "T_DECNUM_LIT",
        "T_DEFAULT",
        "T_DELETE",
        "T_DEPTH",
        "T_DESC",
        "T_DISTINCT",
        "T_DROP",
        "T_ELSE",
        "T_END",
        "T_EQ",
        "T_ESCAPE",
        "T_EXCEPT",
        "T_EXCLUDE",
        "T_EXISTS",
        "T_EXTRACT",
        "T_FIRST",
        "T_FN",
        "T_FOR",
        "T_FOREIGN",
        "T_FORMAT",
        "T_FROM",
        "T_FULL",
        "T_GE",
        "T_GRANT",
        "T_GROUP",
        "T_GT",
        "T_HAVING",
        "T_HEX_LIT",
        "T_HOUR",
        "T_IDENTIFIER",
        "T_IF",
        "T_IN",
        "T_INCLUDE",
        "T_INDEX",
        "T_INNER",
        "T_INSERT",
        "T_INTERSECT",
        "T_INTERVAL",
        "T_INTO",
        "T_IS",
        "T_JOIN",
        "T_KEY",
        "T_LE",
        "T_LEFT",
        "T_LIKE",
        "T_LIMIT",
        "T_LT",
        "T_MATCHED",
        "T_MAX",
        "T_MERGE",
        "T_MIN",
        "T_MINUTE",
        "T_MONTH",
        "T_NATIVE",
        "T_NE",
        "T_NOT",
        "T_NOTLIKE",
        "T_NULL",
        "T_NULLS",
        "T_NULLIF",
        "T_ON",
        "T_OPTION",
        "T_OR",
        "T_ORDER",
        "T_OUTER",
        "T_PASSING",
        "T_PERCENT",
        "T_PIVOT",
        "T_POSITION",
        "T_PRIMARY",
        "T_PRIVILEGES",
        "T_PROCEDURE",
        "T_PUBLIC",
        "T_QIDENTIFIER",
        "T_QUARTER",
        "T_RECURSIVE",
        "T_REFERENCES",
        "T_RESTRICT",
        "T_RETURN",
        "T_RETURNING",
        "T_REVOKE",
        "T_RIGHT",
        "T_SCHEMA",
        "T_SEARCH",
        "T_SECOND",
        "T_SELECT",
        "T_SEMICOLON",
        "T_SET",
        "T_SOME",
        "T_STDDEV",
        "T_STDDEV_POP",
        "T_SUM",
        "T_SVBEGIN",
        "T_SVEND",
        "T_TABLE",
        "T_THEN",
        "T_TIME",
        "T_TIMESTAMP",
        "T_TIMESTAMPADD",
        "T_TIMESTAMPDIFF",
        "T_TO",
        "T_TOP",
        "T_TSIDATATYPE",
        "T_UNION",
        "T_UNIQUE",
        "T_UPDATE",
        "T_UNPIVOT",
        "T_UPSERT",
        "T_USAGE",
        "T_USER",
        "T_USING",
        "T_USINT_LIT",
        "T_VALUES",
        "T_VAR",
        "T_VAR_POP",
        "T_VIEW",
        "T_WEEK",
        "T_WHEN",
        "T_WHERE",
        "T_WITH",
        "T_YEAR",
        "'.'", "'-'", "'+'", "'*'", "'/'", "'('", "LOW", "HIGH", "VERY_HIGH",
        "','", "'{'", "'}'", "')'", "'?'", "':'",
    };
    ASSERT_EQ(177u, tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        EXPECT_EQ(tokens[i], figures.m_symbolNames[i]) << i;
    }
    EXPECT_STREQ("$accept", figures.m_symbolNames[177]);
    EXPECT_STREQ("TopLevel", figures.m_symbolNames[178]);
    // The token codes follow the declaration order.
    EXPECT_EQ(258, T_INVALID_CHAR);
    EXPECT_EQ(416, T_YEAR);
}
