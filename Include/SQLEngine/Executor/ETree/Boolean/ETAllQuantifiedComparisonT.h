#ifndef VIREO_SQLENGINE_ETALLQUANTIFIEDCOMPARISONT_H
#define VIREO_SQLENGINE_ETALLQUANTIFIEDCOMPARISONT_H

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
    // left op ALL (subquery) over the typed functor F (one of the six over
    // one of the 24 comparison value types): FALSE at the first row that
    // fails, UNKNOWN when none fails and a NULL was met, else TRUE (an empty
    // subquery too). A NULL left value moves the subquery once: UNKNOWN with
    // a row, TRUE without. Built by the comparison factory only.
    template <typename F>
    class ETAllQuantifiedComparisonT : public ETQuantifiedComparison
    {
    public:
        // The base first (its buffers made for in_metadata), then F over
        // them. A null operand raises SEInvalidArgumentException; a buffer
        // without storage fails F's assertion, after the base is destroyed.
        ETAllQuantifiedComparisonT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                                   Support::AutoPtr<ETRelationalExpr> in_right) :
            ETQuantifiedComparison(SE_QUANTIFIER_ALL, in_metadata, std::move(in_left), std::move(in_right)),
            m_functor(GetLeftData(), GetRightData()),
            m_moveRequest(RUR::RUR_DIR_NEXT, 0)
        {
        }

        ~ETAllQuantifiedComparisonT() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ScanSubquery(ALL_RULE, m_moveRequest, false, true, [this]() { return TypedRowAnswer(m_functor); });
        }

    private:
        F m_functor;
        const ETMoveRequest m_moveRequest;
    };

#define VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISON(Functor, T)                                                         \
    extern template class ETAllQuantifiedComparisonT<Functor<T>>;
#define VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISONS(T)                                                                 \
    VIREO_ET_FOR_EACH_TYPED_FUNCTOR(VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISON, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISONS)
#undef VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISONS
#undef VIREO_ET_DECLARE_ALL_QUANTIFIED_COMPARISON
}
}

#endif
