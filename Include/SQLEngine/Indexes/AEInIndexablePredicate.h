#ifndef VIREO_SQLENGINE_AEININDEXABLEPREDICATE_H
#define VIREO_SQLENGINE_AEININDEXABLEPREDICATE_H

#include "SQLEngine/Indexes/AEIndexablePredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEInPredicate;
    class AEValueExpr;

    // column IN (values), the IN predicate its one parent.
    class AEInIndexablePredicate : public AEIndexablePredicate
    {
    public:
        // An IN over anything but a value list raises
        // SEInvalidArgumentException.
        AEInIndexablePredicate(AEInPredicate* in_inPredicate, AERelationalExpr* in_relation,
                               vireo_uint16 in_columnNum);

        ~AEInIndexablePredicate() override;

        using AEIndexablePredicate::GetAsInPredicate;
        const AEInIndexablePredicate* GetAsInPredicate() const override;

        // The list's values in order, borrowed.
        std::vector<AEValueExpr*> GetComparisonValues() const
        {
            return m_values;
        }

    private:
        std::vector<AEValueExpr*> m_values;
    };
}
}

#endif
