#ifndef VIREO_SQLENGINE_ETRTRIMFN_H
#define VIREO_SQLENGINE_ETRTRIMFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // RTRIM(s): s without its trailing whitespace, the same sets as LTRIM.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETRTrimFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETRTrimFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETRTrimFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
