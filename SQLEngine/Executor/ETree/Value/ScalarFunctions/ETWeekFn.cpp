/*
 * Evaluates WEEK for a timestamp, with weeks running from Sunday to Saturday and 1 January in week
 * 1. ETDatePart::Deliver handles the request and is given WeekOf as the calculation.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace
{
    vireo_int32 WeekOf(const ZUZTimestamp& in_ts)
    {
        const vireo_int32 dayOfYear = ETScalarUtils::CalculateDayOfYear(in_ts.Year, in_ts.Month, in_ts.Day);
        const vireo_int32 dayOfWeek = ETScalarUtils::CalculateDayOfWeek(in_ts.Year, in_ts.Month, in_ts.Day);
        // This is the day of the year of the Saturday that ends the week, as the day of the week
        // is 0 for Sunday.
        vireo_int32 days = dayOfYear - dayOfWeek + 6;
        if (0 != ETScalarUtils::CalculateDayOfWeek(in_ts.Year, 1, 1))
        {
            // The partial first week counts as week 1.
            days += 7;
        }
        // With 1 January on a Saturday, that day gives (1 - 6 + 6 + 7) / 7 = 1 and the next gives
        // (2 - 0 + 6 + 7) / 7 = 2.
        return static_cast<vireo_int16>(days / 7);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETWeekFn::ETWeekFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETWeekFn::~ETWeekFn()
    {
    }

    vireo_wstring ETWeekFn::GetLogString() const
    {
        return vireo_wstring(L"ETWeekFn");
    }

    bool ETWeekFn::RetrieveData(DataRequest& io_request)
    {
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return WeekOf(in_ts); });
    }
}
}
