#ifndef VIREO_SQLENGINE_ETMINUTEFN_H
#define VIREO_SQLENGINE_ETMINUTEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // MINUTE: the minute. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETMinuteFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETMinuteFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETMinuteFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
