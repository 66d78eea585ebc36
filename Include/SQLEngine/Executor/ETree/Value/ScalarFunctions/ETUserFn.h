#ifndef VIREO_SQLENGINE_ETUSERFN_H
#define VIREO_SQLENGINE_ETUSERFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;

    // USER(): the user name of the connection, read once when the node is built (a
    // later change is not seen). A property without value gives NULL, an
    // empty one ''. Long values come in the caller's windows.
    class ETUserFn : public ETNullaryFn
    {
    public:
        explicit ETUserFn(RURExtDataEngineContext& in_context);

        ~ETUserFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        Support::vireo_wstring m_value;
    };
}
}

#endif
