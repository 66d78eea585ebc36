/*
 * Computes the cosine of one double argument by passing a lambda to DeliverDoubleOf with the
 * argument node, its data and the request.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCosFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCosFn::ETCosFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETCosFn::~ETCosFn()
    {
    }

    vireo_wstring ETCosFn::GetLogString() const
    {
        return vireo_wstring(L"ETCosFn");
    }

    bool ETCosFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // The angle is in radians, so pi gives -1. Every
                                                  // finite angle has a cosine, so no check comes
                                                  // first.
                                                  return std::cos(in_value);
                                              });
    }
}
}
