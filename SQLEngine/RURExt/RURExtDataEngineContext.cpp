#include "SQLEngine/RURExt/RURExtDataEngineContext.h"

#include <algorithm>

#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtDataEngineContext::RURExtDataEngineContext(RUR::IStatement* in_statement,
                                                     RURExtCustomBehaviorProvider* in_provider) :
        m_provider(in_provider), m_statement(in_statement)
    {
        if (nullptr == in_statement)
        {
            SE_THROW_INVALID_ARG("RURExt/RURExtDataEngineContext");
        }
        VIREO_ASSERT(in_statement->GetParentConnection());
        VIREO_ASSERT(in_provider);
        m_provider->InitializeCoercionHandler();
        m_provider->InitializeSupportedConversions();
        m_provider->InitializePivotColumnGenerator();
    }

    RURExtDataEngineContext::~RURExtDataEngineContext()
    {
    }

    RURExtCustomBehaviorProvider* RURExtDataEngineContext::GetCustomBehaviorProvider() const
    {
        return m_provider.Get();
    }

    AttributeData* RURExtDataEngineContext::GetProperty(RUR::RURConnPropertyKey in_key) const
    {
        auto found = m_connProperties.find(in_key);
        if (m_connProperties.end() != found)
        {
            return found->second.Get();
        }
        AttributeData* value = m_statement->GetParentConnection()->GetProperty(in_key);
        m_connProperties[in_key].Reset(value->Clone());
        return value;
    }

    void RURExtDataEngineContext::AddParameter(AEParameter* in_parameter)
    {
        VIREO_ASSERT(in_parameter);
        m_parameters.push_back(in_parameter);
        if (in_parameter->UseDefaultValue())
        {
            m_defaultParameters.push_back(in_parameter);
            return;
        }
        // The numbers are kept beside the nodes, so that no node listed
        // earlier (perhaps gone with a discarded subtree) is read.
        const vireo_uint16 number = in_parameter->GetIndex();
        const auto position = std::lower_bound(m_nonDefaultNumbers.begin(), m_nonDefaultNumbers.end(), number);
        if ((m_nonDefaultNumbers.end() != position) && (number == *position))
        {
            return;
        }
        const auto offset = position - m_nonDefaultNumbers.begin();
        m_nonDefaultNumbers.insert(position, number);
        m_nonDefaultParameters.insert(m_nonDefaultParameters.begin() + offset, in_parameter);
    }
}
}
