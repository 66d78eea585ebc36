#ifndef VIREO_SQLENGINE_ETDOINSERT_H
#define VIREO_SQLENGINE_ETDOINSERT_H

#include <atomic>
#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETStoreAssignment.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IResult;
}

namespace SQLEngine
{
    class ETMemoryManager;
    class ETNode;
    class ETRelationalExpr;
    class ETTable;
    class ETValueList;

    // Inserts the rows of a source relation into a table through the batch
    // protocol. Target column c is read from the source column its slot
    // names, in the target column's type, and fitted to the column
    // (ETStoreAssignment) before its row is appended; a column the INSERT
    // does not name gets its default. The cancel flag is tested before
    // every row.
    class ETDoInsert
    {
    public:
        struct Params
        {
            // The flag is another thread's to set; not owned.
            explicit Params(const std::atomic<bool>& in_isCanceled) :
                m_isCanceled(in_isCanceled), m_coalesceParameterSets(false), m_checksFirst(false)
            {
            }

            Support::AutoPtr<ETTable> m_table;
            Support::AutoPtr<RUR::IColumns> m_tableColumns;
            // Column references naming the target columns, or none.
            Support::AutoPtr<ETValueList> m_insertColumns;
            Support::AutoPtr<ETRelationalExpr> m_source;
            Support::AutoPtr<ETMemoryManager> m_memoryManager;
            const std::atomic<bool>& m_isCanceled;
            bool m_coalesceParameterSets;
            std::vector<vireo_uint16> m_requestedColumns;
            // The source may give more than one row: the whole (replayable)
            // source is read, every value computed and fitted to its
            // column, before the first row goes in, so that a value that
            // fails on any row fails the set with nothing stored.
            bool m_checksFirst;
        };

        // Takes the owned parts out of the parameters. A missing table,
        // column list, source or memory manager, or a requested column out
        // of range, raises SEInvalidArgumentException; what was taken is
        // destroyed.
        explicit ETDoInsert(Params& io_params);

        ~ETDoInsert();

        // Opens the insert column list and the table and, when coalescing,
        // the batch for every set. On failure what it opened is closed.
        void DoBeginExecution(vireo_uint32 in_numParamSets);

        // The rows of the source; the changed rows when the set had its own
        // batch that asked for columns.
        Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet();

        // Ends the coalesced batch once, and closes the table and the insert
        // column list on every path. The table must be open (assertion
        // "in_relationalExpr.IsOpen()").
        Support::AutoPtr<RUR::IResult> DoEndExecution();

        // The rows the last set inserted.
        vireo_uint64 GetRowCount() const
        {
            return m_rowCount;
        }

        // 0 the table, 1 the source, 2 the insert column list when there is
        // one; another index raises SEInvalidArgumentException.
        vireo_uint32 GetChildCount() const;
        ETNode* GetChild(vireo_uint32 in_index);

        ETValueList* GetInsertColumns() const
        {
            return m_insertColumns.Get();
        }

        // in_multiplier times the source's row count when it knows one and
        // the product fits 32 bits; else 4294967295 (none given).
        vireo_uint32 GetNumRowsToBeInserted(vireo_uint32 in_multiplier);

    private:
        // Target column c's request and the source column that feeds it.
        struct Slot
        {
            Support::AutoPtr<Support::DataRequest> m_request;
            vireo_uint16 m_sourceColumn;
            // What the column takes of a value.
            ETStoreAssignment m_assignment;
        };

        ETDoInsert(const ETDoInsert&) = delete;
        ETDoInsert& operator=(const ETDoInsert&) = delete;

        void BuildDataRequests();

        // The rows of the open source, until it ends or the flag is seen.
        void Insert();

        // Reads the source row's values that are held whole (all but long
        // ones) and fits each to its column, which raises for one it does
        // not take before the row is appended.
        void ReadWholeValues();

        // Reads every row of the open source through ReadWholeValues, and
        // the long values through to their ends, then resets it.
        void CheckValues();

        // Reads the current row's long value for in_slot through, as it
        // would be written, and checks its first piece's NULL.
        void ReadLongValue(Slot& io_slot);

        // Column in_column of the row just appended.
        void WriteColumn(vireo_uint16 in_column);

        Support::AutoPtr<ETTable> m_tableOperand;
        Support::AutoPtr<RUR::IColumns> m_tableColumns;
        Support::AutoPtr<ETValueList> m_insertColumns;
        Support::AutoPtr<ETRelationalExpr> m_relExprOperand;
        Support::AutoPtr<ETMemoryManager> m_memoryManager;
        const bool m_coalesceParameterSets;
        const std::vector<vireo_uint16> m_requestedColumns;
        std::vector<Slot> m_dataRequests;
        vireo_uint64 m_rowCount;
        bool m_hasBegun;
        const std::atomic<bool>& m_isCanceled;
        const bool m_checksFirst;
    };
}
}

#endif
