#ifndef VIREO_SQLENGINE_ETCURTIMESTAMP1FN_H
#define VIREO_SQLENGINE_ETCURTIMESTAMP1FN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // CURRENT_TIMESTAMP(p): the local timestamp of the instant read at Open
    // with its fraction cut to p digits, p evaluated per row; NULL p gives
    // NULL.
    // Reset and Close keep the instant; the next Open reads it again.
    class ETCurTimestamp1Fn : public ETUnaryFnT<int>
    {
    public:
        ETCurTimestamp1Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
              Support::AutoPtr<ETValueList> in_arguments);

        ~ETCurTimestamp1Fn() override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The local time read by Open, and its nanoseconds (whole
        // microseconds).
        struct tm m_time;
        vireo_uint32 m_fraction;
    };
}
}

#endif
