#ifndef VIREO_SQLENGINE_ETMODFN_H
#define VIREO_SQLENGINE_ETMODFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // MOD(a, b): the remainder of a by b. Integers and exact numbers divide
    // toward zero (the dividend's sign; the smallest signed value by -1
    // gives 0), floats floor the quotient in their own precision (the
    // divisor's sign). Both arguments are retrieved before either is tested
    // for NULL; a zero divisor (-0.0 too, not NaN) raises
    // SE_ERR_DIVISION_BY_ZERO.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETModFn : public ETBinaryFnT<T, T>
    {
    public:
        ETModFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETModFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
