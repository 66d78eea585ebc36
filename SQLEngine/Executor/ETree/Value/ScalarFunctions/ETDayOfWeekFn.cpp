/*
 * Delivers the weekday of a timestamp argument as a number that starts at 1, through the shared
 * ETDatePart::Deliver, which also turns NULL into NULL.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace Vireo
{
namespace SQLEngine
{
    ETDayOfWeekFn::ETDayOfWeekFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETDayOfWeekFn::~ETDayOfWeekFn()
    {
    }

    vireo_wstring ETDayOfWeekFn::GetLogString() const
    {
        return vireo_wstring(L"ETDayOfWeekFn");
    }

    bool ETDayOfWeekFn::RetrieveData(DataRequest& io_request)
    {
        // ETDayNameFn uses the same calculation for tm_wday, where Sunday is 0; adding 1 makes
        // Sunday 1 and Saturday 7.
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return ETScalarUtils::CalculateDayOfWeek(in_ts.Year, in_ts.Month, in_ts.Day) + 1; });
    }
}
}
