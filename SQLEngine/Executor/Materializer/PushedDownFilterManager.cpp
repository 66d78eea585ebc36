#include "SQLEngine/Executor/Materializer/PushedDownFilterManager.h"

#include <algorithm>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    PushedDownFilterManager::PushedDownFilterManager(AETable& in_table, IPushDownContainer& in_container) :
        m_table(in_table), m_container(in_container)
    {
        for (IPushDownFilter* filter : in_container.GetFilters())
        {
            AEBooleanExpr* boolExpr = filter->GetFilter();
            // The same expression twice would give it two indexable
            // predicates, which the mapping below cannot hold; once is
            // enough, and its mark goes to the later filter.
            if (m_boolExprToFilterMap.end() == m_boolExprToFilterMap.find(boolExpr))
            {
                m_pushedDownBooleanExprs.push_back(boolExpr);
            }
            m_boolExprToFilterMap[boolExpr] = filter;
        }
        AEIndexUtilities::ExtractIndexablePredicates(&in_table, m_pushedDownBooleanExprs, m_indexablePredicates);
        for (AEIndexablePredicate* predicate : m_indexablePredicates)
        {
            for (AEBooleanExpr* boolExpr : predicate->GetParentBooleanExprs())
            {
                VIREO_ASSERT_MSG(m_boolExprToIndexablePredMap.end() == m_boolExprToIndexablePredMap.find(boolExpr),
                                 "%s", "m_boolExprToIndexablePredMap.end() == m_boolExprToIndexablePredMap.find(boolExpr)");
                m_boolExprToIndexablePredMap[boolExpr] = predicate;
            }
        }
    }

    PushedDownFilterManager::~PushedDownFilterManager()
    {
    }

    void PushedDownFilterManager::UpdateSatisfiedIndexablePredicates(const std::vector<AEIndexablePredicate*>& in_plan)
    {
        for (AEIndexablePredicate* pred : in_plan)
        {
            VIREO_ASSERT_MSG(nullptr != pred, "%s", "pred");
            if (pred->IsLessSelectiveThanParentBoolExprs())
            {
                m_lessSelectiveIndexablePredicates.insert(pred);
            }
            else if (m_satisfiedIndexablePredicates.insert(pred).second)
            {
                UpdateSatisfiedBooleanExpressions(pred->GetParentBooleanExprs());
            }
        }
    }

    void PushedDownFilterManager::UpdateSatisfiedBooleanExpressions(const std::vector<AEBooleanExpr*>& in_boolExprs)
    {
        for (AEBooleanExpr* boolExpr : in_boolExprs)
        {
            VIREO_ASSERT_MSG(nullptr != boolExpr, "%s", "boolExpr");
            AddSatisfiedBooleanExpression(boolExpr);
        }
    }

    void PushedDownFilterManager::AddSatisfiedBooleanExpression(AEBooleanExpr* in_satisfiedBoolExpr)
    {
        VIREO_ASSERT_MSG(m_pushedDownBooleanExprs.end() != std::find(m_pushedDownBooleanExprs.begin(),
                                                                     m_pushedDownBooleanExprs.end(),
                                                                     in_satisfiedBoolExpr),
                         "%s",
                         "m_pushedDownBooleanExprs.end() != find( m_pushedDownBooleanExprs.begin(), "
                         "m_pushedDownBooleanExprs.end(), in_satisfiedBoolExpr)");
        if (!m_satisfiedBooleanExprs.insert(in_satisfiedBoolExpr).second)
        {
            return;
        }
        const std::map<AEBooleanExpr*, AEIndexablePredicate*>::const_iterator mapped =
            m_boolExprToIndexablePredMap.find(in_satisfiedBoolExpr);
        if ((m_boolExprToIndexablePredMap.end() != mapped) && IsIndexablePredicateFullySatisfied(mapped->second))
        {
            m_satisfiedIndexablePredicates.insert(mapped->second);
        }
    }

    bool PushedDownFilterManager::IsIndexablePredicateFullySatisfied(AEIndexablePredicate* in_indexablePredicate) const
    {
        VIREO_ASSERT_MSG(nullptr != in_indexablePredicate, "%s", "in_indexablePredicate");
        if (m_satisfiedIndexablePredicates.count(in_indexablePredicate))
        {
            return true;
        }
        for (AEBooleanExpr* parent : in_indexablePredicate->GetParentBooleanExprs())
        {
            if (0 == m_satisfiedBooleanExprs.count(parent))
            {
                return false;
            }
        }
        return true;
    }

    void PushedDownFilterManager::Finalize()
    {
        // Look everything up first: a mark cannot be taken back, and a
        // filter marked by an attempt that then fails would be evaluated by
        // nobody.
        std::vector<IPushDownFilter*> filters;
        std::set<AERelationalExpr*> relations;
        std::set<AEParameter*> parameters;
        for (AEBooleanExpr* satisfied : m_satisfiedBooleanExprs)
        {
            const std::map<AEBooleanExpr*, IPushDownFilter*>::const_iterator mapIter =
                m_boolExprToFilterMap.find(satisfied);
            VIREO_ASSERT_MSG(m_boolExprToFilterMap.end() != mapIter, "%s", "m_boolExprToFilterMap.end() != mapIter");
            filters.push_back(mapIter->second);
            ETCacheInvalidationListener::ExtractDependencies(satisfied, &m_table, relations, parameters);
        }
        for (IPushDownFilter* filter : filters)
        {
            filter->SetIsPushedDown();
        }
        m_container.AddSubtreeDependencies(relations.begin(), relations.end());
    }
}
}
