/*
 * Delivers the day of the year of a timestamp argument as a 32-bit integer, through the shared
 * ETDatePart::Deliver, which also turns NULL into NULL.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace Vireo
{
namespace SQLEngine
{
    ETDayOfYearFn::ETDayOfYearFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETDayOfYearFn::~ETDayOfYearFn()
    {
    }

    vireo_wstring ETDayOfYearFn::GetLogString() const
    {
        return vireo_wstring(L"ETDayOfYearFn");
    }

    bool ETDayOfYearFn::RetrieveData(DataRequest& io_request)
    {
        // The year is needed as well, because a leap day moves each later date by one. The result
        // goes out unshifted.
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return ETScalarUtils::CalculateDayOfYear(in_ts.Year, in_ts.Month, in_ts.Day); });
    }
}
}
