#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLTrimFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    template <typename UnitT>
    size_t LeadingWhitespace(const UnitT* in_units, size_t in_length)
    {
        size_t start = 0;
        while ((start < in_length) && !Vireo::SQLEngine::ETStringFnUtils::IsNotWhitespace(in_units[start]))
        {
            ++start;
        }
        return start;
    }

    bool DeliverLTrimmed(Vireo::Support::DataRequest& io_request, const NarrowText& in_text)
    {
        const size_t start = LeadingWhitespace(in_text.m_bytes, in_text.m_length);
        return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, in_text.m_bytes + start,
                                                               in_text.m_length - start);
    }

    // The narrow member's whitespace, so that a call over UTF-16 trims as
    // one over UTF-8.
    bool DeliverLTrimmed(Vireo::Support::DataRequest& io_request, const vireo_wstring& in_text)
    {
        const size_t start = LeadingWhitespace(in_text.GetConstBuffer(), static_cast<size_t>(in_text.GetLength()));
        return Vireo::SQLEngine::ETStringFnUtils::DeliverWide(io_request,
                                                              in_text.Substr(static_cast<vireo_int32>(start)));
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
