#ifndef VIREO_SQLENGINE_AEINDEXABLEPREDICATE_H
#define VIREO_SQLENGINE_AEINDEXABLEPREDICATE_H

#include <utility>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEEqualityPredicate;
    class AEInIndexablePredicate;
    class AEPrefixPredicate;
    class AERangePredicate;
    class AERelationalExpr;

    // The kind of condition an index seek can satisfy; distinct bits, so
    // that the kinds an index column serves are their OR.
    enum IndexablePredicateType
    {
        IPT_EQUALITY = 1,
        IPT_RANGE = 2,
        IPT_NULL = 4,
        IPT_NOT_NULL = 8,
        IPT_IN = 16,
        IPT_PREFIX = 32
    };

    // One condition on one column of one relation in a form an index seek
    // can satisfy, with the conjuncts it was derived from (borrowed, like
    // the relation). The null and not-null kinds are plain instances.
    class AEIndexablePredicate
    {
    public:
        // A null parent or relation, or a column beyond the relation's,
        // raises SEInvalidArgumentException.
        AEIndexablePredicate(IndexablePredicateType in_type, AEBooleanExpr* in_parentBooleanExpr,
                             AERelationalExpr* in_relation, vireo_uint16 in_columnNum);

        // The same with several parents, copied in order; a null one raises.
        AEIndexablePredicate(IndexablePredicateType in_type,
                             const std::vector<AEBooleanExpr*>& in_parentBooleanExprs,
                             AERelationalExpr* in_relation, vireo_uint16 in_columnNum);

        virtual ~AEIndexablePredicate();

        // True when the predicate admits rows its parents reject: they must
        // still be evaluated after the seek.
        virtual bool IsLessSelectiveThanParentBoolExprs() const;

        // The predicate as its kind; another kind raises
        // SEInvalidOperationException.
        virtual const AEEqualityPredicate* GetAsEqualityPredicate() const;
        virtual const AEInIndexablePredicate* GetAsInPredicate() const;
        virtual const AEPrefixPredicate* GetAsPrefixPredicate() const;
        virtual const AERangePredicate* GetAsRangePredicate() const;

        AEEqualityPredicate* GetAsEqualityPredicate();
        AEInIndexablePredicate* GetAsInPredicate();
        AEPrefixPredicate* GetAsPrefixPredicate();
        AERangePredicate* GetAsRangePredicate();

        std::pair<AERelationalExpr*, vireo_uint16> GetIndexedColumn() const
        {
            return std::make_pair(m_relation, m_columnNum);
        }

        const std::vector<AEBooleanExpr*>& GetParentBooleanExprs() const
        {
            return m_parentBooleanExprs;
        }

        IndexablePredicateType GetPredicateType() const
        {
            return m_type;
        }

    private:
        AEIndexablePredicate(const AEIndexablePredicate&) = delete;
        AEIndexablePredicate& operator=(const AEIndexablePredicate&) = delete;

        IndexablePredicateType m_type;
        std::vector<AEBooleanExpr*> m_parentBooleanExprs;
        AERelationalExpr* m_relation;
        vireo_uint16 m_columnNum;
    };
}
}

#endif
