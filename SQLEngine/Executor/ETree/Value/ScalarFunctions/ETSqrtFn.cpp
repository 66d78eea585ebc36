/*
 * Delivers the square root of a double. RetrieveData gives DeliverDoubleOf a lambda that passes
 * the value to ValidateSqrtArgs and then takes the root.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSqrtFn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSqrtFn::ETSqrtFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETSqrtFn::~ETSqrtFn()
    {
    }

    vireo_wstring ETSqrtFn::GetLogString() const
    {
        return vireo_wstring(L"ETSqrtFn");
    }

    bool ETSqrtFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // Has to come before the root, as std::sqrt does not
                                                  // throw for a negative value but returns NaN, which
                                                  // would pass as a result.
                                                  AEScalarFnMetadataFactory::ValidateSqrtArgs(in_value);
                                                  return std::sqrt(in_value);
                                              });
    }
}
}
