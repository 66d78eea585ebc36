#ifndef VIREO_SQLENGINE_ETCOTFN_H
#define VIREO_SQLENGINE_ETCOTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // COT: 1 divided by the tangent; zero of either sign is a domain error. NULL gives NULL; NaN gives NaN.
    class ETCotFn : public ETUnaryFnT<double>
    {
    public:
        ETCotFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETCotFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
