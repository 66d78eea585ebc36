/*
 * Delivers the hour of a timestamp argument through the shared ETDatePart::Deliver, which also
 * turns NULL into NULL.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETHourFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace Vireo
{
namespace SQLEngine
{
    ETHourFn::ETHourFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETHourFn::~ETHourFn()
    {
    }

    vireo_wstring ETHourFn::GetLogString() const
    {
        return vireo_wstring(L"ETHourFn");
    }

    bool ETHourFn::RetrieveData(DataRequest& io_request)
    {
        // The field needs no calculation; Deliver widens or narrows it to the signed 32-bit result
        // type.
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return in_ts.Hour; });
    }
}
}
