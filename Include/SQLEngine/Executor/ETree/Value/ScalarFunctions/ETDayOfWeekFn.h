#ifndef VIREO_SQLENGINE_ETDAYOFWEEKFN_H
#define VIREO_SQLENGINE_ETDAYOFWEEKFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // DAYOFWEEK: 1 (Sunday) to 7 (Saturday). The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETDayOfWeekFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETDayOfWeekFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETDayOfWeekFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
