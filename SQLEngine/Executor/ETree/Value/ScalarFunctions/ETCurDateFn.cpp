/*
 * Delivers the current local date. Open reads the clock once into m_time, and every RetrieveData
 * until the next Open answers from that copy, so all rows see the same date even past midnight.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/ZUZDate.h"

using namespace Vireo::Support;

namespace
{
    const char* const CURDATE_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCurDateFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCurDateFn::ETCurDateFn()
    {
        // Until Open runs, the day is 0 and RetrieveData fails its range check.
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETCurDateFn::~ETCurDateFn()
    {
    }

    vireo_wstring ETCurDateFn::GetLogString() const
    {
        return vireo_wstring(L"ETCurDateFn");
    }

    void ETCurDateFn::Open()
    {
        vireo_uint32 fraction = 0;
        // Read always returns a fraction too; a date has no use for it.
        ETClock::Read(m_time, fraction);
    }

    bool ETCurDateFn::RetrieveData(DataRequest& io_request)
    {
        ZUZDate& date = *static_cast<ZUZDate*>(io_request.GetSqlData()->GetBuffer());
        std::memset(&date, 0, sizeof(date));
        date.Year = ETClockFields::Year(m_time, CURDATE_FN_FILE);
        date.Month = ETClockFields::Month(m_time, CURDATE_FN_FILE);
        date.Day = ETClockFields::Day(m_time, CURDATE_FN_FILE);
        // The date is written whole, so nothing is left for another call.
        return false;
    }
}
}
