#ifndef VIREO_SQLENGINE_ETSQRTFN_H
#define VIREO_SQLENGINE_ETSQRTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SQRT: the square root, correctly rounded; an argument below 0 is a domain error
    // (-0.0 is not: it gives -0.0). NULL gives NULL; NaN gives NaN.
    class ETSqrtFn : public ETUnaryFnT<double>
    {
    public:
        ETSqrtFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETSqrtFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
