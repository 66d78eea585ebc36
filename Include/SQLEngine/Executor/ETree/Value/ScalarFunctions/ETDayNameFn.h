#ifndef VIREO_SQLENGINE_ETDAYNAMEFN_H
#define VIREO_SQLENGINE_ETDAYNAMEFN_H

#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // DAYNAME: the full weekday name of the date in the process's time locale,
    // decoded in the application encoding and delivered in windows. A name
    // the locale makes longer than 63 bytes comes as the empty string; NULL
    // gives NULL.
    class ETDayNameFn : public ETUnaryFnT<Support::ZUZTimestamp>
    {
    public:
        ETDayNameFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
              Support::AutoPtr<ETValueList> in_arguments);

        ~ETDayNameFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // Zero but for the one field set per row.
        struct tm m_time;
        // The formatted name of the row.
        char m_name[64];
    };
}
}

#endif
