#ifndef VIREO_SQLENGINE_ETYEARFN_H
#define VIREO_SQLENGINE_ETYEARFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // YEAR: the year, negative years staying negative. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETYearFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETYearFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETYearFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
