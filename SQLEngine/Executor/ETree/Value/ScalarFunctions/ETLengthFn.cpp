#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // Only the space byte is dropped: a trailing tab counts.
    vireo_int32 TrimmedLengthOf(const NarrowText& in_text)
    {
        size_t length = in_text.m_length;
        while ((0 != length) && (' ' == in_text.m_bytes[length - 1]))
        {
            --length;
        }
        return VIREO_NUMBER_CAST(vireo_int32, length);
    }

    vireo_int32 TrimmedLengthOf(vireo_wstring& io_text)
    {
        return io_text.RTrim().GetLength();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETLengthFn<StringT>::ETLengthFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLengthFn<StringT>::~ETLengthFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLengthFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLengthFn");
    }


    template <typename StringT>
    bool ETLengthFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_argData, text);
        return ETScalarUtils::DeliverValue(io_request, TrimmedLengthOf(text));
    }

    template class ETLengthFn<std::string>;
    template class ETLengthFn<vireo_wstring>;
}
}
