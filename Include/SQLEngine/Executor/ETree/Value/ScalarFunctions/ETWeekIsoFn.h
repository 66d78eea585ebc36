#ifndef VIREO_SQLENGINE_ETWEEKISOFN_H
#define VIREO_SQLENGINE_ETWEEKISOFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // WEEK_ISO: the ISO 8601 week number, 1 to 53 (the week-numbering
    // year is not delivered). The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETWeekIsoFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETWeekIsoFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETWeekIsoFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
