#ifndef VIREO_SQLENGINE_ETLOG10FN_H
#define VIREO_SQLENGINE_ETLOG10FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOG10: the base-10 logarithm; an argument not above 0 is a domain error. NULL gives NULL; NaN gives NaN.
    class ETLog10Fn : public ETUnaryFnT<double>
    {
    public:
        ETLog10Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETLog10Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
