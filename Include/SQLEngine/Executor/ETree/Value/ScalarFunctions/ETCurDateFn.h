#ifndef VIREO_SQLENGINE_ETCURDATEFN_H
#define VIREO_SQLENGINE_ETCURDATEFN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // CURDATE and CURRENT_DATE: the local date of the instant read at Open. Every row of one opening carries the same
    // instant; Reset and Close keep it, the next Open reads the clock again.
    class ETCurDateFn : public ETNullaryFn
    {
    public:
        ETCurDateFn();

        ~ETCurDateFn() override;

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
