#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    const char* const NOW_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETNowFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETNowFn::ETNowFn()
    {
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETNowFn::~ETNowFn()
    {
    }

    vireo_wstring ETNowFn::GetLogString() const
    {
        return vireo_wstring(L"ETNowFn");
    }

    void ETNowFn::Open()
    {
        vireo_uint32 fraction = 0;
        ETClock::Read(m_time, fraction);
    }

    bool ETNowFn::RetrieveData(DataRequest& io_request)
    {
        ZUZTimestamp& ts = *static_cast<ZUZTimestamp*>(io_request.GetSqlData()->GetBuffer());
        ET_CLOCK_CHECK((m_time.tm_year + 1900) <= UINT16_MAX, "(m_time.tm_year + 1900) <= VIREO_UINT16_MAX", NOW_FN_FILE);
        ts.Year = static_cast<vireo_int16>(m_time.tm_year + 1900);
        ts.Month = ETClockFields::Month(m_time, NOW_FN_FILE);
        ts.Day = ETClockFields::Day(m_time, NOW_FN_FILE);
        ts.Hour = ETClockFields::Hour(m_time, NOW_FN_FILE);
        ts.Minute = ETClockFields::Minute(m_time, NOW_FN_FILE);
        ts.Second = ETClockFields::Second(m_time, NOW_FN_FILE);
        ts.Fraction = 0;
        return false;
    }
}
}
