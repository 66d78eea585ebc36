#ifndef VIREO_SQLENGINE_ETANYQUANTIFIEDCOMPARISONT_H
#define VIREO_SQLENGINE_ETANYQUANTIFIEDCOMPARISONT_H

#include <utility>

#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETNEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETQuantifiedComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // left op ANY (subquery) over the typed functor F (one of the six over
    // one of the 24 comparison value types): TRUE at the first row that
    // holds, UNKNOWN when none does and a NULL was met, else FALSE. A NULL
    // left value moves the subquery once: UNKNOWN with a row, FALSE without.
    // Built by the comparison factory only.
    template <typename F>
    class ETAnyQuantifiedComparisonT : public ETQuantifiedComparison
    {
    public:
        // The base first (its buffers made for in_metadata), then F over
        // them. A null operand raises SEInvalidArgumentException; a buffer
        // without storage fails F's assertion, after the base is destroyed.
        ETAnyQuantifiedComparisonT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                                   Support::AutoPtr<ETRelationalExpr> in_right) :
            ETQuantifiedComparison(SE_QUANTIFIER_ANY, in_metadata, std::move(in_left), std::move(in_right)),
            m_functor(GetLeftData(), GetRightData()),
            m_moveRequest(RUR::RUR_DIR_NEXT, 0)
        {
        }

        ~ETAnyQuantifiedComparisonT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ANY_RULE, m_moveRequest, false, true, [this]() { return TypedRowAnswer(m_functor); });
        }

    private:
        F m_functor;
        const ETMoveRequest m_moveRequest;
    };

#define VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISON(Functor, T)                                                         \
    extern template class ETAnyQuantifiedComparisonT<Functor<T>>;
#define VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISONS(T)                                                                 \
    VIREO_ET_FOR_EACH_TYPED_FUNCTOR(VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISON, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISONS)
#undef VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISONS
#undef VIREO_ET_DECLARE_ANY_QUANTIFIED_COMPARISON
}
}

#endif
