#ifndef VIREO_SQLENGINE_ETDMLBATCH_H
#define VIREO_SQLENGINE_ETDMLBATCH_H

#include <vector>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStoreAssignment.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace SQLEngine
{
    class RURExtExecutorContext;

    // What the data-changing operations share of the batch protocol.
    namespace ETDMLBatch
    {
        // The expected row count a batch is opened with when none is given.
        const vireo_uint32 NO_EXPECTED_ROW_COUNT = 0xFFFFFFFFu;

        // What the materializer found a searched DELETE or UPDATE to read of
        // its own target; the defaults read nothing of it.
        struct TargetReading
        {
            // The condition or the SET values read the target table (a
            // sub-query over it), or a SET value may differ from row to row
            // (and so fail on a later row only): the qualifying rows and
            // their new values are all collected before the first change.
            // A residual condition, which may fail on any row, makes the
            // statement collect first too.
            bool m_collectFirst = false;
            // The SET values read the row they change: each is computed
            // whole, long values too, before the first is written.
            bool m_valuesReadRow = false;
            // Where an UPDATE that collects keeps the new values: the
            // context's connection and memory (borrowed; it outlives the
            // statement).
            const RURExtExecutorContext* m_context = nullptr;
        };

        // Fills the request with the whole value in_fill delivers (its
        // largest size must take it whole), the null and default marks
        // cleared first, and fits it to its column (in_column): a value the
        // column does not take raises its error at the row and the 1-based
        // column before anything is written.
        template <typename Fill>
        void FillWhole(Support::DataRequest& io_request, const ETStoreAssignment& in_column,
                       vireo_int32 in_rowNumber, vireo_int32 in_columnNumber, Fill in_fill);

        // Writes a value FillWhole delivered (or the default it marked);
        // false when the store reports it truncated.
        bool WriteWhole(ETUpdatableRelationalExpr& io_target, vireo_uint16 in_column, Support::DataRequest& io_request);

        // Ends the target's batch: the changed rows exactly when columns were
        // requested (assertion "result.IsNull() == m_requestedColumns.empty()").
        Support::AutoPtr<RUR::IResult> Finish(ETUpdatableRelationalExpr& io_target,
                                              const std::vector<vireo_uint16>& in_requestedColumns);

        // Opens the target with the default context and, when coalescing,
        // the batch; the target is closed again when the batch does not open.
        void Begin(ETUpdatableRelationalExpr& io_target, bool in_coalesce, RURExtResultSet::DMLType in_kind,
                   vireo_uint32 in_expectedRowCount, const std::vector<vireo_uint16>& in_requestedColumns);

        // Closes the open target (assertion "in_relationalExpr.IsOpen()") on
        // every path, after ending its coalesced batch when in_finishBatch.
        Support::AutoPtr<RUR::IResult> End(ETUpdatableRelationalExpr& io_target, bool in_finishBatch,
                                           const std::vector<vireo_uint16>& in_requestedColumns);

        // Moves the reset target over its rows and calls in_action on each
        // whose condition is TRUE; a null condition (a statement without
        // WHERE) is neither opened nor evaluated, and every row qualifies.
        // The condition is closed on every path.
        template <typename Action>
        void ForEachQualifyingRow(ETRelationalExpr& io_target, ETBooleanExpr* in_condition, Action in_action)
        {
            const ETMoveRequest nextRow(RUR::RUR_DIR_NEXT, 1);
            if (nullptr == in_condition)
            {
                while (io_target.Move(nextRow))
                {
                    in_action();
                }
                return;
            }
            in_condition->Open();
            try
            {
                while (io_target.Move(nextRow))
                {
                    if (ET_TRUE == in_condition->Evaluate())
                    {
                        in_action();
                    }
                }
            }
            catch (...)
            {
                in_condition->Close();
                throw;
            }
            in_condition->Close();
        }

        // Reads one value in the pieces in_fill delivers into the request
        // (in_fill answers whether more remains), each at its offset from 0,
        // the null and default marks cleared first, and hands each piece to
        // in_piece (data, offset, whether more remains), which answers
        // whether to go on. False when the request came back marked DEFAULT,
        // which stands for the whole value.
        template <typename Fill, typename Piece>
        bool ForEachPiece(Support::DataRequest& io_request, Fill in_fill, Piece in_piece)
        {
            Support::SqlData& data = *io_request.GetSqlData();
            data.SetNull(false);
            io_request.SetIsDefault(false);
            vireo_int32 offset = 0;
            for (bool hasMore = true; hasMore;)
            {
                io_request.SetOffset(offset);
                hasMore = in_fill(io_request);
                if (io_request.IsDefault())
                {
                    return false;
                }
                if (!in_piece(data, offset, hasMore))
                {
                    return true;
                }
                offset += VIREO_NUMBER_CAST(vireo_int32, data.GetLength());
            }
            return true;
        }

        // Writes one value into column in_column of the current row in the
        // pieces in_fill delivers into the request (in_fill answers whether
        // more remains), each at its offset; a DEFAULT mark writes the
        // column's default instead. False as soon as the store reports a
        // piece truncated, which the caller turns into its error.
        template <typename Fill>
        bool WriteValue(ETUpdatableRelationalExpr& io_target, vireo_uint16 in_column,
                        Support::DataRequest& io_request, Fill in_fill)
        {
            bool truncated = false;
            const bool isValue =
                ForEachPiece(io_request, in_fill, [&io_target, &truncated, in_column](Support::SqlData& io_data,
                                                                                       vireo_int32 in_offset, bool) {
                    truncated = io_target.WriteData(in_column, &io_data, in_offset, false);
                    return !truncated;
                });
            if (!isValue)
            {
                // The store's own value: whether it fit is its concern.
                io_target.WriteData(in_column, nullptr, 0, true);
            }
            return !truncated;
        }

        // One parameter set's work inside the memory reservation, which is
        // freed on every path, and (when not coalescing) inside a batch of
        // its own (expecting in_expectedRowCount rows), whose changed rows it
        // returns. A failing set leaves its
        // batch unfinished: ending the execution is the statement's matter.
        template <typename Work>
        Support::AutoPtr<RUR::IResult> RunParameterSet(ETMemoryManager& io_memoryManager,
                                                       ETUpdatableRelationalExpr& io_target, bool in_coalesce,
                                                       RURExtResultSet::DMLType in_kind,
                                                       vireo_uint32 in_expectedRowCount,
                                                       const std::vector<vireo_uint16>& in_requestedColumns,
                                                       Work in_work)
        {
            io_memoryManager.Allocate();
            Support::AutoPtr<RUR::IResult> result;
            try
            {
                if (!in_coalesce)
                {
                    io_target.OnStartDMLBatch(in_kind, in_expectedRowCount, in_requestedColumns);
                }
                in_work();
                if (!in_coalesce)
                {
                    result = Finish(io_target, in_requestedColumns);
                }
            }
            catch (...)
            {
                io_memoryManager.Free();
                throw;
            }
            io_memoryManager.Free();
            return result;
        }

        // SEInvalidArgumentException (site in_file) unless every requested
        // column is below the relation's column count.
        void CheckRequestedColumns(ETRelationalExpr& in_target,
                                   const std::vector<vireo_uint16>& in_requestedColumns, const char* in_file);

        // The store did not take a value whole: SE_ERR_RIGHT_DATA_TRUNCATION
        // at the row and the 1-based column.
        [[noreturn]] void ThrowTruncation(vireo_int32 in_rowNumber, vireo_int32 in_columnNumber);

        template <typename Fill>
        void FillWhole(Support::DataRequest& io_request, const ETStoreAssignment& in_column,
                       vireo_int32 in_rowNumber, vireo_int32 in_columnNumber, Fill in_fill)
        {
            Support::SqlData& data = *io_request.GetSqlData();
            data.SetNull(false);
            io_request.SetIsDefault(false);
            io_request.SetOffset(0);
            const bool hasMore = in_fill(io_request);
            VIREO_ASSERT_MSG(!hasMore, "%s", "!hasMore");
            if (!io_request.IsDefault())
            {
                in_column.Assign(data, in_rowNumber, in_columnNumber);
            }
        }

        // The largest piece to read of a value of the column type at once:
        // the driver-wide chunk size for a LOB column when it is at least 1,
        // else the whole value (-1).
        vireo_int32 MaxPieceSize(bool in_isLOB);
    }
}
}

#endif
