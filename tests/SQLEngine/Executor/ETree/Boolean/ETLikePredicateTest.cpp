/*
 * Checks a LIKE node of the executor tree operand by operand, outside any running query. The
 * fixture builds a real statement through the harness engine, takes the algebraic LIKE out of it
 * and swaps its collation for a spy that forwards to a real one while counting compilations and
 * matches. Each test then hands the node its own constants, column references or a parameter, and
 * compares both the three-valued answer and the spy's counters. The counters are what tell a fresh
 * match from a reused answer. Predicate comes before Node, and a test with a marker sets
 * m_parameter before either.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RUR/EncodedText.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURCollatingSequence.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURUnicodeCollation.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSpyLikeCollation.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using namespace Vireo::TestSqlEngine;

namespace
{
    // Path fragment that an invalid-argument error is expected to name. The child index check and
    // the null operand check both report from this binary base, not from the LIKE node's own
    // source.
    const std::string LIKE_BINARY_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";

    // No escape operand, or its text.
    const std::optional<std::string> LIKE_NO_ESCAPE;

    // The harness engine with s(c VARCHAR(20)) = 'a_1', 'ab', 'b', '', NULL,
    // r(p VARCHAR(20)) = 'a%', 'b%', w(n WVARCHAR(20)) = 'ab' and
    // l(t LONGVARCHAR) = 'ab'.
    class LikeEngine : public TestExecutionDoubles::ExecutionEngine
    {
    public:
        // The tables s and r stay reachable as members because the fixture lays its own relations
        // over the same objects; w and l are needed by name only, so that statements over a wide
        // and a long column build.
        LikeEngine()
        {
            // Row order matters: a test that moves through s expects 'a_1', 'ab' and 'b' in that
            // sequence, which give T, T and F against 'a%'.
            m_s = RowTablePtr(new TestRowTable(
                "s", { LikeColumn("c", SQL_VARCHAR) },
                { { TextCell("a_1") }, { TextCell("ab") }, { TextCell("b") }, { TextCell("") }, { NullCell() } },
                false));
            m_r = RowTablePtr(
                new TestRowTable("r", { LikeColumn("p", SQL_VARCHAR) }, { { TextCell("a%") }, { TextCell("b%") } }, false));
            AddTable(m_s);
            AddTable(m_r);
            AddTable(RowTablePtr(new TestRowTable("w", { LikeColumn("n", SQL_WVARCHAR) }, { { TextCell("ab") } }, false)));
            AddTable(RowTablePtr(new TestRowTable("l", { LikeColumn("t", SQL_LONGVARCHAR) }, { { TextCell("ab") } }, false)));
            m_scripted = false;
        }

        static TestColumnSpec LikeColumn(const std::string& in_name, vireo_int16 in_sqlType)
        {
            TestColumnSpec column = TypedColumn(in_name, in_sqlType);
            column.m_length = 20;
            return column;
        }

        RowTablePtr m_s;
        RowTablePtr m_r;
    };

    // UTF-16LE bytes of UTF-8 text, for values over a wide type.
    std::string LikeUtf16(const std::string& in_utf8)
    {
        // The result is a byte string with zero bytes inside, 'ab' being 61 00 62 00, so it has to
        // travel with its length and never as a C string.
        return vireo_wstring::CreateFromUTF8(in_utf8).GetAsAnsiString(ENC_UTF16_LE);
    }

    // UTF-8 text as the predicate's type holds it, in its encoding.
    std::string InTypeOf(const AELikePredicate& in_like, const std::string& in_utf8)
    {
        // The request is made from the predicate's own metadata, so an encoding set on that
        // metadata before the call decides which bytes come out.
        DataRequest request(*in_like.GetMetadata(), false);
        request.SetOffset(0);
        request.SetMaxSize(-1);
        SatisfyWith(request, vireo_wstring::CreateFromUTF8(in_utf8));
        const SqlData& data = *request.GetSqlData();
        // Copied by length, not up to a terminator: 'a' in UTF-32 is four bytes, three of them
        // zero.
        return std::string(static_cast<const char*>(request.GetSqlData()->GetBuffer()), data.GetLength());
    }

    // Each test gets its own engine, relations and statement, so counters and row positions do not
    // carry over from one test to the next. Within a test, another Predicate call starts over with
    // a new statement and a new spy.
    class ETLikePredicateTest : public ::testing::Test
    {
    protected:
        // The algebraic LIKE of the statement, its columns linked to
        // relations over their tables (s: m_r1, r: m_r2) as the
        // materializer links them, its collation replaced by a spy over the
        // binary or the ICU collation.
        AELikePredicate& Predicate(const std::string& in_sql, bool in_icu = false)
        {
            // The member keeps the tree alive, since the reference returned at the end points into
            // it. The next call replaces the build, so a predicate from an earlier call is not to
            // be used after that.
            m_build = TestStatementBuild::Run(m_engine, in_sql);
            m_build.Rethrow();
            AELikePredicate* like = nullptr;
            // The walk covers the whole statement, select list included, so columns outside the
            // LIKE are linked too. With several LIKEs in one statement the last one visited would
            // be returned.
            for (AETreeWalker walker(m_build.GetStatement()); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_BX_LIKE == node->GetNodeType())
                {
                    like = node->GetAsBooleanExpr()->GetAsLikePredicate();
                }
                else if (AE_NT_VX_PARAMETER == node->GetNodeType())
                {
                    // Stays null unless the test has set m_parameter before this call, which is
                    // why the order matters for a statement with a marker.
                    node->GetAsValueExpr()->SetMaterializedExpr(m_parameter);
                }
                else if (AE_NT_VX_COLUMN == node->GetNodeType())
                {
                    AENamedRelationalExpr* table = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
                    vireo_wstring name;
                    table->GetTableName(name);
                    // Every table other than s is given m_r2, so w and l land there as well. That
                    // does no harm in their tests, which pass constants as operands and never read
                    // a row through the relation.
                    table->SetMaterializedExpr(("s" == name.GetAsUTF8()) ? static_cast<ETRelationalExpr*>(&m_r1)
                                                                        : static_cast<ETRelationalExpr*>(&m_r2));
                }
            }
            // An EXPECT and not an ASSERT, because the fatal form returns without a value and this
            // function returns a reference.
            EXPECT_NE(nullptr, like) << in_sql;
            SharedPtr<Vireo::RUR::ICollation> real;
            if (in_icu)
            {
                Vireo::RUR::RURCollatingSequence sequence;
                sequence.m_language = "en";
                real = SharedPtr<Vireo::RUR::ICollation>(new Vireo::RUR::RURUnicodeCollation(sequence));
            }
            else
            {
                real = SharedPtr<Vireo::RUR::ICollation>(new Vireo::RUR::RURBinaryCollation());
            }
            // The raw pointer is kept only to read the counters and to set the refusal switch; the
            // shared pointer in the column metadata owns the spy. A new spy on each call means the
            // counts start from zero for each statement.
            m_spy = new TestSpyLikeCollation(real);
            like->GetColumnMetadata()->m_collation = SharedPtr<Vireo::RUR::ICollation>(m_spy);
            return *like;
        }

        // A constant, or NULL.
        static SharedPtr<TestETConstant> Value(const std::optional<std::string>& in_text)
        {
            // An absent text and an empty text are different values here: "" becomes a constant of
            // length zero, and only std::nullopt becomes NULL.
            return in_text ? TestETConstant::Text(*in_text) : TestETConstant::Null();
        }

        // Builds the node and hands it back already open. Leaving out in_escape gives an empty
        // pointer, meaning no ESCAPE clause at all; that is not the same as an operand whose value
        // is NULL, which makes the answer UNKNOWN.
        AutoPtr<ETLikePredicate> Node(AELikePredicate& io_like, bool in_emptyIsNull, SharedPtr<ETValueExpr> in_match,
                                      SharedPtr<ETValueExpr> in_pattern,
                                      SharedPtr<ETValueExpr> in_escape = SharedPtr<ETValueExpr>())
        {
            AutoPtr<ETLikePredicate> node(new ETLikePredicate(&io_like, in_emptyIsNull, in_match, in_pattern, in_escape));
            node->Open();
            return node;
        }

        LentDataFactory m_dataFactory;
        LikeEngine m_engine;
        // Declared after m_engine because the initializers read the engine's table pointers, and
        // members are initialized in order of declaration.
        TestSubqueryRelation m_r1{ m_engine.m_s, 0 };
        TestSubqueryRelation m_r2{ m_engine.m_r, 0 };
        TestStatementBuild m_build;
        TestSpyLikeCollation* m_spy = nullptr;
        // What the statement's marker is materialized as.
        ETValueExpr* m_parameter = nullptr;
    };

    // Turns the three-valued answer into a letter so that the case tables stay readable and a
    // failure prints something telling.
    char LikeLetter(ETBoolean in_answer)
    {
        switch (static_cast<ETBooleanValue>(in_answer))
        {
            case ET_TRUE:
                return 'T';
            case ET_FALSE:
                return 'F';
            case ET_UNKNOWN:
                return 'U';
        }
        // Reached only by a value outside the three enumerators; no case expects '?', so such a
        // value fails the comparison.
        return '?';
    }

    // Overrides the one visit method for LIKE, so a count of 1 shows that AcceptVisitor dispatched
    // to exactly that method.
    class LikeVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitLikePredicate(ETLikePredicate*) override
        {
            ++m_visits;
        }

        int m_visits = 0;
    };
}

// The rows of s under its statements (and the rule rows around them), on the
// binary collation: NULL and empty-string rules first, then the matcher.
TEST_F(ETLikePredicateTest, LikeAppliesTheNullAndEmptyStringRulesBeforeTheMatcher)
{
    // With the flag set, NULL and '' count as equal when both sides are one or the other, so ''
    // LIKE NULL is T without a compilation. With only one such side the rules differ: 'a' LIKE
    // NULL stays U, while '' LIKE 'a%' still goes to the matcher and gets F. Without the flag, ''
    // LIKE '' is an ordinary match and costs one compilation.
    const struct
    {
        // Gives the node its algebraic predicate only. The values it evaluates come from the three
        // fields below, so a case can pick any row's value for c.
        const char* m_sql;
        std::optional<std::string> m_match;
        std::optional<std::string> m_pattern;
        std::optional<std::string> m_escape;
        bool m_emptyIsNull;
        char m_answer;
        // Expected number of compilations and also of matches, as each node is evaluated once: 0
        // where a rule answered first, 1 where the matcher was asked.
        vireo_uint64 m_creates;
    } cases[] = {
        { "SELECT c FROM s WHERE c LIKE 'a%'", std::nullopt, "a%", LIKE_NO_ESCAPE, false, 'U', 0 },
        { "SELECT c FROM s WHERE 'abc' LIKE NULL", "abc", std::nullopt, LIKE_NO_ESCAPE, false, 'U', 0 },
        { "SELECT c FROM s WHERE c LIKE ''", "", "", LIKE_NO_ESCAPE, false, 'T', 1 },
        { "SELECT c FROM s WHERE c LIKE ''", "", "", LIKE_NO_ESCAPE, true, 'T', 0 },
        { "SELECT c FROM s WHERE c LIKE ''", std::nullopt, "", LIKE_NO_ESCAPE, true, 'T', 0 },
        { "SELECT c FROM s WHERE c LIKE NULL", "", std::nullopt, LIKE_NO_ESCAPE, true, 'T', 0 },
        { "SELECT c FROM s WHERE c LIKE NULL", std::nullopt, std::nullopt, LIKE_NO_ESCAPE, true, 'T', 0 },
        { "SELECT c FROM s WHERE 'a' LIKE NULL", "a", std::nullopt, LIKE_NO_ESCAPE, true, 'U', 0 },
        { "SELECT c FROM s WHERE c LIKE 'a%'", "", "a%", LIKE_NO_ESCAPE, true, 'F', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a!_%' ESCAPE '!'", "a_1", "a!_%", "!", false, 'T', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a!_%' ESCAPE '!'", "ab", "a!_%", "!", false, 'F', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a!_%' ESCAPE '!'", "ab", "a!_%", "!", true, 'F', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a_%' ESCAPE NULL", "a_1", "a_%", std::nullopt, false, 'U', 0 },
        // An escape is one character, however many code units it takes.
        { "SELECT c FROM s WHERE c LIKE 'a\xF0\x9F\x98\x80_%' ESCAPE '\xF0\x9F\x98\x80'", "a_1",
          "a\xF0\x9F\x98\x80_%", "\xF0\x9F\x98\x80", false, 'T', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a\xF0\x9F\x98\x80_%' ESCAPE '\xF0\x9F\x98\x80'", "ab1",
          "a\xF0\x9F\x98\x80_%", "\xF0\x9F\x98\x80", false, 'F', 1 },
        { "SELECT c FROM s WHERE c LIKE 'a\xC3\xA9_%' ESCAPE '\xC3\xA9'", "a_1", "a\xC3\xA9_%", "\xC3\xA9", false,
          'T', 1 },
        // The NULL rule comes before the escape is looked at.
        { "SELECT c FROM s WHERE NULL LIKE 'x' ESCAPE 'ab'", std::nullopt, "x", "ab", false, 'U', 0 },
    };
    for (const auto& c : cases)
    {
        AELikePredicate& like = Predicate(c.m_sql);
        SharedPtr<ETValueExpr> escape;
        // LIKE_NO_ESCAPE and a NULL escape are both an empty optional, so the statement text
        // decides between them. For 'a_%' ESCAPE NULL an operand holding NULL is passed and the
        // answer is U; without the word ESCAPE no operand is passed.
        if (c.m_escape || (std::string::npos != std::string(c.m_sql).find("ESCAPE")))
        {
            escape = SharedPtr<ETValueExpr>(Value(c.m_escape).Get());
        }
        // The temporary's raw pointer is wrapped a second time to change its type. This relies on
        // the reference count living in the object itself, so both pointers share one count.
        AutoPtr<ETLikePredicate> node = Node(like, c.m_emptyIsNull, SharedPtr<ETValueExpr>(Value(c.m_match).Get()),
                                             SharedPtr<ETValueExpr>(Value(c.m_pattern).Get()), escape);
        EXPECT_EQ(c.m_answer, LikeLetter(node->Evaluate())) << c.m_sql << " flag " << c.m_emptyIsNull;
        EXPECT_EQ(c.m_creates, m_spy->GetCounts().m_creates) << c.m_sql;
        EXPECT_EQ(c.m_creates, m_spy->GetCounts().m_matches) << c.m_sql;
    }
}

// With no escape, '!' is an ordinary character and '_' a wildcard. So 'a!_1' fits 'a!_%': 'a' and
// '!' match themselves, '_' takes the underscore and '%' the 1. 'ab' fails at its second
// character, where '!' is required.
TEST_F(ETLikePredicateTest, LikeOnTheIcuCollationCompilesWithoutAnEscapeAsNullAndZero)
{
    AELikePredicate& like = Predicate("SELECT n FROM w WHERE n LIKE 'a!_%'", true);
    // The values in the predicate's own encoding, whichever the harness gives a
    // wide column.
    const EncodingType encoding = like.GetMetadata()->GetEncoding();
    // The lambda re-encodes only when the predicate works in UTF-16LE; for any other encoding the
    // text is passed as it is written.
    const auto encoded = [encoding](const std::string& in_text) {
        return SharedPtr<ETValueExpr>(TestETConstant::Text((ENC_UTF16_LE == encoding) ? LikeUtf16(in_text) : in_text).Get());
    };
    const struct
    {
        const char* m_match;
        char m_answer;
    } cases[] = { { "a!_1", 'T' }, { "ab", 'F' } };
    for (const auto& c : cases)
    {
        AutoPtr<ETLikePredicate> node = Node(like, false, encoded(c.m_match), encoded("a!_%"));
        EXPECT_EQ(c.m_answer, LikeLetter(node->Evaluate())) << c.m_match;
        // The spy saw a null pointer with length 0, which is how the absence of an escape reaches
        // the collation.
        EXPECT_TRUE(m_spy->GetCounts().m_lastEscapeIsNull);
        EXPECT_EQ(0u, m_spy->GetCounts().m_lastEscapeLength);
    }
}

// An escape of several code units is one character, handed to the matcher
// as it is: an escaped escape is that character alone, never a control
// character, in UTF-8, UTF-16 and UTF-32, also in a pattern that holds
// every control character.
TEST_F(ETLikePredicateTest, LikeTakesAnEscapedEscapeOfAnyWidthAsOneCharacter)
{
    // Four bytes in UTF-8, a surrogate pair in UTF-16 and a single unit in UTF-32, so one case
    // covers an escape of several units and of one unit, depending on the encoding.
    const std::string smiley = "\xF0\x9F\x98\x80";
    // Two bytes in UTF-8 but a single unit in UTF-16 and UTF-32.
    const std::string e = "\xC3\xA9";
    const std::string controls = RURTestHelpers::ControlCharacters();
    // In a pattern with the escape doubled, the first takes away the special meaning of the
    // second, and what remains is one literal character. The values with \x01 in its place must
    // give F; they would match if the escaped escape were turned into that control character. The
    // row ending in "_%" checks an escaped wildcard: only a real underscore after the 'a' fits.
    const struct
    {
        std::string m_pattern;
        std::string m_escape;
        std::string m_value;
        char m_answer;
    } cases[] = {
        { smiley + smiley + "%", smiley, smiley + "x", 'T' },
        { smiley + smiley + "%", smiley, "\x01x", 'F' },
        { "%" + e + e + "%", e, "a" + e + "b", 'T' },
        { "%" + e + e + "%", e, e, 'T' },
        { "%" + e + e + "%", e, "\x01", 'F' },
        { "a" + e + e, e, "a" + e, 'T' },
        { "a" + e + "_%", e, "a_1", 'T' },
        { controls + e + e + "%", e, controls + e + "z", 'T' },
        { controls + e + e + "%", e, controls + "\x01", 'F' },
    };
    for (const EncodingType encoding : { ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE })
    {
        // Built anew for each encoding, since the encoding is then written into this predicate's
        // metadata. The operands in the statement text play no part in the evaluation.
        AELikePredicate& like = Predicate("SELECT t FROM l WHERE t LIKE 'x' ESCAPE '!'");
        // The encoding the predicate's operands arrive in, whichever the
        // data source gives their type.
        like.GetMetadata()->SetEncoding(encoding);
        // Makes sure the encoding has taken hold before any case runs: 'a' must come out as 1, 2
        // or 4 bytes. Otherwise the cases below could pass without testing the encoding they name.
        ASSERT_EQ(EncodingInfo::GetNumBytesInCodeUnit(encoding), InTypeOf(like, "a").size());
        for (const auto& c : cases)
        {
            SCOPED_TRACE("encoding " + std::to_string(encoding) + ": '" + c.m_value + "' LIKE '" + c.m_pattern +
                         "' ESCAPE '" + c.m_escape + "'");
            AutoPtr<ETLikePredicate> node =
                Node(like, false, SharedPtr<ETValueExpr>(TestETConstant::Text(InTypeOf(like, c.m_value)).Get()),
                     SharedPtr<ETValueExpr>(TestETConstant::Text(InTypeOf(like, c.m_pattern)).Get()),
                     SharedPtr<ETValueExpr>(TestETConstant::Text(InTypeOf(like, c.m_escape)).Get()));
            EXPECT_EQ(c.m_answer, LikeLetter(node->Evaluate()));
            // Pattern and escape went to the matcher as they are.
            EXPECT_EQ(InTypeOf(like, c.m_pattern), m_spy->GetCounts().m_lastPattern);
            // The length is counted in bytes, not in characters or units: the two-byte \xC3\xA9 of
            // UTF-8 is also 2 in UTF-16 and becomes 4 in UTF-32.
            EXPECT_EQ(InTypeOf(like, c.m_escape).size(), m_spy->GetCounts().m_lastEscapeLength);
        }
    }
}

// The escape of the pattern 'a%' over the row 'a_1'. This node refuses what is
// not one character, and the wildcards, with the text as given; the
// matcher's own refusals pass through as the collation raised them, also for
// an escape of several code units.
TEST_F(ETLikePredicateTest, LikeRefusesABadEscapeWithTheEngineErrorAndPassesTheMatchersRefusals)
{
    // The component tells which layer refused. State 22019 is for an escape that is no usable
    // character: empty, longer than one character, or a wildcard. State 22025 is for a usable
    // escape in a bad place: in 'a!b' the '!' stands before 'b', which is neither a wildcard nor
    // the escape.
    const struct
    {
        const char* m_sql;
        std::string m_escape;
        std::string m_pattern;
        const char* m_state;
        vireo_int32 m_component;
        const char* m_key;
    } cases[] = {
        { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE ''", "", "a%", "22019", SQL_ENGINE_ERROR, "InvalidEscapeChar" },
        { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE 'ab'", "ab", "a%", "22019", SQL_ENGINE_ERROR, "InvalidEscapeChar" },
        { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '_'", "_", "a%", "22019", SQL_ENGINE_ERROR, "InvalidEscapeChar" },
        { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '%'", "%", "a%", "22019", SQL_ENGINE_ERROR, "InvalidEscapeChar" },
        { "SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '\xF0\x9F\x98\x80\xF0\x9F\x98\x80'",
          "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a%", "22019", SQL_ENGINE_ERROR, "InvalidEscapeChar" },
        { "SELECT c FROM s WHERE c LIKE 'a!b' ESCAPE '!'", "!", "a!b", "22025", RUR_ERROR, "InvalidEscapeSequence" },
        { "SELECT c FROM s WHERE c LIKE 'a\xF0\x9F\x98\x80" "b' ESCAPE '\xF0\x9F\x98\x80'", "\xF0\x9F\x98\x80",
          "a\xF0\x9F\x98\x80" "b", "22025", RUR_ERROR, "InvalidEscapeSequence" },
    };
    for (const auto& c : cases)
    {
        AELikePredicate& like = Predicate(c.m_sql);
        AutoPtr<ETLikePredicate> node =
            Node(like, false, SharedPtr<ETValueExpr>(TestETConstant::Text("a_1").Get()),
                 SharedPtr<ETValueExpr>(TestETConstant::Text(c.m_pattern).Get()),
                 SharedPtr<ETValueExpr>(TestETConstant::Text(c.m_escape).Get()));
        // Twice: a refused escape leaves the flags set, so it is looked at again.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            try
            {
                node->Evaluate();
                // Without this line an evaluation that returned normally would pass unnoticed, as
                // the checks sit in the catch block.
                ADD_FAILURE() << "nothing thrown: " << c.m_sql;
            }
            catch (const ErrorException& e)
            {
                EXPECT_STREQ(c.m_state, SQLState(e.GetStateKey()).c_str()) << c.m_sql;
                EXPECT_EQ(c.m_component, e.GetComponentId()) << c.m_sql;
                EXPECT_EQ(c.m_key, e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8()) << c.m_sql;
                if (SQL_ENGINE_ERROR == c.m_component)
                {
                    EXPECT_NE(nullptr, dynamic_cast<const SESqlErrorException*>(&e)) << c.m_sql;
                    // Compared only for the engine's own errors, whose single parameter is the
                    // escape text as it was given.
                    EXPECT_EQ(std::vector<std::string>{ c.m_escape }, ParamsOf(e)) << c.m_sql;
                }
            }
        }
        // Only a refusal by the matcher reached the collation.
        EXPECT_EQ((SQL_ENGINE_ERROR == c.m_component) ? 0u : 2u, m_spy->GetCounts().m_creates) << c.m_sql;
        // Zero in both groups, since a match needs a finished compilation.
        EXPECT_EQ(0u, m_spy->GetCounts().m_matches) << c.m_sql;
    }
}

// Literal operands have nothing that could change, so the first answer must serve all evaluations.
TEST_F(ETLikePredicateTest, LikeOverTwoLiteralsCompilesAndMatchesOnceAndRegistersNothing)
{
    AELikePredicate& like = Predicate("SELECT c FROM s WHERE 'ab' LIKE 'a%'");
    AutoPtr<ETLikePredicate> node = Node(like, false, SharedPtr<ETValueExpr>(TestETConstant::Text("ab").Get()),
                                         SharedPtr<ETValueExpr>(TestETConstant::Text("a%").Get()));
    m_r1.Open(ETRelationalExpr::Context(Vireo::RUR::RUR_FORWARD_ONLY, 0));
    // Runs far past the five rows of s on purpose; the result of Move is ignored, and neither a
    // new row nor the end of the table may lead to a second match.
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(ET_TRUE, static_cast<ETBooleanValue>(node->Evaluate()));
        // A move of the statement's table reaches no flag of this node.
        m_r1.Move(NEXT_ROW);
    }
    EXPECT_EQ(1u, m_spy->GetCounts().m_creates);
    EXPECT_EQ(1u, m_spy->GetCounts().m_matches);
}

// c of s through R1 and p of r through R2: a move of R1 asks the matcher
// again, a move of R2 compiles the pattern again.
TEST_F(ETLikePredicateTest, LikeRematchesOnAMoveOfTheMatchValueAndRecompilesOnAMoveOfThePattern)
{
    // Both operands are read through relations, so both relations have to stand on a row before
    // the first evaluation.
    AELikePredicate& like = Predicate("SELECT c FROM s, r WHERE c LIKE p");
    AutoPtr<ETLikePredicate> node = Node(like, false, SharedPtr<ETValueExpr>(new ETColumnRef(m_r1, 0, false)),
                                         SharedPtr<ETValueExpr>(new ETColumnRef(m_r2, 0, false)));
    m_r1.Open(ETRelationalExpr::Context(Vireo::RUR::RUR_FORWARD_ONLY, 0));
    m_r2.Open(ETRelationalExpr::Context(Vireo::RUR::RUR_FORWARD_ONLY, 0));
    ASSERT_TRUE(m_r1.Move(NEXT_ROW));
    ASSERT_TRUE(m_r2.Move(NEXT_ROW));
    // A reference to the live counters, not a snapshot, so each later check sees what the
    // evaluations in between have added.
    const TestSpyLikeCollation::Counts& counts = m_spy->GetCounts();
    // 'a_1' LIKE 'a%'.
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    // No relation has moved since the line above, so the stored answer is given and both counters
    // stay at 1.
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    EXPECT_EQ(1u, counts.m_creates);
    EXPECT_EQ(1u, counts.m_matches);
    // 'ab', then 'b', LIKE 'a%'.
    ASSERT_TRUE(m_r1.Move(NEXT_ROW));
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    ASSERT_TRUE(m_r1.Move(NEXT_ROW));
    EXPECT_EQ('F', LikeLetter(node->Evaluate()));
    EXPECT_EQ(1u, counts.m_creates);
    // One match for 'a_1' and one each for 'ab' and 'b', all three on the single compiled pattern.
    EXPECT_EQ(3u, counts.m_matches);
    // 'b' LIKE 'b%'.
    ASSERT_TRUE(m_r2.Move(NEXT_ROW));
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    EXPECT_EQ(2u, counts.m_creates);
    // A new pattern makes the old answer worthless too, so the match runs again although R1 has
    // not moved.
    EXPECT_EQ(4u, counts.m_matches);
    EXPECT_EQ("b%", counts.m_lastPattern);
    // Reset keeps the matcher, the answer and the flags.
    node->Reset();
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    EXPECT_EQ(2u, counts.m_creates);
    EXPECT_EQ(4u, counts.m_matches);
}

// Values changed behind the node's back (no relation moves) show what the
// flags hold: an answer is reused only once a compilation and a match have
// gone through.
TEST_F(ETLikePredicateTest, LikeKeepsItsFlagsUntilTheStepThatConsumesThemSucceeds)
{
    // The node runs with the empty-string flag set and starts with a NULL match value and an
    // escape of two characters, which would be refused as soon as it was looked at.
    AELikePredicate& like = Predicate("SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '!'");
    SharedPtr<TestETConstant> match = TestETConstant::Null();
    SharedPtr<TestETConstant> pattern = TestETConstant::Text("a%");
    SharedPtr<TestETConstant> escape = TestETConstant::Text("ab");
    AutoPtr<ETLikePredicate> node = Node(like, true, SharedPtr<ETValueExpr>(match.Get()),
                                         SharedPtr<ETValueExpr>(pattern.Get()), SharedPtr<ETValueExpr>(escape.Get()));
    const TestSpyLikeCollation::Counts& counts = m_spy->GetCounts();
    // Steps 3 and 4 return early without a look at the escape.
    EXPECT_EQ('U', LikeLetter(node->Evaluate()));
    // TakeValueOf changes the constant in place. The node holds the same object, so it reads the
    // new value if it looks, but nothing tells it that the value has changed.
    pattern->TakeValueOf(*TestETConstant::Text(""));
    // NULL against '' is T under the flag, and still no error: the bad escape has not been
    // reached.
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    pattern->TakeValueOf(*TestETConstant::Text("a%"));
    match->TakeValueOf(*TestETConstant::Text("ab"));
    // Both operands now hold text, so no early rule applies and the escape is examined for the
    // first time.
    ExpectSqlError([&] { node->Evaluate(); }, "22019", "InvalidEscapeChar", { "ab" });
    EXPECT_EQ(0u, counts.m_creates);

    // A NULL escape gives UNKNOWN and consumes nothing either.
    escape->TakeValueOf(*TestETConstant::Null());
    EXPECT_EQ('U', LikeLetter(node->Evaluate()));
    escape->TakeValueOf(*TestETConstant::Text("!"));
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    // The first compilation of this node, after four evaluations that ended before it.
    EXPECT_EQ(1u, counts.m_creates);
    EXPECT_EQ(1u, counts.m_matches);

    // Both flags consumed: the answer stands though the values changed.
    match->TakeValueOf(*TestETConstant::Text("zz"));
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    EXPECT_EQ(1u, counts.m_matches);
}

// The match value 'b' is chosen to tell the patterns apart: it gives F against 'a%' and T against
// 'b%', so T proves that the pattern of the second attempt was used.
TEST_F(ETLikePredicateTest, LikeWhoseCompilationFailsOnceCompilesAgainForTheCurrentPattern)
{
    AELikePredicate& like = Predicate("SELECT c FROM s WHERE c LIKE 'a%'");
    SharedPtr<TestETConstant> pattern = TestETConstant::Text("a%");
    AutoPtr<ETLikePredicate> node = Node(like, false, SharedPtr<ETValueExpr>(TestETConstant::Text("b").Get()),
                                         SharedPtr<ETValueExpr>(pattern.Get()));
    // Refuses one compilation only; the test does not clear the switch, and the next evaluation
    // goes through.
    m_spy->m_refuseNextCreate = true;
    EXPECT_THROW(node->Evaluate(), std::runtime_error);
    pattern->TakeValueOf(*TestETConstant::Text("b%"));
    EXPECT_EQ('T', LikeLetter(node->Evaluate()));
    // Only the successful compilation is counted: a refusal by the spy itself leaves the counter
    // alone, unlike one raised by the real collation behind it.
    EXPECT_EQ(1u, m_spy->GetCounts().m_creates);
    EXPECT_EQ("b%", m_spy->GetCounts().m_lastPattern);
    EXPECT_EQ(1u, m_spy->GetCounts().m_matches);
}

TEST_F(ETLikePredicateTest, LikeNamesItselfAndCoversItsEscapeOperandInItsLifecycle)
{
    AELikePredicate& like = Predicate("SELECT c FROM s WHERE c LIKE 'a%' ESCAPE '!'");
    SharedPtr<TestETConstant> match = TestETConstant::Text("a");
    SharedPtr<TestETConstant> pattern = TestETConstant::Text("a%");
    SharedPtr<TestETConstant> escape = TestETConstant::Text("!");
    {
        // A local object inside its own block, so that its destructor drops the operand references
        // before the count of live constants is taken below.
        ETLikePredicate node(&like, false, SharedPtr<ETValueExpr>(match.Get()), SharedPtr<ETValueExpr>(pattern.Get()),
                             SharedPtr<ETValueExpr>(escape.Get()));
        // Compared as a number, so a shift in the node type enumeration shows up here.
        EXPECT_EQ(9, static_cast<int>(node.GetNodeType()));
        EXPECT_EQ("ETLikePredicate", node.GetLogString().GetAsUTF8());
        EXPECT_FALSE(node.IsRelationalExpr());
        EXPECT_FALSE(node.IsValueExpr());
        // The escape is not among the children: the node reports only the match value and the
        // pattern, and index 2 is refused. The escape is opened and closed with them all the same,
        // as the counts below show.
        ASSERT_EQ(2u, node.GetChildCount());
        EXPECT_EQ(match.Get(), node.GetChild(0));
        EXPECT_EQ(pattern.Get(), node.GetChild(1));
        ExpectInvalidArgumentAt([&] { node.GetChild(2); }, LIKE_BINARY_FILE);

        node.Open();
        EXPECT_TRUE(node.IsOpen());
        node.Close();
        for (TestETConstant* operand : { match.Get(), pattern.Get(), escape.Get() })
        {
            EXPECT_EQ(1, operand->m_opens);
            EXPECT_EQ(1, operand->m_closes);
        }
        // An escape operand that fails to open is the last one opened.
        escape->m_throwOnOpen = true;
        // The match value and the pattern reach a second open before the escape throws, which
        // fixes the order: escape last.
        EXPECT_THROW(node.Open(), std::runtime_error);
        EXPECT_EQ(2, match->m_opens);
        EXPECT_EQ(2, pattern->m_opens);

        LikeVisitRecorder visitor;
        node.AcceptVisitor(&visitor);
        EXPECT_EQ(1, visitor.m_visits);
        // The assertion is triggered twice because each call looks for one piece of its text,
        // first the argument's name and then the source path.
        ExpectAssertion([&] { node.AcceptVisitor(nullptr); }, "in_visitor");
        ExpectAssertion([&] { node.AcceptVisitor(nullptr); }, "Executor/ETree/Boolean/ETLikePredicate");
    }
    // Released: only the test's references remain.
    const int live = TestETConstant::Live();
    // The pattern pointer is empty, so construction itself must throw. The number of live
    // constants has to be the same afterwards: the failed node neither keeps nor destroys the
    // match operand it was given.
    ExpectInvalidArgumentAt(
        [&] { ETLikePredicate node(&like, false, SharedPtr<ETValueExpr>(match.Get()), SharedPtr<ETValueExpr>(), {}); },
        LIKE_BINARY_FILE);
    EXPECT_EQ(live, TestETConstant::Live());
}

// The pattern a marker: a new value compiles again, the same value does not,
// and a NULL consumes nothing.
TEST_F(ETLikePredicateTest, LikeOverAParameterCompilesAgainOnlyForANewValue)
{
    SharedPtr<ETParameterData> data(new ETParameterData("a%", 2, false, nullptr));
    SharedPtr<ETParameter> parameter(new ETParameter(data));
    // Set before Predicate, whose walk links the marker to this parameter.
    m_parameter = parameter.Get();
    AELikePredicate& like = Predicate("SELECT c FROM s WHERE c LIKE ?");
    AutoPtr<ETLikePredicate> node =
        Node(like, false, SharedPtr<ETValueExpr>(TestETConstant::Text("ab").Get()), SharedPtr<ETValueExpr>(parameter.Get()));
    const TestSpyLikeCollation::Counts& counts = m_spy->GetCounts();
    // The counters are running totals over all steps, not per step. 'ab' gives T against 'a%' and
    // F against 'b%'. Going back to 'a%' at the end compiles a third time, so the matcher of the
    // first step is not kept for reuse.
    const struct
    {
        const char* m_step;
        const char* m_pattern;
        char m_answer;
        vireo_uint64 m_creates;
        vireo_uint64 m_matches;
    } steps[] = {
        { "first", nullptr, 'T', 1, 1 },          { "the same value", "a%", 'T', 1, 1 },
        { "a new value", "b%", 'F', 2, 2 },       { "NULL", "", 'U', 2, 2 },
        { "the first value again", "a%", 'T', 3, 3 },
    };
    for (const auto& step : steps)
    {
        // A null m_pattern leaves the data as it was constructed, which is how the first step runs
        // on the initial 'a%'.
        if (nullptr != step.m_pattern)
        {
            // In this table an empty text means SQL NULL, not an empty string: the data is then
            // given a null pointer with length 0.
            const bool isNull = (0 == std::strlen(step.m_pattern));
            data->SetInputData(isNull ? nullptr : step.m_pattern,
                               static_cast<vireo_uint32>(std::strlen(step.m_pattern)));
        }
        EXPECT_EQ(step.m_answer, LikeLetter(node->Evaluate())) << step.m_step;
        EXPECT_EQ(step.m_creates, counts.m_creates) << step.m_step;
        EXPECT_EQ(step.m_matches, counts.m_matches) << step.m_step;
    }
}
