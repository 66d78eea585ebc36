#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMERGESORT_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMERGESORT_H

#include <atomic>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IConnection;
    class RowBlock;
    class SwapManager;
}
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class ETRowComparator;

    // Sorts the rows of a swap store into the comparator's order by
    // merging ascending runs two at a time, each pass into a new store of
    // the same layout, so that a store larger than memory is sorted through
    // the swap device. Two rows are held in memory at a time. Columns of
    // fixed width only (no long data). Equal rows stay, in any order.
    class ETMergeSort
    {
    public:
        // The comparator, columns and connection are borrowed; the block
        // limit caps the blocks each pass's store reserves.
        ETMergeSort(vireo_uint32 in_blockLimit, ETRowComparator& in_comparator, const RUR::IColumns& in_columns,
                    RUR::IConnection& in_connection);

        ~ETMergeSort();

        // io_store must have finished appending; it may be replaced by the
        // store that holds the sorted rows. A set cancel flag raises
        // "OperationCanceled" between rows.
        void Sort(Support::AutoPtr<RUR::SwapManager>& io_store, const std::atomic<bool>& in_cancel);

    private:
        ETMergeSort(const ETMergeSort&) = delete;
        ETMergeSort& operator=(const ETMergeSort&) = delete;

        void ReadRow(RUR::SwapManager& in_store, RUR::RowBlock*& io_block, vireo_uint64 in_row, vireo_uint64 in_side);

        void WriteRow(RUR::SwapManager& io_store, vireo_uint64 in_side);

        // The first row of every ascending run, then the row count.
        std::vector<vireo_uint64> FindRuns(RUR::SwapManager& in_store, const std::atomic<bool>& in_cancel);

        vireo_uint32 m_blockLimit;
        ETRowComparator& m_comparator;
        const RUR::IColumns& m_columns;
        Support::AutoVector<Support::SqlData> m_cells[2];
        std::vector<Support::SqlData*> m_rows[2];
    };
}
}

#endif
