#ifndef VIREO_RUR_SCHEMARESULTADAPTER_H
#define VIREO_RUR_SCHEMARESULTADAPTER_H

#include "RUR/IResult.h"
#include "RUR/RURNullable.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace RUR
{
    class IColumn;

    // The base of the adapters that give an ODBC-shaped catalog result the
    // values of an OLE DB schema rowset. It owns the wrapped result and
    // forwards the cursor, the row count and the result type to it; an
    // adapted result is read one row at a time, so bulk fetch is refused.
    class SchemaResultAdapter : public IResult
    {
    public:
        ~SchemaResultAdapter() override;

        // Always refuses: "FuncNotSupported" (invalid operation).
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>& in_bulkProcessors) override;

        void CloseCursor() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        void MarkCell(vireo_uint16 in_column) override;

        ResultType GetResultType() override;

        bool HasRowCount() override;

        using IResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // False; the set is left as it is.
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        void SetCursorType(RURCursorType in_cursorType) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;

        // Takes the result to adapt over (one held before is deleted) and
        // prepares the columns and value holders. The adapter is usable only
        // afterwards.
        virtual void TakeResult(Support::AutoPtr<IResult> in_result) = 0;

    protected:
        SchemaResultAdapter();

        // A replacement column: the type's standard defaults, the name as
        // label and name, not searchable, read-only.
        static Support::AutoPtr<IColumn> MakeColumn(const wchar_t* in_name, vireo_int16 in_sqlType,
                                                    bool in_isUnsigned, RURNullable in_nullable);

        // A value holder of the wrapped column's own type.
        Support::AutoPtr<Support::SqlData> MakeCell(vireo_uint16 in_column);

        // Reads the whole wrapped value into the holder; false for NULL.
        bool ReadCell(vireo_uint16 in_column, Support::SqlData& io_cell);

        // An integer cell's value, read at the width of its SQL type.
        static vireo_int64 IntegerValue(Support::SqlData& in_cell);

        // A complete value written into the caller's holder.
        static bool WriteValue(Support::SqlData* io_data, const void* in_value,
                               vireo_uint32 in_length);

        // The caller's holder made NULL.
        static bool WriteNull(Support::SqlData* io_data);

        // 1 when the text cell is exactly "YES", else 0.
        static vireo_uint8 YesNoFlag(Support::SqlData& in_cell);

        // The OLE DB type code of an ODBC SQL type.
        static vireo_uint16 OleDbTypeCode(vireo_int16 in_sqlType, bool in_isSigned);

        Support::AutoPtr<IResult> m_result;

    private:
        SchemaResultAdapter(const SchemaResultAdapter&) = delete;
        SchemaResultAdapter& operator=(const SchemaResultAdapter&) = delete;
    };
}
}

#endif
