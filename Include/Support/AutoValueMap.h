#ifndef VIREO_SUPPORT_AUTOVALUEMAP_H
#define VIREO_SUPPORT_AUTOVALUEMAP_H

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Support/AutoPtr_DefaultDeallocator.h"

namespace Vireo
{
namespace Support
{
    // An ordered map from K to pointers to V that owns every non-null value
    // and frees them, in key order, when it ends (a value may itself be an
    // AutoValueMap). The ordinary map operations never free: whoever erases
    // an entry, or overwrites a value through operator[], takes over the old
    // value. Never copied: pass it by reference.
    template <typename K,
              typename V,
              typename Compare = std::less<K>,
              typename Allocator = std::allocator<std::pair<const K, V*> >,
              typename Deallocator = AutoPtr_DefaultDeallocator<V> >
    class AutoValueMap : public std::map<K, V*, Compare, Allocator>
    {
        typedef std::map<K, V*, Compare, Allocator> Base;

    public:
        typedef typename Base::iterator iterator;

        AutoValueMap()
        {
        }

        explicit AutoValueMap(const Compare& in_compare, const Allocator& in_allocator = Allocator())
            : Base(in_compare, in_allocator)
        {
        }

        AutoValueMap(const AutoValueMap&) = delete;
        AutoValueMap& operator=(const AutoValueMap&) = delete;

        ~AutoValueMap()
        {
            DeleteClear();
        }

        void swap(AutoValueMap& io_other)
        {
            Base::swap(io_other);
        }

        // Stores in_value under in_key and returns its entry. An existing
        // entry's previous value is freed after the new one is stored (the
        // caller never hands over the value already there). If the lookup or
        // the insertion throws, in_value is freed and the exception goes on.
        iterator TakeOwnership(const K& in_key, V* in_value)
        {
            iterator entry;
            try
            {
                entry = Base::lower_bound(in_key);
                if ((Base::end() == entry) || Base::key_comp()(in_key, entry->first))
                {
                    return Base::emplace_hint(entry, in_key, in_value);
                }
            }
            catch (...)
            {
                Deallocator::Free(in_value);
                throw;
            }
            V* old = entry->second;
            entry->second = in_value;
            if (nullptr != old)
            {
                Deallocator::Free(old);
            }
            return entry;
        }

        // Frees every non-null value in key order, then removes all entries.
        void DeleteClear()
        {
            for (typename Base::value_type& entry : *this)
            {
                if (nullptr != entry.second)
                {
                    Deallocator::Free(entry.second);
                }
            }
            Base::clear();
        }
    };
}
}

#endif
