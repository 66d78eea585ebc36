/*
 * Delivers a part of a text given by a 1-based start and a length. RetrieveData fetches all three
 * arguments, gives null if one of them is null, and clamps the start and then the count to the
 * text before delivering the slice.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETSubstring3Fn<StringT>::ETSubstring3Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETTernaryFnT<unsigned char, int, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETSubstring3Fn<StringT>::~ETSubstring3Fn()
    {
    }

    template <typename StringT>
    vireo_wstring ETSubstring3Fn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETSubstring3Fn");
    }


    // A start below 1 moves to the first unit without shortening the length.
    template <typename StringT>
    bool ETSubstring3Fn<StringT>::RetrieveData(DataRequest& io_request)
    {
        const bool textIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool startIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool lengthIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        if (textIsNull || startIsNull || lengthIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_firstData, text);
        const int64_t length = ETStringFnUtils::LengthOf(text);
        // Widened before the subtraction, so that the lowest int does not overflow.
        const int64_t start = ETStringFnUtils::ClampTo(static_cast<int64_t>(*m_secondTypeData) - 1, 0, length);
        // Depends on the clamped start, which keeps the upper bound from going below 0. For
        // "abcdef", start 5 and length 10 give "ef", start -2 and length 3 give "abc", and a
        // negative length gives an empty slice.
        const int64_t count = ETStringFnUtils::ClampTo(*m_thirdTypeData, 0, length - start);
        return ETStringFnUtils::DeliverSlice(io_request, text, start, count);
    }

    template class ETSubstring3Fn<std::string>;
    template class ETSubstring3Fn<vireo_wstring>;
}
}
