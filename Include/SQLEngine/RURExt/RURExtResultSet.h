#ifndef VIREO_SQLENGINE_RUREXTRESULTSET_H
#define VIREO_SQLENGINE_RUREXTRESULTSET_H

#include <set>
#include <vector>

#include "RUR/IBookmarkable.h"
#include "RUR/IResult.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;
}

namespace SQLEngine
{
    class IIndexMetadata;
    class IIndexMetadataList;
    class IUseableIndexMetadata;
    class RURExtBookmarkSource;
    class RURExtIndex;
    class RURExtIndexColumn;

    // A table of the data store as the engine sees it: a row result with
    // its identity in the catalog, bookmarks, indexes and the protocol by
    // which INSERT, UPDATE, UPSERT, DELETE and index DDL reach the store.
    // What a read-only store need not support has a default here that does
    // nothing, answers that the feature is missing, or raises the engine's
    // invalid-operation error naming the operation. Held through SharedPtr;
    // the count is not atomic, so a table is used by one thread at a time.
    // The IBookmarkable view reaches the same bookmark operations.
    class RURExtResultSet : public RUR::IResult, public RUR::IBookmarkable, public Support::UnsafeSharedObject
    {
    public:
        // The statement about to change the table.
        enum DMLType
        {
            // Also INSERT with default values.
            DML_INSERT = 0,
            DML_UPDATE = 1,
            DML_DELETE = 2,
            // An UPDATE that inserts the rows it does not find.
            DML_UPSERT = 3
        };

        ~RURExtResultSet() override;

        // Raises invalid operation "BulkFetch".
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;

        void CloseCursor() override = 0;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override = 0;
        bool GetDataNeeded(vireo_uint16 in_column) override = 0;

        // Fills io_data with the current row's value of in_column from byte
        // in_offset, at most in_maxSize bytes (RETRIEVE_ALL_DATA for all);
        // true when more remains.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override = 0;
        using RUR::IResult::RetrieveData;

        // Does nothing.
        void MarkCell(vireo_uint16 in_column) override;

        // RESULT_SET.
        RUR::ResultType GetResultType() override;

        bool HasRowCount() override = 0;

        // Owned by the table; the engine binds column numbers 0..n-1.
        RUR::IColumns* GetSelectColumns() override = 0;

        // False.
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        // Called once when the engine's table node opens, with the
        // statement's cursor type.
        void SetCursorType(RUR::RURCursorType in_cursorType) override = 0;

        // Does nothing.
        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        // A forward pass moves with RUR_DIR_NEXT until the first false.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override = 0;

        // A new table over the same data, for a copy of a statement; null
        // when the table cannot be copied.
        virtual Support::SharedPtr<RURExtResultSet> Clone() = 0;

        // Raises invalid operation "AppendRow".
        virtual void AppendRow();

        // Raises invalid operation "CreateIndex".
        virtual void CreateIndex(const Support::vireo_wstring& in_name, std::vector<RURExtIndexColumn>& in_columns,
                                 const Support::vireo_wstring& in_type, bool in_isUnique);

        // Raises invalid operation "DeleteRow".
        virtual void DeleteRow();

        // Raises invalid operation "DropIndex".
        virtual void DropIndex(const IIndexMetadata* in_index);

        // Raises invalid operation "GetBookmark".
        void GetBookmark(unsigned char* out_bookmark) override;

        // 0: the table has no bookmarks.
        vireo_uint16 GetBookmarkSize() override;

        // An empty catalog or schema name means none; the table name is
        // never empty.
        virtual void GetCatalogName(Support::vireo_wstring& out_catalogName) = 0;

        // The table's index descriptions, owned by the table; never null.
        virtual const IIndexMetadataList* GetIndexes() const = 0;

        virtual void GetSchemaName(Support::vireo_wstring& out_schemaName) = 0;
        virtual void GetTableName(Support::vireo_wstring& out_tableName) = 0;

        // Raises invalid operation "GotoBookmark".
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // False.
        virtual bool IsOffsetSupported();

        // Does nothing.
        virtual void OnFinishDMLBatch();

        // Empties out_result (deleting what it held), then calls
        // OnFinishDMLBatch(). A store that returns the changed rows
        // overrides it.
        virtual void OnFinishDMLBatch(Support::AutoPtr<RUR::IResult>& out_result);

        // Does nothing.
        virtual void OnFinishRowUpdate();

        // Opens one of the table's indexes for seeking, owned by the caller.
        // The table materializer passes false for both flags when it reads
        // the table through the index, and (the index's AreBookmarksOrdered,
        // true) when it reads the index's bookmark stream.
        virtual Support::AutoPtr<RURExtIndex> OpenIndex(const IUseableIndexMetadata* in_index, bool in_flag1,
                                                        bool in_flag2) = 0;

        // Does nothing. in_rowCount is 4294967295 when not known.
        virtual void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount);

        // With no returned columns calls the two-argument form; with any
        // raises invalid operation "OnStartDMLBatch", so a store that cannot
        // return the changed rows refuses such statements.
        virtual void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                                     const std::vector<vireo_uint16>& in_columns);

        // Does nothing.
        virtual void OnStartRowUpdate();

        // Prepares a new pass from the start.
        virtual void Reset() = 0;

        // Raises invalid operation "ResolveColumn".
        virtual vireo_uint16 ResolveColumn(Support::SharedPtr<RURExtResultSet> in_other, vireo_uint16 in_column);

        // The stream of bookmarks that selects and orders the rows of the
        // next pass; null withdraws it.
        virtual void SetBookmarkSource(RURExtBookmarkSource* in_source) = 0;

        // Raises invalid operation "WriteData".
        virtual bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                               bool in_isDefault);

    protected:
        RURExtResultSet();
    };
}
}

#endif
