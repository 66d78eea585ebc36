#ifndef VIREO_SQLENGINE_ETWEEKFN_H
#define VIREO_SQLENGINE_ETWEEKFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // WEEK: weeks from Sunday to Saturday, week 1 holding 1 January;
    // 1 to 54. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETWeekFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETWeekFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETWeekFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
