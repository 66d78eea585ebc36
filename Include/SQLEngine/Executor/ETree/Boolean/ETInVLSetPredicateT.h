#ifndef VIREO_SQLENGINE_ETINVLSETPREDICATET_H
#define VIREO_SQLENGINE_ETINVLSETPREDICATET_H

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharValueSet.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedValueSetT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicate.h"

namespace Vireo
{
namespace SQLEngine
{
    // ETInVLSetPredicate over the value set S (ETTypedValueSetT of one of the
    // 24 comparison value types, or ETCharValueSet), whose answers are those
    // of the OR of the equalities in item order: TRUE when an item equals
    // the value, else UNKNOWN when the value or an item is NULL, else FALSE.
    // A row costs a lookup in the set; nothing is allocated but while items
    // are read into it.
    template <typename S>
    class ETInVLSetPredicateT final : public ETInVLSetPredicate
    {
    public:
        // The base, then S over its two buffers and in_setArgs.
        template <typename... SetArgs>
        ETInVLSetPredicateT(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                            Support::AutoPtr<ETValueList> in_list, AENode* in_items, SetArgs&&... in_setArgs) :
            ETInVLSetPredicate(in_metadata, std::move(in_left), std::move(in_list), in_items),
            m_set(LeftRequest(), RightRequest(), std::forward<SetArgs>(in_setArgs)...)
        {
        }

        ETBoolean Evaluate() override
        {
            if (TakeItemsChanged())
            {
                m_set.Clear(ItemCount());
            }
            ResetCache();
            m_left->RetrieveData(LeftRequest());
            if (0 == ItemCount())
            {
                return ET_FALSE;
            }
            if (LeftRequest().GetSqlData()->IsNull())
            {
                if (S::READS_ITEMS_BESIDE_NULL)
                {
                    ReadItems(false);
                }
                return ET_UNKNOWN;
            }
            if (m_set.Contains() || ReadItems(true))
            {
                return ET_TRUE;
            }
            return NullItemRead() ? ET_UNKNOWN : ET_FALSE;
        }

    private:
        // Reads the unread items into the set up to the first one equal to
        // the present left value (when in_compare); whether one was.
        bool ReadItems(bool in_compare)
        {
            if (!HasUnreadItem())
            {
                return false;
            }
            bool equal = false;
            while (!equal && HasUnreadItem())
            {
                const bool isNull = RetrieveItem().IsNull();
                equal = !isNull && m_set.Add(in_compare);
                ItemRead(isNull);
            }
            m_set.Settle(!HasUnreadItem());
            return equal;
        }

        S m_set;
    };

#define VIREO_ET_DECLARE_TYPED_IN_VL_SET(T) extern template class ETInVLSetPredicateT<ETTypedValueSetT<T>>;
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DECLARE_TYPED_IN_VL_SET)
#undef VIREO_ET_DECLARE_TYPED_IN_VL_SET
    extern template class ETInVLSetPredicateT<ETCharValueSet>;
}
}

#endif
