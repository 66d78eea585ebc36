#ifndef VIREO_VOZORO_TQEXECUTIONOUTPUT_H
#define VIREO_VOZORO_TQEXECUTIONOUTPUT_H

#include <memory>
#include <string>

#include "RUR/RURResultSetColumns.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQClient;
    struct TQExecutionContext;
    struct VozoroSettings;

    // The columns that an EXECUTE of a statement prepared at the service
    // answers, learnt without running it, which may change data: the
    // service's "DESCRIBE OUTPUT <name>" answers, as a query answers (a
    // label row first), one row for each column (its name, catalog, schema,
    // table and type text), and none for a statement that answers no rows.
    class TQExecutionOutput
    {
    public:
        // The DESCRIBE OUTPUT of the statement that an EXECUTE text names,
        // the name as written ("EXECUTE s USING 1" gives "DESCRIBE OUTPUT
        // s"); empty for a text that names none (EXECUTE alone, EXECUTEX).
        static std::string MakeDescribeText(const std::string& in_executeText);

        // The columns of the DESCRIBE OUTPUT that io_context ran, its pages
        // read to the last; null for none. Errors of the reads propagate; a
        // row of fewer cells than the answer's five raises
        // "TQUnexpectedNumResultColumns".
        static std::unique_ptr<RUR::RURResultSetColumns> ReadColumns(TQClient& in_client,
                                                                     TQExecutionContext& io_context,
                                                                     const VozoroSettings& in_settings,
                                                                     Support::ILogger* in_log);

    private:
        TQExecutionOutput() = delete;
    };
}
}

#endif
