#ifndef VIREO_SQLENGINE_ETTEMPORARYTABLEINFO_H
#define VIREO_SQLENGINE_ETTEMPORARYTABLEINFO_H

#include "RUR/TemporaryTable/TemporaryTableInfo.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IConnection;
    class IMemoryContext;
    class IResult;
}

namespace SQLEngine
{
    class ETRelationalExpr;

    // The row layout of an executor temporary table. The columns stay the
    // caller's and must outlive the table. Long data are the values of a
    // long-data type and, in rows of a fixed size, those of a character or
    // binary column whose cell would be wider than WIDE_CELL: a computed
    // value is described thousands of characters wide, and a row laid out
    // at that width would fill a block alone, where its first part with the
    // rest kept beside the table costs what its value is long.
    class ETTemporaryTableInfo : public RUR::TemporaryTableInfo
    {
    public:
        // Over the columns of a source result: the rows keep every value
        // whole. No column fails the assertion.
        ETTemporaryTableInfo(RUR::IConnection& in_connection, const RUR::IMemoryContext& in_context,
                             bool in_compress, RUR::IColumns& in_columns, RUR::IResult& in_source);

        // Over columns whose rows the caller appends, each value written
        // whole at once: a long-data value keeps its first part in the row
        // and the whole in a long-data cache table, taken from the value
        // written. No column fails the assertion "nCols > 0".
        ETTemporaryTableInfo(RUR::IConnection& in_connection, const RUR::IMemoryContext& in_context,
                             bool in_compress, RUR::IColumns& in_columns);

        // Over the columns of a relation (may be null: the caller appends
        // the rows and keeps every value whole). A long-data value keeps its
        // first part in the row; the rest is copied into a long-data cache
        // table when the relation has no bookmarks or in_cacheLongData is
        // set, and is otherwise read again from the relation through the
        // bookmark kept beside it. The cache table reads the relation's
        // current row while the row is written. Rows not of a fixed size
        // (!in_rowsOfFixedSize) keep wide values whole. No column fails the
        // assertion "nCols > 0".
        ETTemporaryTableInfo(RUR::IConnection& in_connection, const RUR::IMemoryContext& in_context,
                             bool in_compress, RUR::IColumns& in_columns, ETRelationalExpr* in_relation,
                             bool in_cacheLongData, bool in_rowsOfFixedSize = true);

        ~ETTemporaryTableInfo() override;

        // The relation the long data is read from; null without one.
        ETRelationalExpr* GetRelation() const
        {
            return m_relation;
        }

        // The widest cell of a character or binary column whose values rows
        // of a fixed size keep whole.
        static constexpr vireo_uint32 WIDE_CELL = 4096;

    private:
        void PrepareBookmarkColumn(RUR::IConnection& in_connection, vireo_uint16 in_length);

        // Flags the long-data columns, wide ones too when in_cutsWide; false
        // when there are none.
        bool FlagLongData(const RUR::IColumns& in_columns, bool in_cutsWide);

        ETRelationalExpr* m_relation;
    };
}
}

#endif
