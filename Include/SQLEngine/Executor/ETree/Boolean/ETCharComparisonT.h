#ifndef VIREO_SQLENGINE_ETCHARCOMPARISONT_H
#define VIREO_SQLENGINE_ETCHARCOMPARISONT_H

#include <utility>

#include "RUR/ICollator.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctors.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // A comparison of two character operands under a collation, decided by
    // the character functor F (one of the twelve of ETCharFunctors.h) over
    // the base's two buffers. Both operands are fetched on every row, also
    // after a NULL left one; F's NULL policy then decides.
    template <typename F>
    class ETCharComparisonT : public ETComparison
    {
    public:
        // The base first (its buffers made for in_metadata), then F over
        // them, which takes in_collator over. A null operand raises
        // SEInvalidArgumentException; no collator or operands of two
        // encodings fail F's assertion; the collator is deleted either way.
        ETCharComparisonT(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                          Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right,
                          Support::AutoPtr<RUR::ICollator> in_collator) :
            ETComparison(in_compType, in_metadata, std::move(in_left), std::move(in_right), nullptr),
            m_charFunctor(GetLeftData(), GetRightData(), std::move(in_collator))
        {
        }

        // Deletes the collator, then the base's buffers and operands.
        ~ETCharComparisonT() override
        {
        }

        ETBoolean Evaluate() override
        {
            ResetCache();
            m_left->RetrieveData(GetLeftData());
            m_right->RetrieveData(GetRightData());
            return m_charFunctor.Evaluate(typename F::NullPolicy());
        }

    private:
        F m_charFunctor;
    };

    // Compiled once, in ETCharComparisonT.cpp.
#define VIREO_ET_CHAR_COMPARISON_EXTERN(F) extern template class ETCharComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_CHAR_COMPARISON_EXTERN)
#undef VIREO_ET_CHAR_COMPARISON_EXTERN
}
}

#endif
