#ifndef VIREO_SQLENGINE_ETLTRIMFN_H
#define VIREO_SQLENGINE_ETLTRIMFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LTRIM(s): s without its leading whitespace. Narrow whitespace is 0x09 to
    // 0x0D and 0x20; wide whitespace is U+0020 and U+0009 only.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLTrimFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETLTrimFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETLTrimFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
