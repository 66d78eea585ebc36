#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAsciiFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // Beyond latin1 the code would not fit one byte: the question mark.
    const vireo_int32 QUESTION_MARK = 63;

    // In UTF-8 the code of the first character, as the wide member gives
    // it, never its lead byte alone; in a one-byte encoding the first byte.
    vireo_int32 AsciiCodeOf(const NarrowText& in_text)
    {
        const unsigned char first = static_cast<unsigned char>(in_text.m_bytes[0]);
        if (!in_text.m_utf8 || (first < 0x80))
        {
            return first;
        }
        // Only the lead bytes C2 and C3 start a character below U+0100.
        const bool latin1 = ((0xC2 == first) || (0xC3 == first)) && (1 < in_text.m_length) &&
                            (0x80 == (static_cast<unsigned char>(in_text.m_bytes[1]) & 0xC0));
        return latin1 ? (((first & 0x1F) << 6) | (static_cast<unsigned char>(in_text.m_bytes[1]) & 0x3F))
                      : QUESTION_MARK;
    }

    vireo_int32 AsciiCodeOf(const vireo_wstring& in_text)
    {
        const vireo_uint32 codePoint = static_cast<vireo_uint32>(in_text.Char32At(0));
        return (codePoint >= 256) ? QUESTION_MARK : static_cast<vireo_int32>(codePoint);
    }
}

namespace Vireo
{
namespace SQLEngine
{

    template <typename StringT>
    ETAsciiFn<StringT>::ETAsciiFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETAsciiFn<StringT>::~ETAsciiFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETAsciiFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETAsciiFn");
    }

    template <typename StringT>
    bool ETAsciiFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData) || (0 == m_argData.GetSqlData()->GetLength()))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_argData, text);
        return ETScalarUtils::DeliverValue(io_request, AsciiCodeOf(text));
    }

    template class ETAsciiFn<std::string>;
    template class ETAsciiFn<vireo_wstring>;
}
}
