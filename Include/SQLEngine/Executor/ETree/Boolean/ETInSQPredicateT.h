#ifndef VIREO_SQLENGINE_ETINSQPREDICATET_H
#define VIREO_SQLENGINE_ETINSQPREDICATET_H

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    // left IN (subquery) over the typed equality functor F (ETEQFunctorT of
    // one of the 24 comparison value types): TRUE at the first equal row,
    // UNKNOWN when none is equal and a NULL row was met, else FALSE. A NULL
    // left value moves the subquery once: UNKNOWN with a row, FALSE without.
    template <typename F>
    class ETInSQPredicateT : public ETInSQPredicate
    {
    public:
        // The base (without a data-engine functor), then F over its buffers.
        // A null operand raises SEInvalidArgumentException; a buffer without
        // storage fails F's assertion, after the base is destroyed.
        ETInSQPredicateT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                         Support::AutoPtr<ETRelationalExpr> in_right) :
            ETInSQPredicate(in_metadata, std::move(in_left), std::move(in_right),
                            Support::AutoPtr<RURExtBinaryBooleanFunctor>()),
            m_eqFunctor(GetLeftData(), GetRightData())
        {
        }

        ~ETInSQPredicateT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ANY_RULE, GetMoveRequest(), false, true,
                                [this]() { return TypedRowAnswer(m_eqFunctor); });
        }

    private:
        F m_eqFunctor;
    };

#define VIREO_ET_DECLARE_TYPED_IN_SQ_PREDICATE(T) extern template class ETInSQPredicateT<ETEQFunctorT<T>>;
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DECLARE_TYPED_IN_SQ_PREDICATE)
#undef VIREO_ET_DECLARE_TYPED_IN_SQ_PREDICATE
}
}

#endif
