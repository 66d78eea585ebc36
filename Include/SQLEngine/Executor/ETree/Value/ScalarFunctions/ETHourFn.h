#ifndef VIREO_SQLENGINE_ETHOURFN_H
#define VIREO_SQLENGINE_ETHOURFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // HOUR: the hour. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETHourFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETHourFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETHourFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
