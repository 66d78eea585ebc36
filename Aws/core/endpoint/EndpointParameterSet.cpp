/*
 * Keeps endpoint parameters in a list with at most one entry per name, as long as they are added
 * through the setters here. Names are compared exactly, case included, by walking the list.
 */
#include <aws/core/endpoint/EndpointParameterSet.h>

#include <algorithm>

namespace Aws
{
namespace Endpoint
{
    void EndpointParameterSet::SetParameter(const EndpointParameter& in_parameter)
    {
        for (EndpointParameter& existing : m_parameters)
        {
            if (existing.GetName() == in_parameter.GetName())
            {
                // Replacing in place keeps the position of the first insertion and leaves no
                // second entry for RemoveParameter to miss.
                existing = in_parameter;
                return;
            }
        }
        m_parameters.push_back(in_parameter);
    }

    void EndpointParameterSet::SetStringParameter(const Aws::String& in_name, const Aws::String& in_value)
    {
        SetParameter(EndpointParameter(in_name, in_value));
    }

    void EndpointParameterSet::SetBooleanParameter(const Aws::String& in_name, bool in_value)
    {
        SetParameter(EndpointParameter(in_name, in_value));
    }

    bool EndpointParameterSet::RemoveParameter(const Aws::String& in_name)
    {
        const auto found = std::find_if(m_parameters.begin(), m_parameters.end(),
                                        [&](const EndpointParameter& p) { return p.GetName() == in_name; });
        if (found == m_parameters.end())
        {
            return false;
        }
        m_parameters.erase(found);
        return true;
    }

    const EndpointParameter* EndpointParameterSet::GetParameter(const Aws::String& in_name) const
    {
        for (const EndpointParameter& existing : m_parameters)
        {
            if (existing.GetName() == in_name)
            {
                // Points into m_parameters: a later set may change or move the entry and a removal
                // may end it, so callers should not hold on to it.
                return &existing;
            }
        }
        return nullptr;
    }
}
}
