#ifndef VIREO_SQLENGINE_ABSTRACTJOINALGORITHMADAPTER_H
#define VIREO_SQLENGINE_ABSTRACTJOINALGORITHMADAPTER_H

#include <utility>

#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinAlgorithmAdapter.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMasterJoinUnit;
    class ISlaveJoinUnit;

    // (slave unit, master unit) as an algorithm produces them.
    typedef std::pair<ISlaveJoinUnit*, IMasterJoinUnit*> SlaveMasterPair;

    // The master/slave walk and the outer-row rules shared by the
    // algorithms that hand out one master and one slave unit per pair. The
    // master side is preserved for FULL, for LEFT with the master on the
    // left and for RIGHT with the master on the right; the slave side in the
    // other outer cases. A preserved master row that no slave row matched
    // comes out once, after its scan; a preserved slave's unmatched rows
    // come out after the master unit is exhausted.
    class AbstractJoinAlgorithmAdapter : public IJoinAlgorithmAdapter
    {
    public:
        ~AbstractJoinAlgorithmAdapter() override;

        // Clears the outer flags, marks the master row matched (none is
        // current yet) and asks LoadMasterSlave; on success io_units becomes
        // (master, slave) when the master is on the left, else (slave,
        // master). False leaves io_units untouched.
        bool LoadNextJoinUnit(JoinUnitPair& io_units) override;

        // Marks the master row matched; then Match on the slave unit, then on
        // the master unit.
        void Match() override;

        bool IsOuterRow() const override;

        // A preserved master row not yet matched first becomes its outer row
        // (MoveMasterUnmatch); otherwise the master unit moves. When it is
        // exhausted, a preserved slave side with unmatched rows enters its
        // outer phase.
        bool MoveMaster() override;

        // MoveOuter in the slave's outer phase, else MoveToNextRow.
        bool MoveSlave() override;

        // Clears the master row's matched mark and seeks the slave with the
        // master unit's row.
        bool SeekSlave() override;

        // The current master row becomes the outer row, without moving the
        // master; true. An algorithm that reads the master in several passes
        // overrides it to hold the outer rows back until the last pass.
        virtual bool MoveMasterUnmatch();

        // The algorithm's next (slave, master) units, which it keeps owning;
        // false when none is left.
        virtual bool LoadMasterSlave(SlaveMasterPair& io_units) = 0;

    protected:
        explicit AbstractJoinAlgorithmAdapter(AEJoinType in_joinType);

        // Whether the master's or the slave's rows survive without a
        // partner, for the join type and the current pair's master side.
        bool IsMasterSidePreserved() const;
        bool IsSlaveSidePreserved() const;

        AEJoinType m_joinType;
        // The current row is the current master row emitted as an outer row.
        bool m_isMasterOuterRow;
        // The master unit is exhausted and the slave's unmatched rows come.
        bool m_isSlaveOuterPhase;
        // The current master row needs no outer emission: it matched, was
        // emitted already, or none is current yet.
        bool m_isMasterRowMatched;
        IMasterJoinUnit* m_masterUnit;
        ISlaveJoinUnit* m_slaveUnit;
        // IsMasterJoinUnitOnLeft when the current pair was loaded.
        bool m_isMasterOnLeft;
    };
}
}

#endif
