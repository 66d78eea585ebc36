#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate3Fn.h"

#include <cstdint>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

using Vireo::SQLEngine::ETStringFnUtils::LocateFrom;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETLocate3Fn<StringT>::ETLocate3Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETTernaryFnT<unsigned char, unsigned char, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLocate3Fn<StringT>::~ETLocate3Fn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLocate3Fn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLocate3Fn");
    }


    // The result counts from the start of the searched string, not from start.
    template <typename StringT>
    bool ETLocate3Fn<StringT>::RetrieveData(DataRequest& io_request)
    {
        const bool needleIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool haystackIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool startIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        if (needleIsNull || haystackIsNull || startIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type needle;
        typename ETStringFnUtils::TextOf<StringT>::Type haystack;
        ETStringFnUtils::ReadText(m_firstData, needle);
        ETStringFnUtils::ReadText(m_secondData, haystack);
        return ETScalarUtils::DeliverValue(io_request, LocateFrom(needle, haystack, *m_thirdTypeData));
    }

    template class ETLocate3Fn<std::string>;
    template class ETLocate3Fn<vireo_wstring>;
}
}
