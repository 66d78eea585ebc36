/*
 * Places a statement parameter in the value tree as a leaf that forwards to a shared
 * ETParameterData object. Since the node keeps no copy of the value, input set on the shared
 * object later is what the next RetrieveData delivers. Open and Close have nothing to do.
 */
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETParameter::ETParameter(const SharedPtr<ETParameterData>& in_data) : m_data(in_data)
    {
        // Both forwarding methods dereference m_data without a test, so it must be set from the
        // start.
        VIREO_ASSERT(!m_data.IsNull());
    }

    ETParameter::~ETParameter()
    {
    }

    ETNodeType ETParameter::GetNodeType() const
    {
        return ET_NT_PARAMETER;
    }

    void ETParameter::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitParameter(this);
    }

    vireo_wstring ETParameter::GetLogString() const
    {
        return vireo_wstring(L"ETParameter");
    }

    ETNode* ETParameter::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_ARG("Executor/ETree/Value/ETParameter");
    }

    bool ETParameter::RetrieveData(DataRequest& io_request)
    {
        return m_data->RetrieveData(io_request);
    }

    bool ETParameter::IsDefaultValue() const
    {
        // Worth asking before RetrieveData, because the shared data throws on retrieval while it
        // is marked as a default value.
        return m_data->IsDefaultValue();
    }

    void ETParameter::Open()
    {
    }

    void ETParameter::Close()
    {
    }

    bool ETParameter::IsOpen() const
    {
        return true;
    }

    ETParameter* ETParameter::GetAsParameter()
    {
        return this;
    }

    const ETParameter* ETParameter::GetAsParameter() const
    {
        return this;
    }
}
}
