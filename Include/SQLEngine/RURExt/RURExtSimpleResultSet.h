#ifndef VIREO_SQLENGINE_RUREXTSIMPLERESULTSET_H
#define VIREO_SQLENGINE_RUREXTSIMPLERESULTSET_H

#include <vector>

#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of a data store's table that produces its rows one after
    // another: the forward-only cursor and its row counter, the data-needed
    // flags, the index list and the pass over a bookmark source. The store
    // keeps its own cursor in step through the three hooks. A new table is
    // before its first row, with no bookmark source and no column needed.
    class RURExtSimpleResultSet : public RURExtResultSet
    {
    public:
        ~RURExtSimpleResultSet() override;

        // Back before the first row; forgets the bookmark source.
        void CloseCursor() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        // False for a column never marked.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // Cells are not marked.
        void MarkCell(vireo_uint16 in_column) override;

        // Only forward-only; any other type raises RURException
        // "CursorTypeNotSupported" with its number.
        void SetCursorType(RUR::RURCursorType in_cursorType) override;

        // Only RUR_DIR_NEXT (any other direction raises RURException
        // "ResultSetTraverseDirNotSupported"); the offset is not used. With a
        // bookmark source, the rows of its bookmarks in its order, skipping
        // bookmarks whose row is gone. The row counter counts every move,
        // the last unsuccessful one too.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        const IIndexMetadataList* GetIndexes() const override;

        // Raises invalid operation "OpenIndex"; a store with seekable
        // indexes overrides it.
        Support::AutoPtr<RURExtIndex> OpenIndex(const IUseableIndexMetadata* in_index, bool in_flag1,
                                                bool in_flag2) override;

        // Restarts the bookmark source, or the store's own cursor, for
        // another pass.
        void Reset() override;

        // A source for a table without bookmarks raises invalid operation
        // "SetBookmarkSource"; null always succeeds.
        void SetBookmarkSource(RURExtBookmarkSource* in_source) override;

        // From 0; -1 before the first row.
        vireo_int32 GetCurrentRow() const
        {
            return m_currentRow;
        }

        void SetCurrentRow(vireo_int32 in_currentRow)
        {
            m_currentRow = in_currentRow;
        }

    protected:
        // Index names match as in_caseSensitiveIndexes says.
        explicit RURExtSimpleResultSet(bool in_caseSensitiveIndexes = false);

        // The store's part of closing the cursor.
        virtual void DoCloseCursor() = 0;

        // The store's part of a reset without a bookmark source.
        virtual void DoReset() = 0;

        // Advances the store's own cursor; false at the end.
        virtual bool MoveToNextRow() = 0;

        RURExtIndexMetadataList m_indexes;

    private:
        RURExtSimpleResultSet(const RURExtSimpleResultSet&) = delete;
        RURExtSimpleResultSet& operator=(const RURExtSimpleResultSet&) = delete;

        vireo_int32 m_currentRow;
        // One byte per column, so that a flag is its own object.
        std::vector<unsigned char> m_dataNeeded;
        RURExtBookmarkSource* m_bookmarkSource;
    };
}
}

#endif
