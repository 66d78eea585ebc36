#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand1Fn.h"

#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtRNG.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETRand1Fn::ETRand1Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments,
                         RURExtExecutorContext& in_context) :
        ETUnaryFnT<int>(in_argsMetadata, in_arguments),
        m_rng(in_context.GetRNG()),
        m_value(0.0),
        m_seed(0),
        m_isSeeded(false)
    {
    }

    ETRand1Fn::~ETRand1Fn()
    {
    }

    vireo_wstring ETRand1Fn::GetLogString() const
    {
        return vireo_wstring(L"ETRand1Fn");
    }

    void ETRand1Fn::Open()
    {
        ETUnaryFnT<int>::Open();
        m_isSeeded = false;
    }

    bool ETRand1Fn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            m_isSeeded = false;
            return ETScalarUtils::DeliverNull(io_request);
        }
        const vireo_int32 seed = *m_typeData;
        if (!m_isSeeded || (seed != m_seed))
        {
            // Reseeding rebuilds the whole generator state: only for a new seed.
            m_rng.Seed(seed);
            m_value = m_rng.GetNext();
            m_seed = seed;
            m_isSeeded = true;
        }
        return ETScalarUtils::DeliverValue(io_request, m_value);
    }
}
}
