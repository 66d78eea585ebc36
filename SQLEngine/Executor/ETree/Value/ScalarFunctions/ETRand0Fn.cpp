#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand0Fn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtRNG.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETRand0Fn::ETRand0Fn(RURExtExecutorContext& in_context) : m_rng(in_context.GetRNG()), m_value(0.0)
    {
    }

    ETRand0Fn::~ETRand0Fn()
    {
    }

    vireo_wstring ETRand0Fn::GetLogString() const
    {
        return vireo_wstring(L"ETRand0Fn");
    }

    void ETRand0Fn::Open()
    {
        m_value = m_rng.GetNext();
    }

    bool ETRand0Fn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverValue(io_request, m_value);
    }
}
}
