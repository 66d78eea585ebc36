#ifndef VIREO_SQLENGINE_ETCHARINSQPREDICATET_H
#define VIREO_SQLENGINE_ETCHARINSQPREDICATET_H

#include <utility>

#include "RUR/ICollator.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQCharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    // left IN (subquery) of character values over the character equality
    // functor F (ETEQCharFunctorT under either NULL policy): TRUE at the
    // first row F finds equal, UNKNOWN when none is and F answered UNKNOWN
    // for some row, else FALSE. While m_treatNullAsEmptyString is false a
    // NULL left value moves the subquery once (UNKNOWN with a row, FALSE
    // without); while it is true every row goes to F, so that a NULL held at
    // length 0 is the empty string.
    template <typename F>
    class ETCharInSQPredicateT : public ETInSQPredicate
    {
    public:
        // The base (without a data-engine functor), then F over its buffers,
        // which takes in_collator over. A null operand raises
        // SEInvalidArgumentException; no collator fails F's assertion; the
        // collator is deleted either way.
        ETCharInSQPredicateT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                             Support::AutoPtr<ETRelationalExpr> in_right,
                             Support::AutoPtr<RUR::ICollator> in_collator, bool in_treatNullAsEmptyString) :
            ETInSQPredicate(in_metadata, std::move(in_left), std::move(in_right),
                            Support::AutoPtr<RURExtBinaryBooleanFunctor>()),
            m_eqFunctor(GetLeftData(), GetRightData(), std::move(in_collator)),
            m_treatNullAsEmptyString(in_treatNullAsEmptyString)
        {
        }

        // The functor's collator goes first, then the base.
        ~ETCharInSQPredicateT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ANY_RULE, GetMoveRequest(), false, !m_treatNullAsEmptyString,
                                [this]() { return m_eqFunctor.Evaluate(typename F::NullPolicy()); });
        }

        bool IsTreatingNullAsEmptyString() const
        {
            return m_treatNullAsEmptyString;
        }

    private:
        F m_eqFunctor;
        const bool m_treatNullAsEmptyString;
    };

    extern template class ETCharInSQPredicateT<ETEQCharFunctorT<false>>;
    extern template class ETCharInSQPredicateT<ETEQCharFunctorT<true>>;
}
}

#endif
