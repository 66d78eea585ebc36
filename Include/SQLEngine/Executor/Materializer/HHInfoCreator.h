#ifndef VIREO_SQLENGINE_HHINFOCREATOR_H
#define VIREO_SQLENGINE_HHINFOCREATOR_H

#include <set>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEComparison;
    class AERelationalExpr;
    class AEStatement;
    class AEValueExpr;
    class RURExtHasherFactory;

    // Finds the hash keys of a join: the equalities among the AND-connected
    // conjuncts of its condition whose one side reads only the left operand
    // and the other only the right, both sides of a type that is no long
    // data and that the hasher factory can hash. An equality compared in a
    // floating type is a key only where both sides compute whole numbers of
    // a magnitude below one over the type's epsilon (integer columns and
    // literals, and their sums, differences, products and negations, as
    // t1.id = t2.id + 1 is compared in DOUBLE): the engine's floating
    // equality allows a tolerance, so other values equal by it may differ in
    // the bytes the join hashes and compares, while such whole numbers are
    // equal by it exactly when they are the same number.
    class HHInfoCreator
    {
    public:
        // Clears the three lists and fills them: entry i of each is key pair
        // i (the left operand's key, the right operand's key, the equality
        // they come from). Pairs come in the order the conjuncts are
        // examined, the right operand of an AND before the left. The nodes
        // stay the tree's.
        static void CreateInfo(AEStatement& in_statement, AERelationalExpr& in_left, AERelationalExpr& in_right,
                               AEBooleanExpr& in_condition, RURExtHasherFactory& in_hasherFactory,
                               std::vector<AEValueExpr*>& out_leftKeys, std::vector<AEValueExpr*>& out_rightKeys,
                               std::vector<AEComparison*>& out_comparisons);

    private:
        enum References : vireo_uint32
        {
            REFERENCES_NONE = 0,
            REFERENCES_LEFT = 1,
            REFERENCES_RIGHT = 2
        };

        HHInfoCreator(AEStatement& in_statement, AERelationalExpr& in_left, AERelationalExpr& in_right,
                      AEBooleanExpr& in_condition, RURExtHasherFactory& in_hasherFactory,
                      std::vector<AEValueExpr*>& out_leftKeys, std::vector<AEValueExpr*>& out_rightKeys,
                      std::vector<AEComparison*>& out_comparisons);

        HHInfoCreator(const HHInfoCreator&) = delete;
        HHInfoCreator& operator=(const HHInfoCreator&) = delete;

        // Every table, sub-query, join and cross join of the operand's
        // sub-tree, the operand itself included.
        static std::set<AERelationalExpr*> LocateTableExpressions(AERelationalExpr* in_operand);

        void ProcessJoinCondition(AEBooleanExpr& in_condition);
        void ProcessComparison(AEComparison& in_comparison);
        vireo_uint32 GetReferences(AEValueExpr& in_expression);

        // Kept with the creator, not consulted.
        AEStatement& m_statement;
        RURExtHasherFactory& m_hasherFactory;
        std::set<AERelationalExpr*> m_leftTables;
        std::set<AERelationalExpr*> m_rightTables;
        std::vector<AEValueExpr*>& m_leftKeys;
        std::vector<AEValueExpr*>& m_rightKeys;
        std::vector<AEComparison*>& m_comparisons;
    };
}
}

#endif
