#ifndef VIREO_SQLENGINE_RUREXTSIMPLEBOOLEANEXPRHANDLER_H
#define VIREO_SQLENGINE_RUREXTSIMPLEBOOLEANEXPRHANDLER_H

#include <vector>

#include "SQLEngine/RURExt/RURExtAbstractBooleanExprHandler.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class AELiteral;

    // A filter handler for stores that take only the simplest conditions,
    // handed over decoded: a column of the table compared with a literal or
    // another column, a column IN a list of literals, a column IS [NOT]
    // NULL. Everything else is refused. The literals and columns belong to
    // the tree, which destroys the conditions taken over after TakeResult:
    // a store copies what it keeps.
    class RURExtSimpleBooleanExprHandler : public RURExtAbstractBooleanExprHandler
    {
    public:
        // One value of an IN list: the literal, and whether it stood under
        // a unary minus (the value is then the literal's negation).
        struct InValue
        {
            AELiteral* m_literal;
            bool m_isNegated;
        };

        ~RURExtSimpleBooleanExprHandler() override;

        bool PassdownComparison(AEComparison* in_node) override;
        bool PassdownInPredicate(AEInPredicate* in_node) override;
        bool PassdownNot(AENot* in_node) override;
        bool PassdownNullPredicate(AENullPredicate* in_node) override;

        // column operator literal (negated when in_isNegated).
        virtual bool PassdownSimpleComparison(const RURExtColumnRef& in_column, AELiteral* in_literal,
                                              bool in_isNegated, SEComparisonType in_compOp) = 0;

        virtual bool PassdownColumnComparison(const RURExtColumnRef& in_left, const RURExtColumnRef& in_right,
                                              SEComparisonType in_compOp) = 0;

        virtual bool PassdownSimpleInPredicate(const RURExtColumnRef& in_column,
                                               const std::vector<InValue>& in_values) = 0;

        virtual bool PassdownSimpleNullPredicate(const RURExtColumnRef& in_column, bool in_isNull) = 0;

    protected:
        RURExtSimpleBooleanExprHandler();
    };
}
}

#endif
