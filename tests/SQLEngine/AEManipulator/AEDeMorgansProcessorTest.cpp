#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"
#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Value/AELiteral.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    // SQL's three truth values.
    enum Truth
    {
        FALSE_,
        TRUE_,
        UNKNOWN_
    };

    // One assignment of t.id (a), t.uid (b) and t.name (c); empty text or a
    // negative number stands for NULL.
    struct Assignment
    {
        int m_a;
        int m_b;
        std::string m_c;
    };

    // A value read from a column or a literal: a number, a text or NULL.
    struct Scalar
    {
        bool m_isNull;
        bool m_isText;
        int m_number;
        std::string m_text;
    };

    // An evaluator of the conditions of the table below, independent of the
    // rewrite: it reads the tree the rewrite left, and the original one.
    class ThreeValuedEvaluator
    {
    public:
        explicit ThreeValuedEvaluator(const Assignment& in_values) : m_values(in_values)
        {
        }

        Truth Evaluate(const AENode* in_node) const
        {
            switch (in_node->GetNodeType())
            {
                case AE_NT_BX_AND:
                {
                    const Truth left = Evaluate(in_node->GetChild(0));
                    const Truth right = Evaluate(in_node->GetChild(1));
                    return ((FALSE_ == left) || (FALSE_ == right)) ? FALSE_
                                                                   : ((TRUE_ == left) && (TRUE_ == right)) ? TRUE_ : UNKNOWN_;
                }
                case AE_NT_BX_OR:
                {
                    const Truth left = Evaluate(in_node->GetChild(0));
                    const Truth right = Evaluate(in_node->GetChild(1));
                    return ((TRUE_ == left) || (TRUE_ == right)) ? TRUE_
                                                                 : ((FALSE_ == left) && (FALSE_ == right)) ? FALSE_ : UNKNOWN_;
                }
                case AE_NT_BX_NOT:
                {
                    const Truth operand = Evaluate(in_node->GetChild(0));
                    return (UNKNOWN_ == operand) ? UNKNOWN_ : ((TRUE_ == operand) ? FALSE_ : TRUE_);
                }
                case AE_NT_BX_NULL:
                    return Read(in_node->GetChild(0)->GetChild(0)).m_isNull ? TRUE_ : FALSE_;
                case AE_NT_BX_LIKE:
                {
                    const Scalar value = Read(in_node->GetChild(0));
                    const Scalar pattern = Read(in_node->GetChild(1));
                    if (value.m_isNull)
                    {
                        return UNKNOWN_;
                    }
                    // Only prefix patterns ("x%") stand in the table.
                    const std::string prefix = pattern.m_text.substr(0, pattern.m_text.size() - 1);
                    return (0 == value.m_text.compare(0, prefix.size(), prefix)) ? TRUE_ : FALSE_;
                }
                case AE_NT_BX_IN:
                {
                    const Scalar value = Read(in_node->GetChild(0)->GetChild(0));
                    if (value.m_isNull)
                    {
                        return UNKNOWN_;
                    }
                    const AENode* list = in_node->GetChild(1);
                    for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
                    {
                        if (0 == Compare(value, Read(list->GetChild(i))))
                        {
                            return TRUE_;
                        }
                    }
                    return FALSE_;
                }
                case AE_NT_BX_COMPARISON:
                {
                    const Scalar left = Read(in_node->GetChild(0)->GetChild(0));
                    const Scalar right = Read(in_node->GetChild(1)->GetChild(0));
                    if (left.m_isNull || right.m_isNull)
                    {
                        return UNKNOWN_;
                    }
                    const int order = Compare(left, right);
                    static const bool TABLE[6][3] = {
                        // less, equal, greater
                        { false, true, false }, { true, false, true },  { false, false, true },
                        { false, true, true },  { true, false, false }, { true, true, false },
                    };
                    return TABLE[in_node->GetAsBooleanExpr()->GetAsComparison()->GetComparisonOp()][order + 1]
                               ? TRUE_
                               : FALSE_;
                }
                default:
                    ADD_FAILURE() << "the evaluator cannot read " << in_node->GetLogString().GetAsUTF8();
                    return UNKNOWN_;
            }
        }

    private:
        static int Compare(const Scalar& in_left, const Scalar& in_right)
        {
            if (in_left.m_isText)
            {
                return (in_left.m_text < in_right.m_text) ? -1 : ((in_left.m_text == in_right.m_text) ? 0 : 1);
            }
            return (in_left.m_number < in_right.m_number) ? -1 : ((in_left.m_number == in_right.m_number) ? 0 : 1);
        }

        Scalar Read(const AENode* in_value) const
        {
            const std::string text = EngineTestHelpers::AERewriteFixture::Shape(in_value);
            if ("t.id" == text)
            {
                return Scalar{ m_values.m_a < 0, false, m_values.m_a, "" };
            }
            if ("t.uid" == text)
            {
                return Scalar{ m_values.m_b < 0, false, m_values.m_b, "" };
            }
            if ("t.name" == text)
            {
                return Scalar{ m_values.m_c.empty(), true, 0, m_values.m_c };
            }
            if (AE_NT_VX_LITERAL != in_value->GetNodeType())
            {
                ADD_FAILURE() << "no value " << text;
            }
            const bool isText = !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0]));
            return Scalar{ false, isText, isText ? 0 : std::stoi(text), text };
        }

        Assignment m_values;
    };

    // A condition that shows the visitors a value in its place: what a
    // NOT stands over is then no boolean.
    class DeMorganStrayValue : public AEBooleanTrue
    {
    public:
        void AcceptVisitor(AENodeVisitor& in_visitor) override
        {
            m_value.AcceptVisitor(in_visitor);
        }

        AELiteral m_value{ PS_LITERAL_USINT, EngineTestHelpers::W("1"), false, true };
    };

    class AEDeMorgansProcessorTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // The query over table t with the condition, NOTs pushed down.
        Vireo::Support::AutoPtr<AEQuery> Rewritten(CondPtr in_condition)
        {
            Vireo::Support::AutoPtr<AEQuery> query = Query(Select(Tab("t"), std::move(in_condition)));
            AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get());
            return query;
        }

        static const AEBooleanExpr* ConditionOf(AEQuery& in_query)
        {
            return in_query.GetOperand()->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond();
        }
    };

    struct NegationCase
    {
        const char* m_condition;
        const char* m_pushedDown;
        // Whether the evaluator reads it (columns id, uid and name only).
        bool m_evaluate;
    };

    const NegationCase NEGATIONS[] = {
        { "NOT (NOT (NOT (t.id = 1)))", "t.id <> 1", true },
        { "NOT (NOT (t.id >= 2))", "t.id >= 2", true },
        { "NOT ((t.id = 1) AND ((t.uid < 2) OR (NOT (t.name LIKE 'x%'))))",
          "(t.id <> 1 OR (t.uid >= 2 AND t.name LIKE x%))", true },
        { "NOT ((t.id = 1) OR (t.uid <> 2))", "(t.id <> 1 AND t.uid = 2)", true },
        { "(t.id = 1) AND (NOT ((t.uid <= 1) OR (t.name IS NULL)))", "(t.id = 1 AND (t.uid > 1 AND NOT t.name IS NULL))",
          true },
        { "NOT ((t.id > 1) AND (NOT (NOT (t.uid < 1))))", "(t.id <= 1 OR t.uid >= 1)", true },
        { "NOT (t.id IS NULL)", "NOT t.id IS NULL", true },
        { "NOT (t.id IN (1, 2))", "NOT t.id IN (1, 2)", true },
        { "NOT (t.name LIKE 'x%')", "NOT t.name LIKE x%", true },
        { "NOT (t.id > 1)", "t.id <= 1", true },
        // Compared as DOUBLE: the opposite operator would answer NaN wrongly.
        { "NOT (t.ratio > 1.5)", "NOT t.ratio > 1.5", false },
        { "NOT ((t.ratio > 1.5) OR (t.id = 1))", "(NOT t.ratio > 1.5 AND t.id <> 1)", false },
        { "NOT (EXISTS (SELECT id FROM T))", "NOT EXISTS Sub(S)", false },
    };

    TEST_F(AEDeMorgansProcessorTest, NegationsSinkToThePredicatesWithoutChangingTheAnswer)
    {
        std::vector<Assignment> assignments;
        for (int a : { -1, 1, 2 })
        {
            for (int b : { -1, 1, 2 })
            {
                for (const char* c : { "", "xa", "y" })
                {
                    assignments.push_back(Assignment{ a, b, c });
                }
            }
        }
        for (const NegationCase& row : NEGATIONS)
        {
            SCOPED_TRACE(row.m_condition);
            RelPtr t = Tab("t");
            CondPtr original = Cond(row.m_condition);
            Vireo::Support::AutoPtr<AEQuery> query = Rewritten(Cond(row.m_condition));
            EXPECT_EQ(row.m_pushedDown, Shape(ConditionOf(*query)));
            if (!row.m_evaluate)
            {
                continue;
            }
            for (const Assignment& values : assignments)
            {
                const ThreeValuedEvaluator evaluator(values);
                EXPECT_EQ(evaluator.Evaluate(original.Get()), evaluator.Evaluate(ConditionOf(*query)))
                    << values.m_a << " " << values.m_b << " '" << values.m_c << "'";
            }
        }
    }

    TEST_F(AEDeMorgansProcessorTest, AStatementWithoutNotKeepsEveryNode)
    {
        RelPtr t = Tab("t");
        Vireo::Support::AutoPtr<AEQuery> query =
            Query(Select(std::move(t), Cond("((t.id = 1) OR (t.uid <> 2)) AND (t.name LIKE 'x%')")));
        std::vector<AENode*> before;
        for (AETreeWalker walker(query.Get()); walker.HasMore();)
        {
            before.push_back(walker.GetNext());
        }
        AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get());
        std::vector<AENode*> after;
        for (AETreeWalker walker(query.Get()); walker.HasMore();)
        {
            after.push_back(walker.GetNext());
        }
        EXPECT_EQ(before, after);
        EXPECT_EQ("((t.id = 1 OR t.uid <> 2) AND t.name LIKE x%)", Shape(ConditionOf(*query)));
    }

    TEST_F(AEDeMorgansProcessorTest, SubQueriesOfPlainPredicatesAreRewrittenToo)
    {
        // EXISTS (SELECT ... FROM s WHERE NOT (s.id = 1)) AND NOT (t.id = 2),
        // and the same sub-query under a negated EXISTS, whose operand the
        // rewrite leaves alone.
        RelPtr s = Tab("s");
        RelPtr inner = Select(std::move(s), Cond("NOT (s.id = 1)"));
        CondPtr exists(new AEExistsPredicate(Sub(std::move(inner))));
        RelPtr negatedS = Tab("s");
        RelPtr negatedInner = Select(std::move(negatedS), Cond("NOT (s.id = 1)"));
        CondPtr negatedExists(new AENot(CondPtr(new AEExistsPredicate(Sub(std::move(negatedInner))))));
        RelPtr t = Tab("t");
        CondPtr both(new AEAnd(std::move(exists), std::move(negatedExists)));
        Vireo::Support::AutoPtr<AEQuery> query = Query(Select(std::move(t), std::move(both)));
        AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get());
        EXPECT_EQ("(EXISTS Sub(Select[s.id <> 1](s)) AND NOT EXISTS Sub(Select[NOT s.id = 1](s)))",
                  Shape(ConditionOf(*query)));
    }

    TEST_F(AEDeMorgansProcessorTest, ANegatedValueIsRefused)
    {
        Vireo::Support::AutoPtr<AEQuery> query =
            Query(Select(Tab("t"), CondPtr(new AENot(CondPtr(new DeMorganStrayValue())))));
        ExpectInvalidArgumentAt([&] { AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get()); },
                                "AEManipulator/AEDeMorgansProcessor");
    }
}
