/*
 * Computes the arc sine of one double argument. RetrieveData gives the argument node, its data and
 * the request to DeliverDoubleOf, along with a lambda that checks the number and then computes the
 * result.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETASinFn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETASinFn::ETASinFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETASinFn::~ETASinFn()
    {
    }

    vireo_wstring ETASinFn::GetLogString() const
    {
        return vireo_wstring(L"ETASinFn");
    }

    bool ETASinFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // Must come first: std::asin has no real result
                                                  // outside -1 to 1 and would give NaN for -2.
                                                  AEScalarFnMetadataFactory::ValidateASinArgs(in_value);
                                                  return std::asin(in_value);
                                              });
    }
}
}
