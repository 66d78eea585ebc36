#ifndef VIREO_SQLENGINE_ETTANFN_H
#define VIREO_SQLENGINE_ETTANFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // TAN: the tangent of an angle in radians. NULL gives NULL; NaN gives NaN.
    class ETTanFn : public ETUnaryFnT<double>
    {
    public:
        ETTanFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETTanFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
