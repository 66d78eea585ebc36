#ifndef VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H
#define VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H

#include <atomic>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETMoveMode.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;
    class ETKeySet;
    class ETRowComparator;
    class RURExtCustomBehaviorProvider;

    // A swap-capable table that is filled, sorted once, and then read in key
    // order. The sort is the external merge sort over the table's own swap
    // manager (the rows are rewritten in key order, unstable), so tables
    // larger than memory sort through the swap device. NULL goes first for
    // null collation 2, for 1 with an ascending key and for 0 with a
    // descending key, else last. Row numbers after the sort (moves,
    // GetCurrentRow) count in key order from 0.
    class ETSortedTemporaryTable : public ETTemporaryTable
    {
    public:
        // An empty spec list fails the assertion "!in_sortSpecs.empty()"; a
        // null collation other than 0, 1, 2 and 4 raises
        // SEInvalidArgumentException (from the key set). Keys of a type the
        // provider has a cell comparator for are compared with it. The swap
        // store keeps at least 3 blocks and at most the memory manager's
        // choice for in_sortBlockCount resident.
        ETSortedTemporaryTable(const RUR::IMemoryContext& in_context, const std::vector<SESortSpec>& in_sortSpecs,
                               Support::AutoPtr<RUR::TemporaryTableInfo> in_info, ETRelationalExpr* in_source,
                               vireo_uint32 in_blockSizeHint, vireo_uint32 in_sortBlockCount,
                               const std::atomic<bool>& in_cancel, RURExtCustomBehaviorProvider& in_provider,
                               vireo_uint32 in_nullCollation, bool in_compress);

        ~ETSortedTemporaryTable() override;

        // Once, after the last row; a set cancel flag raises
        // "OperationCanceled".
        void Sort();

        // For a table that is read and never filled again once sorted (a
        // sort operator's, which makes a new table to sort again): gives the
        // memory manager back what the sort held and reading does not need,
        // so that the stores opened after it find that memory. Reading holds
        // one block at a time, a distinct walk two; a table of one block
        // keeps that one. Before Sort, SEInvalidOperationException.
        void KeepOnlyReadingBlocks();

        // A mode outside ET_MOVE_MIN..ET_MOVE_MAX fails the assertion
        // "ET_MOVE_MIN <= in_mode" or "ET_MOVE_MAX >= in_mode". A distinct
        // mode starts its walk again at the first row.
        void SetMoveMode(ETMoveMode in_mode);

        ETMoveMode GetMoveMode() const
        {
            return m_moveMode;
        }

        // ET_MOVE_NORMAL, after Sort: every direction of the temporary table
        // over the rows in key order (absolute: the 0-based sorted row). The
        // distinct modes move next only (else SEInvalidArgumentException)
        // and only once sorted (else SEInvalidOperationException "Move"):
        // ET_MOVE_DISTINCT to the first row of the next group of equal keys,
        // ET_MOVE_DISTINCT_SEQ to the next row. Past the last row a distinct
        // move answers false and stays on the last row.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // In ET_MOVE_DISTINCT_SEQ after its first move: whether the current
        // row's keys equal the previous row's (NULL equal to NULL). Else
        // SEInvalidOperationException "IsDuplicateRow".
        bool IsDuplicateRow() const;

        // Back to before the first sorted row; the rows stay.
        void Rewind();

        // Drops the rows and the sort, so that the table can be filled again.
        void CloseCursor() override;

    private:
        void ForgetPreviousBlock();
        bool DistinctMove();
        bool DistinctSeqMove();
        bool DistinctRelatedMove();
        bool IsDuplicateRowHelper() const;

        // The block of the previous row in a distinct walk, kept resident
        // for the duplicate test; null at the walk's first row.
        RUR::RowBlock* m_prevBlock;
        ETMoveMode m_moveMode;
        // The resident-block limit and the merge fan-in.
        vireo_uint32 m_blockCount;
        Support::AutoPtr<ETKeySet> m_keySet;
        Support::AutoPtr<ETRowComparator> m_rowComparator;
        const std::atomic<bool>& m_cancel;
        // A distinct walk has made its first move.
        bool m_isMoved;
        bool m_isSorted;
    };
}
}

#endif
