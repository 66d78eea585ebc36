#ifndef VIREO_SQLENGINE_RUREXTINDEX_H
#define VIREO_SQLENGINE_RUREXTINDEX_H

#include <vector>

#include "RUR/IResult.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class IBookmarkComparator;
    class IUseableIndexMetadata;
    class RURExtSeekCondition;

    // An index of a data-store table opened for reading by key; the data
    // store derives from it and hands it out from OpenIndex. The engine's
    // index node owns it and calls Open, then Seek (or Reset when the seek
    // has not changed), MoveToNextRow with RetrieveData per row, and Close.
    class RURExtIndex
    {
    public:
        virtual ~RURExtIndex();

        // Once, before any Seek.
        virtual void Open() = 0;

        virtual void Close() = 0;

        // Raises SEInvalidOperationException "DeleteRow".
        virtual void DeleteRow();

        // The order of the table's bookmarks; never null.
        virtual IBookmarkComparator* GetBookmarkComparator() = 0;

        // The description whose column map and bookmark order the engine
        // reads.
        virtual const IUseableIndexMetadata* GetIndexMetadata() = 0;

        // Keeps its place for data stores; the engine never calls it.
        virtual void ReservedOperation() = 0;

        // Moves to the next row that satisfies the current seek; false when
        // there is none.
        virtual bool MoveToNextRow() = 0;

        // Does nothing.
        virtual void OnFinishDMLBatch();

        // Calls the form without arguments, then empties out_result
        // (deleting what it held).
        virtual void OnFinishDMLBatch(Support::AutoPtr<RUR::IResult>& out_result);

        // Does nothing.
        virtual void OnFinishRowUpdate();

        // Does nothing; an index takes no insert batches, so DML_INSERT
        // fails the assertion "RURExtResultSet::DML_INSERT != in_type".
        virtual void OnStartDMLBatch(RURExtResultSet::DMLType in_type, vireo_uint32 in_rowCount);

        // With no columns calls the two-argument form; with any raises
        // SEInvalidArgumentException.
        virtual void OnStartDMLBatch(RURExtResultSet::DMLType in_type, vireo_uint32 in_rowCount,
                                     const std::vector<vireo_uint16>& in_columns);

        // Does nothing.
        virtual void OnStartRowUpdate();

        // Reads a column of the current row as a result does; in_column is
        // the index-row column of the description's column map.
        virtual bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                  vireo_int32 in_maxSize) = 0;

        // Raises SEInvalidOperationException "WriteData".
        virtual bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                               bool in_isDefault);

        // Back to before the first row of the last seek.
        virtual void Reset() = 0;

        // Whether the index gives the table bookmark of each row.
        virtual bool CanProduceTableBookmarks() = 0;

        // Whether the rows come in the table's bookmark order.
        virtual bool AreBookmarksOrdered() = 0;

        // Positions before the first row that satisfies the condition; null
        // selects every row of the index.
        virtual void Seek(const RURExtSeekCondition* in_condition) = 0;

        // The current row's table bookmark; none raises
        // SEInvalidOperationException "GetTableBookmark".
        const unsigned char* GetTableBookmark() const;

    protected:
        RURExtIndex();

        // Set by the implementation as it moves; null when it cannot give
        // one.
        const unsigned char* m_tableBookmark;

    private:
        RURExtIndex(const RURExtIndex&) = delete;
        RURExtIndex& operator=(const RURExtIndex&) = delete;
    };
}
}

#endif
