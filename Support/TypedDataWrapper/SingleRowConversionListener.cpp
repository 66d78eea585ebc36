#include "Support/SingleRowConversionListener.h"

#include "Support/ConversionResult.h"

namespace Vireo
{
namespace Support
{
    void SingleRowConversionListener::DeleteResult()
    {
        delete m_result;
        m_result = nullptr;
    }

    void SingleRowConversionListener::Post(const ConversionResult& in_result)
    {
        // Clone first: should it throw, the result kept before stays.
        ConversionResult* clone = in_result.Clone();
        if (clone != m_result)
        {
            delete m_result;
            m_result = clone;
        }
    }
}
}
