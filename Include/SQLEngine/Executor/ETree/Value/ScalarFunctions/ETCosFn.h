#ifndef VIREO_SQLENGINE_ETCOSFN_H
#define VIREO_SQLENGINE_ETCOSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // COS: the cosine of an angle in radians. NULL gives NULL; NaN gives NaN.
    class ETCosFn : public ETUnaryFnT<double>
    {
    public:
        ETCosFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETCosFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
