/*
 * Checks that the limit checker takes its limits, reserved words and return-escape mask from a
 * connection and refuses what goes beyond them. The tests are mostly tables: an engine is
 * configured, a checker is built over its connection, and the call must then either not throw or
 * raise one exact error. The checker is given only a pointer to the connection, so the engine is
 * declared first in each test and outlives it. The last two tests reach the checker by other ways,
 * through the constructor of a tree builder and through parse trees built by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::U8;
using EngineTestHelpers::W;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // SQLSTATE 42000 is the class for syntax errors and access violations, shared here by the
    // limit and keyword refusals. Return escapes are refused under another state and spell out
    // their expectation themselves.
    EngineTestHelpers::ExpectedError Refused(const char* in_key, std::vector<std::string> in_params)
    {
        return { "42000", SQL_ENGINE_ERROR, in_key, in_params };
    }

    // One check with the connection's values in force; an empty key is
    // accepted.
    struct CheckRow
    {
        const char* m_name;
        // Set on the engine before the checker is built. Left empty, the row tests the default
        // that applies when nothing is set.
        std::vector<std::pair<RURConnPropertyKey, vireo_uint32>> m_limits;
        std::function<void(PSLimitChecker&)> m_call;
        // Must not be null: RunRows reads its first character to tell an accepted row from a
        // refused one.
        const char* m_key;
        // Checks of a text expect the text and then the limit, as in "abcd", "3"; checks of a
        // count or size expect the limit alone.
        std::vector<std::string> m_params;
        // Handed to the checker as its third argument. It lifts the table name and select list
        // limits in the rows below, but the identifier limit still applies.
        bool m_ignoreLimits;
    };

    void RunRows(const std::vector<CheckRow>& in_rows)
    {
        for (const CheckRow& row : in_rows)
        {
            SCOPED_TRACE(row.m_name);
            TestSqlDataEngine engine;
            for (const auto& limit : row.m_limits)
            {
                engine.SetLimit(limit.first, limit.second);
            }
            PSLimitChecker checker(&engine.GetConnection(), true, row.m_ignoreLimits);
            // An empty key means the call has to pass; m_params is not looked at in that case.
            if (0 == *row.m_key)
            {
                EXPECT_NO_THROW(row.m_call(checker));
                continue;
            }
            ExpectError<SESqlErrorException>([&] { row.m_call(checker); },
                                             Refused(row.m_key, row.m_params));
        }
    }
}

TEST(PSLimitCheckerTest, EachCheckRefusesOnlyAboveItsLimit)
{
    // Reaching a limit is allowed and only going past it is refused: with an identifier limit of
    // 3, "abc" passes and "abcd" does not. Identifiers count UTF-8 bytes, so one accented letter
    // of two bytes breaks a limit of 1. Literals count as written, with quotes and prefix: 'abc'
    // is 5 and passes a limit of 5, 'a''b' is 6 and fails, and 0x12 is 4 and fails a limit of 3.
    // With no limit set, 256 letters go over the identifier default of 255.
    RunRows({
        { "identifier at the limit", { { RUR_CONN_MAX_IDENTIFIER_LEN, 3 } },
          [](PSLimitChecker& c) { c.CheckMaxIdentifierLen("abc"); }, "", {}, false },
        { "identifier over", { { RUR_CONN_MAX_IDENTIFIER_LEN, 3 } },
          [](PSLimitChecker& c) { c.CheckMaxIdentifierLen("abcd"); }, "MaxIdentifierLenExceeded",
          { "abcd", "3" }, false },
        { "identifier bytes", { { RUR_CONN_MAX_IDENTIFIER_LEN, 1 } },
          [](PSLimitChecker& c) { c.CheckMaxIdentifierLen("\xc3\xa9"); }, "MaxIdentifierLenExceeded",
          { "\xc3\xa9", "1" }, false },
        { "identifier default 255", {},
          [](PSLimitChecker& c) { c.CheckMaxIdentifierLen(std::string(256, 'x').c_str()); },
          "MaxIdentifierLenExceeded", { std::string(256, 'x'), "255" }, false },
        { "identifier checked when ignoring limits", { { RUR_CONN_MAX_IDENTIFIER_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxIdentifierLen("abc"); }, "MaxIdentifierLenExceeded",
          { "abc", "2" }, true },
        { "literal with its quotes", { { RUR_CONN_MAX_CHAR_LITERAL_LEN, 5 } },
          [](PSLimitChecker& c) { c.CheckMaxCharLiteralLen("'abc'"); }, "", {}, false },
        { "literal doubled quote counts two", { { RUR_CONN_MAX_CHAR_LITERAL_LEN, 5 } },
          [](PSLimitChecker& c) { c.CheckMaxCharLiteralLen("'a''b'"); }, "MaxCharLiteralLenExceeded",
          { "'a''b'", "5" }, false },
        { "binary literal", { { RUR_CONN_MAX_BINARY_LITERAL_LEN, 3 } },
          [](PSLimitChecker& c) { c.CheckMaxBinaryLiteralLen("0x12"); }, "MaxBinaryLiteralLenExceeded",
          { "0x12", "3" }, false },
        { "user name", { { RUR_CONN_MAX_USER_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxUserNameLen("bob"); }, "MaxUserNameLenExceeded",
          { "bob", "2" }, false },
        { "cursor name", { { RUR_CONN_MAX_CURSOR_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxCursorNameLen("cur"); }, "MaxCursorNameLenExceeded",
          { "cur", "2" }, false },
        // Names count UTF-16 code units: two letters, one of two bytes.
        { "catalog units", { { RUR_CONN_MAX_CATALOG_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxCatalogNameLen(W("\xc3\xa9x")); }, "", {}, false },
        { "catalog", { { RUR_CONN_MAX_CATALOG_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxCatalogNameLen(W("cat")); }, "MaxCatalogNameLenExceeded",
          { "cat", "2" }, false },
        { "schema", { { RUR_CONN_MAX_SCHEMA_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxSchemaNameLen(W("sch")); }, "MaxSchemaNameLenExceeded",
          { "sch", "2" }, false },
        { "table", { { RUR_CONN_MAX_TABLE_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxTableNameLen(W("tab")); }, "MaxTableNameLenExceeded",
          { "tab", "2" }, false },
        { "table limit 0 means none", { { RUR_CONN_MAX_TABLE_NAME_LEN, 0 } },
          [](PSLimitChecker& c) { c.CheckMaxTableNameLen(W(std::string(300, 't').c_str())); }, "", {},
          false },
        { "table ignored", { { RUR_CONN_MAX_TABLE_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxTableNameLen(W("tab")); }, "", {}, true },
        { "column", { { RUR_CONN_MAX_COLUMN_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxColumnNameLen(W("col")); }, "MaxColumnNameLenExceeded",
          { "col", "2" }, false },
        { "procedure", { { RUR_CONN_MAX_PROCEDURE_NAME_LEN, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxProcedureNameLen(W("pro")); },
          "MaxProcedureNameLenExceeded", { "pro", "2" }, false },
        { "statement", { { RUR_CONN_MAX_STATEMENT_LEN, 10 } },
          [](PSLimitChecker& c) { c.CheckMaxStatementLen(11); }, "MaxStatementLenExceeded", { "10" },
          false },
        { "index size", { { RUR_CONN_MAX_INDEX_SIZE, 10 } },
          [](PSLimitChecker& c) { c.CheckMaxIndexSize(11); }, "MaxIndexSizeExceeded", { "10" }, false },
        { "row size", { { RUR_CONN_MAX_ROW_SIZE, 10 } },
          [](PSLimitChecker& c) { c.CheckMaxRowSize(11); }, "MaxRowSizeExceeded", { "10" }, false },
        { "columns in an index", { { RUR_CONN_MAX_COLUMNS_IN_INDEX, 2 } },
          [](PSLimitChecker& c) { c.CheckMaxColumnsInIndex(3); }, "MaxColumnsInIndexExceeded", { "2" },
          false },
        { "select list", { { RUR_CONN_MAX_COLUMNS_IN_SELECT, 2 } },
          [](PSLimitChecker& c) {
              // The increment does the checking itself, with no separate call to test the total:
              // counts 1 and 2 fit the limit of 2, and count 3 raises the error.
              c.IncrementSelectListColumnsCount();
              c.IncrementSelectListColumnsCount();
              c.IncrementSelectListColumnsCount();
          },
          "MaxColumnsInSelectExceeded", { "2" }, false },
        { "order by", { { RUR_CONN_MAX_COLUMNS_IN_ORDER_BY, 1 } },
          [](PSLimitChecker& c) {
              // With a limit of 1 the first column fits and the second is refused.
              c.IncrementOrderByColumnsCount();
              c.IncrementOrderByColumnsCount();
          },
          "MaxColumnsInOrderByExceeded", { "1" }, false },
        { "group by", { { RUR_CONN_MAX_COLUMNS_IN_GROUP_BY, 1 } },
          [](PSLimitChecker& c) {
              c.IncrementGroupByColumnsCount();
              c.IncrementGroupByColumnsCount();
          },
          "MaxColumnsInGroupByExceeded", { "1" }, false },
        { "table columns", { { RUR_CONN_MAX_COLUMNS_IN_TABLE, 1 } },
          [](PSLimitChecker& c) {
              c.IncrementTableColumnsCount();
              c.IncrementTableColumnsCount();
          },
          "MaxColumnsInTableExceeded", { "1" }, false },
        { "tables", { { RUR_CONN_MAX_TABLES_IN_SELECT, 1 } },
          [](PSLimitChecker& c) {
              c.IncrementTablesInSelectCount();
              c.Reset();
              // Two increments follow the Reset because one would still fit the limit of 1 if
              // counting starts again from zero.
              c.IncrementTablesInSelectCount();
              c.IncrementTablesInSelectCount();
          },
          "MaxTablesInSelectExceeded", { "1" }, false },
        { "counts ignored", { { RUR_CONN_MAX_COLUMNS_IN_SELECT, 1 } },
          [](PSLimitChecker& c) {
              // The second increment goes past the limit of 1, yet nothing is raised, since this
              // row builds its checker with the ignore flag on.
              c.IncrementSelectListColumnsCount();
              c.IncrementSelectListColumnsCount();
          },
          "", {}, true },
    });
}

TEST(PSLimitCheckerTest, ReservedWordsAreSplitAtCommasAndUpperCased)
{
    // A word is refused only when it equals a whole entry, whatever its case: "items" matches the
    // entry Items, but "item" does not. An empty list reserves nothing that "x" could match, and a
    // checker that ignores limits lets even a listed word through.
    const struct
    {
        // Written as a C++ literal, so the doubled backslash in one row is a single backslash in
        // the list the engine receives.
        const char* m_keywords;
        const char* m_word;
        bool m_reserved;
        bool m_ignoreLimits;
    } rows[] = {
        { "ORDERS,Items", "items", true, false },
        { "ORDERS,Items", "Orders", true, false },
        { "ORDERS,Items", "item", false, false },
        // The pieces are not trimmed: " ITEMS" reserves nothing a name matches.
        { "ORDERS, ITEMS", "items", false, false },
        { "ORDERS, ITEMS", " items", true, false },
        // A backslash before a comma keeps the comma in the word.
        { "A\\,B", "a,b", true, false },
        { "", "x", false, false },
        { "ORDERS", "orders", false, true },
        // Both sides upper-cased alike: no dotted or dotless i splits them.
        { "limit", "LIMIT", true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_keywords) + " / " + row.m_word);
        TestSqlDataEngine engine;
        // The list has to be in place before the checker is built over the connection, as with the
        // limits.
        engine.SetKeywords(row.m_keywords);
        PSLimitChecker checker(&engine.GetConnection(), true, row.m_ignoreLimits);
        if (!row.m_reserved)
        {
            EXPECT_NO_THROW(checker.CheckKeywordViolation(W(row.m_word)));
            continue;
        }
        // The error carries the word as the caller wrote it, not the upper-cased form used for
        // matching: "items" is reported as "items".
        ExpectError<SESqlErrorException>([&] { checker.CheckKeywordViolation(W(row.m_word)); },
                                         Refused("ReservedKeywordUsed", { row.m_word }));
    }
}

TEST(PSLimitCheckerTest, ACopyKeepsTheLimitsAndCountsFromZero)
{
    TestSqlDataEngine engine;
    engine.SetLimit(RUR_CONN_MAX_COLUMNS_IN_SELECT, 2);
    engine.SetKeywords("T");
    // The second argument is false here, unlike in the other tests, so that the copy can be seen
    // to take over a value that differs from theirs.
    PSLimitChecker checker(&engine.GetConnection(), false, false);
    // Brings the original up to its limit of 2. If the copy took over this count, its very first
    // increment below would already throw.
    checker.IncrementSelectListColumnsCount();
    checker.IncrementSelectListColumnsCount();
    PSLimitChecker copy(checker);
    EXPECT_FALSE(copy.GetParseVendorStrings());
    // Starting from zero, the copy reaches 1 and then 2 without an error, and the third increment
    // is refused. That shows both that the limit of 2 came along and that the count did not.
    copy.IncrementSelectListColumnsCount();
    copy.IncrementSelectListColumnsCount();
    ExpectError<SESqlErrorException>([&] { copy.IncrementSelectListColumnsCount(); },
                                     Refused("MaxColumnsInSelectExceeded", { "2" }));
    // The original still stands at 2: neither being copied nor the increments on the copy changed
    // its count, so one more goes over.
    ExpectError<SESqlErrorException>([&] { checker.IncrementSelectListColumnsCount(); },
                                     Refused("MaxColumnsInSelectExceeded", { "2" }));
    // The reserved words come along with the copy too, and "t" matches the entry T.
    ExpectError<SESqlErrorException>([&] { copy.CheckKeywordViolation(W("t")); },
                                     Refused("ReservedKeywordUsed", { "t" }));
}

TEST(PSLimitCheckerTest, TheStatementLengthIsTestedWhenTheBuilderIsMade)
{
    // The limit set below is 10. "SELECT 1,2" is exactly 10 units long and passes, "SELECT 1,23"
    // is 11 and is refused, and the same 11 pass once limits are ignored.
    const struct
    {
        const char* m_statement;
        bool m_ignoreLimits;
        bool m_refused;
    } rows[] = {
        { "SELECT 1,2", false, false },
        { "SELECT 1,23", false, true },
        // Code units, not bytes: five characters of two bytes each.
        { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", false, false },
        { "SELECT 1,23", true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_statement);
        TestSqlDataEngine engine;
        engine.SetLimit(RUR_CONN_MAX_STATEMENT_LEN, 10);
        PSLimitChecker checker(&engine.GetConnection(), true, row.m_ignoreLimits);
        // The builder is made and destroyed inside the lambda with no call on it, so the error has
        // to come from its constructor. The statement is never asked to parse here.
        auto make = [&] { PSParseTreeBuilder builder(engine.GetConnection(), checker, W(row.m_statement)); };
        if (row.m_refused)
        {
            ExpectError<SESqlErrorException>(make, Refused("MaxStatementLenExceeded", { "10" }));
        }
        else
        {
            EXPECT_NO_THROW(make());
        }
    }
}

TEST(PSLimitCheckerTest, ReturnEscapesFollowTheConnectionsMaskAsItIsNow)
{
    // Hand-built return escapes over each kind of statement; the nodes
    // belong to the root.
    PSRootParseNode nodes;
    // Makes an inner node and hands it to the root, which is why the plain new has no matching
    // delete. Ownership and tree shape are separate: AddParseNode gives the node an owner, while
    // AddChild links it under its parent. Arguments are evaluated before the call, so nested calls
    // build a tree from the bottom up.
    auto node = [&](PSNonTerminalType in_type, std::vector<PSParseNode*> in_children) {
        PSParseNode* made = new PSNonTerminalParseNode(in_type);
        nodes.AddParseNode(made);
        for (PSParseNode* child : in_children)
        {
            made->AddChild(child);
        }
        return made;
    };
    // Gives the root a node that the caller has already created, for the flag and null node
    // classes that the helper above cannot make, and returns it so that it can stand directly in a
    // list of children.
    auto leaf = [&](PSParseNode* in_leaf) {
        nodes.AddParseNode(in_leaf);
        return in_leaf;
    };
    // Builds an INSERT with a column list and in_rows rows of VALUES. The rows stay empty because
    // only their number matters: values(1) is expected to count as a single-row insert and
    // values(2) as a multiple-row one.
    auto values = [&](int in_rows) {
        std::vector<PSParseNode*> rows;
        for (int i = 0; i < in_rows; ++i)
        {
            rows.push_back(node(PS_NT_ROW_VALUE_LIST, {}));
        }
        return node(PS_NT_INSERT_STATEMENT,
                    { node(PS_NT_TABLE_NAME, {}),
                      node(PS_NT_INSERT_LIST, { node(PS_NT_COLUMN_NAME_LIST, {}),
                                                node(PS_NT_TABLE_VALUE_LIST, rows) }) });
    };
    const struct
    {
        const char* m_kind;
        // Becomes the second child of the return escape, after the column list. Its node type, and
        // for an INSERT the shape of its insert list, decides which bits and which key apply.
        PSParseNode* m_statement;
        // All of these bits must be set in the connection's mask. Two rows of VALUES need 0x5,
        // which is 0x1 and 0x4 together, so the bit that is enough for a single row does not
        // suffice.
        vireo_uint32 m_needed;
        // The key stays the same whichever needed bit is absent; DEFAULT VALUES shares its key
        // with one row of VALUES.
        const char* m_key;
    } kinds[] = {
        { "UPDATE", node(PS_NT_UPDATE_STATEMENT_SEARCHED, {}), 0x40, "RECUpdateNotSupported" },
        { "DELETE", node(PS_NT_DELETE_STATEMENT_SEARCHED, {}), 0x100, "RECDeleteNotSupported" },
        { "INSERT DEFAULT VALUES",
          node(PS_NT_INSERT_STATEMENT, { node(PS_NT_TABLE_NAME, {}),
                                         leaf(new PSFlagParseNode(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT)) }),
          0x1, "RECSingleValueInsertNotSupported" },
        { "one row of VALUES", values(1), 0x1, "RECSingleValueInsertNotSupported" },
        { "two rows of VALUES", values(2), 0x5, "RECMultipleValueInsertNotSupported" },
        { "INSERT SELECT",
          node(PS_NT_INSERT_STATEMENT,
               { node(PS_NT_TABLE_NAME, {}),
                 node(PS_NT_INSERT_LIST, { leaf(new PSNullParseNode()),
                                           node(PS_NT_SELECT_STATEMENT, {}) }) }),
          0x10, "RECInsertSelectNotSupported" },
    };
    TestSqlDataEngine engine;
    // One checker serves every kind and mask below. If it kept the mask from the moment it was
    // built, the later changes to the mask would have no effect and rows would fail.
    PSLimitChecker checker(&engine.GetConnection(), true, false);
    for (const auto& kind : kinds)
    {
        // CheckReturnEscape takes a non-terminal node, while the helper returns the base type,
        // hence the conversion at the end.
        PSNonTerminalParseNode* escape =
            node(PS_NT_RETURN_ESCAPE, { node(PS_NT_COLUMN_NAME_LIST, {}), kind.m_statement })
                ->GetAsNonTerminalParseNode();
        // Exactly the needed bits, all bits, every bit but one needed, none.
        std::vector<std::pair<vireo_uint32, bool>> masks = { { kind.m_needed, true },
                                                             { 0xFFFFFFFF, true },
                                                             { 0, false } };
        // Visits each bit of the unsigned value in turn and ends when the shift pushes the single
        // 1 out at the top and leaves 0.
        for (vireo_uint32 bit = 1; bit != 0; bit <<= 1)
        {
            if (0 != (kind.m_needed & bit))
            {
                // Everything is set except one needed bit, which shows that this bit is required
                // by itself and that no other can stand in for it. For 0x5 this adds 0xFFFFFFFE
                // and 0xFFFFFFFB, making five masks; a kind that needs one bit gets four.
                masks.push_back({ ~bit, false });
            }
        }
        for (const auto& mask : masks)
        {
            SCOPED_TRACE(std::string(kind.m_kind) + " " + std::to_string(mask.first));
            // Set after the checker was made.
            engine.SetReturnEscapeClause(mask.first);
            if (mask.second)
            {
                EXPECT_NO_THROW(checker.CheckReturnEscape(*escape));
                continue;
            }
            // HYC00 is the SQLSTATE for an optional feature that is not implemented. The statement
            // is well formed but the data source does not offer it, so the state differs from the
            // 42000 of the limits, and the message takes no parameters.
            ExpectError<SESqlErrorException>([&] { checker.CheckReturnEscape(*escape); },
                                             { "HYC00", SQL_ENGINE_ERROR, kind.m_key, {} });
        }
    }
    // A SELECT is not a statement that a return escape may hold, so this tree is wrong in itself
    // and not merely unsupported.
    PSNonTerminalParseNode* select =
        node(PS_NT_RETURN_ESCAPE, { node(PS_NT_COLUMN_NAME_LIST, {}), node(PS_NT_SELECT_STATEMENT, {}) })
            ->GetAsNonTerminalParseNode();
    // With every bit set, no refusal can come from the mask, so the error below must come from the
    // kind of statement. It is also of a different class, an invalid parse tree under the general
    // state HY000.
    engine.SetReturnEscapeClause(0xFFFFFFFF);
    ExpectError<SEInvalidParseTreeException>(
        [&] { checker.CheckReturnEscape(*select); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "Parser/PSLimitChecker", "*" } });
}
