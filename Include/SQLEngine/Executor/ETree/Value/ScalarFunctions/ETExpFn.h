#ifndef VIREO_SQLENGINE_ETEXPFN_H
#define VIREO_SQLENGINE_ETEXPFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // EXP: e to the argument; an overflow stores +infinity, without an error. NULL gives NULL; NaN gives NaN.
    class ETExpFn : public ETUnaryFnT<double>
    {
    public:
        ETExpFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETExpFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
