#ifndef VIREO_RUR_RURUPDATABLE_H
#define VIREO_RUR_RURUPDATABLE_H

namespace Vireo
{
namespace RUR
{
    // Whether a column can be written; the SQL_DESC_UPDATABLE numbers.
    enum RURUpdatable
    {
        RUR_READ_ONLY = 0,
        RUR_WRITE = 1,
        RUR_READWRITE_UNKNOWN = 2
    };
}
}

#endif
