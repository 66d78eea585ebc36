#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthNameFn.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/SatisfyWith.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETMonthNameFn::ETMonthNameFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
        std::memset(&m_time, 0, sizeof(m_time));
    }

    ETMonthNameFn::~ETMonthNameFn()
    {
    }

    vireo_wstring ETMonthNameFn::GetLogString() const
    {
        return vireo_wstring(L"ETMonthNameFn");
    }

    bool ETMonthNameFn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        m_time.tm_mon = static_cast<int>(m_typeData->Month) - 1;
        char name[64];
        // strftime gives 0 and leaves the buffer undefined when the name
        // does not fit.
        if (0 == std::strftime(name, sizeof(name), "%B", &m_time))
        {
            name[0] = '\0';
        }
        return SatisfyWith(io_request, vireo_wstring(static_cast<const char*>(name)));
    }
}
}
