#ifndef VIREO_RUR_RESULTTYPE_H
#define VIREO_RUR_RESULTTYPE_H

namespace Vireo
{
namespace RUR
{
    // What a result carries: a row count or rows.
    enum ResultType
    {
        ROW_COUNT = 0,
        RESULT_SET = 1
    };
}
}

#endif
