#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // Only the space is dropped, in both members: a trailing tab counts.
    template <typename UnitT>
    size_t WithoutTrailingSpaces(const UnitT* in_units, size_t in_length)
    {
        while ((0 != in_length) && (UnitT(' ') == in_units[in_length - 1]))
        {
            --in_length;
        }
        return in_length;
    }

    // The characters of the text, not its bytes or code units: 'été' is 3
    // long in UTF-8 (5 bytes) as in UTF-16.
    vireo_int32 TrimmedLengthOf(const NarrowText& in_text, EncodingType in_encoding)
    {
        const size_t length = WithoutTrailingSpaces(in_text.m_bytes, in_text.m_length);
        if (in_text.m_utf8 || (1 == EncodingInfo::GetMaxBytesInCodePoint(in_encoding)))
        {
            return VIREO_NUMBER_CAST(vireo_int32, Vireo::SQLEngine::ETStringFnUtils::CharactersIn(in_text, length));
        }
        return vireo_wstring(in_text.m_bytes, VIREO_NUMBER_CAST(vireo_int32, length), in_encoding)
            .GetLengthInCodePoints();
    }

    // A supplementary character is one character, not its two code units.
    vireo_int32 TrimmedLengthOf(const vireo_wstring& in_text, EncodingType)
    {
        const size_t length = WithoutTrailingSpaces(in_text.GetConstBuffer(), static_cast<size_t>(in_text.GetLength()));
        return static_cast<vireo_int32>(Vireo::SQLEngine::ETStringFnUtils::CharactersIn(in_text, length));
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
        return ETScalarUtils::DeliverValue(io_request,
                                           TrimmedLengthOf(text, m_argData.GetSqlData()->GetMetadata()->GetEncoding()));
    }

    template class ETLengthFn<std::string>;
    template class ETLengthFn<vireo_wstring>;
}
}
