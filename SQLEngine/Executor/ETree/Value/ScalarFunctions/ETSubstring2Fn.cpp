/*
 * Delivers the part of a text from a 1-based position to its end. RetrieveData passes both
 * arguments to DeliverSliceOf with a lambda that works out the slice.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETSubstring2Fn<StringT>::ETSubstring2Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETSubstring2Fn<StringT>::~ETSubstring2Fn()
    {
    }

    template <typename StringT>
    vireo_wstring ETSubstring2Fn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETSubstring2Fn");
    }

    template <typename StringT>
    bool ETSubstring2Fn<StringT>::RetrieveData(DataRequest& io_request)
    {
        return ETStringFnUtils::DeliverSliceOf<StringT>(
            *m_firstArg, m_firstData, *m_secondArg, m_secondData, m_secondTypeData, io_request,
            [](int64_t in_length, int64_t in_number, int64_t& out_start, int64_t& out_count)
            {
                // Turned into a 0-based start in 64 bits, so the subtraction cannot overflow for
                // the lowest int. For "abcdef", 3 gives start 2 and count 4, 0 or less gives the
                // whole text, and 10 gives start 6 and count 0.
                out_start = ETStringFnUtils::ClampTo(in_number - 1, 0, in_length);
                out_count = in_length - out_start;
            });
    }

    template class ETSubstring2Fn<std::string>;
    template class ETSubstring2Fn<vireo_wstring>;
}
}
