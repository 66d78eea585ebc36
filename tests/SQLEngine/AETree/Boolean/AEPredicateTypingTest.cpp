/*
 * Checks how predicates work out the type they compare in and the column attributes they merge
 * from their operands. A large table maps SQL conditions to expected results, each checked on the
 * built node and again on its clone. The other tests cover parameters, failures and the freeing of
 * operands, the coercion handler's hooks, the conversions LIKE needs, and which factory makes the
 * type. Several of them change settings on the fixture's engine, so the order of steps inside a
 * test matters.
 */
#include <sql.h>
#include <sqlext.h>

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectSqlError;
using Vireo::TestSqlEngine::TestTable;
using Vireo::TestSqlEngine::TestValue;

namespace
{
    // Real lengths and interval precisions are not negative, so -1 can't be mistaken for an
    // expected size.
    const vireo_int64 ANY_SIZE = -1;

    // The type a predicate compares in and the merged column attributes; a
    // size of ANY_SIZE is not checked.
    struct Typing
    {
        const char* m_sql;
        // An ODBC type code from the SQL headers.
        vireo_int16 m_type;
        // Also true for the character, date, timestamp and interval rows, so it does not mark
        // unsigned integers only.
        bool m_isUnsigned;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        // For character types the longer side wins: a VARCHAR of 100 against 'abc' gives 100. Some
        // numeric rows expect 0.
        vireo_int64 m_length;
        vireo_int64 m_intervalPrecision;
        // This and the next two are the merged column attributes, held as the plain integers that
        // their fields convert to.
        int m_nullable;
        int m_searchable;
        int m_coercibility;
    };

    // Three rows worked through: "T.id IN (1, 2.5, 3)" becomes DECIMAL with scale 1, because 2.5
    // has one decimal. "'abc' IN ('a', 'abcdef')" gets length 6 from the longest candidate. "T.id
    // LIKE '1%'" gets length 11, the display size of an INTEGER, which is ten digits and a sign.
    const Typing TYPINGS[] = {
        // Comparison: the first pair of the rows decides.
        { "T.id = T.small", SQL_INTEGER, false, 10, 0, 0, ANY_SIZE, 2, 3, 2 },
        { "T.uid = T.uid", SQL_INTEGER, true, 10, 0, 0, ANY_SIZE, 1, 2, 2 },
        { "T.id = T.uid", SQL_BIGINT, false, 10, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.code = T.name", SQL_VARCHAR, true, 0, 0, 100, ANY_SIZE, 1, 1, 2 },
        { "T.name = 'abc'", SQL_VARCHAR, true, 0, 0, 100, ANY_SIZE, 1, 1, 2 },
        { "'abc' = T.id", SQL_INTEGER, false, 10, 0, 0, ANY_SIZE, 2, 3, 2 },
        { "T.amount = 2.5", SQL_DECIMAL, false, 38, 2, ANY_SIZE, ANY_SIZE, 1, 3, 2 },
        { "T.ratio = 1", SQL_DOUBLE, false, 53, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.day = T.id", SQL_TYPE_DATE, true, 10, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.stamp = TIMESTAMP '2020-01-02 03:04:05.5'", SQL_TYPE_TIMESTAMP, true, 3, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.span = T.hours", SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, ANY_SIZE, 9, 1, 2, 2 },
        { "(T.id, T.name) = (1, 'a')", SQL_INTEGER, false, 10, 0, 0, ANY_SIZE, 2, 3, 2 },
        // A parameter takes the other side's type and nullability.
        { "? = T.id", SQL_INTEGER, false, 10, 0, 0, ANY_SIZE, 0, 3, 2 },
        { "T.name = ?", SQL_VARCHAR, true, 0, 0, 100, ANY_SIZE, 1, 1, 2 },
        // IN: the candidates' common type by precedence, the sizes over all.
        { "T.id IN (1, 2.5, 3)", SQL_DECIMAL, false, 38, 1, ANY_SIZE, ANY_SIZE, 2, 3, 2 },
        { "'abc' IN ('a', 'abcdef')", SQL_CHAR, true, 0, 0, 6, ANY_SIZE, 2, 3, 0 },
        { "'abc' IN (T.amount, U.amount)", SQL_DECIMAL, false, 10, 4, 0, ANY_SIZE, 1, 3, 2 },
        { "T.id IN (T.small, T.amount, T.ratio)", SQL_DECIMAL, false, 53, 2, ANY_SIZE, ANY_SIZE, 1, 3, 2 },
        { "T.id IN (T.small, T.ratio)", SQL_DOUBLE, false, 53, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.hours IN (INTERVAL '1' HOUR(6), INTERVAL '2' HOUR(3))", SQL_INTERVAL_HOUR, true, 0, 0, 0, 6, 1, 2, 2 },
        { "T.span IN (INTERVAL '1' DAY(4), T.hours)", SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, 0, 5, 1, 2, 2 },
        { "T.id IN (SELECT amount, ratio FROM U)", SQL_DECIMAL, false, 53, 4, ANY_SIZE, ANY_SIZE, 1, 3, 2 },
        { "T.uid IN (1, 2)", SQL_INTEGER, true, 10, 0, 0, ANY_SIZE, 1, 2, 2 },
        { "T.code IN (?, 'x', ?)", SQL_CHAR, true, 0, 0, 10, ANY_SIZE, 2, 3, 2 },
        { "? IN (1, 2)", SQL_SMALLINT, true, 5, 0, ANY_SIZE, ANY_SIZE, 2, 3, 0 },
        // Quantified: the value against the columns; sizes on every type.
        { "T.code >= ALL (SELECT name FROM U)", SQL_VARCHAR, true, 0, 0, 300, ANY_SIZE, 1, 1, 1 },
        { "T.id = ANY (SELECT id FROM T)", SQL_INTEGER, false, 10, 0, 0, 0, 0, 3, 2 },
        { "'abc' = ANY (SELECT amount FROM T)", SQL_DECIMAL, false, 10, 2, 3, 0, 1, 3, 2 },
        { "T.ratio < ALL (SELECT ratio FROM U)", SQL_DOUBLE, false, 53, 0, ANY_SIZE, ANY_SIZE, 1, 2, 2 },
        { "T.amount = ANY (SELECT amount, small FROM U)", SQL_DECIMAL, false, 10, 4, ANY_SIZE, ANY_SIZE, 1, 3, 2 },
        { "T.span = ANY (SELECT hours FROM U)", SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, 0, 5, 1, 2, 2 },
        // LIKE: character data, the larger display size.
        { "T.name LIKE 'a%'", SQL_VARCHAR, true, 0, 0, 100, ANY_SIZE, 1, 1, 2 },
        { "T.wname LIKE N'a%'", SQL_WVARCHAR, true, 0, 0, 50, ANY_SIZE, 1, 3, 0 },
        { "T.id LIKE '1%'", SQL_CHAR, true, 0, 0, 11, ANY_SIZE, 2, 3, 2 },
        { "T.bin LIKE 'a%'", SQL_CHAR, true, 0, 0, 32, ANY_SIZE, 1, 2, 2 },
        { "T.stamp LIKE T.day", SQL_CHAR, true, 0, 0, 23, ANY_SIZE, 1, 2, 2 },
    };

    // Adds access to the test coercion handler and one shared check of a derived type.
    class AEPredicateTypingTest : public AECatalogFixture
    {
    protected:
        // Switches the engine to the recording handler and returns it. The handler stays with the
        // engine, so the reference must not be kept beyond the test.
        Vireo::TestSqlEngine::TestCoercionHandler& TestHandler()
        {
            // Keep these calls in this order: choose the handler, ask for the context, then fetch
            // the handler. The context itself is not needed here, so its result is dropped.
            m_engine.UseTestCoercionHandler();
            m_engine.GetContext();
            return *m_engine.GetTestCoercionHandler();
        }

        // Compares one node with one row. It takes the node as const, so the same check serves the
        // original and its clone.
        static void ExpectTyping(const AEBooleanExpr& in_node, const Typing& in_row)
        {
            const SqlTypeMetadata* type = in_node.GetMetadata();
            // A fatal check leaves only this function, not the calling test. It keeps the lines
            // below from reading through a null type.
            ASSERT_NE(nullptr, type);
            EXPECT_EQ(in_row.m_type, type->GetSqlType());
            EXPECT_EQ(in_row.m_isUnsigned, type->IsUnsigned());
            EXPECT_EQ(in_row.m_precision, type->GetPrecision());
            EXPECT_EQ(in_row.m_scale, type->GetScale());
            // The test for ANY_SIZE has to come before the cast, since -1 as an unsigned 64-bit
            // number would be a huge length.
            if (ANY_SIZE != in_row.m_length)
            {
                EXPECT_EQ(static_cast<vireo_uint64>(in_row.m_length), type->GetLength());
            }
            if (ANY_SIZE != in_row.m_intervalPrecision)
            {
                EXPECT_EQ(in_row.m_intervalPrecision, type->GetIntervalPrecision());
            }
            const Vireo::RUR::RURColumnMetadata* column = in_node.GetColumnMetadata();
            ASSERT_NE(nullptr, column);
            // Cast to int so that a mismatch is printed as a number that can be compared with the
            // table.
            EXPECT_EQ(in_row.m_nullable, static_cast<int>(column->m_nullable));
            EXPECT_EQ(in_row.m_searchable, static_cast<int>(column->m_searchable));
            EXPECT_EQ(in_row.m_coercibility, static_cast<int>(column->m_collatingCoercibility));
        }
    };

    // Runs every row of TYPINGS twice, on the node built from the SQL and on its clone.
    TEST_F(AEPredicateTypingTest, EachPredicateDerivesItsTypeOnceFromItsOperands)
    {
        for (const Typing& row : TYPINGS)
        {
            SCOPED_TRACE(row.m_sql);
            AutoPtr<AEBooleanExpr> node = Condition(row.m_sql);
            ExpectTyping(*node, row);
            // A copy keeps what was derived.
            AutoPtr<AEBooleanExpr> copy(node->Clone()->GetAsBooleanExpr());
            ExpectTyping(*copy, row);
        }
    }

    // A parameter has no type of its own and gets one from its surroundings. "? = T.id" takes
    // INTEGER from the column, while "? = ?" and "? IS NULL" have nothing to take it from and are
    // expected to be INTEGER. In "? = ANY (SELECT name FROM U)" the character column does not pass
    // its type on either.
    TEST_F(AEPredicateTypingTest, AParameterIsTypedThroughItsParentBeforeTheDerivation)
    {
        const struct
        {
            const char* m_sql;
            // Child index of the predicate: 0 is the tested value, 1 the other operand or the
            // candidates.
            vireo_uint32 m_side;
            vireo_int16 m_type;
        } ROWS[] = {
            { "? = T.id", 0, SQL_INTEGER },
            { "T.name = ?", 1, SQL_VARCHAR },
            { "(T.id, ?) = (T.name, T.small)", 0, SQL_INTEGER },
            { "(?, ?) = (T.small, T.id)", 0, SQL_SMALLINT },
            { "(T.id, ?) = (T.small, ?)", 0, SQL_INTEGER },
            { "? = ?", 0, SQL_INTEGER },
            { "? IN (1, 2)", 0, SQL_SMALLINT },
            { "T.code IN (?, 'x')", 1, SQL_CHAR },
            { "? = ANY (SELECT name FROM U)", 0, SQL_INTEGER },
            { "T.name LIKE ?", 1, SQL_VARCHAR },
            { "? IS NULL", 0, SQL_INTEGER },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            AutoPtr<AEBooleanExpr> node = Condition(row.m_sql);
            AENode* side = node->GetChild(row.m_side);
            // A LIKE operand is the parameter itself, while the other predicates here wrap theirs
            // in a value list. Null means that the list still has to be searched.
            AENode* parameter = (AE_NT_VALUELIST == side->GetNodeType()) ? nullptr : side;
            // Stops at the first parameter, so "(?, ?) = (T.small, T.id)" looks at the one facing
            // T.small and expects SMALLINT.
            for (vireo_uint32 i = 0; (nullptr == parameter) && (i < side->GetChildCount()); ++i)
            {
                if (AE_NT_VX_PARAMETER == side->GetChild(i)->GetNodeType())
                {
                    parameter = side->GetChild(i);
                }
            }
            // A row whose chosen side holds no parameter fails here, before the pointer is used.
            ASSERT_NE(nullptr, parameter);
            EXPECT_EQ(row.m_type, parameter->GetAsValueExpr()->GetMetadata()->GetSqlType());
        }
    }

    // Derivation happens while the node is being constructed, so an error leaves no node behind to
    // own the operands. The live counts of tables and values show that they are freed anyway.
    TEST_F(AEPredicateTypingTest, AFailedDerivationRaisesItsErrorAndFreesTheOperands)
    {
        // Both baselines are taken before the first condition is built.
        const int liveTables = TestTable::Live();
        const int liveValues = TestValue::Live();
        const struct
        {
            const char* m_sql;
            const char* m_sqlState;
            // Key of the expected message. It tells apart errors that share a state: incompatible
            // collations and binary operands are both 22018.
            const char* m_key;
        } ROWS[] = {
            { "T.bin = T.bin", "22018", "CompareBinaryTypesNotSupported" },
            { "T.id = T.bin", "22018", "CompareBinaryTypesNotSupported" },
            { "T.blob = 'a'", "22018", "CompareBinaryTypesNotSupported" },
            { "T.code = U.code", "22018", "IncompatibleCollations" },
            { "T.bin IN (1)", "22018", "CompareBinaryTypesNotSupported" },
            { "T.id IN (T.bin, T.blob)", "22018", "CompareBinaryTypesNotSupported" },
            { "T.id IN (SELECT bin FROM U)", "22018", "CompareBinaryTypesNotSupported" },
            { "T.bin = ANY (SELECT id FROM U)", "22018", "CompareBinaryTypesNotSupported" },
            { "T.id > ALL (SELECT bin FROM U)", "22018", "CompareBinaryTypesNotSupported" },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            ExpectSqlError([&] { Condition(row.m_sql); }, row.m_sqlState, row.m_key);
            // Checked after every row, so that a leaked table is reported against the SQL that
            // caused it.
            EXPECT_EQ(liveTables, TestTable::Live());
        }
        // Pairs the comparison table refuses, named with the operation.
        for (const char* sql : { "T.id = T.span", "T.stamp IN (1, 2)", "T.stamp = ANY (SELECT id FROM U)" })
        {
            SCOPED_TRACE(sql);
            // These pairs fail with another state and key than the binary operands above: 42000
            // instead of 22018.
            ExpectSqlError([&] { Condition(sql); }, "42000", "IncompatibleBinaryOperandTypes",
                           { "*", "*", "boolean operation" });
        }
        // Shapes the derivation cannot read.
        ExpectInvalidArgument([&] { Condition("T.id IN (SELECT FROM U)"); });
        // The same empty select list raises a different error here: IN reports an invalid
        // argument, a quantified comparison an invalid tree.
        ExpectError<AEInvalidAetException>([&] { Condition("T.id = ANY (SELECT FROM U)"); },
                                           { "HY000", SQL_ENGINE_ERROR, "InvalidAET", { "*", "*" } });
        // Constructed by hand with a bare table where the candidates belong, which is neither a
        // value list nor a subquery.
        ExpectError<AEInvalidAetException>(
            [&] {
                AEInPredicate{ m_engine.GetContext(), Row({ "T.id" }),
                               AutoPtr<AENode>(new TestTable("S", Vireo::TestSqlEngine::CatalogColumns("U"))) };
            },
            { "HY000", SQL_ENGINE_ERROR, "InvalidAET", { "*", "*" } });
        // With an empty row on the left there is no first pair to take a type from.
        ExpectInvalidArgument([&] {
            AEComparison{ &m_engine.GetContext(), SE_COMP_EQ, AutoPtr<AEValueList>(new AEValueList()), Row({ "1" }) };
        });
        // A value of the harness's own, typed VARBINARY, freed with the rest.
        AutoPtr<SqlTypeMetadata> binary = Type(SQL_VARBINARY);
        SharedPtr<AEValueExpr> value(new TestValue("v", AE_NT_VX_SCALAR_FN));
        // The downcast is valid because the object was created as a TestValue on the line above;
        // SetType is reached through that class.
        static_cast<TestValue*>(value.Get())->SetType(*binary);
        AutoPtr<AEValueList> row(new AEValueList());
        row->AddNode(value);
        // Drops the test's own reference, leaving the list as the holder. Otherwise the value
        // would still be alive at the final count, whatever the constructor did.
        value = SharedPtr<AEValueExpr>();
        // The row moves into the comparison, so freeing it is the failing constructor's duty.
        ExpectSqlError([&] { AEComparison{ &m_engine.GetContext(), SE_COMP_LT, std::move(row), Row({ "T.id" }) }; },
                       "22018", "CompareBinaryTypesNotSupported");
        // Back at the baselines after every failure above, by whichever route the operands were
        // handed in.
        EXPECT_EQ(liveValues, TestValue::Live());
        EXPECT_EQ(liveTables, TestTable::Live());
    }

    // With the handler in place, its answers replace the engine's own rules. "T.bin = T.bin", an
    // error under those rules, now succeeds as WVARCHAR.
    TEST_F(AEPredicateTypingTest, TheCoercionHandlerOverridesTheEngineAndIsNotAskedByACopy)
    {
        Vireo::TestSqlEngine::TestCoercionHandler& handler = TestHandler();
        // Answers are keyed by hook name. Each type differs from what the engine would derive for
        // the rows below, so a match can only come from the handler.
        handler.m_types["CoerceComparisonType"] = SQL_WVARCHAR;
        handler.m_types["CoerceInType"] = SQL_DOUBLE;
        handler.m_types["CoerceLikeType"] = SQL_WLONGVARCHAR;
        const struct
        {
            const char* m_sql;
            vireo_int16 m_type;
            // The complete list of hooks in the order they are called. LIKE asks for the column
            // attributes before the type; the other predicates ask for the type first.
            std::vector<std::string> m_calls;
        } ROWS[] = {
            { "T.bin = T.bin", SQL_WVARCHAR, { "CoerceComparisonType", "CoerceOtherColumnMetadata" } },
            { "T.bin IN (T.bin, T.blob)", SQL_DOUBLE, { "CoerceInType", "CoerceOtherColumnMetadata" } },
            { "T.bin IN (SELECT bin FROM U)", SQL_DOUBLE, { "CoerceInType", "CoerceOtherColumnMetadata" } },
            { "T.bin < ANY (SELECT bin FROM U)", SQL_WVARCHAR, { "CoerceComparisonType", "CoerceOtherColumnMetadata" } },
            { "T.name LIKE 'a%'", SQL_WLONGVARCHAR, { "CoerceLikeColumnMetadata", "CoerceLikeType" } },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            // Calls pile up on the handler, so they are cleared to leave those of this row only.
            handler.m_calls.clear();
            AutoPtr<AEBooleanExpr> node = Condition(row.m_sql);
            EXPECT_EQ(row.m_type, node->GetMetadata()->GetSqlType());
            EXPECT_EQ(row.m_calls, handler.m_calls);
            handler.m_calls.clear();
            AutoPtr<AENode> copy(node->Clone());
            // A clone takes over the derived type and asks no hook, so copying can't change a type
            // or fail in the handler.
            EXPECT_TRUE(handler.m_calls.empty());
        }
        handler.m_calls.clear();
        AutoPtr<AEBooleanExpr> in = Condition("T.id IN (1, 2, 3)");
        // The hook sees all three candidates at once, not one pair at a time.
        EXPECT_EQ(3u, handler.m_inCandidates);
        // The escape character reaches the column attributes only through
        // the hook: its own attributes, else default ones.
        AutoPtr<AEBooleanExpr> escaped = Condition("T.name LIKE 'a%' ESCAPE '!'");
        // The handler holds the value from the latest LIKE, so this has to be read before the next
        // one is built. Here it comes from the literal '!'.
        EXPECT_EQ(0, handler.m_likeEscapeCoercibility);
        AutoPtr<AEBooleanExpr> plain = Condition("T.name LIKE 'a%'");
        // Without an ESCAPE clause the hook is still called with default attributes, seen as 2
        // instead of 0.
        EXPECT_EQ(2, handler.m_likeEscapeCoercibility);
        // Equal content: the escape character's attributes do not change the merged result by
        // themselves.
        EXPECT_EQ(*escaped->GetColumnMetadata(), *plain->GetColumnMetadata());
        // A hook that fails fails the construction.
        for (const char* hook : { "CoerceComparisonType", "CoerceInType", "CoerceLikeType", "CoerceOtherColumnMetadata" })
        {
            SCOPED_TRACE(hook);
            // The assignment replaces the previous entry, so exactly one hook fails in each pass.
            handler.m_throwing = { hook };
            // Picks SQL that reaches the failing hook. The quantified comparison serves two
            // passes, since it calls both CoerceComparisonType and CoerceOtherColumnMetadata.
            const std::string sql = ("CoerceLikeType" == std::string(hook)) ? "T.name LIKE 'a%'"
                                    : ("CoerceInType" == std::string(hook)) ? "T.id IN (1)"
                                                                             : "T.id = ANY (SELECT id FROM U)";
            // "T.id = ANY (SELECT id FROM T)" and its like derive without error otherwise, so the
            // exception comes from the hook.
            EXPECT_THROW(Condition(sql), SESqlErrorException);
        }
    }

    // Builds each row twice, first with all conversions allowed and then with one refused. T.day
    // LIKE T.stamp appears twice so that each side is refused in turn: one operand that can't be
    // converted is enough to fail.
    TEST_F(AEPredicateTypingTest, LikeAcceptsCharacterDataAndWhatConvertsToIt)
    {
        const struct
        {
            const char* m_sql;
            // The type whose conversion to CHAR is switched off for the second attempt.
            vireo_int16 m_refusedSource;
            // Null marks the rows that must still be accepted after the refusal.
            const char* m_key;
        } ROWS[] = {
            { "T.name LIKE 'a%'", SQL_VARCHAR, nullptr },
            { "T.wname LIKE 'a%'", SQL_WVARCHAR, nullptr },
            { "T.id LIKE '1%'", SQL_INTEGER, "LikePredicateRequiresCharTypes" },
            { "T.name LIKE T.id", SQL_INTEGER, "LikePredicateRequiresCharTypes" },
            { "T.bin LIKE 'a%'", SQL_VARBINARY, "LikePredicateRequiresCharTypes" },
            { "T.day LIKE T.stamp", SQL_TYPE_DATE, "LikePredicateRequiresCharTypes" },
            { "T.day LIKE T.stamp", SQL_TYPE_TIMESTAMP, "LikePredicateRequiresCharTypes" },
            { "T.span LIKE 'a%'", SQL_INTERVAL_DAY_TO_HOUR, "LikePredicateRequiresCharTypes" },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            // Converting is allowed unless refused.
            AutoPtr<AEBooleanExpr> accepted = Condition(row.m_sql);
            EXPECT_TRUE(accepted->GetMetadata()->IsAnyCharacterType());
            m_engine.SetSupportedConversion(row.m_refusedSource, SQL_CHAR, false);
            if (nullptr == row.m_key)
            {
                // VARCHAR and WVARCHAR operands are character data already, so the refused
                // conversion is not needed.
                AutoPtr<AEBooleanExpr> stillAccepted = Condition(row.m_sql);
            }
            else
            {
                ExpectSqlError([&] { Condition(row.m_sql); }, "22018", row.m_key);
            }
            // The engine is shared by all rows, so the setting is restored; otherwise a refused
            // INTEGER would break the next row that expects it to convert.
            m_engine.SetSupportedConversion(row.m_refusedSource, SQL_CHAR, true);
        }
    }

    // Two factories count what they make, which shows where a predicate's type came from: LIKE
    // uses the connection's, the other predicates do not.
    TEST_F(AEPredicateTypingTest, LikeMakesItsTypeWithTheConnectionsFactory)
    {
        Vireo::TestSqlEngine::TestTypeMetadataFactory& connection = m_engine.GetConnectionTypeFactory();
        Vireo::TestSqlEngine::TestTypeMetadataFactory& process = m_engine.GetProcessTypeFactory();
        // The order matters: true comes last, so octet lengths are still being stored when the
        // overflow case after the loop runs.
        for (bool stored : { false, true })
        {
            SCOPED_TRACE(stored);
            connection.m_storeOctetLengths = stored;
            const int connectionMade = connection.m_created;
            const int processMade = process.m_created;
            AutoPtr<AEBooleanExpr> like = Condition("T.code LIKE T.name");
            // Only growth is required, so the test does not depend on how many type objects one
            // LIKE takes.
            EXPECT_LT(connectionMade, connection.m_created);
            EXPECT_EQ(processMade, process.m_created);
            const SqlTypeMetadata& type = *like->GetMetadata();
            // The longer of the two operands: T.code has 10 characters and T.name has 100.
            EXPECT_EQ(100u, type.GetLength());
            EXPECT_EQ(stored, type.IsOctetLengthStored());
            if (stored)
            {
                // Characters times the most bytes one character can take in the type's encoding,
                // so the worst case fits.
                EXPECT_EQ(100u * EncodingInfo::GetMaxBytesInCodePoint(type.GetEncoding()), type.GetOctetLength());
            }
            // IN and the quantified comparison use the process-wide one.
            const int connectionBefore = connection.m_created;
            // Neither of these may raise the connection's count, which was read again after the
            // LIKE had moved it.
            AutoPtr<AEBooleanExpr> in = Condition("T.code IN (T.name)");
            AutoPtr<AEBooleanExpr> quantified = Condition("T.code = ANY (SELECT name FROM U)");
            EXPECT_EQ(connectionBefore, connection.m_created);
        }
        // An octet length that would pass 2^63 - 1 stops there (UTF-8 has up
        // to four bytes a character).
        connection.SetSqlCharEncoding(ENC_UTF8);
        std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns = Vireo::TestSqlEngine::CatalogColumns("T");
        // 2^62 characters at four bytes each would be 2^64, which wraps to 0 in 64 bits. The entry
        // changed here has to be the column "name" that is looked up below.
        columns[6].m_length = static_cast<vireo_uint64>(1) << 62;
        // Declared ahead of the predicate that refers to its column, so it is destroyed after it.
        TestTable huge("H", columns);
        // The null last argument means that there is no ESCAPE clause, which is allowed, unlike a
        // null pattern.
        AutoPtr<AEBooleanExpr> like(new AELikePredicate(&m_engine.GetContext(),
                                                        SharedPtr<AEValueExpr>(
                                                            Vireo::TestSqlEngine::MakeColumnRef(huge, "name", m_scope).Get()),
                                                        Value("'a%'"), SharedPtr<AEValueExpr>()));
        const SqlTypeMetadata& type = *like->GetMetadata();
        // Only the octet length is capped; the length in characters stays at 2^62.
        EXPECT_EQ(static_cast<vireo_uint64>(1) << 62, type.GetLength());
        EXPECT_EQ(static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max()), type.GetOctetLength());
    }

    TEST_F(AEPredicateTypingTest, NullAnswersTheTestedValuesTypeAndNoAttributes)
    {
        AutoPtr<AEBooleanExpr> node = Condition("T.id IS NULL");
        AutoPtr<AEValueList> row = Row({ "T.id" });
        // The row is built separately, yet the addresses match: IS NULL hands out the tested
        // column's own type object instead of deriving or copying one.
        EXPECT_EQ(row->GetValueExpr(0)->GetMetadata(), node->GetMetadata());
        EXPECT_EQ(nullptr, node->GetColumnMetadata());
        AutoPtr<AEBooleanExpr> anyType = Condition("T.bin IS NULL");
        // IS NULL accepts a VARBINARY value, which the comparing predicates refuse, because it
        // compares nothing.
        EXPECT_EQ(SQL_VARBINARY, anyType->GetMetadata()->GetSqlType());
    }
}
