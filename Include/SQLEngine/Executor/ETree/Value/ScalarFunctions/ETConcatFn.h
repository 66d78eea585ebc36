#ifndef VIREO_SQLENGINE_ETCONCATFN_H
#define VIREO_SQLENGINE_ETCONCATFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // CONCAT(a, b): the bytes of a then those of b, both of one encoding;
    // only the requested window is copied, nothing is decoded.
    class ETConcatFn : public ETBinaryFnT<unsigned char, unsigned char>
    {
    public:
        ETConcatFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments);

        ~ETConcatFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
