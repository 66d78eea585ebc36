#ifndef VIREO_SQLENGINE_ETMOVEMODE_H
#define VIREO_SQLENGINE_ETMOVEMODE_H

namespace Vireo
{
namespace SQLEngine
{
    // How a sorted temporary table's next-moves walk its sorted rows: the
    // first row of each group of equal keys, every row with its duplicate
    // flag, or the table's ordinary cursor.
    enum ETMoveMode
    {
        ET_MOVE_DISTINCT = 0,
        ET_MOVE_DISTINCT_SEQ = 1,
        ET_MOVE_NORMAL = 2,
        ET_MOVE_MIN = ET_MOVE_DISTINCT,
        ET_MOVE_MAX = ET_MOVE_NORMAL
    };
}
}

#endif
