#ifndef VIREO_SUPPORT_VIREO_CHECKED_DELETE_H
#define VIREO_SUPPORT_VIREO_CHECKED_DELETE_H

namespace Vireo
{
namespace Support
{
    // Deletes one object; null does nothing. The type must be complete here:
    // deleting an incomplete type would silently skip its destructor.
    template <typename T>
    inline void vireo_checked_delete(const T* in_object)
    {
        static_assert(sizeof(T) > 0, "vireo_checked_delete needs a complete type");
        delete in_object;
    }

    // Deletes an array obtained with array-new (elements are destroyed last to
    // first); null does nothing.
    template <typename T>
    inline void vireo_checked_array_delete(const T* in_array)
    {
        static_assert(sizeof(T) > 0, "vireo_checked_array_delete needs a complete type");
        delete[] in_array;
    }
}
}

#endif
