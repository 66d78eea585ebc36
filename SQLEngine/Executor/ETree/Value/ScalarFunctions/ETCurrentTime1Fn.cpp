/*
 * Delivers the time of day read at Open, with a fraction that depends on the argument. The clock
 * is read once per Open into m_time and m_fraction, while the argument is retrieved anew for each
 * request, so rows share the moment but may differ in their fraction. A NULL argument gives NULL.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClockFields.h"
#include "Support/ZUZTime.h"

using namespace Vireo::Support;

namespace
{
    const char* const CURRENTTIME1_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCurrentTime1";
}

namespace Vireo
{
namespace SQLEngine
{
    ETCurrentTime1Fn::ETCurrentTime1Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<int>(in_argsMetadata, in_arguments),
        m_fraction(0)
    {
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETCurrentTime1Fn::~ETCurrentTime1Fn()
    {
    }

    vireo_wstring ETCurrentTime1Fn::GetLogString() const
    {
        return vireo_wstring(L"ETCurrentTime1Fn");
    }

    void ETCurrentTime1Fn::Open()
    {
        // This override hides the base version, so the base has to be called by name to do its own
        // opening.
        ETUnaryFnT<int>::Open();
        ETClock::Read(m_time, m_fraction);
    }

    bool ETCurrentTime1Fn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        ZUZTime& time = *static_cast<ZUZTime*>(io_request.GetSqlData()->GetBuffer());
        time.Hour = ETClockFields::Hour(m_time, CURRENTTIME1_FN_FILE);
        time.Minute = ETClockFields::Minute(m_time, CURRENTTIME1_FN_FILE);
        time.Second = ETClockFields::Second(m_time, CURRENTTIME1_FN_FILE);
        // m_fraction keeps the reading as taken; the argument is applied to it per request, after
        // the NULL check.
        time.Fraction = ETClockFields::Fraction(m_fraction, *m_typeData);
        return false;
    }
}
}
