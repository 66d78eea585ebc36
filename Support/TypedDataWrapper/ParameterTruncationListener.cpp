/*
 * Forwards results to the wrapped listener, but swaps a string truncation for the
 * MAKE_STRING_TRUNCATION_ERR result, which is posted in its place.
 */
#include "Support/ParameterTruncationListener.h"

#include "Support/ConversionResult.h"

namespace Vireo
{
namespace Support
{
    void ParameterTruncationListener::Post(const ConversionResult& in_result)
    {
        if (CONV_STRING_TRUNCATION == in_result.GetConversionState())
        {
            m_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        m_listener.Post(in_result);
    }
}
}
