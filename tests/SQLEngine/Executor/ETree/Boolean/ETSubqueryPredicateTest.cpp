/*
 * Drives the ANY, ALL and IN subquery predicates, in typed, character and generic form, over
 * scripted rows and checks the answer together with the work it took. Case tables name a family,
 * an operator, a left value and the rows; template helpers turn these runtime choices into node
 * classes, and ExpectScan evaluates the node and compares the subquery's moves, retrievals and
 * rewinds. The node owns the subquery and shares the left value, so tests keep references to them
 * for inspection while the node lives. Other tests use shared journals to pin the order of
 * opening, closing, reading and deletion.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURBinaryCollation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETSubqueryTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAllCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAllQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharInSQPredicateT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicateT.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCountingCollator.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::NullCell;
using Vireo::TestSqlEngine::RowTablePtr;
using Vireo::TestSqlEngine::TestCell;
using Vireo::TestSqlEngine::TestColumnSpec;
using Vireo::TestSqlEngine::TestComparisonFunctor;
using Vireo::TestSqlEngine::TestCountingCollator;
using Vireo::TestSqlEngine::TestRowTable;
using Vireo::TestSqlEngine::TestScriptedValue;
using Vireo::TestSqlEngine::TestSubqueryRelation;
using Vireo::TestSqlEngine::TextCell;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    // Picks the node template at run time. IN has its own node classes and takes no operator: the
    // helpers always compare it for equality.
    enum SubqueryFamily
    {
        SQ_ANY,
        SQ_ALL,
        SQ_IN
    };

    const char* FamilyName(SubqueryFamily in_family)
    {
        return (SQ_ANY == in_family) ? "ANY" : ((SQ_ALL == in_family) ? "ALL" : "IN");
    }

    // A counting collator that notes its deletion beside the other deaths.
    class OrderedCollator : public TestCountingCollator
    {
    public:
        explicit OrderedCollator(std::vector<std::string>* io_deaths) :
            TestCountingCollator(Vireo::RUR::RURBinaryCollation(), ENC_UTF8),
            m_deaths(io_deaths)
        {
        }

        ~OrderedCollator() override
        {
            // A derived destructor runs before its base's, so the entry is written before the
            // counting base class is torn down.
            m_deaths->push_back("collator deleted");
        }

    private:
        // Borrowed; the list has to outlive the node that owns this collator.
        std::vector<std::string>* m_deaths;
    };

    // The character kind with any quantifier.
    class CharQuantifierProbe : public ETCharQuantifiedComparison
    {
    public:
        // Passes the quantifier through unchecked, so a test can build the base with a value that
        // neither the ANY nor the ALL template would give it.
        CharQuantifierProbe(SEQuantifierType in_quantifier, const SqlTypeMetadata& in_metadata,
                            SharedPtr<ETValueExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
            ETCharQuantifiedComparison(in_quantifier, in_metadata, std::move(in_left), std::move(in_right))
        {
        }

        ETBoolean Evaluate() override
        {
            // A placeholder answer: the test asks this probe only for its log text.
            return ET_UNKNOWN;
        }
    };

    // Adds nothing of its own. The test clears the inherited cache flag by hand and expects a move
    // of the subquery to set it again.
    class SubqueryListener : public ETCacheInvalidationListener
    {
    };

    // Which visit a node asked for.
    class SubqueryVisitSpy : public ETNodeVisitor
    {
    public:
        void VisitQuantifiedComparison(ETQuantifiedComparison*) override
        {
            m_visit = "VisitQuantifiedComparison";
        }

        void VisitCharQuantifiedComparison(ETCharQuantifiedComparison*) override
        {
            m_visit = "VisitCharQuantifiedComparison";
        }

        void VisitInSQPredicate(ETInSQPredicate*) override
        {
            m_visit = "VisitInSQPredicate";
        }

        // Holds the last visit only and starts out empty, so a node that made none of these visits
        // fails the comparison.
        std::string m_visit;
    };

    // A quantified comparison with any quantifier, for what only the base
    // decides.
    class QuantifierProbe : public ETQuantifiedComparison
    {
    public:
        QuantifierProbe(SEQuantifierType in_quantifier, const SqlTypeMetadata& in_metadata,
                        SharedPtr<ETValueExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
            ETQuantifiedComparison(in_quantifier, in_metadata, std::move(in_left), std::move(in_right))
        {
        }

        ETBoolean Evaluate() override
        {
            // Not used by the test, which only asks for the log text and opens and closes the
            // node.
            return ET_UNKNOWN;
        }
    };

    // Turns the operator, known only at run time, into the functor type that the node template
    // needs at compile time. The arguments are forwarded in each case, but just one case runs, so
    // the moved subquery is consumed once.
    template <template <typename> class Node, typename T, typename... Args>
    AutoPtr<ETBooleanExpr> TypedNodeFor(SEComparisonType in_op, Args&&... in_args)
    {
        switch (in_op)
        {
        case SE_COMP_EQ:
            return AutoPtr<ETBooleanExpr>(new Node<ETEQFunctorT<T>>(std::forward<Args>(in_args)...));
        case SE_COMP_NE:
            return AutoPtr<ETBooleanExpr>(new Node<ETNEFunctorT<T>>(std::forward<Args>(in_args)...));
        case SE_COMP_GT:
            return AutoPtr<ETBooleanExpr>(new Node<ETGTFunctorT<T>>(std::forward<Args>(in_args)...));
        case SE_COMP_LT:
            return AutoPtr<ETBooleanExpr>(new Node<ETLTFunctorT<T>>(std::forward<Args>(in_args)...));
        default:
            // An operator added to a case table without a case here stops the test instead of
            // passing as another comparison.
            throw std::logic_error("no such operator in these tests");
        }
    }

    // The character counterpart. B selects the functor's NULL policy, true meaning that an empty
    // string counts as NULL. Only = and <> are provided, so a character case with an ordering
    // operator would throw.
    template <template <typename> class Node, bool B, typename... Args>
    AutoPtr<ETBooleanExpr> CharNodeFor(SEComparisonType in_op, Args&&... in_args)
    {
        switch (in_op)
        {
        case SE_COMP_EQ:
            return AutoPtr<ETBooleanExpr>(new Node<ETEQCharFunctorT<B>>(std::forward<Args>(in_args)...));
        case SE_COMP_NE:
            return AutoPtr<ETBooleanExpr>(new Node<ETNECharFunctorT<B>>(std::forward<Args>(in_args)...));
        default:
            throw std::logic_error("no such operator in these tests");
        }
    }

    char AnswerLetter(ETBoolean in_answer)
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
        // Reached by a value outside the three; it matches no expected letter, so a corrupt answer
        // fails the test.
        return '?';
    }

    // One evaluation of a script: the left value, the subquery's column 0,
    // the operator and the family; the answer, and the subquery's moves and
    // row retrievals it took.
    struct SubqueryCase
    {
        // Serves as the trace label only; the node is built from the fields below, so the two must
        // be kept in step by hand.
        const char* m_sql;
        SubqueryFamily m_family;
        SEComparisonType m_op;
        // Kept as text, with no value for NULL; the typed test converts it with std::stoi.
        std::optional<std::string> m_left;
        SubqueryScript m_rows;
        char m_answer;
        // Includes the last move that finds no further row. 3 = ANY (1, 2) reads both rows and
        // moves three times; 1 = ANY (1, NULL) stops at its first row with one move.
        vireo_uint64 m_moves;
        // 0 when a NULL left value is short-cut: the single move only tells an empty subquery,
        // which gives FALSE for ANY and IN and TRUE for ALL, from one with rows, which gives
        // UNKNOWN.
        vireo_uint64 m_retrievals;
    };

    // Typed INTEGER (int): the protocol of the three families. The NULL
    // row before a deciding one (1 = ANY (NULL, 1)) also shows that a row
    // after a NULL one is read as present.
    const SubqueryCase TYPED_INT_CASES[] = {
        { "1 = ANY (NULL, 1)", SQ_ANY, SE_COMP_EQ, "1", { SQ_NULL, "1" }, 'T', 2, 2 },
        { "1 = ANY (1, NULL)", SQ_ANY, SE_COMP_EQ, "1", { "1", SQ_NULL }, 'T', 1, 1 },
        { "3 = ANY (1, NULL)", SQ_ANY, SE_COMP_EQ, "3", { "1", SQ_NULL }, 'U', 3, 2 },
        { "3 = ANY (1, 2)", SQ_ANY, SE_COMP_EQ, "3", { "1", "2" }, 'F', 3, 2 },
        { "5 > ANY (7, 4, 9)", SQ_ANY, SE_COMP_GT, "5", { "7", "4", "9" }, 'T', 2, 2 },
        { "-1 > ANY (0)", SQ_ANY, SE_COMP_GT, "-1", { "0" }, 'F', 2, 1 },
        { "5 > ALL (1, 2)", SQ_ALL, SE_COMP_GT, "5", { "1", "2" }, 'T', 3, 2 },
        { "5 > ALL (1, 2, NULL)", SQ_ALL, SE_COMP_GT, "5", { "1", "2", SQ_NULL }, 'U', 4, 3 },
        { "5 > ALL (NULL, 7)", SQ_ALL, SE_COMP_GT, "5", { SQ_NULL, "7" }, 'F', 2, 2 },
        { "5 > ALL (7, NULL)", SQ_ALL, SE_COMP_GT, "5", { "7", SQ_NULL }, 'F', 1, 1 },
        { "5 > ALL (1, 7, 9)", SQ_ALL, SE_COMP_GT, "5", { "1", "7", "9" }, 'F', 2, 2 },
        { "-1 < ALL (0, 1)", SQ_ALL, SE_COMP_LT, "-1", { "0", "1" }, 'T', 3, 2 },
        { "1 IN (1, NULL)", SQ_IN, SE_COMP_EQ, "1", { "1", SQ_NULL }, 'T', 1, 1 },
        { "1 IN (NULL, 1)", SQ_IN, SE_COMP_EQ, "1", { SQ_NULL, "1" }, 'T', 2, 2 },
        { "3 IN (1, NULL)", SQ_IN, SE_COMP_EQ, "3", { "1", SQ_NULL }, 'U', 3, 2 },
        { "3 IN (1, 2)", SQ_IN, SE_COMP_EQ, "3", { "1", "2" }, 'F', 3, 2 },
        { "NULL = ANY (1, 2)", SQ_ANY, SE_COMP_EQ, SQ_NULL, { "1", "2" }, 'U', 1, 0 },
        { "NULL > ALL (1, 2)", SQ_ALL, SE_COMP_GT, SQ_NULL, { "1", "2" }, 'U', 1, 0 },
        { "NULL IN (1, 2)", SQ_IN, SE_COMP_EQ, SQ_NULL, { "1", "2" }, 'U', 1, 0 },
        { "NULL = ANY (empty)", SQ_ANY, SE_COMP_EQ, SQ_NULL, {}, 'F', 1, 0 },
        { "NULL > ALL (empty)", SQ_ALL, SE_COMP_GT, SQ_NULL, {}, 'T', 1, 0 },
        { "NULL IN (empty)", SQ_IN, SE_COMP_EQ, SQ_NULL, {}, 'F', 1, 0 },
        { "1 = ANY (empty)", SQ_ANY, SE_COMP_EQ, "1", {}, 'F', 1, 0 },
        { "1 > ALL (empty)", SQ_ALL, SE_COMP_GT, "1", {}, 'T', 1, 0 },
        { "1 IN (empty)", SQ_IN, SE_COMP_EQ, "1", {}, 'F', 1, 0 },
    };

    // Character values under the binary collation, per NULL policy.
    struct CharSubqueryCase
    {
        const char* m_sql;
        // Chooses the template argument B of CharNodeOf: true treats empty strings and NULLs as
        // the same value.
        bool m_emptyIsNull;
        SubqueryFamily m_family;
        SEComparisonType m_op;
        // Unlike in the typed table, an empty string and an absent value both have a meaning here:
        // they are '' and NULL.
        std::optional<std::string> m_left;
        SubqueryScript m_rows;
        char m_answer;
        vireo_uint64 m_moves;
        vireo_uint64 m_retrievals;
    };

    // The two policies part on 'a' = ALL ('a', NULL). Under SQL's policy the NULL row gives
    // UNKNOWN and the scan runs to its end, three moves. With empty strings as NULL the second row
    // is '', 'a' = '' is FALSE, and the scan stops after two. 'a' equals 'a  ' under both, so
    // trailing spaces do not count.
    const CharSubqueryCase CHAR_SUBQUERY_CASES[] = {
        // SQL's NULL policy: a NULL left value reads every row of ANY and
        // ALL (each answers UNKNOWN); IN decides it with one move.
        { "NULL = ANY ('a', 'b')", false, SQ_ANY, SE_COMP_EQ, SQ_NULL, { "a", "b" }, 'U', 3, 2 },
        { "NULL = ALL ('a', 'b')", false, SQ_ALL, SE_COMP_EQ, SQ_NULL, { "a", "b" }, 'U', 3, 2 },
        { "NULL IN ('a', 'b')", false, SQ_IN, SE_COMP_EQ, SQ_NULL, { "a", "b" }, 'U', 1, 0 },
        { "NULL = ANY (empty)", false, SQ_ANY, SE_COMP_EQ, SQ_NULL, {}, 'F', 1, 0 },
        { "NULL = ALL (empty)", false, SQ_ALL, SE_COMP_EQ, SQ_NULL, {}, 'T', 1, 0 },
        { "NULL IN (empty)", false, SQ_IN, SE_COMP_EQ, SQ_NULL, {}, 'F', 1, 0 },
        { "'a' = ANY ('b', NULL)", false, SQ_ANY, SE_COMP_EQ, "a", { "b", SQ_NULL }, 'U', 3, 2 },
        { "'a' = ALL ('a', NULL)", false, SQ_ALL, SE_COMP_EQ, "a", { "a", SQ_NULL }, 'U', 3, 2 },
        { "'a' = ALL ('b', NULL)", false, SQ_ALL, SE_COMP_EQ, "a", { "b", SQ_NULL }, 'F', 1, 1 },
        { "'a' IN ('b', NULL)", false, SQ_IN, SE_COMP_EQ, "a", { "b", SQ_NULL }, 'U', 3, 2 },
        { "'a' IN ('a  ')", false, SQ_IN, SE_COMP_EQ, "a", { "a  " }, 'T', 1, 1 },
        { "'a' = ANY ('b', 'a  ')", false, SQ_ANY, SE_COMP_EQ, "a", { "b", "a  " }, 'T', 2, 2 },
        // Empty strings are NULL: never UNKNOWN.
        { "'' = ALL ('')", true, SQ_ALL, SE_COMP_EQ, "", { "" }, 'T', 2, 1 },
        { "'' <> ALL ('')", true, SQ_ALL, SE_COMP_NE, "", { "" }, 'F', 1, 1 },
        { "'a' <> ANY ('a')", true, SQ_ANY, SE_COMP_NE, "a", { "a" }, 'F', 2, 1 },
        { "'a' IN (NULL)", true, SQ_IN, SE_COMP_EQ, "a", { SQ_NULL }, 'F', 2, 1 },
        { "NULL IN ('')", true, SQ_IN, SE_COMP_EQ, SQ_NULL, { "" }, 'T', 1, 1 },
        // A NULL row after a value is the empty string too, not the value's
        // stale length: the answer does not depend on the rows' order.
        { "NULL IN ('a', NULL)", true, SQ_IN, SE_COMP_EQ, SQ_NULL, { "a", SQ_NULL }, 'T', 2, 2 },
        { "'a' = ALL ('a', NULL)", true, SQ_ALL, SE_COMP_EQ, "a", { "a", SQ_NULL }, 'F', 2, 2 },
        { "'a' = ALL (NULL, 'a')", true, SQ_ALL, SE_COMP_EQ, "a", { SQ_NULL, "a" }, 'F', 1, 1 },
        { "NULL = ANY ('a')", true, SQ_ANY, SE_COMP_EQ, SQ_NULL, { "a" }, 'F', 2, 1 },
        { "'a' IN ('a  ')", true, SQ_IN, SE_COMP_EQ, "a", { "a  " }, 'T', 1, 1 },
    };

    // Adds node builders and the scan check to the subquery fixture, whose Type, Subquery, Left
    // and TextLeft supply the operands.
    class ETSubqueryPredicateTest : public ETSubqueryFixture
    {
    protected:
        template <typename T, typename Value>
        AutoPtr<ETBooleanExpr> TypedNode(SubqueryFamily in_family, SEComparisonType in_op,
                                         const SqlTypeMetadata& in_type, const SharedPtr<Value>& in_value,
                                         AutoPtr<ETRelationalExpr> in_right)
        {
            // Makes a second owner from the raw pointer. This works because the count is kept in
            // the object, and it lets a caller hand over a concrete left value while keeping its
            // own reference for inspection.
            SharedPtr<ETValueExpr> in_left(in_value.Get());
            switch (in_family)
            {
            case SQ_ANY:
                return TypedNodeFor<ETAnyQuantifiedComparisonT, T>(in_op, in_type, in_left, std::move(in_right));
            case SQ_ALL:
                return TypedNodeFor<ETAllQuantifiedComparisonT, T>(in_op, in_type, in_left, std::move(in_right));
            case SQ_IN:
                // in_op is ignored: IN means equality, whatever operator the case names.
                return AutoPtr<ETBooleanExpr>(
                    new ETInSQPredicateT<ETEQFunctorT<T>>(in_type, in_left, std::move(in_right)));
            }
            return AutoPtr<ETBooleanExpr>();
        }

        template <bool B, typename Value>
        AutoPtr<ETBooleanExpr> CharNodeOf(SubqueryFamily in_family, SEComparisonType in_op,
                                          const SqlTypeMetadata& in_type, const SharedPtr<Value>& in_value,
                                          AutoPtr<ETRelationalExpr> in_right,
                                          AutoPtr<Vireo::RUR::ICollator> in_collator)
        {
            SharedPtr<ETValueExpr> in_left(in_value.Get());
            switch (in_family)
            {
            case SQ_ANY:
                return CharNodeFor<ETAnyCharQuantifiedComparisonT, B>(in_op, in_type, in_left, std::move(in_right),
                                                                      std::move(in_collator));
            case SQ_ALL:
                return CharNodeFor<ETAllCharQuantifiedComparisonT, B>(in_op, in_type, in_left, std::move(in_right),
                                                                      std::move(in_collator));
            case SQ_IN:
                // B goes in twice, in the functor's type and as the last argument, so that the
                // node and its functor follow the same NULL policy.
                return AutoPtr<ETBooleanExpr>(new ETCharInSQPredicateT<ETEQCharFunctorT<B>>(
                    in_type, in_left, std::move(in_right), std::move(in_collator), B));
            }
            return AutoPtr<ETBooleanExpr>();
        }

        AutoPtr<Vireo::RUR::ICollator> BinaryCollator()
        {
            // A new one for each call, because the node takes ownership of its collator.
            return AutoPtr<Vireo::RUR::ICollator>(new TestCountingCollator(Vireo::RUR::RURBinaryCollation(), ENC_UTF8));
        }

        // Evaluates once and checks the answer and the subquery's counts.
        void ExpectScan(ETBooleanExpr& io_node, TestSubqueryRelation& in_subquery, char in_answer,
                        vireo_uint64 in_moves, vireo_uint64 in_retrievals)
        {
            // Counters are compared as differences, so the check can be repeated on the same node
            // without clearing them.
            const vireo_uint64 moves = in_subquery.m_moves;
            const vireo_uint64 retrievals = in_subquery.m_retrievals;
            const vireo_uint32 resets = in_subquery.m_resets;
            EXPECT_EQ(in_answer, AnswerLetter(io_node.Evaluate()));
            EXPECT_EQ(in_moves, in_subquery.m_moves - moves) << "moves";
            EXPECT_EQ(in_retrievals, in_subquery.m_retrievals - retrievals) << "row retrievals";
            EXPECT_EQ(resets + 1, in_subquery.m_resets) << "every evaluation rewinds the subquery";
        }
    };
}

// One row script through ANY, ALL and IN over int: the answer, the moves
// and the row retrievals; a second evaluation gives the same.
TEST_F(ETSubqueryPredicateTest, TypedScriptsFoldRowsAndStopAtTheDecidingRow)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    for (const SubqueryCase& row : TYPED_INT_CASES)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, false, row.m_rows);
        // Taken before Relinquish empties the owner. The reference stays valid for as long as the
        // node below owns the subquery.
        TestSubqueryRelation& subquery = *owned;
        std::optional<int> left;
        if (row.m_left)
        {
            left = std::stoi(*row.m_left);
        }
        // The temporary from Left lives until the end of this statement, by which time the node
        // holds its own reference.
        AutoPtr<ETBooleanExpr> node =
            TypedNode<int>(row.m_family, row.m_op, *type, Left(left), AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        node->Open();
        ExpectScan(*node, subquery, row.m_answer, row.m_moves, row.m_retrievals);
        // Evaluated again without reopening. For a case that stopped early, such as 5 > ALL (7,
        // NULL), the second scan must start from the first row and not from the row after the
        // deciding one.
        ExpectScan(*node, subquery, row.m_answer, row.m_moves, row.m_retrievals);
        node->Close();
    }
}

// NaN is a value: ordered comparisons with it fail, so ANY and ALL are FALSE,
// not UNKNOWN. The unsigned node compares the largest value as unsigned.
TEST_F(ETSubqueryPredicateTest, FloatingAndUnsignedRowsCompareInTheirOwnType)
{
    {
        // The harness table reads no NaN from text, so the NaN is the left
        // value: it is present, never short-cut as a NULL.
        SCOPED_TRACE("NaN < ANY (1.0) and NaN < ALL (1.0)");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
        for (SubqueryFamily family : { SQ_ANY, SQ_ALL })
        {
            SCOPED_TRACE(FamilyName(family));
            AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_DOUBLE, false, { "1.0" });
            TestSubqueryRelation& subquery = *owned;
            AutoPtr<ETBooleanExpr> node =
                TypedNode<double>(family, SE_COMP_LT, *type, Left(std::optional<double>(std::nan(""))),
                                  AutoPtr<ETRelationalExpr>(owned.Relinquish()));
            node->Open();
            // NaN < 1.0 is FALSE. That decides ALL at the first row, one move, while ANY has to
            // move once more to find the end.
            ExpectScan(*node, subquery, 'F', (SQ_ANY == family) ? 2 : 1, 1);
        }
    }
    {
        // The functor's equality: 0.3 equals the sum 0.1 + 0.2 (printed to
        // the 17 digits that read back as that double), so IN holds and
        // <> ALL, which NOT IN means, fails.
        SCOPED_TRACE("0.3 IN (0.1 + 0.2) and 0.3 <> ALL (0.1 + 0.2)");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
        for (SubqueryFamily family : { SQ_IN, SQ_ALL })
        {
            SCOPED_TRACE(FamilyName(family));
            AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_DOUBLE, false, { "0.30000000000000004" });
            TestSubqueryRelation& subquery = *owned;
            AutoPtr<ETBooleanExpr> node =
                TypedNode<double>(family, (SQ_IN == family) ? SE_COMP_EQ : SE_COMP_NE, *type,
                                  Left(std::optional<double>(0.3)), AutoPtr<ETRelationalExpr>(owned.Relinquish()));
            node->Open();
            // Both are decided by the single row. An exact comparison would turn both answers
            // round, to FALSE for IN and TRUE for ALL, each after a second move.
            ExpectScan(*node, subquery, (SQ_IN == family) ? 'T' : 'F', 1, 1);
        }
    }
    {
        SCOPED_TRACE("-0 IN (INTERVAL '0' DAY)");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTERVAL_DAY);
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTERVAL_DAY, false, { "0" });
        TestSubqueryRelation& subquery = *owned;
        // The left value is a zero with its sign flag set. It must equal the plain zero of the
        // row, so the sign of a zero may not take part in the comparison.
        AutoPtr<ETBooleanExpr> node = TypedNode<ZUZSingleFieldInterval>(
            SQ_IN, SE_COMP_EQ, *type, Left(std::optional<ZUZSingleFieldInterval>(ZUZSingleFieldInterval(0, true))),
            AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        node->Open();
        ExpectScan(*node, subquery, 'T', 1, 1);
    }
    {
        SCOPED_TRACE("4294967295 > ALL (0, 1), unsigned int");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER, true);
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, true, { "0", "1" });
        TestSubqueryRelation& subquery = *owned;
        AutoPtr<ETBooleanExpr> node =
            TypedNode<unsigned int>(SQ_ALL, SE_COMP_GT, *type, Left(std::optional<unsigned int>(4294967295u)),
                                    AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        node->Open();
        // Read as a signed int the left value would be -1, which is not greater than 0, and ALL
        // would end FALSE after one move. TRUE with two rows and three moves shows the unsigned
        // comparison.
        ExpectScan(*node, subquery, 'T', 3, 2);
    }
}

// The character forms let the functor's NULL policy decide; only IN under
// SQL's policy short-cuts a NULL left value.
TEST_F(ETSubqueryPredicateTest, CharacterScriptsFollowTheNullPolicy)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_VARCHAR);
    for (const CharSubqueryCase& row : CHAR_SUBQUERY_CASES)
    {
        // The policy belongs in the label because some texts, such as 'a' IN ('a  '), occur under
        // both.
        SCOPED_TRACE(std::string(row.m_sql) + (row.m_emptyIsNull ? ", empty is NULL" : ", SQL NULLs"));
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_VARCHAR, false, row.m_rows);
        TestSubqueryRelation& subquery = *owned;
        AutoPtr<ETRelationalExpr> right(owned.Relinquish());
        // B has to be a constant, so the runtime flag chooses between two instantiations. Only the
        // chosen branch is evaluated, so right is moved once although both branches name it.
        AutoPtr<ETBooleanExpr> node = row.m_emptyIsNull
                                          ? CharNodeOf<true>(row.m_family, row.m_op, *type, TextLeft(row.m_left),
                                                             std::move(right), BinaryCollator())
                                          : CharNodeOf<false>(row.m_family, row.m_op, *type, TextLeft(row.m_left),
                                                              std::move(right), BinaryCollator());
        node->Open();
        ExpectScan(*node, subquery, row.m_answer, row.m_moves, row.m_retrievals);
        ExpectScan(*node, subquery, row.m_answer, row.m_moves, row.m_retrievals);
    }
}

// The generic form gives every row, NULL left included, to the data engine's
// functor, and reads the left value before it rewinds the subquery; the
// typed form rewinds first.
TEST_F(ETSubqueryPredicateTest, GenericInAsksTheFunctorForEveryRow)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    struct GenericCase
    {
        const char* m_name;
        std::optional<int> m_left;
        // The functor's replies in row order, one for each row the node is expected to read. They,
        // not the row values, settle the outcome.
        std::vector<ETBoolean> m_answers;
        char m_answer;
        vireo_uint64 m_moves;
    };
    // The subquery has three rows in every case. The last case shows the difference from the typed
    // form: its NULL left value still costs four moves and three functor calls, where typed IN
    // makes one move and reads no row.
    const GenericCase cases[] = {
        { "UNKNOWN for every row", 1, { ET_UNKNOWN, ET_UNKNOWN, ET_UNKNOWN }, 'U', 4 },
        { "TRUE on row 2", 1, { ET_FALSE, ET_TRUE }, 'T', 2 },
        { "FALSE for every row", 1, { ET_FALSE, ET_FALSE, ET_FALSE }, 'F', 4 },
        { "a NULL left value", std::nullopt, { ET_UNKNOWN, ET_FALSE, ET_UNKNOWN }, 'U', 4 },
    };
    for (const GenericCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, false, { "1", "2", "3" });
        TestSubqueryRelation& subquery = *owned;
        // Borrowed from here on: the node owns the functor and deletes it at the end of the
        // iteration.
        TestComparisonFunctor* functor = new TestComparisonFunctor(row.m_answers);
        ETInSQPredicate node(*type, SharedPtr<ETValueExpr>(Left(row.m_left).Get()),
                             AutoPtr<ETRelationalExpr>(owned.Relinquish()),
                             AutoPtr<RURExtBinaryBooleanFunctor>(functor));
        node.Open();
        // Retrievals follow from the moves. A full scan has one move more than rows read, 4 and 3;
        // TRUE stops on the row itself, so 2 moves give 2 - 1 + 1 = 2 retrievals.
        ExpectScan(node, subquery, row.m_answer, row.m_moves, row.m_moves - 1 + (('T' == row.m_answer) ? 1 : 0));
        EXPECT_EQ(static_cast<int>(row.m_answers.size()), functor->m_evaluations);
        // Holds the NULL flags of the left and right value as the functor saw them. The left one
        // must be passed on as it is, since this node does not judge a NULL itself.
        for (const std::pair<bool, bool>& nulls : functor->m_nulls)
        {
            EXPECT_EQ(!row.m_left, nulls.first) << "the left value as retrieved";
            EXPECT_FALSE(nulls.second);
        }
    }

    std::vector<std::string> generic;
    std::vector<std::string> typed;
    for (std::vector<std::string>* journal : { &generic, &typed })
    {
        AutoPtr<TestSubqueryRelation> subquery = Subquery(SQL_INTEGER, false, { "1" });
        subquery->m_journal = journal;
        SharedPtr<SubqueryLeftValue> left = Left(std::optional<int>(1));
        left->m_journal = journal;
        TestComparisonFunctor* functor = new TestComparisonFunctor(std::vector<ETBoolean>{ ET_TRUE });
        functor->m_journal = journal;
        AutoPtr<ETBooleanExpr> node;
        if (journal == &generic)
        {
            node = AutoPtr<ETBooleanExpr>(new ETInSQPredicate(*type, SharedPtr<ETValueExpr>(left.Get()),
                                                              AutoPtr<ETRelationalExpr>(subquery.Relinquish()),
                                                              AutoPtr<RURExtBinaryBooleanFunctor>(functor)));
        }
        else
        {
            // The typed node has its functor built into its type, so the one made above is not
            // handed over and must be freed here.
            delete functor;
            node = TypedNode<int>(SQ_IN, SE_COMP_EQ, *type, left, AutoPtr<ETRelationalExpr>(subquery.Relinquish()));
        }
        node->Open();
        // Open writes entries of its own; only the order inside Evaluate is compared.
        journal->clear();
        EXPECT_EQ(ET_TRUE, node->Evaluate());
    }
    EXPECT_EQ((std::vector<std::string>{ "left RetrieveData", "subquery(b) Reset", "subquery(b) DoMove",
                                         "subquery(b) RetrieveData", "functor Evaluate" }),
              generic);
    // No functor entry here: the comparison is part of the node and writes no journal.
    EXPECT_EQ((std::vector<std::string>{ "subquery(b) Reset", "left RetrieveData", "subquery(b) DoMove",
                                         "subquery(b) RetrieveData" }),
              typed);
}

// Open undoes the left operand's Open when the subquery cannot be opened;
// Close acts only on a node whose two operands are open; Reset always
// reaches both; destruction closes nothing.
TEST_F(ETSubqueryPredicateTest, LifecycleTouchesBothOperandsInOrder)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    {
        SCOPED_TRACE("the subquery's Open throws");
        std::vector<std::string> journal;
        AutoPtr<TestSubqueryRelation> subquery = Subquery(SQL_INTEGER, false, { "1" });
        subquery->m_journal = &journal;
        // Makes only Open fail, and with an exception whose site the test chose, so the check
        // below can tell that this very exception came through and was not replaced.
        subquery->m_throwOn = "Open";
        subquery->m_raise = [] {
            throw SEInvalidOperationException(VE_EK_INVALID_OPR, SEOperationSite("SubqueryOpen", "tests/Subquery", 1));
        };
        SharedPtr<SubqueryLeftValue> left = Left(std::optional<int>(1));
        left->m_journal = &journal;
        AutoPtr<ETBooleanExpr> node =
            TypedNode<int>(SQ_ANY, SE_COMP_EQ, *type, left, AutoPtr<ETRelationalExpr>(subquery.Relinquish()));
        ExpectInvalidOperationAt([&] { node->Open(); }, "SubqueryOpen", std::string("tests/Subquery"));
        EXPECT_FALSE(left->IsOpen());
        // The failed Open of the subquery leaves no entry, and no Close is sent to it; just the
        // left operand, which did open, is closed.
        EXPECT_EQ((std::vector<std::string>{ "left Open", "left Close" }), journal);
    }
    {
        SCOPED_TRACE("half open, reset, destroyed open");
        // Declared first in the block, so it is destroyed last and still there when the operands
        // write to it.
        std::vector<std::string> journal;
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, false, { "1" });
        TestSubqueryRelation& subquery = *owned;
        subquery.m_journal = &journal;
        SharedPtr<SubqueryLeftValue> left = Left(std::optional<int>(1));
        left->m_journal = &journal;
        AutoPtr<ETBooleanExpr> node =
            TypedNode<int>(SQ_ALL, SE_COMP_EQ, *type, left, AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        node->Reset();
        EXPECT_EQ((std::vector<std::string>{ "left Reset", "subquery(b) Reset" }), journal)
            << "both, though neither is open";
        journal.clear();
        // Opens the left operand behind the node's back to produce the half-open state.
        left->Open();
        EXPECT_FALSE(node->IsOpen());
        node->Close();
        EXPECT_TRUE(left->IsOpen()) << "a half-open node is left as it is";
        EXPECT_EQ((std::vector<std::string>{ "left Open" }), journal);
        // Returns the left operand to closed, so the node's Open starts with both operands closed.
        left->Close();
        journal.clear();
        node->Open();
        EXPECT_TRUE(node->IsOpen());
        EXPECT_EQ(1u, subquery.m_openContexts.size());
        EXPECT_FALSE(subquery.m_openContexts.at(0).HasRowLimit()) << "a default context";
        node->Close();
        // Both directions go left first: Close does not mirror the order of Open.
        EXPECT_EQ((std::vector<std::string>{ "left Open", "subquery(b) Open", "left Close", "subquery(b) Close" }),
                  journal);
        node->Open();
        journal.clear();
        // Assigning an empty pointer deletes the node and with it the subquery, so the subquery
        // reference must not be used after this line.
        node = AutoPtr<ETBooleanExpr>();
        EXPECT_EQ(std::vector<std::string>(), journal) << "destruction closes nothing";
    }
}

// A null operand is refused with the two-operand template's site; the
// subquery is deleted once and the left value keeps its count.
TEST_F(ETSubqueryPredicateTest, ConstructionRefusesANullOperandAndLeavesNothingBehind)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    std::vector<std::string> deaths;
    SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue(&deaths));
    // The count that the refused constructions below have to leave unchanged.
    ASSERT_EQ(1u, left->RefCount());
    const std::string binaryFile = "Executor/ETree/ETBinaryExprT";
    for (SubqueryFamily family : { SQ_ANY, SQ_ALL, SQ_IN })
    {
        SCOPED_TRACE(FamilyName(family));
        // Called only for m_table, on which the probes below are built; the relation it returns is
        // deleted at once and writes nothing to deaths.
        Subquery(SQL_INTEGER, false, {});
        ExpectInvalidArgumentAt(
            [&] {
                // The probe is already owned by an AutoPtr when the constructor throws, so it has
                // to be deleted exactly once: a leak would leave deaths empty and a double
                // deletion would add a second entry.
                TypedNode<int>(family, SE_COMP_EQ, *type, SharedPtr<ETValueExpr>(),
                               AutoPtr<ETRelationalExpr>(new SubqueryProbe(m_table, &deaths)));
            },
            binaryFile);
        EXPECT_EQ((std::vector<std::string>{ "subquery deleted" }), deaths);
        deaths.clear();
        ExpectInvalidArgumentAt([&] { TypedNode<int>(family, SE_COMP_EQ, *type, left, AutoPtr<ETRelationalExpr>()); },
                                binaryFile);
        // Any reference the failed constructor took has been given back.
        EXPECT_EQ(1u, left->RefCount());
        ExpectInvalidArgumentAt(
            [&] {
                // The left value holds no rows here, which does not matter because the null
                // subquery is refused before a value is read.
                CharNodeOf<false>(family, SE_COMP_EQ, *Type(SQL_VARCHAR), left, AutoPtr<ETRelationalExpr>(),
                                  BinaryCollator());
            },
            binaryFile);
        EXPECT_EQ(1u, left->RefCount());
    }
    // The list was cleared after the subquery's entry, so an entry now would mean that the left
    // value was deleted although the test still holds it.
    EXPECT_EQ(std::vector<std::string>(), deaths);
}

// The collator goes first, then the subquery, then the left value's last
// reference; a left value shared by two nodes outlives the first.
TEST_F(ETSubqueryPredicateTest, DestructionReleasesInOrderAndSharesTheLeftValue)
{
    std::vector<std::string> deaths;
    // Counts deletions separately from the list: the order is read from deaths, the number from
    // here.
    vireo_uint64 collatorDeaths = 0;
    {
        SCOPED_TRACE("character node");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_VARCHAR);
        Subquery(SQL_VARCHAR, false, {});
        TestCountingCollator* collator = new OrderedCollator(&deaths);
        collator->m_destructions = &collatorDeaths;
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue(&deaths));
        AutoPtr<ETBooleanExpr> node = CharNodeOf<true>(SQ_ALL, SE_COMP_EQ, *type, left,
                                                       AutoPtr<ETRelationalExpr>(new SubqueryProbe(m_table, &deaths)),
                                                       AutoPtr<Vireo::RUR::ICollator>(collator));
        // Gives up the test's own reference, so the node holds the last one and its destruction
        // reaches the left value.
        left = SharedPtr<SubqueryLeftValue>();
        node = AutoPtr<ETBooleanExpr>();
        EXPECT_EQ(1u, collatorDeaths);
        EXPECT_EQ((std::vector<std::string>{ "collator deleted", "subquery deleted", "left deleted" }), deaths);
    }
    deaths.clear();
    {
        SCOPED_TRACE("a left value shared by two nodes");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
        Subquery(SQL_INTEGER, false, {});
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue(&deaths));
        AutoPtr<ETBooleanExpr> first = TypedNode<int>(SQ_IN, SE_COMP_EQ, *type, left,
                                                      AutoPtr<ETRelationalExpr>(new SubqueryProbe(m_table, &deaths)));
        AutoPtr<ETBooleanExpr> second = TypedNode<int>(SQ_ANY, SE_COMP_LT, *type, left,
                                                       AutoPtr<ETRelationalExpr>(new SubqueryProbe(m_table, &deaths)));
        // One reference for the test and one for each node.
        EXPECT_EQ(3u, left->RefCount());
        first = AutoPtr<ETBooleanExpr>();
        EXPECT_EQ(2u, left->RefCount());
        second = AutoPtr<ETBooleanExpr>();
        EXPECT_EQ(1u, left->RefCount());
        // Both subqueries are gone, yet the left value has no entry: the test's reference keeps it
        // alive until the block ends.
        EXPECT_EQ((std::vector<std::string>{ "subquery deleted", "subquery deleted" }), deaths);
    }
}

// Node types, log texts, visits and children of the three kinds; a
// quantifier outside the two builds and opens but has no log text.
TEST_F(ETSubqueryPredicateTest, IdentityOfTheThreeKinds)
{
    AutoPtr<SqlTypeMetadata> intType = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> charType = Type(SQL_VARCHAR);
    struct IdentityCase
    {
        const char* m_name;
        // The node classes differ in template and constructor arguments; a function per row hides
        // that, so one loop can check them all.
        std::function<AutoPtr<ETBooleanExpr>(SharedPtr<ETValueExpr>, AutoPtr<ETRelationalExpr>)> m_make;
        ETNodeType m_type;
        const char* m_log;
        const char* m_visit;
        // Part of the path of the source file that must raise the null visitor assertion, which
        // shows which class's AcceptVisitor was reached.
        const char* m_file;
    };
    // The functions capture by reference, so they are usable only while intType and charType live,
    // that is, inside this test.
    const IdentityCase cases[] = {
        { "typed ANY",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return TypedNode<int>(SQ_ANY, SE_COMP_EQ, *intType, l, std::move(r));
          },
          ET_NT_QUANTIFIED_COMPARISON, "ETQuantifiedComparison ANY", "VisitQuantifiedComparison",
          "ETree/Boolean/ETQuantifiedComparison" },
        { "typed ALL",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return TypedNode<int>(SQ_ALL, SE_COMP_EQ, *intType, l, std::move(r));
          },
          ET_NT_QUANTIFIED_COMPARISON, "ETQuantifiedComparison ALL", "VisitQuantifiedComparison",
          "ETree/Boolean/ETQuantifiedComparison" },
        { "character ANY",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return CharNodeOf<false>(SQ_ANY, SE_COMP_EQ, *charType, l, std::move(r), BinaryCollator());
          },
          ET_NT_CHAR_QUANTIFIED_COMPARISON, "ETCharQuantifiedComparison ANY", "VisitCharQuantifiedComparison",
          "ETree/Boolean/ETCharQuantifiedComparison" },
        { "character ALL",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return CharNodeOf<true>(SQ_ALL, SE_COMP_NE, *charType, l, std::move(r), BinaryCollator());
          },
          ET_NT_CHAR_QUANTIFIED_COMPARISON, "ETCharQuantifiedComparison ALL", "VisitCharQuantifiedComparison",
          "ETree/Boolean/ETCharQuantifiedComparison" },
        { "typed IN",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return TypedNode<int>(SQ_IN, SE_COMP_EQ, *intType, l, std::move(r));
          },
          ET_NT_IN_SQ_PREDICATE, "ETInSQPredicate", "VisitInSQPredicate", "ETree/Boolean/ETInSQPredicate" },
        { "character IN",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              return CharNodeOf<true>(SQ_IN, SE_COMP_EQ, *charType, l, std::move(r), BinaryCollator());
          },
          ET_NT_IN_SQ_PREDICATE, "ETInSQPredicate", "VisitInSQPredicate", "ETree/Boolean/ETInSQPredicate" },
        { "generic IN",
          [&](SharedPtr<ETValueExpr> l, AutoPtr<ETRelationalExpr> r) {
              // A null functor is accepted at construction. It would be needed only to compare
              // rows, and the loop below never evaluates a node.
              return AutoPtr<ETBooleanExpr>(
                  new ETInSQPredicate(*intType, l, std::move(r), AutoPtr<RURExtBinaryBooleanFunctor>()));
          },
          ET_NT_IN_SQ_PREDICATE, "ETInSQPredicate", "VisitInSQPredicate", "ETree/Boolean/ETInSQPredicate" },
    };
    for (const IdentityCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        // An integer left value and subquery serve the character kinds too, since the nodes in
        // this loop are neither opened nor evaluated.
        SharedPtr<SubqueryLeftValue> left = Left(std::optional<int>(1));
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, false, {});
        // Kept as a plain address for the child check after ownership has moved to the node.
        ETRelationalExpr* subquery = owned.Get();
        AutoPtr<ETBooleanExpr> node =
            row.m_make(SharedPtr<ETValueExpr>(left.Get()), AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        EXPECT_EQ(row.m_type, node->GetNodeType());
        EXPECT_EQ(row.m_log, node->GetLogString().GetAsUTF8());
        SubqueryVisitSpy spy;
        node->AcceptVisitor(&spy);
        EXPECT_EQ(row.m_visit, spy.m_visit);
        try
        {
            // Has to throw. The catch is written out because both the parameter name and the file
            // must appear in the message.
            node->AcceptVisitor(nullptr);
            ADD_FAILURE() << "a null visitor was accepted";
        }
        catch (const std::exception& e)
        {
            const std::string what = e.what();
            EXPECT_NE(std::string::npos, what.find("in_visitor")) << what;
            EXPECT_NE(std::string::npos, what.find(row.m_file)) << what;
        }
        ASSERT_EQ(2u, node->GetChildCount());
        // The cast brings both sides to the same base type, so the addresses compared are those of
        // the same base part.
        EXPECT_EQ(static_cast<ETNode*>(left.Get()), node->GetChild(0));
        EXPECT_EQ(static_cast<ETNode*>(subquery), node->GetChild(1));
        ExpectInvalidArgumentAt([&] { node->GetChild(2); }, std::string("Executor/ETree/ETBinaryExprT"));
    }

    // 2 stands outside ANY and ALL. The base class does not refuse it at construction, nor in Open
    // or Close; only the request for the log text does.
    QuantifierProbe probe(static_cast<SEQuantifierType>(2), *intType,
                          SharedPtr<ETValueExpr>(Left(std::optional<int>(1)).Get()),
                          AutoPtr<ETRelationalExpr>(Subquery(SQL_INTEGER, false, {}).Relinquish()));
    ExpectInvalidArgumentAt([&] { probe.GetLogString(); }, std::string("ETree/Boolean/ETQuantifiedComparison"));
    probe.Open();
    EXPECT_TRUE(probe.IsOpen());
    probe.Close();
    CharQuantifierProbe charProbe(static_cast<SEQuantifierType>(2), *charType,
                                  SharedPtr<ETValueExpr>(Left(std::optional<int>(1)).Get()),
                                  AutoPtr<ETRelationalExpr>(Subquery(SQL_INTEGER, false, {}).Relinquish()));
    ExpectInvalidArgumentAt([&] { charProbe.GetLogString(); }, std::string("ETree/Boolean/ETCharQuantifiedComparison"));
}

// Every move marks the subquery's listeners, the single move for a NULL
// left value included; the answers do not depend on how often one asks.
TEST_F(ETSubqueryPredicateTest, EveryMoveMarksTheSubquerysListeners)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    for (SubqueryFamily family : { SQ_ANY, SQ_ALL, SQ_IN })
    {
        SCOPED_TRACE(FamilyName(family));
        AutoPtr<TestSubqueryRelation> owned = Subquery(SQL_INTEGER, false, { "1", "2" });
        TestSubqueryRelation& subquery = *owned;
        // Declared before the node, so it outlives the subquery that it is registered with.
        SubqueryListener listener;
        subquery.RegisterCacheInvalidationListener(&listener);
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
        left->AddNullRow();
        // Left row 0 is NULL and row 1 is 7, which equals neither 1 nor 2: one takes the short
        // cut, the other the scan.
        left->AddFixedRow<int>(7);
        AutoPtr<ETBooleanExpr> node =
            TypedNode<int>(family, SE_COMP_EQ, *type, left, AutoPtr<ETRelationalExpr>(owned.Relinquish()));
        node->Open();
        for (size_t leftRow : { 0u, 1u })
        {
            // Changes the left value under the open node; the next Evaluate has to read it anew.
            left->m_row = leftRow;
            // Cleared before each evaluation, otherwise a mark from the previous one would satisfy
            // the check.
            listener.SetCacheInvalid(false);
            const ETBoolean first = node->Evaluate();
            EXPECT_TRUE(listener.IsCacheInvalid()) << "left row " << leftRow;
            listener.SetCacheInvalid(false);
            EXPECT_EQ(first, node->Evaluate());
            EXPECT_TRUE(listener.IsCacheInvalid());
        }
        // Twice one move for the NULL left value; twice the whole scan for 7,
        // which ALL ends at the first row.
        EXPECT_EQ((SQ_ALL == family) ? 4u : 8u, subquery.m_moves);
    }
}

// Only column 0 of a relation with two columns is compared.
TEST_F(ETSubqueryPredicateTest, OnlyColumnZeroIsRead)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    // Replaces the fixture's table by one row with b = 1 and c = 9.
    m_table = RowTablePtr(new TestRowTable("q2", { TypedColumn("b", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                           { { Vireo::TestSqlEngine::IntCell(1), Vireo::TestSqlEngine::IntCell(9) } },
                                           false));
    // 1 is in column 0 and must be found; 9 is only in column 1, so a node that looked at the
    // wrong column or at both would answer TRUE.
    for (int value : { 1, 9 })
    {
        SCOPED_TRACE(value);
        AutoPtr<ETBooleanExpr> node =
            TypedNode<int>(SQ_IN, SE_COMP_EQ, *type, Left(std::optional<int>(value)),
                           AutoPtr<ETRelationalExpr>(new TestSubqueryRelation(m_table, 0, 1)));
        node->Open();
        EXPECT_EQ((1 == value) ? ET_TRUE : ET_FALSE, node->Evaluate());
    }
}
