/*
 * Checks how AEReorderer rearranges a chain of cross joins so that relations connected by the
 * WHERE condition stand next to each other. Each case describes a FROM list as short strings, from
 * which the fixture builds a left-nested tree, and puts a Select with the condition on top.
 * Optimize changes that tree in place, and its printed shape is compared with the expected one.
 * The last test looks at the intermediate step, the set of relation pairs collected from the
 * condition.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;

namespace
{
    class AEReordererTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // A FROM list nested to the left: ((l0 × l1) × l2) × ...; a leaf
        // "name" is a table, "name@key" a table referred to as key, "sub:x"
        // a sub-query over table x, "join:x,y" x JOIN y ON x.id = y.id.
        RelPtr FromList(const std::vector<std::string>& in_leaves)
        {
            // Starts as null, so the first leaf becomes the tree by itself and each later one is
            // crossed onto it. An empty list would return null.
            RelPtr tree;
            for (const std::string& leaf : in_leaves)
            {
                RelPtr relation = Leaf(leaf);
                tree = tree.IsNull() ? std::move(relation) : Cross(std::move(tree), std::move(relation));
            }
            return tree;
        }

        RelPtr Leaf(const std::string& in_leaf)
        {
            if (0 == in_leaf.compare(0, 4, "sub:"))
            {
                return Sub(Tab(in_leaf.substr(4)));
            }
            if (0 == in_leaf.compare(0, 5, "join:"))
            {
                // For "join:t2,t3" the comma is at 7, so 7 - 5 = 2 characters from position 5 give
                // "t2", and the rest from position 8 is "t3".
                const std::string left = in_leaf.substr(5, in_leaf.find(',') - 5);
                const std::string right = in_leaf.substr(in_leaf.find(',') + 1);
                // Both tables are made in statements of their own, because C++ does not fix the
                // order in which arguments are evaluated and the condition refers to the tables by
                // name.
                RelPtr l = Tab(left);
                RelPtr r = Tab(right);
                return Join(AE_INNER_JOIN, std::move(l), std::move(r), Cond(left + ".id = " + right + ".id"));
            }
            const size_t at = in_leaf.find('@');
            return (std::string::npos == at) ? Tab(in_leaf) : Tab(in_leaf.substr(0, at), in_leaf.substr(at + 1));
        }
    };

    struct ReorderCase
    {
        const char* m_name;
        std::vector<std::string> m_from;
        const char* m_where;
        const char* m_after;
    };

    // Pairs link into groups, larger groups go first, and unconnected relations follow in their
    // old order. With t1-t2, t3-t4 and t4-t5 the groups are {t1, t2} and {t3, t4, t5}, so the
    // result starts with t3, t4, t5 and ends with t1, t2.
    TEST_F(AEReordererTest, ConnectedRelationsComeFirstLargestGroupFirst)
    {
        const ReorderCase CASES[] = {
            { "one pair at the end", { "t1", "t2", "t3", "t4" }, "t3.id = t4.id",
              "Cross(Cross(Cross(t3, t4), t1), t2)" },
            { "two pairs in set order", { "t1", "t2", "t3", "t4" }, "(t1.id = t4.id) AND (t2.uid = t3.uid)",
              "Cross(Cross(Cross(t1, t4), t2), t3)" },
            { "a chain found in one pass", { "a", "b", "c", "d" },
              "((c.id = d.id) AND (a.uid = b.uid)) AND (b.small = c.small)", "Cross(Cross(Cross(a, b), c), d)" },
            { "a larger group before a smaller one", { "t1", "t2", "t3", "t4", "t5" },
              "(t1.id = t2.id) AND ((t3.id = t4.id) AND (t4.uid = t5.uid))",
              "Cross(Cross(Cross(Cross(t3, t4), t5), t1), t2)" },
            { "operator and OR do not matter", { "t1", "t2", "t3" }, "(t3.id < t2.uid) OR (t1.id = 5)",
              "Cross(Cross(t2, t3), t1)" },
            { "literals and one relation connect nothing", { "t1", "t2", "t3" }, "(t3.id = 1) AND (t3.id = t3.uid)",
              "Cross(Cross(t1, t2), t3)" },
            { "pairs of the same two names count once", { "v", "t@x1", "u", "t@x2" },
              "(x1.id = u.id) AND (x2.uid = u.uid)", "Cross(Cross(Cross(t, u), v), t)" },
            { "two relations stay as they are", { "a", "b" }, "a.id = b.id", "Cross(a, b)" },
            { "a join with ON ends the list", { "t1", "join:t2,t3", "t4" }, "t1.id = t4.id",
              "Cross(Cross(t1, JoinI[t2.id = t3.id](t2, t3)), t4)" },
            { "the relation below a named one is no slot", { "t1", "sub:t2", "t3" }, "t1.id = t3.id",
              "Cross(Cross(t1, t3), Sub(t2))" },
        };
        for (const ReorderCase& c : CASES)
        {
            SCOPED_TRACE(c.m_name);
            // Built before the condition, which names these relations.
            RelPtr from = FromList(c.m_from);
            AutoPtr<AEQuery> query = Query(Select(std::move(from), Cond(c.m_where)));
            AEReorderer reorderer(m_engine.GetContext());
            reorderer.Optimize(query.Get());
            EXPECT_EQ(c.m_after, Shape(query->GetChild(0)->GetChild(0)));
            // Every leaf names its cross join as its parent again.
            for (AETreeWalker walker(query.Get()); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                for (vireo_uint32 i = 0; i < node->GetChildCount(); ++i)
                {
                    // A node may have empty child slots, which have no parent to check.
                    if (nullptr != node->GetChild(i))
                    {
                        EXPECT_EQ(node, node->GetChild(i)->GetParent());
                    }
                }
            }
        }
    }

    // Four comparisons yield two pairs. b-a is stored as (a, b) and c-a as (a, c); a2 is another
    // reference to table a, so a2-b repeats (a, b); the last one stays within a single relation
    // and adds nothing.
    TEST_F(AEReordererTest, ConditionPairsAreOrderedAndDeduplicatedByName)
    {
        RelPtr from = FromList({ "b", "a", "c", "a@a2" });
        CondPtr where = Cond("((b.id = a.id) AND (c.id = a.id)) AND ((a2.id = b.id) AND (a.uid = a.small))");
        AEReorderer reorderer(m_engine.GetContext());
        AEReorderer::ConditionSet conditions;
        reorderer.ConditionsOnRelExpr(*where, conditions);
        std::vector<std::string> pairs;
        for (const AEReorderer::ConditionPair& pair : conditions)
        {
            pairs.push_back(pair.m_firstName.GetAsUTF8() + "," + pair.m_secondName.GetAsUTF8());
        }
        EXPECT_EQ(std::vector<std::string>({ "a,b", "a,c" }), pairs);
        // The element kept for (a, b) is the first one met: b.id = a.id.
        EXPECT_EQ(&Rel("a"), conditions.begin()->m_first);
        // The relation pointers are swapped along with the names: b is written first in the
        // condition but is the second of the pair.
        EXPECT_EQ(&Rel("b"), conditions.begin()->m_second);
    }
}
