#ifndef VIREO_SQLENGINE_ETCOMPARISONT_H
#define VIREO_SQLENGINE_ETCOMPARISONT_H

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETNEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // The comparison of two values of one comparison value type, decided by
    // the typed functor F (one of the six over that type) under SQL's
    // three-valued logic. F keeps the addresses of the base's two buffers,
    // which live as long as the node; like its base, the node is neither
    // copied nor moved. Instances exist for every functor and value type of
    // ETComparisonValueTypes.h and are compiled once, in ETComparisonT.cpp.
    template <typename F>
    class ETComparisonT : public ETComparison
    {
    public:
        // The operator must be F's; the metadata is cloned for both
        // buffers. A null operand raises SEInvalidArgumentException; a
        // buffer without storage fails F's assertion, after the base is
        // destroyed again.
        ETComparisonT(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                      Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right) :
            ETComparison(in_compType, in_metadata, std::move(in_left), std::move(in_right), nullptr),
            m_functor(GetLeftData(), GetRightData())
        {
        }

        ~ETComparisonT() override
        {
        }

        // UNKNOWN when the left value is NULL, without retrieving the right
        // operand (its errors are not raised), or when the right value is
        // NULL; otherwise F's answer. Errors of the operands pass through.
        ETBoolean Evaluate() override
        {
            // Clears the NULL flags: an operand that cannot be NULL never
            // clears one, so a NULL would otherwise stick to the next row.
            ResetCache();
            Support::DataRequest& left = GetLeftData();
            m_left->RetrieveData(left);
            if (left.GetSqlData()->IsNull())
            {
                return ET_UNKNOWN;
            }
            Support::DataRequest& right = GetRightData();
            m_right->RetrieveData(right);
            if (right.GetSqlData()->IsNull())
            {
                return ET_UNKNOWN;
            }
            return m_functor() ? ET_TRUE : ET_FALSE;
        }

    private:
        ETComparisonT(const ETComparisonT&) = delete;
        ETComparisonT& operator=(const ETComparisonT&) = delete;

        F m_functor;
    };

#define VIREO_ET_DECLARE_TYPED_COMPARISON(Functor, T) extern template class ETComparisonT<Functor<T>>;
#define VIREO_ET_DECLARE_TYPED_COMPARISONS(T) VIREO_ET_FOR_EACH_TYPED_FUNCTOR(VIREO_ET_DECLARE_TYPED_COMPARISON, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DECLARE_TYPED_COMPARISONS)
#undef VIREO_ET_DECLARE_TYPED_COMPARISONS
#undef VIREO_ET_DECLARE_TYPED_COMPARISON
}
}

#endif
