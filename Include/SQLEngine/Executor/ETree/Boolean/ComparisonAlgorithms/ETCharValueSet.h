#ifndef VIREO_SQLENGINE_ETCHARVALUESET_H
#define VIREO_SQLENGINE_ETCHARVALUESET_H

#include <algorithm>
#include <utility>
#include <vector>

#include "RUR/ICollator.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The present character values of an IN list's items, kept sorted by the
    // collator that decides the character equality (ETEQCharFunctorT under
    // SQL's NULL semantics), so that a value is looked up in logarithmic time
    // and found equal exactly when the collator finds it equal to one of
    // them (for the byte-wise collation: trailing blanks ignored). The item
    // bytes are copied into one buffer. Values added since the last Settle
    // sit unsorted at the end and are compared one by one. The two requests
    // are the owner's (borrowed), of one encoding; the set owns the
    // collator.
    class ETCharValueSet
    {
    public:
        // A character comparison retrieves its right operand after a NULL
        // left one too, so a NULL left value still reads every item.
        static constexpr bool READS_ITEMS_BESIDE_NULL = true;

        // No collator fails the assertion "!m_collator.IsNull()".
        ETCharValueSet(Support::DataRequest& in_leftRequest, Support::DataRequest& in_itemRequest,
                       Support::AutoPtr<RUR::ICollator> in_collator) :
            m_left(*in_leftRequest.GetSqlData()),
            m_item(*in_itemRequest.GetSqlData()),
            m_collator(std::move(in_collator))
        {
            Check("ETCharValueSet", !m_collator.IsNull(), "!m_collator.IsNull()");
        }

        void Clear(vireo_uint32 in_items)
        {
            m_bytes.clear();
            m_values.clear();
            m_values.reserve(in_items);
            m_sorted = 0;
        }

        // Keeps the present item now in the item request; whether it equals
        // the present left value when in_compare. A present value without
        // storage fails an assertion, as the equality does.
        bool Add(bool in_compare)
        {
            const Bytes item = BytesOf(m_item);
            const Kept kept = { m_bytes.size(), item.second };
            m_bytes.insert(m_bytes.end(), item.first, item.first + item.second);
            m_values.push_back(kept);
            return in_compare && (0 == Compare(BytesOf(m_left), item));
        }

        // Whether the present left value equals a value kept.
        bool Contains() const
        {
            const Bytes left = BytesOf(m_left);
            const auto sortedEnd = m_values.begin() + static_cast<std::ptrdiff_t>(m_sorted);
            const auto at = std::lower_bound(m_values.begin(), sortedEnd, left,
                                             [this](const Kept& in_kept, const Bytes& in_left) {
                                                 return Compare(BytesOf(in_kept), in_left) < 0;
                                             });
            if ((at != sortedEnd) && (0 == Compare(left, BytesOf(*at))))
            {
                return true;
            }
            return std::any_of(sortedEnd, m_values.end(),
                               [&](const Kept& in_kept) { return 0 == Compare(left, BytesOf(in_kept)); });
        }

        void Settle(bool in_whole)
        {
            const size_t unsorted = m_values.size() - m_sorted;
            if ((0 != unsorted) && (in_whole || (unsorted > UNSORTED_LIMIT)))
            {
                std::sort(m_values.begin(), m_values.end(), [this](const Kept& in_a, const Kept& in_b) {
                    return Compare(BytesOf(in_a), BytesOf(in_b)) < 0;
                });
                m_sorted = m_values.size();
            }
        }

    private:
        typedef std::pair<const unsigned char*, vireo_uint32> Bytes;

        // Where a kept value's bytes start in m_bytes, and how many.
        struct Kept
        {
            size_t m_offset;
            vireo_uint32 m_length;
        };

        static constexpr size_t UNSORTED_LIMIT = 32;

        static void Check(const char* in_function, bool in_holds, const char* in_condition)
        {
            if (!in_holds)
            {
                Support::Impl::throw_assertion_exception(
                    in_function, "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharValueSet",
                    __LINE__, "%s", in_condition);
            }
        }

        static Bytes BytesOf(Support::SqlData& in_data)
        {
            const unsigned char* bytes = static_cast<const unsigned char*>(in_data.GetBuffer());
            Check("BytesOf", nullptr != bytes, "nullptr != bytes");
            return Bytes(bytes, in_data.GetLength());
        }

        Bytes BytesOf(const Kept& in_kept) const
        {
            // An empty value kept alone leaves no byte to point at.
            static const unsigned char NO_BYTES[1] = { 0 };
            return Bytes(m_bytes.empty() ? NO_BYTES : m_bytes.data() + in_kept.m_offset, in_kept.m_length);
        }

        vireo_int32 Compare(const Bytes& in_left, const Bytes& in_right) const
        {
            return m_collator->Compare(in_left.first, in_left.second, in_right.first, in_right.second);
        }

        Support::SqlData& m_left;
        Support::SqlData& m_item;
        Support::AutoPtr<RUR::ICollator> m_collator;
        std::vector<unsigned char> m_bytes;
        // [0, m_sorted) in the collator's order, the rest in item order.
        std::vector<Kept> m_values;
        size_t m_sorted = 0;
    };
}
}

#endif
