/*
 * Replaces each occurrence of one string in a text by another, for narrow and for wide strings.
 * RetrieveData fetches the three arguments, gives null if one of them is null, reads them into the
 * text type that belongs to StringT and lets that type choose the DeliverReplaced overload. The
 * narrow overload builds its result in m_result, which lives as long as the node, while the wide
 * one changes the text it was given.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETReplaceFn.h"

#include <cstring>
#include <string>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // io_result: room kept from row to row.
    bool DeliverReplaced(Vireo::Support::DataRequest& io_request, std::string& io_result, const NarrowText& in_text,
                         const NarrowText& in_find, const NarrowText& in_replacement)
    {
        // An empty search string has nothing to replace, and the loop below would not advance by a
        // length of 0, so the text goes out unchanged.
        if (0 == in_find.m_length)
        {
            return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, in_text.m_bytes, in_text.m_length);
        }
        io_result.clear();
        size_t position = 0;
        for (;;)
        {
            const int64_t found = Vireo::SQLEngine::ETStringFnUtils::FindBytes(in_find, in_text, position);
            // Without a further match the stretch to copy runs to the end of the text, so one
            // append serves both the gaps between matches and the tail.
            const size_t stop = (found < 0) ? in_text.m_length : static_cast<size_t>(found);
            io_result.append(in_text.m_bytes + position, stop - position);
            if (found < 0)
            {
                break;
            }
            io_result.append(in_replacement.m_bytes, in_replacement.m_length);
            // The search goes on behind the match in the source text, so matches do not overlap
            // and inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
            position = stop + in_find.m_length;
        }
        return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, io_result.data(), io_result.size());
    }

    // The unnamed buffer only keeps the signature equal to the narrow overload's, so that
    // RetrieveData can make one call for both string types.
    bool DeliverReplaced(Vireo::Support::DataRequest& io_request, std::string&, vireo_wstring& io_text,
                         const vireo_wstring& in_find, const vireo_wstring& in_replacement)
    {
        if (!in_find.IsEmpty())
        {
            io_text.Replace(in_find, in_replacement);
        }
        return Vireo::SQLEngine::ETStringFnUtils::DeliverWide(io_request, io_text);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETReplaceFn<StringT>::ETReplaceFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETTernaryFnT<unsigned char, unsigned char, unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETReplaceFn<StringT>::~ETReplaceFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETReplaceFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETReplaceFn");
    }


    template <typename StringT>
    bool ETReplaceFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        const bool textIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool findIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool replacementIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        if (textIsNull || findIsNull || replacementIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        typename ETStringFnUtils::TextOf<StringT>::Type find;
        typename ETStringFnUtils::TextOf<StringT>::Type replacement;
        ETStringFnUtils::ReadText(m_firstData, text);
        ETStringFnUtils::ReadText(m_secondData, find);
        ETStringFnUtils::ReadText(m_thirdData, replacement);
        return DeliverReplaced(io_request, m_result, text, find, replacement);
    }

    template class ETReplaceFn<std::string>;
    template class ETReplaceFn<vireo_wstring>;
}
}
