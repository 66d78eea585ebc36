#ifndef VIREO_TESTS_POSTCOUNTINGLISTENER_H
#define VIREO_TESTS_POSTCOUNTINGLISTENER_H

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"

namespace TypedDataTestFakes
{
    // Counts the posts and keeps the last result. Functors post the shared
    // process-wide results, so their addresses identify them.
    class PostCountingListener : public Vireo::Support::IConversionListener
    {
    public:
        void Post(const Vireo::Support::ConversionResult& in_result) override
        {
            m_last = &in_result;
            ++m_count;
        }

        const Vireo::Support::ConversionResult* m_last = nullptr;
        int m_count = 0;
    };
}

#endif
