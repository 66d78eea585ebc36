#ifndef VIREO_SUPPORT_SINGLETONWRAPPERT_H
#define VIREO_SUPPORT_SINGLETONWRAPPERT_H

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // The explicit holder of one process-wide instance of T, installed by
    // the start-up code.
    template <typename T>
    class SingletonWrapperT
    {
    public:
        // Takes ownership; a previous instance is deleted.
        static void SetInstance(T* in_instance)
        {
            VIREO_ASSERT(in_instance);
            if (s_instance != in_instance)
            {
                delete s_instance;
                s_instance = in_instance;
            }
        }

        static T* GetInstance()
        {
            VIREO_ASSERT(s_instance);
            return s_instance;
        }

        // Null when no instance is installed.
        static T* s_instance;
    };

    template <typename T>
    T* SingletonWrapperT<T>::s_instance = nullptr;
}
}

#endif
