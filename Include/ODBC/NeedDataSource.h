#ifndef VIREO_ODBC_NEEDDATASOURCE_H
#define VIREO_ODBC_NEEDDATASOURCE_H

namespace Vireo
{
namespace ODBC
{
    // What started a need-data sequence; it decides the state the statement
    // returns to when the sequence ends.
    enum NeedDataSource
    {
        NEED_DATA_SOURCE_EXEC_DIRECT = 0,
        NEED_DATA_SOURCE_EXECUTE = 1,
        // Positioned operations, by the cursor state they began in. Nothing
        // begins them (positioned updates are not supported), but leaving
        // and completing handle them.
        NEED_DATA_SOURCE_POSITIONED_S7 = 2,
        NEED_DATA_SOURCE_POSITIONED_S5 = 3,
        NEED_DATA_SOURCE_POSITIONED_S6 = 4
    };
}
}

#endif
