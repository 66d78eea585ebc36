/*
 * Computes the arc tangent of one double argument, in radians, by passing a lambda to
 * DeliverDoubleOf with the argument node, its data and the request.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATanFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETATanFn::ETATanFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETATanFn::~ETATanFn()
    {
    }

    vireo_wstring ETATanFn::GetLogString() const
    {
        return vireo_wstring(L"ETATanFn");
    }

    bool ETATanFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // No check is needed here: the arc tangent exists
                                                  // for every number, and infinities give plus or
                                                  // minus pi/2.
                                                  return std::atan(in_value);
                                              });
    }
}
}
