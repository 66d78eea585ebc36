/*
 * Delivers the tangent of a double, taken as an angle in radians. RetrieveData hands the argument
 * and the request to DeliverDoubleOf with a lambda that holds the calculation; the lambda makes no
 * test of its own for angles near a pole.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTanFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETTanFn::ETTanFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETTanFn::~ETTanFn()
    {
    }

    vireo_wstring ETTanFn::GetLogString() const
    {
        return vireo_wstring(L"ETTanFn");
    }

    bool ETTanFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  return std::tan(in_value);
                                              });
    }
}
}
