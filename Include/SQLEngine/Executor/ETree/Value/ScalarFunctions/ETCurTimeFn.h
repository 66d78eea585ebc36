#ifndef VIREO_SQLENGINE_ETCURTIMEFN_H
#define VIREO_SQLENGINE_ETCURTIMEFN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // CURTIME and CURRENT_TIME without argument: the local time of the
    // instant read at Open, fraction 0. Every row of one opening carries the same
    // instant; Reset and Close keep it, the next Open reads the clock again.
    class ETCurTimeFn : public ETNullaryFn
    {
    public:
        ETCurTimeFn();

        ~ETCurTimeFn() override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The local time read by Open.
        struct tm m_time;
    };
}
}

#endif
