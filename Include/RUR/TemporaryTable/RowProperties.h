#ifndef VIREO_RUR_TEMPORARYTABLE_ROWPROPERTIES_H
#define VIREO_RUR_TEMPORARYTABLE_ROWPROPERTIES_H

#include <vector>

#include "RUR/TemporaryTable/ColumnProperties.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}
namespace RUR
{
    class IColumn;
    class IColumns;
    class RURResultSetColumn;
    class RURResultSetColumns;

    // The row layout of a column set, with its own deep copy of the column
    // descriptions. Raw rows have a fixed size and every cell a fixed offset:
    //   byte 0       null indicator (0 NULL, 1 value, anything else damaged)
    //   bytes 1-3    zero
    //   bytes 4-7    the value's length (cells with a length only)
    //   then         the value, up to the column's maximum width
    //   padding      to the next multiple of 4
    // Compressed rows go to the column codec; their widths only estimate
    // how many rows fill a block.
    class RowProperties
    {
    public:
        // in_columns: at least one column; in_appendedColumn (may be null)
        // is laid out after them. in_longDataWidth: the bytes a long-data
        // cell keeps, which a character or binary column flagged non-zero
        // in in_longDataFlags (by column, may be null or shorter) keeps as
        // well, its value's rest kept elsewhere, as of a long-data type.
        RowProperties(const IColumns* in_columns, const IColumn* in_appendedColumn,
                      vireo_uint32 in_longDataWidth, bool in_useCompression,
                      const std::vector<vireo_uint8>* in_longDataFlags = nullptr);

        RowProperties(const RowProperties& in_other);

        RowProperties& operator=(const RowProperties& in_other);

        virtual ~RowProperties();

        // The widest byte size a value of the column can take. Throws
        // std::runtime_error for an octet length of 2^32 or more.
        static vireo_uint32 GetMaxColumnWidth(const IColumn* in_column, vireo_uint32 in_longDataWidth);

        // Catalog, schema, table and column name, each quoted, joined by dots.
        Support::vireo_wstring GetQualifiedColumnName(vireo_uint16 in_column) const;

        static Support::vireo_wstring QualifiedColumnName(const IColumn& in_column);

        // A new column owning copies of the column's metadata.
        static RURResultSetColumn* CopyIColumn(const IColumn& in_column);

        // Writes one raw cell of the row: null data writes NULL. Throws
        // "SwapInvalidColumnNum" and "TempTableCellOverflow" (the indicator is
        // then already 1).
        void WriteData(unsigned char* io_row, vireo_uint16 in_column, const void* in_data,
                       vireo_uint32 in_length) const;

        // Reads one raw cell into io_data; true when the value was cut short.
        bool RetrieveData(const unsigned char* in_row, vireo_uint16 in_column, Support::SqlData* io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxSize) const;

        // Hands in_length bytes at in_data (null: NULL) to io_data from
        // in_offset, at most in_maxSize of them (-1: all) for a column with a
        // length; true when the value was cut short.
        bool WriteSqlData(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length,
                          Support::SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize) const;

        const IColumns* GetColumns() const;

        bool m_useCompression;
        vireo_uint64 m_maxRowSize;
        vireo_uint16 m_columnCount;
        std::vector<ColumnProperties> m_colProperties;
        vireo_int16 m_appendedColumnIndex;
        bool m_hasAppendedColumn;

    protected:
        void FillOwnedMetadata(const IColumns& in_columns, const IColumn* in_appendedColumn);

        void PrepareRowInfo(vireo_uint32 in_longDataWidth, const std::vector<vireo_uint8>* in_longDataFlags);

        void PrepareColumnInfo(vireo_uint16 in_column, vireo_uint32 in_longDataWidth, bool in_isFlaggedLong);

        void CheckColumn(vireo_uint16 in_column) const;

    private:
        Support::AutoPtr<RURResultSetColumns> m_ownedColumns;
    };
}
}

#endif
