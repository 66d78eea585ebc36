/*
 * Delivers the weekday name of a timestamp argument, or NULL for NULL. RetrieveData works out the
 * weekday number, lets strftime write its name into m_name and hands that on as wide text.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayNameFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/SatisfyWith.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETDayNameFn::ETDayNameFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
        std::memset(&m_time, 0, sizeof(m_time));
        std::memset(m_name, 0, sizeof(m_name));
    }

    ETDayNameFn::~ETDayNameFn()
    {
    }

    vireo_wstring ETDayNameFn::GetLogString() const
    {
        return vireo_wstring(L"ETDayNameFn");
    }

    bool ETDayNameFn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // The %A conversion looks at tm_wday alone, counted from 0 for Sunday, so the other fields
        // of m_time can stay zero. The name follows the LC_TIME locale of the process.
        m_time.tm_wday = ETScalarUtils::CalculateDayOfWeek(m_typeData->Year, m_typeData->Month, m_typeData->Day);
        // strftime gives 0 and leaves the buffer undefined when the name
        // does not fit.
        if (0 == std::strftime(m_name, sizeof(m_name), "%A", &m_time))
        {
            m_name[0] = '\0';
        }
        return SatisfyWith(io_request, vireo_wstring(static_cast<const char*>(m_name)));
    }
}
}
