#ifndef VIREO_SQLENGINE_ETNOWFN_H
#define VIREO_SQLENGINE_ETNOWFN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // NOW: the local timestamp of the instant read at Open, fraction 0. Its
    // year test is the unsigned 16-bit one, and it writes over the holder
    // field by field without clearing it first. Every row of one opening carries the same
    // instant; Reset and Close keep it, the next Open reads the clock again.
    class ETNowFn : public ETNullaryFn
    {
    public:
        ETNowFn();

        ~ETNowFn() override;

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
