#ifndef VIREO_RUR_FOREIGNKEYSRESULTADAPTER_H
#define VIREO_RUR_FOREIGNKEYSRESULTADAPTER_H

#include "RUR/ColumnsMetadataAdapter.h"
#include "RUR/SchemaResultAdapter.h"
#include "Support/AutoValueMap.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    // FOREIGN_KEYS: ORDINAL (12) unsigned, and the ODBC rule codes of
    // UPDATE_RULE (13) and DELETE_RULE (14) as OLE DB rule texts, which can
    // be read in parts.
    class ForeignKeysResultAdapter : public SchemaResultAdapter
    {
    public:
        ForeignKeysResultAdapter();

        ~ForeignKeysResultAdapter() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        IColumns* GetSelectColumns() override;

        void TakeResult(Support::AutoPtr<IResult> in_result) override;

    private:
        Support::AutoValueMap<vireo_uint16, Support::SqlData> m_cells;

        Support::AutoPtr<ColumnsMetadataAdapter> m_selectColumns;
    };
}
}

#endif
