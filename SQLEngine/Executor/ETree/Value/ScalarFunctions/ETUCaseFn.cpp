/*
 * Evaluates UCASE: the argument is read into a wide string, mapped to upper case there and
 * delivered as wide text. Both instantiations run the same steps, since no body depends on
 * StringT.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUCaseFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETUCaseFn<StringT>::ETUCaseFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETUCaseFn<StringT>::~ETUCaseFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETUCaseFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETUCaseFn");
    }


    // Both members map the decoded text: narrow bytes are not case-mapped
    // one by one.
    template <typename StringT>
    bool ETUCaseFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        // A true result means the argument is null, and its data is then not read.
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        vireo_wstring text;
        ETStringFnUtils::ReadText(m_argData, text);
        // The mapping changes the local copy in place, so the argument's own buffer keeps its
        // original case.
        text.ToUpper(vireo_wstring::DEFAULT_LOCALE);
        return ETStringFnUtils::DeliverWide(io_request, text);
    }

    template class ETUCaseFn<std::string>;
    template class ETUCaseFn<vireo_wstring>;
}
}
