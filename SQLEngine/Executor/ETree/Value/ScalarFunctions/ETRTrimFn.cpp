#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRTrimFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    const char* const RTRIM_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETRTrimFn";

    template <typename UnitT>
    size_t WithoutTrailingWhitespace(const UnitT* in_units, size_t in_length)
    {
        while ((0 != in_length) && !Vireo::SQLEngine::ETStringFnUtils::IsNotWhitespace(in_units[in_length - 1]))
        {
            --in_length;
        }
        return in_length;
    }

    size_t RTrimmedLength(const char* in_string, size_t in_length)
    {
        ET_SCALAR_FN_ASSERT(in_string, "RTrimmedLength", RTRIM_FN_FILE);
        return WithoutTrailingWhitespace(in_string, in_length);
    }

    // The trimmed length counts bytes: they go out as they are, where a
    // slice would read it as characters.
    bool DeliverRTrimmed(Vireo::Support::DataRequest& io_request, const NarrowText& in_text)
    {
        return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, in_text.m_bytes,
                                                               RTrimmedLength(in_text.m_bytes, in_text.m_length));
    }

    // The narrow member's whitespace, so that a call over UTF-16 trims as
    // one over UTF-8.
    bool DeliverRTrimmed(Vireo::Support::DataRequest& io_request, const vireo_wstring& in_text)
    {
        const size_t length = WithoutTrailingWhitespace(in_text.GetConstBuffer(), static_cast<size_t>(in_text.GetLength()));
        return Vireo::SQLEngine::ETStringFnUtils::DeliverWide(io_request,
                                                              in_text.Substr(0, static_cast<vireo_int32>(length)));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETRTrimFn<StringT>::ETRTrimFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETRTrimFn<StringT>::~ETRTrimFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETRTrimFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETRTrimFn");
    }


    template <typename StringT>
    bool ETRTrimFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_argData, text);
        return DeliverRTrimmed(io_request, text);
    }

    template class ETRTrimFn<std::string>;
    template class ETRTrimFn<vireo_wstring>;
}
}
