#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractJoinAlgorithmAdapter.h"

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IMasterJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    AbstractJoinAlgorithmAdapter::AbstractJoinAlgorithmAdapter(AEJoinType in_joinType) :
        m_joinType(in_joinType),
        m_isMasterOuterRow(false),
        m_isSlaveOuterPhase(false),
        m_isMasterRowMatched(false),
        m_masterUnit(nullptr),
        m_slaveUnit(nullptr),
        m_isMasterOnLeft(false)
    {
    }

    AbstractJoinAlgorithmAdapter::~AbstractJoinAlgorithmAdapter()
    {
    }

    bool AbstractJoinAlgorithmAdapter::LoadNextJoinUnit(JoinUnitPair& io_units)
    {
        m_isMasterOuterRow = false;
        m_isSlaveOuterPhase = false;
        m_isMasterRowMatched = true;
        SlaveMasterPair units(nullptr, nullptr);
        if (!LoadMasterSlave(units))
        {
            return false;
        }
        m_slaveUnit = units.first;
        m_masterUnit = units.second;
        m_isMasterOnLeft = IsMasterJoinUnitOnLeft();
        if (m_isMasterOnLeft)
        {
            io_units = JoinUnitPair(m_masterUnit, m_slaveUnit);
        }
        else
        {
            io_units = JoinUnitPair(m_slaveUnit, m_masterUnit);
        }
        return true;
    }

    bool AbstractJoinAlgorithmAdapter::SeekSlave()
    {
        m_isMasterRowMatched = false;
        return m_slaveUnit->Seek(m_masterUnit->GetRow());
    }

    bool AbstractJoinAlgorithmAdapter::MoveSlave()
    {
        return m_isSlaveOuterPhase ? m_slaveUnit->MoveOuter() : m_slaveUnit->MoveToNextRow();
    }

    void AbstractJoinAlgorithmAdapter::Match()
    {
        m_isMasterRowMatched = true;
        m_slaveUnit->Match();
        m_masterUnit->Match();
    }

    bool AbstractJoinAlgorithmAdapter::IsOuterRow() const
    {
        return m_isMasterOuterRow || m_isSlaveOuterPhase;
    }

    bool AbstractJoinAlgorithmAdapter::MoveMasterUnmatch()
    {
        m_isMasterOuterRow = true;
        return true;
    }

    bool AbstractJoinAlgorithmAdapter::IsMasterSidePreserved() const
    {
        return (AE_FULL_OUTER_JOIN == m_joinType) || ((AE_LEFT_OUTER_JOIN == m_joinType) && m_isMasterOnLeft) ||
               ((AE_RIGHT_OUTER_JOIN == m_joinType) && !m_isMasterOnLeft);
    }

    bool AbstractJoinAlgorithmAdapter::IsSlaveSidePreserved() const
    {
        return (AE_FULL_OUTER_JOIN == m_joinType) || ((AE_LEFT_OUTER_JOIN == m_joinType) && !m_isMasterOnLeft) ||
               ((AE_RIGHT_OUTER_JOIN == m_joinType) && m_isMasterOnLeft);
    }

    bool AbstractJoinAlgorithmAdapter::MoveMaster()
    {
        m_isMasterOuterRow = false;
        bool moved = false;
        if (IsMasterSidePreserved() && !m_isMasterRowMatched)
        {
            moved = MoveMasterUnmatch();
            m_isMasterRowMatched = true;
        }
        else
        {
            moved = m_masterUnit->MoveToNextRow();
        }
        if (moved)
        {
            return true;
        }
        if (IsSlaveSidePreserved() && m_slaveUnit->HasOuterRows())
        {
            m_isSlaveOuterPhase = true;
            m_slaveUnit->SetOutputOuter();
        }
        return false;
    }
}
}
