#ifndef VIREO_SQLENGINE_ETFLOORFN_H
#define VIREO_SQLENGINE_ETFLOORFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // FLOOR: the largest whole value not above the argument, in its own type;
    // as ETCeilingFn otherwise.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETFloorFn : public ETUnaryFnT<T>
    {
    public:
        ETFloorFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETFloorFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
