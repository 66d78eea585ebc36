#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLCaseFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETLCaseFn<StringT>::ETLCaseFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETLCaseFn<StringT>::~ETLCaseFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETLCaseFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETLCaseFn");
    }


    // Both members map the decoded text: narrow bytes are not case-mapped
    // one by one.
    template <typename StringT>
    bool ETLCaseFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        vireo_wstring text;
        ETStringFnUtils::ReadText(m_argData, text);
        text.ToLower(vireo_wstring::DEFAULT_LOCALE);
        return ETStringFnUtils::DeliverWide(io_request, text);
    }

    template class ETLCaseFn<std::string>;
    template class ETLCaseFn<vireo_wstring>;
}
}
