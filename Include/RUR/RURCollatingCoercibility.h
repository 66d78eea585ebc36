#ifndef VIREO_RUR_RURCOLLATINGCOERCIBILITY_H
#define VIREO_RUR_RURCOLLATINGCOERCIBILITY_H

namespace Vireo
{
namespace RUR
{
    // A column's collating coercibility. Columns only store and hand it on;
    // the engine that asks gives the other values their meaning.
    enum RURCollatingCoercibility
    {
        RUR_COERCIBILITY_DEFAULT = 2
    };
}
}

#endif
