/*
 * Delivers the name of the connection's current catalog. It is read from the context in the
 * constructor, and RetrieveData serves m_value without asking the context again.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatabaseFn.h"

#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConnectionText.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETDatabaseFn::ETDatabaseFn(RURExtDataEngineContext& in_context) :
        m_value(ETConnectionText::Read(in_context, RUR::RUR_CONN_CURRENT_CATALOG))
    {
    }

    ETDatabaseFn::~ETDatabaseFn()
    {
    }

    vireo_wstring ETDatabaseFn::GetLogString() const
    {
        return vireo_wstring(L"ETDatabaseFn");
    }

    bool ETDatabaseFn::RetrieveData(DataRequest& io_request)
    {
        return SatisfyWith(io_request, m_value);
    }
}
}
