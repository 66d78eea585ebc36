#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPiFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETPiFn::ETPiFn()
    {
    }

    ETPiFn::~ETPiFn()
    {
    }

    vireo_wstring ETPiFn::GetLogString() const
    {
        return vireo_wstring(L"ETPiFn");
    }

    bool ETPiFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverValue(io_request, PI_VALUE);
    }
}
}
