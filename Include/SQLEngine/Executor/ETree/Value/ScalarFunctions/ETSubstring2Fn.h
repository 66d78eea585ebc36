#ifndef VIREO_SQLENGINE_ETSUBSTRING2FN_H
#define VIREO_SQLENGINE_ETSUBSTRING2FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUBSTRING(s, start): s from the 1-based start on; a start below 1 counts
    // as 1, one beyond the end gives the empty string.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETSubstring2Fn : public ETBinaryFnT<unsigned char, int>
    {
    public:
        ETSubstring2Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                       Support::AutoPtr<ETValueList> in_arguments);

        ~ETSubstring2Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
