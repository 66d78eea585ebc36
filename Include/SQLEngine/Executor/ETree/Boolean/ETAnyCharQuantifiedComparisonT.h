#ifndef VIREO_SQLENGINE_ETANYCHARQUANTIFIEDCOMPARISONT_H
#define VIREO_SQLENGINE_ETANYCHARQUANTIFIEDCOMPARISONT_H

#include <utility>

#include "RUR/ICollator.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctors.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharQuantifiedComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // left op ANY (subquery) of character values over the character functor
    // F (one of the twelve): TRUE at the first row F holds for, UNKNOWN when
    // none does and F answered UNKNOWN for some row, else FALSE. Every row is
    // read also for a NULL left value: F's NULL policy decides what it means.
    // Built by the comparison factory only.
    template <typename F>
    class ETAnyCharQuantifiedComparisonT : public ETCharQuantifiedComparison
    {
    public:
        // The base first (its buffers made for in_metadata), then F over
        // them, which takes in_collator over. A null operand raises
        // SEInvalidArgumentException; no collator fails F's assertion; the
        // collator is deleted either way.
        ETAnyCharQuantifiedComparisonT(const Support::SqlTypeMetadata& in_metadata,
                                       Support::SharedPtr<ETValueExpr> in_left,
                                       Support::AutoPtr<ETRelationalExpr> in_right,
                                       Support::AutoPtr<RUR::ICollator> in_collator) :
            ETCharQuantifiedComparison(SE_QUANTIFIER_ANY, in_metadata, std::move(in_left), std::move(in_right)),
            m_charFunctor(GetLeftData(), GetRightData(), std::move(in_collator)),
            m_moveRequest(RUR::RUR_DIR_NEXT, 0)
        {
        }

        // The functor's collator goes first, then the base's buffers and
        // operands.
        ~ETAnyCharQuantifiedComparisonT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ANY_RULE, m_moveRequest, false, false,
                                [this]() { return m_charFunctor.Evaluate(typename F::NullPolicy()); });
        }

    private:
        F m_charFunctor;
        const ETMoveRequest m_moveRequest;
    };

    // Compiled once, in ETAnyCharQuantifiedComparisonT.cpp.
#define VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_EXTERN(F) extern template class ETAnyCharQuantifiedComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_EXTERN)
#undef VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_EXTERN
}
}

#endif
