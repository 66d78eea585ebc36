/*
 * Delivers the first argument, or the second when the first is NULL.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETIfNullFn.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETIfNullFn::ETIfNullFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    ETIfNullFn::~ETIfNullFn()
    {
    }

    vireo_wstring ETIfNullFn::GetLogString() const
    {
        return vireo_wstring(L"ETIfNullFn");
    }

    bool ETIfNullFn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData))
        {
            return m_secondArg->RetrieveData(io_request);
        }
        // The retrieval above only served the NULL test and filled m_firstData; the value is
        // retrieved again, straight into the caller's request.
        return m_firstArg->RetrieveData(io_request);
    }
}
}
