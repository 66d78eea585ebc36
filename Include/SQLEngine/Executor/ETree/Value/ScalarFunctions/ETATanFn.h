#ifndef VIREO_SQLENGINE_ETATANFN_H
#define VIREO_SQLENGINE_ETATANFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ATAN: the arc tangent in radians, in [-pi/2, pi/2]. NULL gives NULL; NaN gives NaN.
    class ETATanFn : public ETUnaryFnT<double>
    {
    public:
        ETATanFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETATanFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
