#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLeftFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETLeftFn<StringT>::ETLeftFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLeftFn<StringT>::~ETLeftFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLeftFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLeftFn");
    }


    // Narrow: a slice of the argument's own bytes, whole characters only.
    template <typename StringT>
    bool ETLeftFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        return ETStringFnUtils::DeliverSliceOf<StringT>(
            *m_firstArg, m_firstData, *m_secondArg, m_secondData, m_secondTypeData, io_request,
            [](int64_t in_length, int64_t in_number, int64_t& out_start, int64_t& out_count)
            {
                out_count = ETStringFnUtils::ClampTo(in_number, 0, in_length);
                out_start = 0;
            });
    }

    template class ETLeftFn<std::string>;
    template class ETLeftFn<vireo_wstring>;
}
}
