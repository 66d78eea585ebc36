/*
 * Delivers the moment of the last Open as a timestamp. Open stores the clock reading in m_time and
 * RetrieveData only takes it apart, so rows fetched between two Opens carry the same time. Open
 * has to come before RetrieveData, since the constructor leaves nothing but zero bytes in m_time.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    const char* const CURTIMESTAMP_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCurTimestampFn::ETCurTimestampFn()
    {
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETCurTimestampFn::~ETCurTimestampFn()
    {
    }

    vireo_wstring ETCurTimestampFn::GetLogString() const
    {
        return vireo_wstring(L"ETCurTimestampFn");
    }

    void ETCurTimestampFn::Open()
    {
        // Read hands out a fraction as well; it is dropped here, as this result carries whole
        // seconds.
        vireo_uint32 fraction = 0;
        ETClock::Read(m_time, fraction);
    }

    bool ETCurTimestampFn::RetrieveData(DataRequest& io_request)
    {
        ZUZTimestamp& ts = *static_cast<ZUZTimestamp*>(io_request.GetSqlData()->GetBuffer());
        // Clears the fields that are not assigned below, so that Fraction goes out as 0.
        std::memset(&ts, 0, sizeof(ts));
        ts.Hour = ETClockFields::Hour(m_time, CURTIMESTAMP_FN_FILE);
        ts.Minute = ETClockFields::Minute(m_time, CURTIMESTAMP_FN_FILE);
        ts.Second = ETClockFields::Second(m_time, CURTIMESTAMP_FN_FILE);
        ts.Year = ETClockFields::Year(m_time, CURTIMESTAMP_FN_FILE);
        ts.Month = ETClockFields::Month(m_time, CURTIMESTAMP_FN_FILE);
        ts.Day = ETClockFields::Day(m_time, CURTIMESTAMP_FN_FILE);
        return false;
    }
}
}
