#ifndef VIREO_RUR_RURSEARCHABLE_H
#define VIREO_RUR_RURSEARCHABLE_H

namespace Vireo
{
namespace RUR
{
    // Which predicates a column can stand in; the SQL_DESC_SEARCHABLE
    // numbers.
    enum RURSearchable
    {
        RUR_PRED_NONE = 0,
        RUR_PRED_CHAR = 1,
        RUR_PRED_BASIC = 2,
        RUR_PRED_SEARCHABLE = 3
    };
}
}

#endif
