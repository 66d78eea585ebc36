#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::U8;
using EngineTestHelpers::W;
using Vireo::TestSqlEngine::ParseTreePrinter;

namespace
{
    // Frees a detached tree at the end of a test.
    struct TreeHolder
    {
        explicit TreeHolder(PSParseNode* in_node) : m_node(in_node) {}
        ~TreeHolder() { DestroyNTParseNode(m_node); }
        PSParseNode* m_node;
    };

    const EngineTestHelpers::ExpectedError INVALID_ARGUMENT = { "HY000", SQL_ENGINE_ERROR,
                                                                "InvalidArgument", { "*", "*" } };

    EngineTestHelpers::ExpectedError InvalidOperation(const char* in_operation)
    {
        return { "HY000", SUPPORT_ERROR, "InvalidOperation", { in_operation, "*", "*" } };
    }

    // Each interval type by its name, with the fields of the name in order.
    const struct
    {
        PSIntervalDataType m_type;
        std::vector<std::string> m_fields;
        SQLSMALLINT m_sqlType;
    } s_intervals[] = {
        { PS_INTERVAL_YEAR, { "YEAR" }, SQL_INTERVAL_YEAR },
        { PS_INTERVAL_YEAR_TO_MONTH, { "YEAR", "MONTH" }, SQL_INTERVAL_YEAR_TO_MONTH },
        { PS_INTERVAL_MONTH, { "MONTH" }, SQL_INTERVAL_MONTH },
        { PS_INTERVAL_DAY, { "DAY" }, SQL_INTERVAL_DAY },
        { PS_INTERVAL_DAY_TO_HOUR, { "DAY", "HOUR" }, SQL_INTERVAL_DAY_TO_HOUR },
        { PS_INTERVAL_DAY_TO_MINUTE, { "DAY", "MINUTE" }, SQL_INTERVAL_DAY_TO_MINUTE },
        { PS_INTERVAL_DAY_TO_SECOND, { "DAY", "SECOND" }, SQL_INTERVAL_DAY_TO_SECOND },
        { PS_INTERVAL_HOUR, { "HOUR" }, SQL_INTERVAL_HOUR },
        { PS_INTERVAL_HOUR_TO_MINUTE, { "HOUR", "MINUTE" }, SQL_INTERVAL_HOUR_TO_MINUTE },
        { PS_INTERVAL_HOUR_TO_SECOND, { "HOUR", "SECOND" }, SQL_INTERVAL_HOUR_TO_SECOND },
        { PS_INTERVAL_MINUTE, { "MINUTE" }, SQL_INTERVAL_MINUTE },
        { PS_INTERVAL_MINUTE_TO_SECOND, { "MINUTE", "SECOND" }, SQL_INTERVAL_MINUTE_TO_SECOND },
        { PS_INTERVAL_SECOND, { "SECOND" }, SQL_INTERVAL_SECOND },
    };

    std::string TitleCase(const std::string& in_word)
    {
        std::string word = in_word.substr(0, 1);
        for (size_t i = 1; i < in_word.size(); ++i)
        {
            word += static_cast<char>(tolower(in_word[i]));
        }
        return word;
    }
}

TEST(PSParseNodeTest, EachKindAnswersItsTexts)
{
    std::vector<std::unique_ptr<PSParseNode>> nodes;
    const struct
    {
        PSParseNode* m_node;
        PSDataType m_kind;
        const char* m_text;
        const char* m_log;
    } rows[] = {
        { new PSNullParseNode(), PS_DT_NULL, "NULL", "PS_DT_NULL" },
        { new PSParameterParseNode(7, false), PS_DT_PARAMETER, "?", "PS_DT_PARAMETER: 7" },
        { new PSParameterParseNode(65535, true), PS_DT_PARAMETER, "?", "PS_DT_PARAMETER: 65535" },
        { new PSNonTerminalParseNode(PS_NT_DATE_LITERAL), PS_DT_PARENT, "d", "PS_NT_DATE_LITERAL" },
        { new PSNonTerminalParseNode(PS_NT_NOT_EQUALS_OP), PS_DT_PARENT, "!=", "PS_NT_NOT_EQUALS_OP" },
        { new PSNonTerminalParseNode(PS_NT_CONCAT_SIGN), PS_DT_PARENT, "+", "PS_NT_CONCAT_SIGN" },
        { new PSNonTerminalParseNode(PS_NT_SELECT_LIST), PS_DT_PARENT, "PS_NT_SELECT_LIST",
          "PS_NT_SELECT_LIST" },
        { new PSNonTerminalParseNode(PS_NT_RIGHT_OUTER_JOIN), PS_DT_PARENT, "RIGHT OUTER JOIN",
          "PS_NT_RIGHT_OUTER_JOIN" },
        { new PSFlagParseNode(PS_NT_VALUE, PS_FLAG_RETURN_VALUE), PS_DT_FLAG, "? = ",
          "PS_DT_FLAG: ? = " },
        { new PSIdentifierParseNode(W("n\xc3\xa9"), true), PS_DT_IDENTIFIER, "n\xc3\xa9",
          "PS_DT_IDENTIFIER: n\xc3\xa9" },
        { new PSScalarOrAggrFnParseNode(W("UCASE")), PS_DT_SCALARORAGGRFN, "UCASE",
          "PS_DT_SCALARORAGGRFN: UCASE" },
        { new PSLiteralParseNode(W("'x'"), PS_LITERAL_CHARSTR), PS_DT_LITERAL, "'x'",
          "PS_DT_LITERAL: 'x'" },
        { new PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_DAY_TO_SECOND, W("1 2:3:4"), 2, 6),
          PS_DT_INTERVAL_LITERAL, "1 2:3:4", "PS_DT_INTERVAL_LITERAL: 1 2:3:4; Day-Second Interval" },
        // A literal kind outside the interval range has no description.
        { new PSIntervalLiteralParseNode(PS_LITERAL_CHARSTR, W("x"), 2, 0), PS_DT_INTERVAL_LITERAL,
          "x", "PS_DT_INTERVAL_LITERAL: x; " },
        { new PSIntervalDataTypeParseNode(PS_INTERVAL_DAY_TO_SECOND, 2, 3), PS_DT_INTERVAL_DATATYPE,
          "INTERVAL DAY(2) TO SECOND(3)", "PS_DT_INTERVAL_DATATYPE: INTERVAL DAY(2) TO SECOND(3); " },
    };
    for (const auto& row : rows)
    {
        nodes.emplace_back(row.m_node);
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_kind, row.m_node->GetDataType());
        EXPECT_EQ(row.m_text, U8(row.m_node->ToString()));
        EXPECT_EQ(row.m_log, U8(row.m_node->GetLogString()));
        EXPECT_EQ(0u, row.m_node->GetChildCount());
    }
}

TEST(PSParseNodeTest, NonTerminalTextsAreTheSqlKeywordsOrTheLogName)
{
    // The SQL texts, row by row as the type table gives them.
    const std::map<PSNonTerminalType, std::string> sqlTexts = {
        { PS_NT_AND, "AND" },
        { PS_NT_AVG, "AVG" },
        { PS_NT_BETWEEN, "BETWEEN" },
        { PS_NT_BINARY_MINUS_SIGN, "-" },
        { PS_NT_BINARY_PLUS_SIGN, "+" },
        { PS_NT_CONCAT_SIGN, "+" },
        { PS_NT_COUNT, "COUNT" },
        { PS_NT_CREATE_INDEX_STATEMENT, "CREATE INDEX" },
        { PS_NT_CREATE_TABLE_STATEMENT, "CREATE TABLE" },
        { PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, "CREATE TABLE AS SELECT" },
        { PS_NT_CREATE_VIEW_STATEMENT, "CREATE VIEW" },
        { PS_NT_CROSS_JOIN, "CROSS JOIN" },
        { PS_NT_CUSTOM_AGGR, "CUSTOM_AGGR" },
        { PS_NT_DATE_LITERAL, "d" },
        { PS_NT_DELETE_STATEMENT_SEARCHED, "DELETE" },
        { PS_NT_DIVISION_SIGN, "/" },
        { PS_NT_DROP_INDEX_STATEMENT, "DROP INDEX" },
        { PS_NT_DROP_TABLE_STATEMENT, "DROP TABLE" },
        { PS_NT_DROP_VIEW_STATEMENT, "DROP VIEW" },
        { PS_NT_ELSE_CLAUSE, "ELSE" },
        { PS_NT_EQUALS_OP, "=" },
        { PS_NT_EXCEPT, "EXCEPT" },
        { PS_NT_EXCEPT_ALL, "EXCEPT ALL" },
        { PS_NT_EXISTS, "EXISTS" },
        { PS_NT_FULL_OUTER_JOIN, "FULL OUTER JOIN" },
        { PS_NT_GRANT_STATEMENT, "GRANT" },
        { PS_NT_GREATER_THAN_OP, ">" },
        { PS_NT_GREATER_THAN_OR_EQUALS_OP, ">=" },
        { PS_NT_GROUP_BY, "GROUP BY" },
        { PS_NT_GUID_LITERAL, "guid" },
        { PS_NT_HAVING, "HAVING" },
        { PS_NT_IF, "IF" },
        { PS_NT_IN, "IN" },
        { PS_NT_INNER_JOIN, "INNER JOIN" },
        { PS_NT_INSERT_STATEMENT, "INSERT" },
        { PS_NT_LEFT_OUTER_JOIN, "LEFT OUTER JOIN" },
        { PS_NT_LESS_THAN_OP, "<" },
        { PS_NT_LESS_THAN_OR_EQUALS_OP, "<=" },
        { PS_NT_LIKE, "LIKE" },
        { PS_NT_LIMIT, "LIMIT" },
        { PS_NT_MAX, "MAX" },
        { PS_NT_MERGE_STATEMENT, "MERGE" },
        { PS_NT_MIN, "MIN" },
        { PS_NT_MULTIPLICATION_SIGN, "*" },
        { PS_NT_NOT, "NOT" },
        { PS_NT_NOT_EQUALS_OP, "!=" },
        { PS_NT_NOT_NULL, "NOT NULL" },
        { PS_NT_NULL, "NULL" },
        { PS_NT_OR, "OR" },
        { PS_NT_ORDER_BY, "ORDER BY" },
        { PS_NT_OUTER_JOIN_VT, "OJ" },
        { PS_NT_PARAMETER, "?" },
        { PS_NT_PRIVILEGES, "ALL PRIVILEGES" },
        { PS_NT_PROCEDURE_CALL, "CALL" },
        { PS_NT_REVOKE_STATEMENT, "REVOKE" },
        { PS_NT_RIGHT_OUTER_JOIN, "RIGHT OUTER JOIN" },
        { PS_NT_SELECT_STATEMENT, "SELECT" },
        { PS_NT_SET_CATALOG, "SET CATALOG" },
        { PS_NT_SET_SCHEMA, "SET SCHEMA" },
        { PS_NT_STDDEV, "STDDEV" },
        { PS_NT_STDDEV_POP, "STDDEV_POP" },
        { PS_NT_SUM, "SUM" },
        { PS_NT_TABLE_VALUE_LIST, "VALUES" },
        { PS_NT_TIME_LITERAL, "t" },
        { PS_NT_TIMESTAMP_LITERAL, "ts" },
        { PS_NT_UNARY_MINUS_SIGN, "-" },
        { PS_NT_UNARY_PLUS_SIGN, "+" },
        { PS_NT_UNION, "UNION" },
        { PS_NT_UNION_ALL, "UNION ALL" },
        { PS_NT_UNIQUE, "UNIQUE" },
        { PS_NT_UPDATE_ACTION, "UPDATE" },
        { PS_NT_VAR, "VAR" },
        { PS_NT_VAR_POP, "VAR_POP" },
        { PS_NT_WHERE_CLAUSE, "WHERE" },
    };
    EXPECT_EQ(74u, sqlTexts.size());
    const char* const names[] = {
#define VIREO_TEST_TYPE_NAME(name) "PS_NT_" #name,
        VIREO_PS_NONTERMINAL_TYPES(VIREO_TEST_TYPE_NAME)
#undef VIREO_TEST_TYPE_NAME
    };
    ASSERT_EQ(177u, sizeof(names) / sizeof(names[0]));
    for (vireo_int32 type = 0; type < PS_NT_COUNT_OF_TYPES; ++type)
    {
        SCOPED_TRACE(names[type]);
        PSNonTerminalParseNode node(static_cast<PSNonTerminalType>(type));
        EXPECT_EQ(type, node.GetNonTerminalType());
        EXPECT_EQ(names[type], U8(node.GetLogString()));
        const auto sql = sqlTexts.find(static_cast<PSNonTerminalType>(type));
        EXPECT_EQ((sqlTexts.end() == sql) ? std::string(names[type]) : sql->second,
                  U8(node.ToString()));
    }
}

TEST(PSParseNodeTest, ATypeOutsideTheTablesFailsTheAssertion)
{
    for (vireo_int32 type : { -1, 177, 100000 })
    {
        SCOPED_TRACE(type);
        try
        {
            PSNonTerminalParseNode node(static_cast<PSNonTerminalType>(type));
            ADD_FAILURE() << "no assertion";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Invalid enum value " + std::to_string(type)))
                << e.what();
        }
    }
    EXPECT_THROW(PSIntervalDataTypeParseNode(static_cast<PSIntervalDataType>(13), 2, 6),
                 std::runtime_error);
}

TEST(PSParseNodeTest, IntervalDataTypesRenderTheirFieldsAndPrecisions)
{
    for (const auto& row : s_intervals)
    {
        std::string plain = "INTERVAL " + row.m_fields[0];
        std::string full = plain + "(" + ((PS_INTERVAL_SECOND == row.m_type) ? "6" : "4") + ")";
        if (2 == row.m_fields.size())
        {
            plain += " TO " + row.m_fields[1];
            full += " TO " + row.m_fields[1] + (("SECOND" == row.m_fields[1]) ? "(6)" : "");
        }
        SCOPED_TRACE(full);
        const PSIntervalDataTypeParseNode node(row.m_type, 4, 6);
        EXPECT_EQ(full, U8(node.ToString()));
        EXPECT_EQ(plain, U8(node.GetPlainTypeString()));
        EXPECT_EQ(row.m_sqlType, node.GetSqlType());
        EXPECT_EQ(row.m_type, node.GetIntervalDataType());
        EXPECT_EQ("PS_DT_INTERVAL_DATATYPE: " + full + "; ", U8(node.GetLogString()));
        std::unique_ptr<PSParseNode> copy(node.Clone());
        EXPECT_EQ(full, U8(copy->ToString()));
    }
    // The spelled-out examples.
    EXPECT_EQ("INTERVAL YEAR(4) TO MONTH",
              U8(PSIntervalDataTypeParseNode(PS_INTERVAL_YEAR_TO_MONTH, 4, 9).ToString()));
    EXPECT_EQ("INTERVAL SECOND(6)", U8(PSIntervalDataTypeParseNode(PS_INTERVAL_SECOND, 9, 6).ToString()));
    EXPECT_EQ("INTERVAL HOUR(2) TO SECOND(3)",
              U8(PSIntervalDataTypeParseNode(PS_INTERVAL_HOUR_TO_SECOND, 2, 3).ToString()));
}

TEST(PSParseNodeTest, IntervalLiteralsDescribeTheirKind)
{
    for (const auto& row : s_intervals)
    {
        // "Day-Second Interval" from the name's fields.
        std::string description = TitleCase(row.m_fields[0]);
        if (2 == row.m_fields.size())
        {
            description += "-" + TitleCase(row.m_fields[1]);
        }
        description += " Interval";
        SCOPED_TRACE(description);
        const PSLiteralType kind = static_cast<PSLiteralType>(row.m_type + PS_LITERAL_INTERVAL_YEAR);
        const PSIntervalLiteralParseNode node(kind, W("-5"), 3, 4);
        EXPECT_EQ("PS_DT_INTERVAL_LITERAL: -5; " + description, U8(node.GetLogString()));
        EXPECT_EQ(kind, node.GetLiteralType());
        EXPECT_EQ(3, node.GetLeadingFieldPrecision());
        EXPECT_EQ(4, node.GetFractionalSecondsPrecision());
    }
}

TEST(PSParseNodeTest, FlagsWithoutSqlTextRefuseToPrint)
{
    // The flag names in value order; empty for the unassigned values.
    const char* const names[] = { "ALL",      "ALL_PRIVILEGES", "AND",           "ANY",
                                  "AS",       "ASC",            "BREADTH_FIRST", "CASCADE",
                                  "DEFAULT",  "DELETE",         "DEPTH_FIRST",   "DESC",
                                  "DISTINCT", "EXCLUDE",        "IS",            "INCLUDE",
                                  "NOT",      "NOT_NULL",       "NULL",          "OR",
                                  "",         "PRIMARY_KEY",    "RETURN_VALUE",  "PUBLIC",
                                  "RECURSIVE", "RESTRICT",      "SELECT",        "",
                                  "STAR",     "UNIQUE",         "USAGE",         "USER" };
    // The flags that only stand for a choice and have no SQL text.
    const std::set<std::string> textless = { "ALL_PRIVILEGES", "CASCADE", "PUBLIC", "RESTRICT",
                                             "USAGE" };
    const std::map<std::string, std::string> spelledApart = { { "RETURN_VALUE", "? = " },
                                                               { "STAR", "*" } };
    for (vireo_int32 value = 0; value <= 32; ++value)
    {
        SCOPED_TRACE(value);
        const std::string name = (value < 32) ? names[value] : "";
        const PSFlagParseNode flag(PS_NT_DROP_BEHAVIOR, static_cast<PSFlagValue>(value));
        EXPECT_EQ(value, flag.GetFlagValue());
        EXPECT_EQ(PS_NT_DROP_BEHAVIOR, flag.GetNonTerminalType());
        if (name.empty() || (0 != textless.count(name)))
        {
            ExpectError<SEInvalidArgumentException>([&] { flag.ToString(); }, INVALID_ARGUMENT);
            ExpectError<SEInvalidArgumentException>([&] { flag.GetLogString(); }, INVALID_ARGUMENT);
            continue;
        }
        std::string text = name;
        std::replace(text.begin(), text.end(), '_', ' ');
        const auto apart = spelledApart.find(name);
        if (spelledApart.end() != apart)
        {
            text = apart->second;
        }
        EXPECT_EQ(text, U8(flag.ToString()));
        EXPECT_EQ("PS_DT_FLAG: " + text, U8(flag.GetLogString()));
    }
}

TEST(PSParseNodeTest, LeavesRefuseChildOperationsAndForeignValues)
{
    std::vector<std::unique_ptr<PSParseNode>> leaves;
    leaves.emplace_back(new PSNullParseNode());
    leaves.emplace_back(new PSIdentifierParseNode(W("a"), false));
    leaves.emplace_back(new PSFlagParseNode(PS_NT_SET_QUANTIFIER, PS_FLAG_ALL));
    leaves.emplace_back(new PSScalarOrAggrFnParseNode(W("f")));
    leaves.emplace_back(new PSLiteralParseNode(W("1"), PS_LITERAL_USINT));
    leaves.emplace_back(new PSParameterParseNode(1, false));
    leaves.emplace_back(new PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_DAY, W("1"), 2, 0));
    leaves.emplace_back(new PSIntervalDataTypeParseNode(PS_INTERVAL_DAY, 2, 0));
    PSNullParseNode other;
    for (const auto& leaf : leaves)
    {
        PSParseNode& node = *leaf;
        SCOPED_TRACE(U8(node.GetLogString()));
        EXPECT_EQ(0u, node.GetChildCount());
        EXPECT_FALSE(node.GetChildren().HasMore());
        ExpectError<SEInvalidArgumentException>([&] { node.GetChild(0); }, INVALID_ARGUMENT);
        ExpectError<SEInvalidOperationException>([&] { node.AddChild(&other); },
                                                 InvalidOperation("AddChild"));
        ExpectError<SEInvalidOperationException>([&] { node.AddChildren(&other); },
                                                 InvalidOperation("AddChildren"));
        ExpectError<SEInvalidOperationException>([&] { node.SetChild(0, &other); },
                                                 InvalidOperation("SetChild"));
        ExpectError<SEInvalidOperationException>([&] { node.TakeChild(0); },
                                                 InvalidOperation("TakeChild"));
        ExpectError<SEInvalidOperationException>([&] { node.GetAsNonTerminalParseNode(); },
                                                 InvalidOperation("GetAsNonTerminalParseNode"));
        const PSDataType kind = node.GetDataType();
        if (PS_DT_FLAG != kind)
        {
            ExpectError<SEInvalidOperationException>([&] { node.GetFlagValue(); },
                                                     InvalidOperation("GetFlagValue"));
            ExpectError<SEInvalidOperationException>([&] { node.GetNonTerminalType(); },
                                                     InvalidOperation("GetNonTerminalType"));
        }
        if (PS_DT_INTERVAL_DATATYPE != kind)
        {
            ExpectError<SEInvalidOperationException>([&] { node.GetIntervalDataType(); },
                                                     InvalidOperation("GetIntervalDataType"));
        }
        if ((PS_DT_LITERAL != kind) && (PS_DT_INTERVAL_LITERAL != kind))
        {
            ExpectError<SEInvalidOperationException>([&] { node.GetLiteralType(); },
                                                     InvalidOperation("GetLiteralType"));
        }
        EXPECT_FALSE(node.IsQuoted());
    }
}

TEST(PSParseNodeTest, NonTerminalChildOperationsKeepTheNodeOnFailure)
{
    PSIdentifierParseNode first(W("a"), false);
    PSNullParseNode second;
    PSLiteralParseNode third(W("1"), PS_LITERAL_USINT);
    PSNonTerminalParseNode node(PS_NT_VALUE_LIST);
    node.AddChild(&first);
    node.AddChild(&second);
    node.AddChild(&third);

    ExpectError<SEInvalidArgumentException>([&] { node.GetChild(3); }, INVALID_ARGUMENT);
    ExpectError<SEInvalidArgumentException>([&] { node.SetChild(3, &first); }, INVALID_ARGUMENT);
    ExpectError<SEInvalidArgumentException>([&] { node.AddChild(nullptr); }, INVALID_ARGUMENT);
    ExpectError<SEInvalidArgumentException>([&] { node.AddChildren(nullptr); }, INVALID_ARGUMENT);
    EXPECT_THROW(node.TakeChild(3), std::out_of_range);
    ASSERT_EQ(3u, node.GetChildCount());

    // AddChildren skips null nodes and leaves the source as it was.
    PSNonTerminalParseNode target(PS_NT_PARAMETER_LIST);
    EXPECT_EQ(&target, target.AddChildren(&node));
    EXPECT_EQ("(PARAMETER_LIST a USINT:1)", ParseTreePrinter::Print(&target));
    EXPECT_EQ("(VALUE_LIST a - USINT:1)", ParseTreePrinter::Print(&node));
    EXPECT_EQ(&target, target.AddChildren(&first));
    EXPECT_EQ(2u, target.GetChildCount());

    EXPECT_EQ(&second, node.TakeChild(1));
    EXPECT_EQ("(VALUE_LIST a USINT:1)", ParseTreePrinter::Print(&node));
    node.SetChild(1, &second);
    EXPECT_EQ("(VALUE_LIST a -)", ParseTreePrinter::Print(&node));

    PSNodeIterator it = node.GetChildren();
    EXPECT_EQ(&first, it.GetNext());
    EXPECT_EQ(&second, it.GetNext());
    EXPECT_FALSE(it.HasMore());
    ExpectError<SEInvalidOperationException>([&] { it.GetNext(); }, InvalidOperation("GetNext"));
    ExpectError<SEInvalidArgumentException>([] { PSNodeIterator none(nullptr); }, INVALID_ARGUMENT);
}

TEST(PSParseNodeTest, CloneMakesAnIndependentDeepCopy)
{
    PSParseNode* source = new PSNonTerminalParseNode(PS_NT_SELECT_STATEMENT);
    TreeHolder sourceHolder(source);
    PSParseNode* list = new PSNonTerminalParseNode(PS_NT_SELECT_LIST);
    source->AddChild(new PSFlagParseNode(PS_NT_SET_QUANTIFIER, PS_FLAG_DISTINCT));
    source->AddChild(list);
    list->AddChild(new PSIdentifierParseNode(W("a"), true));
    list->AddChild(new PSParameterParseNode(2, false));
    list->AddChild(new PSNullParseNode());
    list->AddChild(new PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_SECOND, W("1.5"), 2, 3));
    list->AddChild(new PSIntervalDataTypeParseNode(PS_INTERVAL_MINUTE, 3, 0));
    list->AddChild(new PSScalarOrAggrFnParseNode(W("f")));
    list->AddChild(new PSLiteralParseNode(W("'s'"), PS_LITERAL_CHARSTR));

    PSParseNode* clone = source->Clone();
    TreeHolder cloneHolder(clone);
    const std::string printed = ParseTreePrinter::Print(source);
    EXPECT_EQ("(SELECT_STATEMENT #SET_QUANTIFIER:DISTINCT (SELECT_LIST \"a\" ?2 - "
              "INTERVAL_SECOND:1.5/2/3 {INTERVAL MINUTE(3)} fn:f CHARSTR:'s'))",
              printed);
    EXPECT_EQ(printed, ParseTreePrinter::Print(clone));
    PSParseNode* clonedList = clone->GetChild(1);
    EXPECT_NE(list, clonedList);
    for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
    {
        EXPECT_NE(list->GetChild(i), clonedList->GetChild(i));
    }
    clonedList->GetChild(0)->SetString(W("b"));
    EXPECT_EQ("\"a\"", ParseTreePrinter::Print(list->GetChild(0)));
    EXPECT_EQ("\"b\"", ParseTreePrinter::Print(clonedList->GetChild(0)));
}

TEST(PSParseNodeTest, EachKindVisitsItsOwnOperation)
{
    struct RecordingVisitor : public IParseTreeVisitor
    {
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override { Saw("NonTerminal", in_node); }
        void VisitNullParseNode(PSNullParseNode* in_node) override { Saw("Null", in_node); }
        void VisitFlagParseNode(PSFlagParseNode* in_node) override { Saw("Flag", in_node); }
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override { Saw("Identifier", in_node); }
        void VisitParameterParseNode(PSParameterParseNode* in_node) override { Saw("Parameter", in_node); }
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override { Saw("Literal", in_node); }
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override
        {
            Saw("IntervalLiteral", in_node);
        }
        void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node) override
        {
            Saw("IntervalDataType", in_node);
        }
        void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node) override
        {
            Saw("ScalarOrAggrFn", in_node);
        }
        void Saw(const std::string& in_kind, PSParseNode* in_node)
        {
            m_seen += in_kind + " ";
            m_nodes.push_back(in_node);
        }
        std::string m_seen;
        std::vector<PSParseNode*> m_nodes;
    } visitor;

    std::vector<std::unique_ptr<PSParseNode>> nodes;
    nodes.emplace_back(new PSNonTerminalParseNode(PS_NT_AND));
    nodes.emplace_back(new PSNullParseNode());
    nodes.emplace_back(new PSFlagParseNode(PS_NT_SET_QUANTIFIER, PS_FLAG_ALL));
    nodes.emplace_back(new PSIdentifierParseNode(W("a"), false));
    nodes.emplace_back(new PSParameterParseNode(1, false));
    nodes.emplace_back(new PSLiteralParseNode(W("1"), PS_LITERAL_USINT));
    nodes.emplace_back(new PSIntervalLiteralParseNode(PS_LITERAL_INTERVAL_DAY, W("1"), 2, 0));
    nodes.emplace_back(new PSIntervalDataTypeParseNode(PS_INTERVAL_DAY, 2, 0));
    nodes.emplace_back(new PSScalarOrAggrFnParseNode(W("f")));
    for (const auto& node : nodes)
    {
        node->AcceptVisitor(visitor);
    }
    EXPECT_EQ("NonTerminal Null Flag Identifier Parameter Literal IntervalLiteral IntervalDataType "
              "ScalarOrAggrFn ",
              visitor.m_seen);
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        EXPECT_EQ(nodes[i].get(), visitor.m_nodes[i]);
    }
}
