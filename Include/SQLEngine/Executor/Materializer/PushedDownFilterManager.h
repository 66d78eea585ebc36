#ifndef VIREO_SQLENGINE_PUSHEDDOWNFILTERMANAGER_H
#define VIREO_SQLENGINE_PUSHEDDOWNFILTERMANAGER_H

#include <map>
#include <set>
#include <vector>

#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEIndexablePredicate;
    class AETable;
    class IPushDownContainer;
    class IPushDownFilter;

    // Which of the filters offered to one table the chosen index access
    // enforces, for one push-down attempt. It only collects while the
    // attempt runs; Finalize alone marks filters pushed down and reports
    // the dependencies, so an attempt that raises before it leaves the
    // container as it found it.
    class PushedDownFilterManager
    {
    public:
        // Takes the container's filters in order and derives the table's
        // indexable predicates from their expressions. An expression carried
        // by several filters counts once and belongs to the last of them.
        // Raises what the extraction raises (a LIKE with an invalid escape).
        PushedDownFilterManager(AETable& in_table, IPushDownContainer& in_container);

        ~PushedDownFilterManager();

        // The plan of an index now in use: each predicate is satisfied
        // unless its seek admits rows its expressions reject, in which case
        // it is only remembered as used. A null entry fails the assertion.
        void UpdateSatisfiedIndexablePredicates(const std::vector<AEIndexablePredicate*>& in_plan);

        // AddSatisfiedBooleanExpression for each; a null one fails the
        // assertion.
        void UpdateSatisfiedBooleanExpressions(const std::vector<AEBooleanExpr*>& in_boolExprs);

        // The expression is enforced (by a seek or by screening); it must be
        // one of the offered ones. A predicate all of whose expressions are
        // now enforced becomes satisfied too.
        void AddSatisfiedBooleanExpression(AEBooleanExpr* in_satisfiedBoolExpr);

        // Satisfied already, or every expression it came from is.
        bool IsIndexablePredicateFullySatisfied(AEIndexablePredicate* in_indexablePredicate) const;

        // Marks the filter of each satisfied expression pushed down and
        // reports to the container the relations other than the table that
        // those expressions read. Everything that may fail is done before
        // the first mark.
        void Finalize();

        // The offered expressions, each once, in filter order.
        const std::vector<AEBooleanExpr*>& GetPushedDownBooleanExprs() const
        {
            return m_pushedDownBooleanExprs;
        }

        const Support::AutoVector<AEIndexablePredicate>& GetIndexablePredicates() const
        {
            return m_indexablePredicates;
        }

        const std::set<AEIndexablePredicate*>& GetSatisfiedIndexablePredicates() const
        {
            return m_satisfiedIndexablePredicates;
        }

        // Used by an index in use, but its seek is weaker than its
        // expressions: they stay for the operator above.
        const std::set<AEIndexablePredicate*>& GetLessSelectiveIndexablePredicates() const
        {
            return m_lessSelectiveIndexablePredicates;
        }

        const std::set<AEBooleanExpr*>& GetSatisfiedBooleanExprs() const
        {
            return m_satisfiedBooleanExprs;
        }

    private:
        PushedDownFilterManager(const PushedDownFilterManager&) = delete;
        PushedDownFilterManager& operator=(const PushedDownFilterManager&) = delete;

        AETable& m_table;
        IPushDownContainer& m_container;
        std::vector<AEBooleanExpr*> m_pushedDownBooleanExprs;
        std::set<AEBooleanExpr*> m_satisfiedBooleanExprs;
        std::map<AEBooleanExpr*, IPushDownFilter*> m_boolExprToFilterMap;
        std::map<AEBooleanExpr*, AEIndexablePredicate*> m_boolExprToIndexablePredMap;
        Support::AutoVector<AEIndexablePredicate> m_indexablePredicates;
        std::set<AEIndexablePredicate*> m_satisfiedIndexablePredicates;
        std::set<AEIndexablePredicate*> m_lessSelectiveIndexablePredicates;
    };
}
}

#endif
