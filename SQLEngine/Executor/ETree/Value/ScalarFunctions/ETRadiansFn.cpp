#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRadiansFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace
{
    // pi/180 in double precision: RADIANS(180.0) is exactly PI().
    const double RADIANS_PER_DEGREE = 0.017453292519943295;
}

namespace Vireo
{
namespace SQLEngine
{
    ETRadiansFn::ETRadiansFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETRadiansFn::~ETRadiansFn()
    {
    }

    vireo_wstring ETRadiansFn::GetLogString() const
    {
        return vireo_wstring(L"ETRadiansFn");
    }

    bool ETRadiansFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  return in_value * RADIANS_PER_DEGREE;
                                              });
    }
}
}
