#ifndef VIREO_SQLENGINE_ETSINFN_H
#define VIREO_SQLENGINE_ETSINFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SIN: the sine of an angle in radians. NULL gives NULL; NaN gives NaN.
    class ETSinFn : public ETUnaryFnT<double>
    {
    public:
        ETSinFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETSinFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
