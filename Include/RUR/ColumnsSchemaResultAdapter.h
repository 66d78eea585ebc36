#ifndef VIREO_RUR_COLUMNSSCHEMARESULTADAPTER_H
#define VIREO_RUR_COLUMNSSCHEMARESULTADAPTER_H

#include "RUR/ColumnDescriptionResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    // COLUMNS: IS_NULLABLE (10) from the ODBC text, DATA_TYPE (11) with the
    // indicator at 28.
    class ColumnsSchemaResultAdapter : public ColumnDescriptionResultAdapter
    {
    public:
        ColumnsSchemaResultAdapter();
    };
}
}

#endif
