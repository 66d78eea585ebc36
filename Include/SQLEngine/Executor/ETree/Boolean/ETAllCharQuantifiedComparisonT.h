#ifndef VIREO_SQLENGINE_ETALLCHARQUANTIFIEDCOMPARISONT_H
#define VIREO_SQLENGINE_ETALLCHARQUANTIFIEDCOMPARISONT_H

#include <utility>

#include "RUR/ICollator.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctors.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharQuantifiedComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // left op ALL (subquery) of character values over the character functor
    // F (one of the twelve): FALSE at the first row F fails for, UNKNOWN when
    // none fails and F answered UNKNOWN for some row, else TRUE (an empty
    // subquery too). Every row is read also for a NULL left value: F's NULL
    // policy decides what it means. Built by the comparison factory only.
    template <typename F>
    class ETAllCharQuantifiedComparisonT : public ETCharQuantifiedComparison
    {
    public:
        // The base first (its buffers made for in_metadata), then F over
        // them, which takes in_collator over. A null operand raises
        // SEInvalidArgumentException; no collator fails F's assertion; the
        // collator is deleted either way.
        ETAllCharQuantifiedComparisonT(const Support::SqlTypeMetadata& in_metadata,
                                       Support::SharedPtr<ETValueExpr> in_left,
                                       Support::AutoPtr<ETRelationalExpr> in_right,
                                       Support::AutoPtr<RUR::ICollator> in_collator) :
            ETCharQuantifiedComparison(SE_QUANTIFIER_ALL, in_metadata, std::move(in_left), std::move(in_right)),
            m_charFunctor(GetLeftData(), GetRightData(), std::move(in_collator)),
            m_moveRequest(RUR::RUR_DIR_NEXT, 0)
        {
        }

        // The functor's collator goes first, then the base's buffers and
        // operands.
        ~ETAllCharQuantifiedComparisonT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ALL_RULE, m_moveRequest, false, false,
                                [this]() { return m_charFunctor.Evaluate(typename F::NullPolicy()); });
        }

    private:
        F m_charFunctor;
        const ETMoveRequest m_moveRequest;
    };

    // Compiled once, in ETAllCharQuantifiedComparisonT.cpp.
#define VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_EXTERN(F) extern template class ETAllCharQuantifiedComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_EXTERN)
#undef VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_EXTERN
}
}

#endif
