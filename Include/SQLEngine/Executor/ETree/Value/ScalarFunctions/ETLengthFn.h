#ifndef VIREO_SQLENGINE_ETLENGTHFN_H
#define VIREO_SQLENGINE_ETLENGTHFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LENGTH(s): the length in characters without trailing blanks, as
    // INTEGER. Narrow: only 0x20 dropped. Wide: spaces and tabs dropped.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETLengthFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETLengthFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments);

        ~ETLengthFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
