/*
 * Delivers the current local time to the second. Open reads the clock once into m_time, and every
 * RetrieveData until the next Open answers from that copy, so all rows see the same time.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/ZUZTime.h"

using namespace Vireo::Support;

namespace
{
    const char* const CURTIME_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCurTimeFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCurTimeFn::ETCurTimeFn()
    {
        // Zeros pass the hour, minute and second checks, so a retrieval before Open would give
        // 00:00:00, not an error.
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETCurTimeFn::~ETCurTimeFn()
    {
    }

    vireo_wstring ETCurTimeFn::GetLogString() const
    {
        return vireo_wstring(L"ETCurTimeFn");
    }

    void ETCurTimeFn::Open()
    {
        vireo_uint32 fraction = 0;
        // The fraction is dropped, as the result holds whole seconds only.
        ETClock::Read(m_time, fraction);
    }

    bool ETCurTimeFn::RetrieveData(DataRequest& io_request)
    {
        ZUZTime& time = *static_cast<ZUZTime*>(io_request.GetSqlData()->GetBuffer());
        std::memset(&time, 0, sizeof(time));
        time.Hour = ETClockFields::Hour(m_time, CURTIME_FN_FILE);
        time.Minute = ETClockFields::Minute(m_time, CURTIME_FN_FILE);
        time.Second = ETClockFields::Second(m_time, CURTIME_FN_FILE);
        // The time is written whole, so nothing is left for another call.
        return false;
    }
}
}
