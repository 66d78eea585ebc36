#ifndef VIREO_SQLENGINE_ETTRUNCATEFN_H
#define VIREO_SQLENGINE_ETTRUNCATEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // TRUNCATE(x, p): x cut toward zero at p decimal places; as ETRoundFn for
    // integers and floats (range error "TRUNCATE"). An exact number is cut on
    // its digits and stays at scale p (123.456 at 1 is 123.4); a p below
    // -32768 raises the number-cast error.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETTruncateFn : public ETBinaryFnT<T, int>
    {
    public:
        ETTruncateFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                     Support::AutoPtr<ETValueList> in_arguments);

        ~ETTruncateFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
