#ifndef VIREO_SUPPORT_AUTOVECTOR_H
#define VIREO_SUPPORT_AUTOVECTOR_H

#include <vector>

#include "Support/AutoPtr_DefaultDeallocator.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
    // An ordered sequence of object pointers that owns every non-null entry
    // and frees them, first to last, when it ends.
    //
    // The ordinary vector operations move pointers only and never free: an
    // entry taken out by erase, clear or resize belongs to whoever took it.
    // swap exchanges the contents and their ownership. Never copied: pass it
    // by reference.
    template <typename T, typename Deallocator = AutoPtr_DefaultDeallocator<T> >
    class AutoVector : public std::vector<T*>
    {
        typedef std::vector<T*> Base;

    public:
        AutoVector()
        {
        }

        AutoVector(const AutoVector&) = delete;
        AutoVector& operator=(const AutoVector&) = delete;

        ~AutoVector()
        {
            for (T* entry : *this)
            {
                if (nullptr != entry)
                {
                    Deallocator::Free(entry);
                }
            }
        }

        void swap(AutoVector& io_other)
        {
            Base::swap(io_other);
        }

        // Appends the pointers of [in_first, in_last) (a forward range) and
        // owns them. If appending throws, the whole range is freed, the
        // vector keeps only its earlier entries and the exception goes on. In
        // both outcomes the caller must forget the pointers of the range.
        template <typename ForwardIterator>
        void TakeOwnership(ForwardIterator in_first, ForwardIterator in_last)
        {
            const typename Base::size_type oldSize = Base::size();
            try
            {
                Base::insert(Base::end(), in_first, in_last);
            }
            catch (...)
            {
                if (Base::size() > oldSize)
                {
                    Base::erase(Base::begin() + oldSize, Base::end());
                }
                for (ForwardIterator it = in_first; it != in_last; ++it)
                {
                    if (nullptr != *it)
                    {
                        Deallocator::Free(*it);
                    }
                }
                if (::Vireo::vireo_trace_mode)
                {
                    ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                         "Rethrowing current exception");
                }
                throw;
            }
        }
    };
}
}

#endif
