#ifndef VIREO_SQLENGINE_RUREXTSORTEDRESULTSET_H
#define VIREO_SQLENGINE_RUREXTSORTEDRESULTSET_H

#include <atomic>
#include <vector>

#include "RUR/IResult.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
    class IStatement;
}

namespace SQLEngine
{
    class ETSortedTemporaryTable;
    class RURExtCustomBehaviorProvider;

    // Another result's rows in the order of a list of sort keys. Every row
    // is read, the source's cursor closed and the rows sorted before the
    // constructor returns, in a swap-capable table under the memory context;
    // afterwards the rows are only served, forward only. Equal keys come out
    // in no defined order.
    class RURExtSortedResultSet : public RUR::IResult
    {
    public:
        // A null source or provider raises SEInvalidArgumentException; so
        // does a null collation other than 0, 1, 2 and 4. Errors of the source
        // propagate.
        RURExtSortedResultSet(RUR::IStatement& in_statement, const RUR::IMemoryContext& in_memoryContext,
                              Support::AutoPtr<RUR::IResult> in_source, const std::vector<SESortSpec>& in_sortSpecs,
                              RURExtCustomBehaviorProvider* in_provider, vireo_uint32 in_nullCollation,
                              bool in_compress);

        ~RURExtSortedResultSet() override;

        // Raises RURException "FuncNotSupported".
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;
        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using RUR::IResult::RetrieveData;
        void MarkCell(vireo_uint16 in_column) override;
        RUR::ResultType GetResultType() override;
        bool HasRowCount() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        using RUR::IResult::GetRowCount;
        // The source's columns.
        RUR::IColumns* GetSelectColumns() override;
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;
        // Only forward-only; any other type raises RURException
        // "CursorTypeNotSupported".
        void SetCursorType(RUR::RURCursorType in_cursorType) override;
        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;
        // The first call goes to the first sorted row whatever it asks;
        // later calls go to the sorted table as they are.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RURExtSortedResultSet(const RURExtSortedResultSet&) = delete;
        RURExtSortedResultSet& operator=(const RURExtSortedResultSet&) = delete;

        void ReadAndSort(const std::vector<SESortSpec>& in_sortSpecs, RURExtCustomBehaviorProvider& in_provider,
                         vireo_uint32 in_nullCollation, bool in_compress);

        RUR::IStatement& m_statement;
        const RUR::IMemoryContext& m_memoryContext;
        Support::AutoPtr<ETSortedTemporaryTable> m_sortedTable;
        Support::AutoPtr<RUR::IResult> m_source;
        bool m_isFirstMoveDone;
        // Handed to the sorter; nothing sets it.
        std::atomic<bool> m_cancel;
    };
}
}

#endif
