#ifndef VIREO_SQLENGINE_ISLAVEJOINUNIT_H
#define VIREO_SQLENGINE_ISLAVEJOINUNIT_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    class IRowView;

    // The unit that is searched for the partners of each master row (the
    // build side). It records its own matched rows (Match); whether its
    // unmatched rows come out at all is the algorithm's decision.
    class ISlaveJoinUnit : public IJoinUnit
    {
    public:
        ~ISlaveJoinUnit() override;

        // Stands before the first candidate for the master row; MoveToNextRow
        // then yields the candidates.
        virtual bool Seek(IRowView* in_masterRow) = 0;

        // The next row that was never matched; false when none is left.
        virtual bool MoveOuter() = 0;

        // Starts the walk over the unmatched rows.
        virtual void SetOutputOuter() = 0;

        // True when at least one row of the unit was never matched.
        virtual bool HasOuterRows() const = 0;

    protected:
        ISlaveJoinUnit();
    };
}
}

#endif
