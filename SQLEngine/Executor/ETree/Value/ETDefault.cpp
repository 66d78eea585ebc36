/*
 * A leaf value node that carries no data of its own: RetrieveData marks the request as default and
 * leaves the requester to act on that mark. It keeps no state, so Open and Close do nothing and
 * IsOpen is true at any time.
 */
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETDefault::ETDefault()
    {
    }

    ETDefault::~ETDefault()
    {
    }

    void ETDefault::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitDefault(this);
    }

    ETNodeType ETDefault::GetNodeType() const
    {
        return ET_NT_DEFAULT;
    }

    Support::vireo_wstring ETDefault::GetLogString() const
    {
        return Support::vireo_wstring(L"ETDefault");
    }

    ETNode* ETDefault::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", "Executor/ETree/Value/ETDefault");
    }

    void ETDefault::Open()
    {
    }

    void ETDefault::Close()
    {
    }

    bool ETDefault::IsOpen() const
    {
        return true;
    }

    bool ETDefault::RetrieveData(Support::DataRequest& io_request)
    {
        // The mark is the whole answer: no value is written, so a reader must test it before using
        // the data.
        io_request.SetIsDefault(true);
        return false;
    }
}
}
