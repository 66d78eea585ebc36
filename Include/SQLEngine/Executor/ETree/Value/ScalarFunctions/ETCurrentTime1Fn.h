#ifndef VIREO_SQLENGINE_ETCURRENTTIME1FN_H
#define VIREO_SQLENGINE_ETCURRENTTIME1FN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // CURRENT_TIME(p): the local time of the instant read at Open with its
    // fraction cut to p digits, p evaluated per row; NULL p gives NULL.
    // Reset and Close keep the instant; the next Open reads it again.
    class ETCurrentTime1Fn : public ETUnaryFnT<int>
    {
    public:
        ETCurrentTime1Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
              Support::AutoPtr<ETValueList> in_arguments);

        ~ETCurrentTime1Fn() override;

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
