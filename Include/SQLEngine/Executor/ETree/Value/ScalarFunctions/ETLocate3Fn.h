#ifndef VIREO_SQLENGINE_ETLOCATE3FN_H
#define VIREO_SQLENGINE_ETLOCATE3FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOCATE(n, h, start): as LOCATE(n, h) searching from the clamped 1-based
    // start, the result still counted from the start of h. A narrow h of
    // 2147483647 bytes or more raises the number-cast error.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLocate3Fn : public ETTernaryFnT<unsigned char, unsigned char, int>
    {
    public:
        ETLocate3Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETLocate3Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
