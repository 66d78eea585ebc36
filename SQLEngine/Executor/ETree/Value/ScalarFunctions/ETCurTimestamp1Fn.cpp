/*
 * Delivers the current local timestamp with as many fraction digits as its integer argument asks
 * for. Open captures time and fraction once, so all rows until the next Open share one instant,
 * while the precision is fetched again for each retrieval. A null precision makes the whole result
 * null.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    const char* const CURTIMESTAMP1_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCurTimestamp1Fn::ETCurTimestamp1Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<int>(in_argsMetadata, in_arguments),
        m_fraction(0)
    {
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETCurTimestamp1Fn::~ETCurTimestamp1Fn()
    {
    }

    vireo_wstring ETCurTimestamp1Fn::GetLogString() const
    {
        return vireo_wstring(L"ETCurTimestamp1Fn");
    }

    void ETCurTimestamp1Fn::Open()
    {
        // This override hides the base Open, which must still run because RetrieveData uses the
        // base's argument.
        ETUnaryFnT<int>::Open();
        ETClock::Read(m_time, m_fraction);
    }

    bool ETCurTimestamp1Fn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        ZUZTimestamp& ts = *static_cast<ZUZTimestamp*>(io_request.GetSqlData()->GetBuffer());
        std::memset(&ts, 0, sizeof(ts));
        // The time fields are checked before the date fields, so with several out of range the
        // hour is reported first. The flag true selects the failure text without parentheses.
        ts.Hour = ETClockFields::Hour(m_time, CURTIMESTAMP1_FN_FILE, true);
        ts.Minute = ETClockFields::Minute(m_time, CURTIMESTAMP1_FN_FILE, true);
        ts.Second = ETClockFields::Second(m_time, CURTIMESTAMP1_FN_FILE, true);
        ts.Year = ETClockFields::Year(m_time, CURTIMESTAMP1_FN_FILE);
        ts.Month = ETClockFields::Month(m_time, CURTIMESTAMP1_FN_FILE);
        ts.Day = ETClockFields::Day(m_time, CURTIMESTAMP1_FN_FILE);
        // Cut, not rounded: precision 2 turns 987654000 into 980000000.
        ts.Fraction = ETClockFields::Fraction(m_fraction, *m_typeData);
        return false;
    }
}
}
