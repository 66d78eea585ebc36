#ifndef VIREO_SQLENGINE_ETASINFN_H
#define VIREO_SQLENGINE_ETASINFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ASIN: the arc sine in radians, in [-pi/2, pi/2]; an argument outside [-1, 1] is a
    // domain error. NULL gives NULL; NaN gives NaN.
    class ETASinFn : public ETUnaryFnT<double>
    {
    public:
        ETASinFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETASinFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
