#ifndef VIREO_RUR_PRIVILEGESRESULTADAPTER_H
#define VIREO_RUR_PRIVILEGESRESULTADAPTER_H

#include "RUR/ColumnsMetadataAdapter.h"
#include "RUR/SchemaResultAdapter.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    // The privileges rowsets: the ODBC text IS_GRANTABLE becomes a flag.
    // The replacement column is declared without NULLs, yet a NULL text
    // stays NULL.
    class PrivilegesResultAdapter : public SchemaResultAdapter
    {
    public:
        ~PrivilegesResultAdapter() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        IColumns* GetSelectColumns() override;

        void TakeResult(Support::AutoPtr<IResult> in_result) override;

    protected:
        // in_grantableColumn: the number of the IS_GRANTABLE column.
        explicit PrivilegesResultAdapter(vireo_uint16 in_grantableColumn);

    private:
        const vireo_uint16 m_grantableColumn;

        Support::AutoPtr<Support::SqlData> m_cell;

        Support::AutoPtr<ColumnsMetadataAdapter> m_selectColumns;
    };
}
}

#endif
