#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate2Fn.h"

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
    ETLocate2Fn<StringT>::ETLocate2Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLocate2Fn<StringT>::~ETLocate2Fn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLocate2Fn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLocate2Fn");
    }


    template <typename StringT>
    bool ETLocate2Fn<StringT>::RetrieveData(DataRequest& io_request)
    {
        const bool needleIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool haystackIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        if (needleIsNull || haystackIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type needle;
        typename ETStringFnUtils::TextOf<StringT>::Type haystack;
        ETStringFnUtils::ReadText(m_firstData, needle);
        ETStringFnUtils::ReadText(m_secondData, haystack);
        return ETScalarUtils::DeliverValue(io_request, LocateFrom(needle, haystack, 1));
    }

    template class ETLocate2Fn<std::string>;
    template class ETLocate2Fn<vireo_wstring>;
}
}
