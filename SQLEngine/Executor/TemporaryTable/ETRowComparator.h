#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETROWCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETROWCOMPARATOR_H

#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETColumnKey.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
    class RowProperties;
}
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class ETKeySet;
    class ETLongValueSource;

    // Orders and tests for equality two rows on the keys of a key set. Rows
    // are raw row buffers of a layout, row numbers in one or two row blocks,
    // or two value vectors indexed by column (row number 0 names the first,
    // 1 the second). A small value type: copies share the key set, layout
    // and data, none of which it owns.
    //
    // Rows of a table's blocks keep only the first bytes of a long value:
    // given the table as a long-value source, a comparison that those bytes
    // cannot decide reads the values whole from it (see ETCutPrefixOrder),
    // so that long values order and match as wholes.
    class ETRowComparator
    {
    public:
        // No key set, no layout, value mode.
        ETRowComparator();

        // For row buffers of the layout; the key set comes with SetKeySet.
        explicit ETRowComparator(const RUR::RowProperties& in_properties);

        explicit ETRowComparator(const ETKeySet& in_keySet);

        bool IsKeySetSet() const
        {
            return nullptr != m_keySet;
        }

        void SetKeySet(const ETKeySet& in_keySet);

        // Row numbers address in_block0 (first) and in_block1 (second).
        void SetData(RUR::RowBlock* in_block0, RUR::RowBlock* in_block1);

        void SetData(RUR::RowBlock* in_block);

        // Row 0 is read from in_row0, row 1 from in_row1.
        void SetData(std::vector<Support::SqlData*>* in_row0, std::vector<Support::SqlData*>* in_row1);

        // Where the long values of rows in blocks are read whole (not owned;
        // null: every cell is taken as the whole value).
        void SetLongValueSource(ETLongValueSource* in_source)
        {
            m_longValues = in_source;
        }

        // Row buffer 1 orders strictly before row buffer 2. A key column
        // outside the layout raises "SwapInvalidColumnNum".
        bool operator()(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2) const;

        bool AreEqual(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2) const;

        // Row in_rowNum1 (of the first block or vector) orders strictly
        // before row in_rowNum2 (of the second).
        bool operator()(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2) const
        {
            return Compare(in_rowNum1, in_rowNum2) < 0;
        }

        // Equal on every key column, NULL equal to NULL.
        bool AreEqual(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2) const;

        // The key order of the two rows by number: negative, 0 or positive.
        vireo_int32 Compare(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2) const;

    private:
        // The cell's bytes and length, null for NULL; in_first picks the
        // first block or vector.
        const void* GetCellData(vireo_uint32& out_length, vireo_uint16 in_column, vireo_uint64 in_rowNum,
                                bool in_first) const;

        const void* GetBufferCell(vireo_uint32& out_length, vireo_uint16 in_column,
                                  const unsigned char* in_rowBuffer) const;

        // in_ordered false: any unequal key answers non-zero, whatever its
        // direction and NULL place.
        vireo_int32 CompareRows(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2, bool in_ordered) const;

        vireo_int32 CompareBuffers(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2,
                                   bool in_ordered) const;

        static vireo_int32 CompareCells(const ETColumnKey& in_key, const void* in_cell1, vireo_uint32 in_length1,
                                        const void* in_cell2, vireo_uint32 in_length2, bool in_ordered);

        // The key's order of two present long cells of rows in blocks,
        // ascending: the cells' own when their first bytes tell it, else the
        // whole values'.
        vireo_int32 CompareLongCells(const ETColumnKey& in_key, const void* in_cell1, vireo_uint32 in_length1,
                                     vireo_uint64 in_rowNum1, const void* in_cell2, vireo_uint32 in_length2,
                                     vireo_uint64 in_rowNum2) const;

        RUR::RowBlock* m_data0;
        RUR::RowBlock* m_data1;
        std::vector<Support::SqlData*>* m_values0;
        std::vector<Support::SqlData*>* m_values1;
        const std::vector<ETColumnKey>* m_keySet;
        const RUR::RowProperties* m_rowProperties;
        ETLongValueSource* m_longValues;
        bool m_isRowBlockMode;
    };
}
}

#endif
