#ifndef VIREO_RUR_PROCEDURECOLUMNSRESULTADAPTER_H
#define VIREO_RUR_PROCEDURECOLUMNSRESULTADAPTER_H

#include "RUR/ColumnDescriptionResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    // PROCEDURE_COLUMNS: IS_NULLABLE (8) already a flag, DATA_TYPE (9) with
    // the indicator at 16.
    class ProcedureColumnsResultAdapter : public ColumnDescriptionResultAdapter
    {
    public:
        ProcedureColumnsResultAdapter();
    };
}
}

#endif
