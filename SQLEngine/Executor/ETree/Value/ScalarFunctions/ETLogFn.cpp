#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLogFn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETLogFn::ETLogFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETLogFn::~ETLogFn()
    {
    }

    vireo_wstring ETLogFn::GetLogString() const
    {
        return vireo_wstring(L"ETLogFn");
    }

    bool ETLogFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  AEScalarFnMetadataFactory::ValidateLogArgs(in_value);
                                                  return std::log(in_value);
                                              });
    }
}
}
