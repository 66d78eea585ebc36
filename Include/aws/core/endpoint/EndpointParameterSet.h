#pragma once

#include <aws/core/endpoint/EndpointParameter.h>

namespace Aws
{
namespace Endpoint
{
    // Parameters by name; setting a name again replaces its value.
    class EndpointParameterSet
    {
    public:
        virtual ~EndpointParameterSet() = default;

        void SetParameter(const EndpointParameter& in_parameter);
        void SetStringParameter(const Aws::String& in_name, const Aws::String& in_value);
        void SetBooleanParameter(const Aws::String& in_name, bool in_value);
        bool RemoveParameter(const Aws::String& in_name);

        // Null when the name is not set.
        const EndpointParameter* GetParameter(const Aws::String& in_name) const;
        const EndpointParameters& GetAllParameters() const { return m_parameters; }

    private:
        EndpointParameters m_parameters;
    };
}
}
