#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETNullFn::ETNullFn()
    {
    }

    ETNullFn::~ETNullFn()
    {
    }

    vireo_wstring ETNullFn::GetLogString() const
    {
        return vireo_wstring(L"ETNullFn");
    }

    bool ETNullFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverNull(io_request);
    }
}
}
