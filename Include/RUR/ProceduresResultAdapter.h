/*
 * Serves a wrapped procedures result whose procedure type alone needs converting, because OLE DB
 * numbers the same kinds from 1 where ODBC starts at 0.
 */
#ifndef VIREO_RUR_PROCEDURESRESULTADAPTER_H
#define VIREO_RUR_PROCEDURESRESULTADAPTER_H

#include "RUR/SchemaResultAdapter.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    // PROCEDURES: the wrapped column list as it is; PROCEDURE_TYPE (3) is the
    // ODBC code plus 1.
    class ProceduresResultAdapter : public SchemaResultAdapter
    {
    public:
        ProceduresResultAdapter();

        ~ProceduresResultAdapter() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        // In column 3, SQL_PT_UNKNOWN (0), SQL_PT_PROCEDURE (1) and SQL_PT_FUNCTION (2) come out
        // as 1, 2 and 3.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        IColumns* GetSelectColumns() override;

        void TakeResult(Support::AutoPtr<IResult> in_result) override;

    private:
        Support::AutoPtr<Support::SqlData> m_cell;
    };
}
}

#endif
