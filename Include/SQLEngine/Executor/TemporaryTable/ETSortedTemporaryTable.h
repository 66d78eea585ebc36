#ifndef VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H
#define VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H

#include <atomic>
#include <string>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;
    class ETKeySet;
    class RURExtCustomBehaviorProvider;

    // How the sorted table moves forward after the sort.
    enum ETMoveMode : vireo_int32
    {
        // Each forward move skips the rows equal to the row before it.
        ET_MOVE_DISTINCT = 0,
        // Row by row (duplicates are the caller's to test).
        ET_MOVE_CHECK_DUPLICATES = 1,
        ET_MOVE_NORMAL = 2,
        ET_MOVE_MIN = ET_MOVE_DISTINCT,
        ET_MOVE_MAX = ET_MOVE_NORMAL
    };

    // A swap-capable table that is filled, sorted once, and then read in key
    // order. The rows stay in the row blocks of the temporary table; the
    // sort keys are kept apart, sorted in runs (unstable) and merged. NULL
    // goes first for null collation 2, for 1 with an ascending key and for 0
    // with a descending key, else last. Row numbers after the sort (moves,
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

        void AppendRow() override;

        // A value of a key column is kept for the sort as well.
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

        // Once, after the last row; a set cancel flag raises
        // "OperationCanceled".
        void Sort();

        // After Sort, every direction of the temporary table over the rows
        // in key order (absolute: the 0-based sorted row).
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // The 0-based sorted row the table stands on.
        vireo_uint64 GetCurrentRow() const
        {
            return m_position;
        }

        // Back to before the first sorted row; the rows stay.
        void Rewind();

        // ET_MOVE_NORMAL from construction; another mode forgets the
        // current row. In ET_MOVE_DISTINCT only RUR_DIR_NEXT is accepted
        // (another raises SEInvalidArgumentException) and each move stands
        // on the first row of the next run of equal keys.
        void SetMoveMode(ETMoveMode in_mode);

        // Drops the rows and the sort, so that the table can be filled again.
        void CloseCursor() override;

    private:
        void StorePendingKeys();
        bool RowLess(vireo_uint64 in_left, vireo_uint64 in_right) const;
        void CheckCancel() const;
        bool PositionAt(vireo_uint64 in_sortedIndex);
        bool StandNowhere();
        bool MoveToNextDistinct();

        Support::AutoPtr<ETKeySet> m_keySet;
        vireo_uint32 m_sortBlockCount;
        const std::atomic<bool>& m_cancel;
        // The keys of every row: per key a NULL byte, a 32-bit length and
        // the bytes; m_keyOffsets[i] is where row i begins.
        std::vector<unsigned char> m_keyArena;
        std::vector<vireo_uint64> m_keyOffsets;
        // The key values of the row being written, by key.
        std::vector<std::string> m_pendingKeys;
        std::vector<unsigned char> m_pendingNulls;
        bool m_hasPendingRow;
        std::vector<vireo_uint64> m_order;
        bool m_isSorted;
        vireo_uint64 m_position;
        ETMoveMode m_moveMode;
    };
}
}

#endif
