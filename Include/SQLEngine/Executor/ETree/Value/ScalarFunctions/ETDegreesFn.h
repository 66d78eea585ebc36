#ifndef VIREO_SQLENGINE_ETDEGREESFN_H
#define VIREO_SQLENGINE_ETDEGREESFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // DEGREES: radians into degrees, by the double nearest to 180/pi. NULL gives NULL; NaN gives NaN.
    class ETDegreesFn : public ETUnaryFnT<double>
    {
    public:
        ETDegreesFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETDegreesFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
