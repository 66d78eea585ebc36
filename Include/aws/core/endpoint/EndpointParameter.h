#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Endpoint
{
    // One named input of endpoint resolution: a text or a flag.
    class EndpointParameter
    {
    public:
        enum class ParameterType
        {
            BOOLEAN,
            STRING
        };

        EndpointParameter(const Aws::String& in_name, const Aws::String& in_value)
            : m_name(in_name), m_type(ParameterType::STRING), m_stringValue(in_value)
        {
        }

        EndpointParameter(const Aws::String& in_name, bool in_value)
            : m_name(in_name), m_type(ParameterType::BOOLEAN), m_boolValue(in_value)
        {
        }

        const Aws::String& GetName() const { return m_name; }
        ParameterType GetStoredType() const { return m_type; }
        // Empty for a flag.
        const Aws::String& GetStrValue() const { return m_stringValue; }
        // False for a text.
        bool GetBoolValue() const { return m_boolValue; }

    private:
        Aws::String m_name;
        ParameterType m_type;
        Aws::String m_stringValue;
        bool m_boolValue = false;
    };

    using EndpointParameters = Aws::Vector<EndpointParameter>;
}
}
