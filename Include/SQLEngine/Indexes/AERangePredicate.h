#ifndef VIREO_SQLENGINE_AERANGEPREDICATE_H
#define VIREO_SQLENGINE_AERANGEPREDICATE_H

#include <memory>

#include "SQLEngine/Indexes/AEIndexablePredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // One bound of a range and the comparison it was taken from (borrowed).
    struct RangePredicateEndpoint
    {
        AEBooleanExpr* m_parentBooleanExpr;
        AEValueExpr* m_value;
        // From >= or <=.
        bool m_isInclusive;
    };

    // column above a minimum and/or below a maximum; the parents are the
    // minimum's comparison, then the maximum's.
    class AERangePredicate : public AEIndexablePredicate
    {
    public:
        // Copies the bounds given; neither raises SEInvalidArgumentException.
        AERangePredicate(AERelationalExpr* in_relation, vireo_uint16 in_columnNum,
                         const RangePredicateEndpoint* in_minimum, const RangePredicateEndpoint* in_maximum);

        ~AERangePredicate() override;

        using AEIndexablePredicate::GetAsRangePredicate;
        const AERangePredicate* GetAsRangePredicate() const override;

        // Null for an open side.
        const RangePredicateEndpoint* GetMinimum() const
        {
            return m_minimum.get();
        }

        const RangePredicateEndpoint* GetMaximum() const
        {
            return m_maximum.get();
        }

        // The parents of the bounds present, minimum first; none raises
        // SEInvalidArgumentException.
        static std::vector<AEBooleanExpr*> CreateBooleanExprVector(const RangePredicateEndpoint* in_minimum,
                                                                   const RangePredicateEndpoint* in_maximum);

    private:
        std::unique_ptr<RangePredicateEndpoint> m_minimum;
        std::unique_ptr<RangePredicateEndpoint> m_maximum;
    };
}
}

#endif
