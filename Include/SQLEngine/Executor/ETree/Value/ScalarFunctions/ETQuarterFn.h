#ifndef VIREO_SQLENGINE_ETQUARTERFN_H
#define VIREO_SQLENGINE_ETQUARTERFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // QUARTER: 1 to 4 by the month. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETQuarterFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETQuarterFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETQuarterFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
