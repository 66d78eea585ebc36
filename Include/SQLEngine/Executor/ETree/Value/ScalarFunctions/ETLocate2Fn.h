#ifndef VIREO_SQLENGINE_ETLOCATE2FN_H
#define VIREO_SQLENGINE_ETLOCATE2FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOCATE(n, h): the 1-based position of the first n in h, 0 when absent.
    // An empty n gives 1 narrow (0 for an empty h) and always 0 wide.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLocate2Fn : public ETBinaryFnT<unsigned char, unsigned char>
    {
    public:
        ETLocate2Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETLocate2Fn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
