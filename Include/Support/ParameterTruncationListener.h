#ifndef VIREO_SUPPORT_PARAMETERTRUNCATIONLISTENER_H
#define VIREO_SUPPORT_PARAMETERTRUNCATIONLISTENER_H

#include "Support/IConversionListener.h"

namespace Vireo
{
namespace Support
{
    // Wraps the listener of a parameter conversion around a routine that also
    // serves fetches. A fetch may deliver a shortened text with the warning
    // "StrRightTrunc"; a parameter value must never reach the data source cut,
    // so that result is passed on as "StrRightTruncErr" and every other one
    // unchanged. Results are passed on by reference: the shared ones stay
    // shared and the adapter owns nothing.
    class ParameterTruncationListener : public IConversionListener
    {
    public:
        // The wrapped listener must outlive the adapter.
        explicit ParameterTruncationListener(IConversionListener& in_listener) :
            m_listener(in_listener)
        {
        }

        void Post(const ConversionResult& in_result) override;

    private:
        ParameterTruncationListener(const ParameterTruncationListener&) = delete;
        ParameterTruncationListener& operator=(const ParameterTruncationListener&) = delete;

        IConversionListener& m_listener;
    };
}
}

#endif
