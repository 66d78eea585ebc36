#ifndef VIREO_SQLENGINE_ETABSFN_H
#define VIREO_SQLENGINE_ETABSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ABS: the value without its sign, in the argument's own type. A float
    // that compares below zero is negated (-0.0 and NaN stay); an exact
    // number keeps its scale; the smallest value of a signed integer type has
    // no magnitude in that type and raises SE_ERR_SCALAR_FN_RANGE_ERROR
    // ("ABS"). NULL gives NULL.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETAbsFn : public ETUnaryFnT<T>
    {
    public:
        ETAbsFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                Support::AutoPtr<ETValueList> in_arguments);

        ~ETAbsFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
