#ifndef VIREO_SQLENGINE_ETTYPEDVALUESETT_H
#define VIREO_SQLENGINE_ETTYPEDVALUESETT_H

#include <algorithm>
#include <type_traits>
#include <vector>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    // The present values of an IN list's items of comparison value type T,
    // kept sorted in ETTypedOrderT's order so that a value is looked up in
    // logarithmic time and found equal exactly when the typed equality
    // (ETEQFunctorT<T>) would find it equal to one of them. Values are added
    // in item order; the ones added since the last Settle sit unsorted at the
    // end and are compared one by one. The left value and the item are read
    // from the storage of the owner's two requests, as the functors read
    // them.
    template <typename T>
    class ETTypedValueSetT : private ETTypedFunctorBaseT<T>
    {
    public:
        // A NULL left value is UNKNOWN without the items: the equality does
        // not retrieve its right operand after a NULL left one.
        static constexpr bool READS_ITEMS_BESIDE_NULL = false;

        // The item is read from the right request. Requests without value
        // storage fail the assertion "m_leftBuffer" or "m_rightBuffer".
        ETTypedValueSetT(Support::DataRequest& in_leftRequest, Support::DataRequest& in_itemRequest) :
            ETTypedFunctorBaseT<T>(in_leftRequest, in_itemRequest)
        {
            this->CheckBuffers("ETTypedValueSetT", SOURCE_FILE, __LINE__);
        }

        // Empty, with room for in_items values.
        void Clear(vireo_uint32 in_items)
        {
            m_values.clear();
            m_values.reserve(in_items);
            m_sorted = 0;
        }

        // Keeps the present item now in the item request; whether it equals
        // the present left value when in_compare.
        bool Add(bool in_compare)
        {
            m_values.push_back(this->Right());
            return in_compare && Order::IsEqual(this->Left(), m_values.back());
        }

        // Whether the present left value equals a value kept. Allocates
        // nothing.
        bool Contains() const
        {
            const Value left = this->Left();
            const auto sortedEnd = m_values.begin() + static_cast<std::ptrdiff_t>(m_sorted);
            auto at = std::lower_bound(m_values.begin(), sortedEnd, left,
                                       [](const T& in_kept, Value in_left) { return Order::IsLess(in_kept, in_left); });
            // A floating equality allows a tolerance: the values equal to the
            // left one lie next to each other in the order, and the nearest
            // below and the nearest above are the ones that may be.
            if (std::is_floating_point<T>::value && (at != m_values.begin()) && Order::IsEqual(left, *(at - 1)))
            {
                return true;
            }
            for (; at != sortedEnd; ++at)
            {
                if (Order::IsEqual(left, *at))
                {
                    return true;
                }
                if (Order::IsLess(left, *at))
                {
                    break;
                }
            }
            for (at = sortedEnd; at != m_values.end(); ++at)
            {
                if (Order::IsEqual(left, *at))
                {
                    return true;
                }
            }
            return false;
        }

        // Sorts what was added when the list is whole or the unsorted values
        // grew past a few dozen.
        void Settle(bool in_whole)
        {
            const size_t unsorted = m_values.size() - m_sorted;
            if ((0 != unsorted) && (in_whole || (unsorted > UNSORTED_LIMIT)))
            {
                std::sort(m_values.begin(), m_values.end(),
                          [](const T& in_a, const T& in_b) { return Order::IsLess(in_a, in_b); });
                m_sorted = m_values.size();
            }
        }

    private:
        typedef ETTypedOrderT<T> Order;
        using typename ETTypedFunctorBaseT<T>::Value;

        static constexpr size_t UNSORTED_LIMIT = 32;
        static constexpr const char* SOURCE_FILE =
            "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedValueSetT";

        // [0, m_sorted) in order, the rest in item order.
        std::vector<T> m_values;
        size_t m_sorted = 0;
    };
}
}

#endif
