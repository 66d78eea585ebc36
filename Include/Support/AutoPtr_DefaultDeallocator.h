#ifndef VIREO_SUPPORT_AUTOPTR_DEFAULTDEALLOCATOR_H
#define VIREO_SUPPORT_AUTOPTR_DEFAULTDEALLOCATOR_H

#include "Support/vireo_checked_delete.h"

namespace Vireo
{
namespace Support
{
    // The freeing policy of the owning holders: single-object delete. A policy
    // is any stateless type with a static Free(const T*) that accepts null.
    template <typename T>
    class AutoPtr_DefaultDeallocator
    {
    public:
        static void Free(const T* in_object)
        {
            vireo_checked_delete(in_object);
        }
    };
}
}

#endif
