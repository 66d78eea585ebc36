/*
 * Evaluates WEEK_ISO for a timestamp by passing IsoWeekOf to ETDatePart::Deliver. The calculation
 * finds the Monday that starts the date's week and numbers the week from it, going back to the
 * previous year's last week when needed.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace
{
    vireo_int32 IsoWeekOf(const ZUZTimestamp& in_ts)
    {
        vireo_int16 year = in_ts.Year;
        vireo_uint16 month = in_ts.Month;
        vireo_uint16 day = in_ts.Day;
        for (int pass = 0; pass < 2; ++pass)
        {
            vireo_int32 weekday = ETScalarUtils::CalculateDayOfWeek(year, month, day);
            if (0 == weekday)
            {
                // ISO weeks end on Sunday, so it counts as day 7 of the week begun six days
                // earlier.
                weekday = 7;
            }
            // The day of the year of the Monday that starts the week.
            const vireo_int16 monday =
                static_cast<vireo_int16>(ETScalarUtils::CalculateDayOfYear(year, month, day) - weekday + 1);
            // From day -2 on, the week's Thursday lies in this year or later; an earlier Monday
            // leaves the week to the previous year.
            if (monday >= -2)
            {
                if ((monday <= 0) || ((12 == month) && (static_cast<vireo_int32>(day) - weekday > 27)))
                {
                    return 1;
                }
                // For 15 June 2024, a Saturday and day 167, Monday is day 162; 162 % 7 is 1, so
                // the week is 23 + 1 = 24.
                return ((monday % 7) < 5) ? (monday / 7 + 1) : (monday / 7 + 2);
            }
            // The last week of the previous year (there is no year 0).
            year = (1 == year) ? static_cast<vireo_int16>(-1) : static_cast<vireo_int16>(year - 1);
            // Sunday 1 January 2023 has its Monday on day -5; 31 December 2022 then gives Monday
            // 360 and week 51 + 1 = 52.
            month = 12;
            day = 31;
        }
        return 1;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETWeekIsoFn::ETWeekIsoFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETWeekIsoFn::~ETWeekIsoFn()
    {
    }

    vireo_wstring ETWeekIsoFn::GetLogString() const
    {
        return vireo_wstring(L"ETWeekIsoFn");
    }

    bool ETWeekIsoFn::RetrieveData(DataRequest& io_request)
    {
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return IsoWeekOf(in_ts); });
    }
}
}
