#ifndef VIREO_RUR_RURNULLABLE_H
#define VIREO_RUR_RURNULLABLE_H

namespace Vireo
{
namespace RUR
{
    // Whether a column or parameter admits NULL; the ODBC SQL_DESC_NULLABLE
    // numbers.
    // The underlying type is fixed: a concrete driver may answer any value,
    // and the ODBC layer refuses the ones outside the list.
    enum RURNullable : int
    {
        RUR_NO_NULLS = 0,
        RUR_NULLABLE = 1,
        RUR_NULLABLE_UNKNOWN = 2
    };
}
}

#endif
