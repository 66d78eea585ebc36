#ifndef VIREO_SQLENGINE_ETSECONDFN_H
#define VIREO_SQLENGINE_ETSECONDFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // SECOND: the whole second; the fraction is dropped. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    class ETSecondFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETSecondFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                 Support::AutoPtr<ETValueList> in_arguments);

        ~ETSecondFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
