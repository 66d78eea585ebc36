#ifndef VIREO_RUR_COLUMNDESCRIPTIONRESULTADAPTER_H
#define VIREO_RUR_COLUMNDESCRIPTIONRESULTADAPTER_H

#include "RUR/ColumnsMetadataAdapter.h"
#include "RUR/SchemaResultAdapter.h"
#include "Support/AutoValueMap.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    // The rowsets that describe columns (COLUMNS and PROCEDURE_COLUMNS):
    // DATA_TYPE becomes the OLE DB type code, signed unless the unsigned
    // indicator says otherwise, and IS_NULLABLE a flag; the counters become
    // unsigned.
    class ColumnDescriptionResultAdapter : public SchemaResultAdapter
    {
    public:
        // Where the columns of one rowset stand.
        struct Layout
        {
            vireo_uint16 m_ordinalPosition;
            vireo_uint16 m_isNullable;
            vireo_uint16 m_dataType;
            vireo_uint16 m_octetLength;
            vireo_uint16 m_numericPrecision;
            // The wrapped unsigned indicator, the last column.
            vireo_uint16 m_unsignedIndicator;
            vireo_int16 m_numericPrecisionType;
            RURNullable m_octetLengthNullable;
            RURNullable m_numericPrecisionNullable;
            // IS_NULLABLE is ODBC text, else already a flag.
            bool m_isNullableIsText;
        };

        ~ColumnDescriptionResultAdapter() override;

        // Asking for DATA_TYPE also asks for the indicator it reads.
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        IColumns* GetSelectColumns() override;

        void TakeResult(Support::AutoPtr<IResult> in_result) override;

    protected:
        explicit ColumnDescriptionResultAdapter(const Layout& in_layout);

    private:
        bool RetrieveDataType(Support::SqlData* io_data);

        const Layout m_layout;

        Support::AutoValueMap<vireo_uint16, Support::SqlData> m_cells;

        Support::AutoPtr<ColumnsMetadataAdapter> m_selectColumns;
    };
}
}

#endif
