#ifndef VIREO_SQLENGINE_ETACOSFN_H
#define VIREO_SQLENGINE_ETACOSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ACOS: the arc cosine in radians, in [0, pi]; an argument outside [-1, 1] is a domain
    // error. NULL gives NULL; NaN gives NaN.
    class ETACosFn : public ETUnaryFnT<double>
    {
    public:
        ETACosFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETACosFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
