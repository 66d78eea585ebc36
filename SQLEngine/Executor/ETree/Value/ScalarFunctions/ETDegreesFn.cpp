/*
 * Converts a double argument from radians to degrees; DeliverDoubleOf fetches the argument and
 * delivers what the lambda returns.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDegreesFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace
{
    // 180/pi in double precision: DEGREES(PI()) is exactly 180.
    const double DEGREES_PER_RADIAN = 57.29577951308232;
}

namespace Vireo
{
namespace SQLEngine
{
    ETDegreesFn::ETDegreesFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETDegreesFn::~ETDegreesFn()
    {
    }

    vireo_wstring ETDegreesFn::GetLogString() const
    {
        return vireo_wstring(L"ETDegreesFn");
    }

    bool ETDegreesFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // One multiplication by the ready quotient rounds
                                                  // once, where multiplying by 180 and dividing by pi
                                                  // would round twice. An input of 1.5707963267948966
                                                  // (pi/2) gives 90.
                                                  return in_value * DEGREES_PER_RADIAN;
                                              });
    }
}
}
