#ifndef VIREO_SQLENGINE_ETLEFTFN_H
#define VIREO_SQLENGINE_ETLEFTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LEFT(s, n): the first n units of s (bytes or UTF-16 code units), n
    // clamped into 0 .. length.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLeftFn : public ETBinaryFnT<unsigned char, int>
    {
    public:
        ETLeftFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETLeftFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
