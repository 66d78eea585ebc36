#ifndef VIREO_SQLENGINE_ETRIGHTFN_H
#define VIREO_SQLENGINE_ETRIGHTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // RIGHT(s, n): the last n units of s, n clamped into 0 .. length.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETRightFn : public ETBinaryFnT<unsigned char, int>
    {
    public:
        ETRightFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETRightFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
