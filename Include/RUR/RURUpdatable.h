#ifndef VIREO_RUR_RURUPDATABLE_H
#define VIREO_RUR_RURUPDATABLE_H

namespace Vireo
{
namespace RUR
{
    // Whether a column can be written; the SQL_DESC_UPDATABLE numbers.
    // The underlying type is fixed: a concrete driver may answer any value,
    // and the ODBC layer refuses the ones outside the list.
    enum RURUpdatable : int
    {
        RUR_READ_ONLY = 0,
        RUR_WRITE = 1,
        RUR_READWRITE_UNKNOWN = 2
    };
}
}

#endif
