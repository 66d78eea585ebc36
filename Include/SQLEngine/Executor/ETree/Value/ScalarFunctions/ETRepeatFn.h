#ifndef VIREO_SQLENGINE_ETREPEATFN_H
#define VIREO_SQLENGINE_ETREPEATFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // REPEAT(s, n): n copies of the bytes of s; a negative n gives NULL. Only
    // the requested window is written, the whole value is never built; a total
    // above 2147483647 bytes raises SE_ERR_SCALAR_FN_RANGE_ERROR ("REPEAT").
    class ETRepeatFn : public ETBinaryFnT<unsigned char, int>
    {
    public:
        ETRepeatFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments);

        ~ETRepeatFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
