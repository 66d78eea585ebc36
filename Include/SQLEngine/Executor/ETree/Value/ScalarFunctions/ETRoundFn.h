#ifndef VIREO_SQLENGINE_ETROUNDFN_H
#define VIREO_SQLENGINE_ETROUNDFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ROUND(x, p): x rounded at p decimal places (p below 0: tens, hundreds
    // ...). Both arguments are retrieved before either is tested for NULL.
    // Integers and floats are rounded half up as doubles, with one exact
    // power of ten (integers with p of 0 or more unchanged; a result outside
    // an integer type raises SE_ERR_SCALAR_FN_RANGE_ERROR "ROUND"). Exact
    // numbers round half away from zero on their digits, return to the
    // declared scale and must fit the declared precision, a DECIMAL the
    // exact type's digits, as an arithmetic result must
    // (SE_ERR_ARITHMETIC_OVERFLOW_ERROR).
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETRoundFn : public ETBinaryFnT<T, int>
    {
    public:
        ETRoundFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETRoundFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
