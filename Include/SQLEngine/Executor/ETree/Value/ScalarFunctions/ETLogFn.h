#ifndef VIREO_SQLENGINE_ETLOGFN_H
#define VIREO_SQLENGINE_ETLOGFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOG: the natural logarithm; an argument not above 0 is a domain error. NULL gives NULL; NaN gives NaN.
    class ETLogFn : public ETUnaryFnT<double>
    {
    public:
        ETLogFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETLogFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
