/*
 * Adds the compared value to an indexable predicate, so that code holding the base type reaches it
 * through GetAsEqualityPredicate without a cast.
 */
#ifndef VIREO_SQLENGINE_AEEQUALITYPREDICATE_H
#define VIREO_SQLENGINE_AEEQUALITYPREDICATE_H

#include "SQLEngine/Indexes/AEIndexablePredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // column = value.
    class AEEqualityPredicate : public AEIndexablePredicate
    {
    public:
        // A null value raises SEInvalidArgumentException.
        AEEqualityPredicate(AEBooleanExpr* in_parentBooleanExpr, AERelationalExpr* in_relation,
                            vireo_uint16 in_columnNum, AEValueExpr* in_value);

        ~AEEqualityPredicate() override;

        using AEIndexablePredicate::GetAsEqualityPredicate;
        // Declaring this override alone would hide the base's non-const overload of the same name,
        // so the using-declaration above must stay.
        const AEEqualityPredicate* GetAsEqualityPredicate() const override;

        // Borrowed.
        AEValueExpr* GetComparisonValue() const
        {
            return m_value;
        }

    private:
        AEValueExpr* m_value;
    };
}
}

#endif
