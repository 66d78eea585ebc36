/*
 * Delivers the last units of a text, as many as the second argument says. RetrieveData passes both
 * arguments to DeliverSliceOf along with a lambda that turns the text's length and the number into
 * a start and a count.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRightFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETRightFn<StringT>::ETRightFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETRightFn<StringT>::~ETRightFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETRightFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETRightFn");
    }

    template <typename StringT>
    bool ETRightFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        return ETStringFnUtils::DeliverSliceOf<StringT>(
            *m_firstArg, m_firstData, *m_secondArg, m_secondData, m_secondTypeData, io_request,
            [](int64_t in_length, int64_t in_number, int64_t& out_start, int64_t& out_count)
            {
                // The clamp keeps the start within the text: of 5 units, 2 gives start 3 and count
                // 2, 9 gives the whole text, and -1 gives an empty slice at 5.
                out_count = ETStringFnUtils::ClampTo(in_number, 0, in_length);
                out_start = in_length - out_count;
            });
    }

    template class ETRightFn<std::string>;
    template class ETRightFn<vireo_wstring>;
}
}
