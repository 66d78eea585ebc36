#ifndef VIREO_SUPPORT_SINGLEROWCONVERSIONLISTENER_H
#define VIREO_SUPPORT_SINGLEROWCONVERSIONLISTENER_H

#include "Support/IConversionListener.h"

namespace Vireo
{
namespace Support
{
    // The listener of one single-value conversion: keeps an owned copy of the
    // last posted result only. It lives on the converting call's stack, so a
    // conversion that posts nothing allocates nothing.
    class SingleRowConversionListener : public IConversionListener
    {
    public:
        SingleRowConversionListener() : m_result(nullptr) {}

        // Deletes a result that was not taken; inline, as nearly every
        // conversion has none.
        ~SingleRowConversionListener() override
        {
            if (nullptr != m_result)
            {
                DeleteResult();
            }
        }

        // Keeps a Clone of the result and deletes the one kept before.
        void Post(const ConversionResult& in_result) override;

        // The kept result, now owned by the caller (null when nothing was
        // posted); the listener holds nothing afterwards.
        ConversionResult* TakeResult()
        {
            ConversionResult* result = m_result;
            m_result = nullptr;
            return result;
        }

    private:
        void DeleteResult();

        SingleRowConversionListener(const SingleRowConversionListener&) = delete;
        SingleRowConversionListener& operator=(const SingleRowConversionListener&) = delete;

        ConversionResult* m_result;
    };
}
}

#endif
