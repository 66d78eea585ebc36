#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLog10Fn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETLog10Fn::ETLog10Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETLog10Fn::~ETLog10Fn()
    {
    }

    vireo_wstring ETLog10Fn::GetLogString() const
    {
        return vireo_wstring(L"ETLog10Fn");
    }

    bool ETLog10Fn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  AEScalarFnMetadataFactory::ValidateLog10Args(in_value);
                                                  return std::log10(in_value);
                                              });
    }
}
}
