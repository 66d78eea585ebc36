#ifndef VIREO_SQLENGINE_ETRELATIONALRETRIEVER_H
#define VIREO_SQLENGINE_ETRELATIONALRETRIEVER_H

#include <atomic>
#include <vector>

#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class ITemporaryTable;
}

namespace SQLEngine
{
    class ETRelationalExpr;

    // Reads a whole relation into a temporary table.
    class ETRelationalRetriever
    {
    public:
        // Appends every remaining row of the open relation (assertion
        // "in_relExpr.IsOpen()") to the table, one RetrieveData per cell. The
        // cancel flag is read once per row, before the move: set, it raises
        // "OperationCanceled". A value the table could not keep whole raises
        // "RightDataTruncation"; the rows appended so far stay.
        static void RetrieveAll(RUR::IColumns& in_columns, ETRelationalExpr& in_relExpr,
                                RUR::ITemporaryTable& io_table, const std::atomic<bool>& in_cancelFlag);

        // One request per column, as many as there are columns (assertion):
        // a holder for the column's type and, as largest size, the cached
        // part of a long value for long-data columns, else everything.
        static void InitDataRequests(RUR::IColumns& in_columns, std::vector<Support::DataRequest>& io_dataRequests);

    private:
        ETRelationalRetriever() = delete;
    };
}
}

#endif
