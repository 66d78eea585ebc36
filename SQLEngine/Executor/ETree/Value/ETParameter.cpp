#include "SQLEngine/Executor/ETree/Value/ETParameter.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETParameter::ETParameter(const SharedPtr<ETParameterData>& in_data) : m_data(in_data)
    {
        if (m_data.IsNull())
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETParameter");
        }
    }

    ETParameter::~ETParameter()
    {
    }

    ETNodeType ETParameter::GetNodeType() const
    {
        return ET_NT_PARAMETER;
    }

    ETParameter* ETParameter::GetAsParameter()
    {
        return this;
    }
}
}
