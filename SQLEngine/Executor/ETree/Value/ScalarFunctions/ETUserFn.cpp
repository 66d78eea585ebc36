/*
 * Delivers the connection's user name. It is read once, when the node is constructed, and each
 * RetrieveData call answers from the stored m_value, so a later change of the property does not
 * show.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUserFn.h"

#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConnectionText.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETUserFn::ETUserFn(RURExtDataEngineContext& in_context) :
        m_value(ETConnectionText::Read(in_context, RUR::RUR_CONN_USER_NAME))
    {
    }

    ETUserFn::~ETUserFn()
    {
    }

    vireo_wstring ETUserFn::GetLogString() const
    {
        return vireo_wstring(L"ETUserFn");
    }

    bool ETUserFn::RetrieveData(DataRequest& io_request)
    {
        return SatisfyWith(io_request, m_value);
    }
}
}
