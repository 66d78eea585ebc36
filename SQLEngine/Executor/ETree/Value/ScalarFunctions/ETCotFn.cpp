/*
 * Computes the cotangent of one double argument, in radians. RetrieveData gives the argument node,
 * its data and the request to DeliverDoubleOf, along with a lambda that checks the angle and then
 * computes the result.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCotFn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCotFn::ETCotFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETCotFn::~ETCotFn()
    {
    }

    vireo_wstring ETCotFn::GetLogString() const
    {
        return vireo_wstring(L"ETCotFn");
    }

    bool ETCotFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // Must come before the division: at angle 0 the
                                                  // tangent is 0 and the quotient would be infinite.
                                                  AEScalarFnMetadataFactory::ValidateCotArgs(in_value);
                                                  return 1.0 / std::tan(in_value);
                                              });
    }
}
}
