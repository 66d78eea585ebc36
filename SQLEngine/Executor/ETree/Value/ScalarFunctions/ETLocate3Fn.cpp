#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate3Fn.h"

#include <cstdint>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;
    using Vireo::SQLEngine::ETStringFnUtils::FindBytes;

    vireo_int32 LocateFrom(const NarrowText& in_needle, const NarrowText& in_haystack, vireo_int32 in_start)
    {
        const vireo_int32 end = VIREO_NUMBER_CAST(vireo_int32, static_cast<uint64_t>(in_haystack.m_length) + 1);
        const vireo_int32 from = (in_start < 1) ? 0 : ((in_start < end) ? in_start : end) - 1;
        if ((0 == in_needle.m_length) || (static_cast<size_t>(from) == in_haystack.m_length))
        {
            return (static_cast<size_t>(from) == in_haystack.m_length) ? 0 : from + 1;
        }
        return static_cast<vireo_int32>(FindBytes(in_needle, in_haystack, static_cast<size_t>(from)) + 1);
    }

    vireo_int32 LocateFrom(const vireo_wstring& in_needle, const vireo_wstring& in_haystack, vireo_int32 in_start)
    {
        const int64_t from = Vireo::SQLEngine::ETStringFnUtils::ClampTo(static_cast<int64_t>(in_start) - 1, 0,
                                                                        in_haystack.GetLength());
        return in_haystack.Find(in_needle, static_cast<vireo_int32>(from)) + 1;
    }
}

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
