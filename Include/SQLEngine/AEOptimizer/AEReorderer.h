#ifndef VIREO_SQLENGINE_AEREORDERER_H
#define VIREO_SQLENGINE_AEREORDERER_H

#include <set>
#include <vector>

#include "SQLEngine/AEOptimizer/AEOptimizer.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AECrossJoin;
    class AENamedRelationalExpr;
    class AESelect;
    class RURExtDataEngineContext;

    // Reorders the relations of a comma-separated FROM list (a selection
    // over a tree of at least two cross joins) so that relations connected
    // by a comparison of their columns stand together, the largest connected
    // group first. It only permutes the leaves among the existing cross-join
    // slots.
    class AEReorderer : public AEOptimizer
    {
    public:
        // Two distinct relations connected by a comparison, the one whose
        // name sorts first first.
        struct ConditionPair
        {
            AENamedRelationalExpr* m_first;
            AENamedRelationalExpr* m_second;
            Support::vireo_wstring m_firstName;
            Support::vireo_wstring m_secondName;
        };

        // By the two names: pairs with the same two names are one element,
        // whatever relations they hold.
        struct RelExprPairComp
        {
            bool operator()(const ConditionPair& in_left, const ConditionPair& in_right) const;
        };

        typedef std::set<ConditionPair, RelExprPairComp> ConditionSet;
        typedef std::vector<AENamedRelationalExpr*> RelExprVector;

        explicit AEReorderer(RURExtDataEngineContext& in_context);

        ~AEReorderer() override;

        // Reorders every selection over a cross-join tree; a null statement
        // fails the assertion.
        void Optimize(AEStatement* io_node) override;

        void ReorderExpressions(AESelect& io_select);

        // Adds the pairs of relations that the comparisons of the condition
        // connect, under AND, OR and NOT alike.
        void ConditionsOnRelExpr(AEBooleanExpr& in_condition, ConditionSet& io_conditions);

        // The cross-join leaves in tree order, and the same relations in
        // the new order.
        void BuildRelExprOrder(AECrossJoin& in_root, const ConditionSet& in_conditions, RelExprVector& out_relExprs,
                               RelExprVector& out_newOrder);

        // Moves the relations of in_newOrder into the slots that those of
        // in_relExprs occupy, after checking every slot first.
        void Reorder(const RelExprVector& in_relExprs, const RelExprVector& in_newOrder);

    private:
        [[maybe_unused]] RURExtDataEngineContext* m_context;
    };
}
}

#endif
