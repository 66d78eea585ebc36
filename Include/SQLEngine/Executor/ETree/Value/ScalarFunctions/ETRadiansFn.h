#ifndef VIREO_SQLENGINE_ETRADIANSFN_H
#define VIREO_SQLENGINE_ETRADIANSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // RADIANS: degrees into radians, by the double nearest to pi/180. NULL gives NULL; NaN gives NaN.
    class ETRadiansFn : public ETUnaryFnT<double>
    {
    public:
        ETRadiansFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETRadiansFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
