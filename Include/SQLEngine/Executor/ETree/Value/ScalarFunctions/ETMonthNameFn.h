#ifndef VIREO_SQLENGINE_ETMONTHNAMEFN_H
#define VIREO_SQLENGINE_ETMONTHNAMEFN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // MONTHNAME: the full month name of the date in the process's time locale,
    // decoded in the application encoding and delivered in windows. A name
    // the locale makes longer than 63 bytes comes as the empty string; NULL
    // gives NULL.
    class ETMonthNameFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETMonthNameFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
              Support::AutoPtr<ETValueList> in_arguments);

        ~ETMonthNameFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // Zero but for the one field set per row.
        struct tm m_time;
    };
}
}

#endif
