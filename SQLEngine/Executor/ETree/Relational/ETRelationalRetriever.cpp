#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using Vireo::Support::DataRequest;

namespace
{
    // Every remaining row, offset 1 as the forward-only consumers send it.
    const Vireo::SQLEngine::ETMoveRequest NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 1);

    const vireo_int32 RETRIEVE_ALL = -1;
}

namespace Vireo
{
namespace SQLEngine
{
    void ETRelationalRetriever::RetrieveAll(RUR::IColumns& in_columns, ETRelationalExpr& in_relExpr,
                                            RUR::ITemporaryTable& io_table, const std::atomic<bool>& in_cancelFlag)
    {
        VIREO_ASSERT(in_relExpr.IsOpen());
        const vireo_uint16 columnCount = in_columns.GetColumnCount();
        std::vector<DataRequest> requests;
        requests.reserve(columnCount);
        for (vireo_uint16 column = 0; column < columnCount; ++column)
        {
            requests.emplace_back(*in_columns.GetColumn(column)->GetMetadata(), true);
        }
        InitDataRequests(in_columns, requests);

        for (;;)
        {
            CheckAndThrowIfCanceled(in_cancelFlag);
            if (!in_relExpr.Move(NEXT_ROW))
            {
                return;
            }
            io_table.AppendRow();
            for (vireo_uint16 column = 0; column < columnCount; ++column)
            {
                DataRequest& request = requests[column];
                request.GetSqlData()->SetNull(false);
                // One read per value: the table keeps the first part and
                // reaches the rest through its long-data cache or by bookmark.
                in_relExpr.RetrieveData(column, request);
                if (io_table.WriteData(column, request.GetSqlData(),
                                       VIREO_NUMBER_CAST(vireo_uint32, request.GetOffset())))
                {
                    SETHROW(SESqlErrorException(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, -1, -1)));
                }
            }
        }
    }

    void ETRelationalRetriever::InitDataRequests(RUR::IColumns& in_columns, std::vector<DataRequest>& io_dataRequests)
    {
        VIREO_ASSERT(io_dataRequests.size() == in_columns.GetColumnCount());
        const vireo_int32 longDataSize =
            VIREO_NUMBER_CAST(vireo_int32, RUR::TemporaryTable::GetMaxCachedLOBSize());
        for (vireo_uint16 column = 0; column < in_columns.GetColumnCount(); ++column)
        {
            const Support::SqlTypeMetadata& metadata = *in_columns.GetColumn(column)->GetMetadata();
            DataRequest& request = io_dataRequests[column];
            request.CreateSqlData(metadata, true);
            request.SetMaxSize(metadata.IsLOBType() ? longDataSize : RETRIEVE_ALL);
        }
    }
}
}
