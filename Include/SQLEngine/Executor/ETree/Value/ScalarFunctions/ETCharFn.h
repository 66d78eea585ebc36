#ifndef VIREO_SQLENGINE_ETCHARFN_H
#define VIREO_SQLENGINE_ETCHARFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // CHAR(n): the one character U+0000 + n in the result's encoding; n taken
    // as unsigned above 255 (so every negative n) gives NULL.
    class ETCharFn : public ETUnaryFnT<int>
    {
    public:
        ETCharFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETCharFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
