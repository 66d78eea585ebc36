#ifndef VIREO_SQLENGINE_ETDAYOFYEARFN_H
#define VIREO_SQLENGINE_ETDAYOFYEARFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // DAYOFYEAR: 1 to 366. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETDayOfYearFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETDayOfYearFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETDayOfYearFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
