#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuarterFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace Vireo
{
namespace SQLEngine
{
    ETQuarterFn::ETQuarterFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETQuarterFn::~ETQuarterFn()
    {
    }

    vireo_wstring ETQuarterFn::GetLogString() const
    {
        return vireo_wstring(L"ETQuarterFn");
    }

    bool ETQuarterFn::RetrieveData(DataRequest& io_request)
    {
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return (in_ts.Month <= 3) ? 1 : ((in_ts.Month <= 6) ? 2 : ((in_ts.Month <= 9) ? 3 : 4)); });
    }
}
}
