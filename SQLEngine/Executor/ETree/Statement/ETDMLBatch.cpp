#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"

#include "RUR/IResult.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace ETDMLBatch
{
    void Begin(ETUpdatableRelationalExpr& io_target, bool in_coalesce, RURExtResultSet::DMLType in_kind,
               vireo_uint32 in_expectedRowCount, const std::vector<vireo_uint16>& in_requestedColumns)
    {
        io_target.Open(ETRelationalExpr::Context());
        if (!in_coalesce)
        {
            return;
        }
        try
        {
            io_target.OnStartDMLBatch(in_kind, in_expectedRowCount, in_requestedColumns);
        }
        catch (...)
        {
            io_target.Close();
            throw;
        }
    }

    Support::AutoPtr<RUR::IResult> End(ETUpdatableRelationalExpr& io_target, bool in_finishBatch,
                                       const std::vector<vireo_uint16>& in_requestedColumns)
    {
        ETRelationalExpr::Closer closer(io_target);
        if (!in_finishBatch)
        {
            return Support::AutoPtr<RUR::IResult>();
        }
        return Finish(io_target, in_requestedColumns);
    }

    Support::AutoPtr<RUR::IResult> Finish(ETUpdatableRelationalExpr& io_target,
                                          const std::vector<vireo_uint16>& in_requestedColumns)
    {
        Support::AutoPtr<RUR::IResult> result = io_target.OnFinishDMLBatch();
        VIREO_ASSERT_MSG(result.IsNull() == in_requestedColumns.empty(), "%s",
                         "result.IsNull() == m_requestedColumns.empty()");
        return result;
    }

    void CheckRequestedColumns(ETRelationalExpr& in_target, const std::vector<vireo_uint16>& in_requestedColumns,
                               const char* in_file)
    {
        const vireo_uint16 columnCount = in_target.GetColumnCount();
        for (vireo_uint16 column : in_requestedColumns)
        {
            if (column >= columnCount)
            {
                SE_THROW_INVALID_ARG(in_file);
            }
        }
    }

    void ThrowTruncation(vireo_int32 in_rowNumber, vireo_int32 in_columnNumber)
    {
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, in_rowNumber, in_columnNumber)));
    }

    bool WriteWhole(ETUpdatableRelationalExpr& io_target, vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        if (io_request.IsDefault())
        {
            // The store's own value: whether it fit is its concern.
            io_target.WriteData(in_column, nullptr, 0, true);
            return true;
        }
        return !io_target.WriteData(in_column, io_request.GetSqlData(), 0, false);
    }

    vireo_int32 MaxPieceSize(bool in_isLOB)
    {
        const vireo_int32 chunkSize = RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize();
        return (in_isLOB && (1 <= chunkSize)) ? chunkSize : -1;
    }
}
}
}
