#ifndef VIREO_SQLENGINE_ETSUBSTRING3FN_H
#define VIREO_SQLENGINE_ETSUBSTRING3FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUBSTRING(s, start, length): at most length units from the clamped
    // 1-based start; a start below 1 does not shorten the length.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETSubstring3Fn : public ETTernaryFnT<unsigned char, int, int>
    {
    public:
        ETSubstring3Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                       Support::AutoPtr<ETValueList> in_arguments);

        ~ETSubstring3Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
