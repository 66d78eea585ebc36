#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLTrimFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    bool DeliverLTrimmed(Vireo::Support::DataRequest& io_request, const NarrowText& in_text)
    {
        size_t start = 0;
        while ((start < in_text.m_length) && !Vireo::SQLEngine::ETStringFnUtils::IsNotWhitespace(in_text.m_bytes[start]))
        {
            ++start;
        }
        return Vireo::SQLEngine::ETStringFnUtils::DeliverSlice(io_request, in_text, static_cast<int64_t>(start),
                                                               static_cast<int64_t>(in_text.m_length - start));
    }

    bool DeliverLTrimmed(Vireo::Support::DataRequest& io_request, vireo_wstring& io_text)
    {
        return Vireo::SQLEngine::ETStringFnUtils::DeliverWide(io_request, io_text.LTrim());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETLTrimFn<StringT>::ETLTrimFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLTrimFn<StringT>::~ETLTrimFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLTrimFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLTrimFn");
    }


    template <typename StringT>
    bool ETLTrimFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_argData, text);
        return DeliverLTrimmed(io_request, text);
    }

    template class ETLTrimFn<std::string>;
    template class ETLTrimFn<vireo_wstring>;
}
}
