/*
 * Builds character comparison nodes over constant operands and checks their answers, the number of
 * collator calls and the assertions they raise. A table of operand pairs runs through both
 * collations, both NULL policies and the six operators; the fixture turns a table entry into an
 * operand and a collation kind into type metadata and a collation, and a helper joins them into a
 * node. Operands and collators count their own use, and the tests keep handles to those counters
 * after passing the objects on. The node shares its operands but owns its collator, so the
 * collator's counters may be read only while the node lives.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlucode.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "RUR/RURBinaryCollation.h"
#include "RUR/RURCollatingSequence.h"
#include "RUR/RURUnicodeCollation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCountingCollator.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETMaterializerCharComparisons.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStorageTakingValue.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::RUR::ICollation;
using Vireo::RUR::ICollator;
using Vireo::TestSqlEngine::TestCountingCollator;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestStorageTakingValue;

namespace
{
    // The assertion text must contain this path directly between two colons, so it is spelled
    // exactly as the assertion reports it, without a file extension.
    const char* const CHAR_FUNCTOR_FILE = "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctorT";

    // The six operators in the order of the expected answers below.
    const SEComparisonType CHAR_OPERATORS[] = { SE_COMP_EQ, SE_COMP_NE, SE_COMP_LT,
                                                SE_COMP_LE, SE_COMP_GT, SE_COMP_GE };
    // Parallel to CHAR_OPERATORS. One index picks the operator, its text and its letter in an
    // expected answer, so the order here cannot change alone.
    const char* const CHAR_OPERATOR_TEXTS[] = { "=", "<>", "<", "<=", ">", ">=" };

    // Reduces an answer to one letter, which lets six answers be written as one string. The '?'
    // appears in no expected string, so a value outside the enum fails the test.
    char CharAnswerLetter(ETBoolean in_answer)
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
        return '?';
    }

    // The collator is taken by value, so the caller must move it in and its own pointer is empty
    // afterwards. The operands are shared and stay usable.
    AutoPtr<ETComparison> MakeCharNode(SEComparisonType in_op, bool in_emptyIsNull, const SqlTypeMetadata& in_type,
                                       SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_right,
                                       AutoPtr<ICollator> in_collator)
    {
        return Vireo::TestSqlEngine::TestETMaterializerCharComparisons::MakeCharComparison(
            in_op, in_emptyIsNull, in_type, in_left, in_right, std::move(in_collator));
    }

    // What an operand's retrieval leaves in the node's buffer.
    enum CharOperandKind
    {
        // The NULL flag only: no length written (the buffer keeps the
        // length the node reset it to).
        CHAR_NULL,
        // The text, not NULL.
        CHAR_TEXT,
        // The NULL flag, and the holder's storage taken away.
        CHAR_NULL_NO_BUFFER
    };

    // m_text counts only for CHAR_TEXT; Operand does not read it for the other kinds.
    struct CharOperand
    {
        CharOperandKind m_kind;
        const char* m_text;
    };

    // One pair of operands with its expected results. An answer string is indexed by operator:
    // "FTTTFF" reads = F, <> T, < T, <= T, > F, >= F, which is what a left value below the right
    // one gives.
    struct CharCase
    {
        const char* m_name;
        CharOperand m_left;
        CharOperand m_right;
        // Per NULL policy (false, true): the answers for = <> < <= > >=,
        // and the collator calls of one evaluation.
        const char* m_sqlNullAnswers;
        // Calls for a single evaluation; the test evaluates twice and expects double this number
        // at the end.
        vireo_uint64 m_sqlNullCompares;
        const char* m_emptyAnswers;
        vireo_uint64 m_emptyCompares;
    };

    const CharOperand C_NULL = { CHAR_NULL, "" };
    const CharOperand C_NO_BUFFER = { CHAR_NULL_NO_BUFFER, "" };

    // With empty strings NULL, NULL/'x' compares '' with 'x' in one collator call and gives
    // "FTTTFF", while two empty sides are equal without a call. An operand without a buffer gives
    // FALSE for every operator, <> included, also without a call. The 'ab' pair differs only in
    // trailing blanks, which do not count, but the collator is still asked.
    const CharCase CHAR_CASES[] = {
        { "NULL/NULL", C_NULL, C_NULL, "UUUUUU", 0, "TFFTFT", 0 },
        { "NULL/'x'", C_NULL, { CHAR_TEXT, "x" }, "UUUUUU", 0, "FTTTFF", 1 },
        { "''/NULL", { CHAR_TEXT, "" }, C_NULL, "UUUUUU", 0, "TFFTFT", 0 },
        { "no buffer/'x'", C_NO_BUFFER, { CHAR_TEXT, "x" }, "UUUUUU", 0, "FFFFFF", 0 },
        { "'x'/no buffer", { CHAR_TEXT, "x" }, C_NO_BUFFER, "UUUUUU", 0, "FFFFFF", 0 },
        { "'ab'/'ab  '", { CHAR_TEXT, "ab" }, { CHAR_TEXT, "ab  " }, "TFFTFT", 1, "TFFTFT", 1 },
        { "''/'a'", { CHAR_TEXT, "" }, { CHAR_TEXT, "a" }, "FTTTFF", 1, "FTTTFF", 1 },
        { "'b'/'a'", { CHAR_TEXT, "b" }, { CHAR_TEXT, "a" }, "FTFFTT", 1, "FTFFTT", 1 },
    };

    // The binary collation over VARCHAR in UTF-8, or the ICU one over
    // WVARCHAR in UTF-16LE.
    struct CharCollationKind
    {
        const char* m_name;
        // Also selects the collation: CollationFor takes SQL_VARCHAR as binary and anything else
        // as ICU.
        vireo_int16 m_sqlType;
        // Used for the type, the collator and the operand bytes alike; the three must agree or the
        // collator would read the bytes wrongly.
        EncodingType m_encoding;
    };

    const CharCollationKind CHAR_COLLATIONS[] = { { "binary VARCHAR", SQL_VARCHAR, ENC_UTF8 },
                                                  { "ICU WVARCHAR", SQL_WVARCHAR, ENC_UTF16_LE } };

    class ETCharComparisonTest : public ::testing::Test
    {
    protected:
        // The encoding is set explicitly after creation, because the operand bytes are produced in
        // exactly that encoding and the functor compares the encodings of its two sides.
        AutoPtr<SqlTypeMetadata> CharType(vireo_int16 in_sqlType, EncodingType in_encoding)
        {
            AutoPtr<SqlTypeMetadata> type(
                SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                    in_sqlType, false, ZUZ_BUFFER_OWNED));
            type->SetEncoding(in_encoding);
            return type;
        }

        SharedPtr<ICollation> CollationFor(const CharCollationKind& in_kind)
        {
            if (SQL_VARCHAR == in_kind.m_sqlType)
            {
                return SharedPtr<ICollation>(new Vireo::RUR::RURBinaryCollation());
            }
            Vireo::RUR::RURCollatingSequence sequence;
            sequence.m_language = "en";
            return SharedPtr<ICollation>(new Vireo::RUR::RURUnicodeCollation(sequence));
        }

        // The text's bytes in the encoding (ASCII texts only).
        static std::string Encoded(const char* in_text, EncodingType in_encoding)
        {
            // "ab" becomes the bytes 61 62 in UTF-8 and 61 00 62 00 in UTF-16LE. The result can
            // hold zero bytes, so its length must come from the string and not from a search for a
            // terminator.
            std::string bytes;
            for (const char* c = in_text; '\0' != *c; ++c)
            {
                bytes += *c;
                if (ENC_UTF16_LE == in_encoding)
                {
                    bytes += '\0';
                }
            }
            return bytes;
        }

        // Returns the operand for the node and, in out_counted, the constant whose retrievals are
        // counted. For NULL and text both handles refer to the same object.
        SharedPtr<ETValueExpr> Operand(const CharOperand& in_operand, EncodingType in_encoding,
                                       SharedPtr<TestETConstant>& out_counted)
        {
            switch (in_operand.m_kind)
            {
                case CHAR_NULL:
                    out_counted = TestETConstant::Null();
                    return SharedPtr<ETValueExpr>(out_counted.Get());
                case CHAR_TEXT:
                    out_counted = TestETConstant::Text(Encoded(in_operand.m_text, in_encoding));
                    return SharedPtr<ETValueExpr>(out_counted.Get());
                case CHAR_NULL_NO_BUFFER:
                    out_counted = TestETConstant::Null();
                    // Here the node gets a wrapper around the constant, so a retrieval through the
                    // wrapper still shows up in the constant's count.
                    return SharedPtr<ETValueExpr>(new TestStorageTakingValue(out_counted));
            }
            // Reached only by a value outside the enum, since each enumerator returns above.
            throw std::logic_error("not an operand kind");
        }

        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // Declared after the engine, so it is constructed after it and destroyed before it.
        EngineTestHelpers::LentDataFactory m_dataFactory;
    };

    // "Assertion Failed at <function>:<file>:<line>: <expression>", the
    // line unchecked.
    void ExpectCharFunctorAssertion(const std::function<void()>& in_action, const std::string& in_function,
                                    const std::string& in_expression)
    {
        try
        {
            in_action();
            // This records a failure without throwing, so an action that raises nothing is
            // reported here and does not run into the catch block.
            ADD_FAILURE() << "no assertion, expected " << in_expression;
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            const std::string site = "Assertion Failed at " + in_function + ":" + CHAR_FUNCTOR_FILE + ":";
            // Position 0 is required, so the function name and the path are both checked in full,
            // up to the colon before the line number.
            ASSERT_EQ(0u, text.find(site)) << text;
            // The search starts behind the site and so skips the digits: in "...:57: !m_x" it
            // stops at the colon after 57, and the expression begins two characters later.
            const size_t lineEnd = text.find(": ", site.size());
            ASSERT_NE(std::string::npos, lineEnd) << text;
            EXPECT_EQ(in_expression, text.substr(lineEnd + 2)) << text;
        }
    }
}

// "SELECT k FROM w WHERE l <op> r" over a table w(k, l, r) whose rows are
// the pairs above, under SQL's NULL rule and with empty strings NULL,
// through both collators: the answers, and the collator calls, none for any
// short cut. Each pair is evaluated twice, with the same answer.
TEST_F(ETCharComparisonTest, EachNodeAnswersByItsNullPolicyAndCallsTheCollatorOnlyWhenItDecides)
{
    // Two collations, eight pairs, two policies and six operators make 192 nodes, each evaluated
    // twice.
    for (const CharCollationKind& kind : CHAR_COLLATIONS)
    {
        SCOPED_TRACE(kind.m_name);
        SharedPtr<ICollation> collation = CollationFor(kind);
        AutoPtr<SqlTypeMetadata> type = CharType(kind.m_sqlType, kind.m_encoding);
        for (const CharCase& row : CHAR_CASES)
        {
            SCOPED_TRACE(row.m_name);
            for (bool emptyIsNull : { false, true })
            {
                SCOPED_TRACE(emptyIsNull ? "empty strings are NULL" : "SQL NULL");
                const std::string expected = emptyIsNull ? row.m_emptyAnswers : row.m_sqlNullAnswers;
                const vireo_uint64 compares = emptyIsNull ? row.m_emptyCompares : row.m_sqlNullCompares;
                for (size_t op = 0; op < 6; ++op)
                {
                    SCOPED_TRACE(CHAR_OPERATOR_TEXTS[op]);
                    // New operands for each operator, because the retrieval counts checked below
                    // are absolute.
                    SharedPtr<TestETConstant> leftCounted;
                    SharedPtr<TestETConstant> rightCounted;
                    SharedPtr<ETValueExpr> left = Operand(row.m_left, kind.m_encoding, leftCounted);
                    SharedPtr<ETValueExpr> right = Operand(row.m_right, kind.m_encoding, rightCounted);
                    // The raw pointer serves only to read the call count. It dangles once the node
                    // is destroyed.
                    TestCountingCollator* counting = new TestCountingCollator(*collation, kind.m_encoding);
                    // The count lives outside the collator because it is read after the collator's
                    // deletion, and it is declared before the node so that it also outlives it.
                    vireo_uint64 destructions = 0;
                    counting->m_destructions = &destructions;
                    AutoPtr<ICollator> collator(counting);
                    AutoPtr<ETComparison> node =
                        MakeCharNode(CHAR_OPERATORS[op], emptyIsNull, *type, left, right, std::move(collator));
                    EXPECT_TRUE(collator.IsNull()) << "the node takes the collator over";
                    node->Open();
                    EXPECT_EQ(expected[op], CharAnswerLetter(node->Evaluate()));
                    EXPECT_EQ(compares, counting->m_compares);
                    // The second evaluation shows that nothing left over from the first, such as a
                    // NULL flag or a length, changes the answer.
                    EXPECT_EQ(expected[op], CharAnswerLetter(node->Evaluate()));
                    EXPECT_EQ(2 * compares, counting->m_compares);
                    // Both operands are fetched every time, after a NULL
                    // left one too.
                    EXPECT_EQ(2, leftCounted->m_retrievals);
                    EXPECT_EQ(2, rightCounted->m_retrievals);
                    node->Close();
                    // Assigning an empty pointer deletes the node, and with it the collator. This
                    // must come before the destruction count is read.
                    node = AutoPtr<ETComparison>();
                    EXPECT_EQ(1u, destructions);
                }
            }
        }
    }
}

// Under SQL's NULL rule a value without storage that is not NULL is a
// broken producer, not an empty string.
TEST_F(ETCharComparisonTest, AValueWithoutStorageFailsTheSqlNullRule)
{
    AutoPtr<SqlTypeMetadata> type = CharType(SQL_VARCHAR, ENC_UTF8);
    Vireo::RUR::RURBinaryCollation collation;
    for (bool onTheLeft : { true, false })
    {
        SCOPED_TRACE(onTheLeft ? "left" : "right");
        SharedPtr<TestETConstant> empty = TestETConstant::Text("");
        SharedPtr<ETValueExpr> bare(new TestStorageTakingValue(empty));
        SharedPtr<ETValueExpr> x(TestETConstant::Text("x").Get());
        // Built outside the checked action, so that an assertion raised during construction cannot
        // pass for the one expected from Evaluate.
        AutoPtr<ETComparison> node = MakeCharNode(SE_COMP_EQ, false, *type, onTheLeft ? bare : x, onTheLeft ? x : bare,
                                                  collation.CreateCollator(ENC_UTF8));
        ExpectCharFunctorAssertion([&] { node->Evaluate(); }, "CompareUnTrimmed",
                                   onTheLeft ? "in_untrimmedLeft.first" : "in_untrimmedRight.first");
        // The same under the other policy: FALSE, no assertion.
        AutoPtr<ETComparison> lenient = MakeCharNode(SE_COMP_NE, true, *type, onTheLeft ? bare : x,
                                                     onTheLeft ? x : bare, collation.CreateCollator(ENC_UTF8));
        // Operator <> is the telling one: treating the bare value as '' would make it differ from
        // 'x' and give TRUE, whereas the rule for missing storage gives FALSE.
        EXPECT_EQ(ET_FALSE, static_cast<ETBooleanValue>(lenient->Evaluate()));
    }
}

// The functor's two construction checks; the collator taken over is
// deleted once whichever fails, and a failing node frees its operands.
TEST_F(ETCharComparisonTest, ConstructionWithoutACollatorOrOverTwoEncodingsFailsAndDeletesTheCollatorOnce)
{
    AutoPtr<SqlTypeMetadata> utf8 = CharType(SQL_VARCHAR, ENC_UTF8);
    AutoPtr<SqlTypeMetadata> utf16 = CharType(SQL_WVARCHAR, ENC_UTF16_LE);
    // A baseline, compared again after the inner scope has dropped the test's own handles. A
    // higher count then means the failed node kept an operand.
    const int liveConstants = TestETConstant::Live();
    {
        SharedPtr<ETValueExpr> left(TestETConstant::Text("a").Get());
        SharedPtr<ETValueExpr> right(TestETConstant::Text("b").Get());
        ExpectCharFunctorAssertion(
            [&] {
                ETCharComparisonT<ETLTCharFunctorT<false>> node(SE_COMP_LT, *utf8, left, right, AutoPtr<ICollator>());
            },
            "ETCharFunctorT", "!m_collator.IsNull()");
    }
    EXPECT_EQ(liveConstants, TestETConstant::Live()) << "the failed node released both operands";

    Vireo::RUR::RURBinaryCollation collation;
    // The node constructor above takes one type for both operands, so two different encodings are
    // given to the functor directly through its two requests.
    DataRequest leftData(*utf8, true);
    DataRequest rightData(*utf16, true);
    for (bool emptyIsNull : { false, true })
    {
        SCOPED_TRACE(emptyIsNull);
        TestCountingCollator* counting = new TestCountingCollator(collation, ENC_UTF8);
        vireo_uint64 destructions = 0;
        counting->m_destructions = &destructions;
        AutoPtr<ICollator> collator(counting);
        ExpectCharFunctorAssertion(
            [&] {
                if (emptyIsNull)
                {
                    // The NULL policy is a template argument, so a runtime flag needs one branch
                    // for each instantiation.
                    ETEQCharFunctorT<true> functor(leftData, rightData, std::move(collator));
                }
                else
                {
                    ETEQCharFunctorT<false> functor(leftData, rightData, std::move(collator));
                }
            },
            "ETCharFunctorT",
            "in_leftData.GetSqlData()->GetMetadata()->GetEncoding() == "
            "in_rightData.GetSqlData()->GetMetadata()->GetEncoding()");
        EXPECT_TRUE(collator.IsNull());
        // A count of 0 would be a leaked collator and 2 a double deletion on the failing
        // constructor's way out.
        EXPECT_EQ(1u, destructions);
    }
}
