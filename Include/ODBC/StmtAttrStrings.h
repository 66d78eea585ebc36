#ifndef VIREO_ODBC_STMTATTRSTRINGS_H
#define VIREO_ODBC_STMTATTRSTRINGS_H

#include "ODBC/IdNameTable.h"

namespace Vireo
{
namespace ODBC
{
    // The names of the statement attributes.
    class StmtAttrStrings : public IdNameTable
    {
    public:
        StmtAttrStrings();
    };
}
}

#endif
