#ifndef VIREO_SQLENGINE_ETSIGNFN_H
#define VIREO_SQLENGINE_ETSIGNFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SIGN: -1, 0 or 1 in the argument's own type: a float NaN gives -1.0
    // and -0.0 gives +0.0; an unsigned integer gives 0 or 1; an exact number
    // gives its sign at scale 0. NULL gives NULL.
    // T is the value type of the result, chosen by the factory; the
    // members are instantiated for the eleven numeric value types.
    template <typename T>
    class ETSignFn : public ETUnaryFnT<T>
    {
    public:
        ETSignFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETSignFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
