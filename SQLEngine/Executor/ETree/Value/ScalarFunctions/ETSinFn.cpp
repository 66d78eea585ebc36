/*
 * Delivers the sine of a double, taken as an angle in radians. RetrieveData hands the argument and
 * the request to DeliverDoubleOf together with a lambda that holds the calculation, so this class
 * adds no fetching or delivery steps of its own.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSinFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSinFn::ETSinFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETSinFn::~ETSinFn()
    {
    }

    vireo_wstring ETSinFn::GetLogString() const
    {
        return vireo_wstring(L"ETSinFn");
    }

    bool ETSinFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  return std::sin(in_value);
                                              });
    }
}
}
