#ifndef VIREO_SQLENGINE_ETCEILINGFN_H
#define VIREO_SQLENGINE_ETCEILINGFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // CEILING: the smallest whole value not below the argument, in its own
    // type: integers unchanged, floats by the IEEE ceiling (the sign kept, so
    // CEILING(-0.5) is -0.0), exact numbers of a scale other than 0 at scale
    // 0 (the result metadata still carries the argument's scale) and of scale
    // 0 copied. NULL gives NULL.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETCeilingFn : public ETUnaryFnT<T>
    {
    public:
        ETCeilingFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETCeilingFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
