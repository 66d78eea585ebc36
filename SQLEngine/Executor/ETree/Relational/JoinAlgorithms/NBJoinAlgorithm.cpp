/*
 * Joins two relations block by block: rows of one input, the slave, are loaded into memory, and
 * the other input, the master, is scanned once against each block. Open positions the slave on its
 * first row, then LoadMasterSlave is called until it returns false, and CloseRelations ends the
 * run. Control hangs on two flags: m_slaveHasMoreRows says the slave cursor stands on a row not
 * yet in a block, and m_isBlockLoaded says a block has already been handed out, so both units must
 * be rewound before the next one.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"

#include "RUR/IStatement.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const NB_JOIN_ALGORITHM_FILE = "Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm";
        // Open and Reset pass this for the first fetch; LoadSlaveUnit passes the offset of 1 for
        // the later ones.
        const vireo_int32 NB_FIRST_MOVE_OFFSET = 0;
        const vireo_int32 NB_NEXT_MOVE_OFFSET = 1;
    }

    NBJoinAlgorithm::NBJoinAlgorithm(const RUR::IMemoryContext& in_memoryContext,
                                     RURExtDataEngineContext& in_dataEngineContext, ETRelationalExpr& in_left,
                                     ETRelationalExpr& in_right, AEJoinType in_joinType,
                                     const std::atomic<bool>& in_isCanceled, bool in_tagsInputs) :
        AbstractJoinAlgorithmAdapter(in_joinType),
        m_leftTagged(in_tagsInputs ? ETRowWarningsRelation::Tagging(in_left, in_left, in_dataEngineContext)
                                   : Support::AutoPtr<ETRowWarningsRelation>()),
        m_rightTagged(in_tagsInputs ? ETRowWarningsRelation::Tagging(in_right, in_right, in_dataEngineContext)
                                    : Support::AutoPtr<ETRowWarningsRelation>()),
        m_slaveRelation(nullptr),
        m_isMasterLeftOperand(AE_RIGHT_OUTER_JOIN == in_joinType),
        m_slaveHasMoreRows(true),
        m_isBlockLoaded(false),
        m_memManagerAgent(nullptr),
        m_isCanceled(in_isCanceled)
    {
        // With tagging on, the wrappers stand in for the raw inputs from here on, so both units
        // read through them.
        ETRelationalExpr& left = m_leftTagged.IsNull() ? in_left : *m_leftTagged;
        ETRelationalExpr& right = m_rightTagged.IsNull() ? in_right : *m_rightTagged;
        // AE_RIGHT_OUTER_JOIN makes the left input the master and the right one the slave; any
        // other type does the reverse. In a one-sided outer join the side whose rows must all
        // appear is therefore the one held in memory.
        m_slaveRelation = m_isMasterLeftOperand ? &right : &left;
        ETRelationalExpr& master = m_isMasterLeftOperand ? left : right;
        m_blockUnit.Reset(
            new InMemJoinUnit(*m_slaveRelation, *in_dataEngineContext.GetStatement()->GetParentConnection()));
        // Only a full outer join must also output unmatched master rows, so only then does the
        // relation unit keep track of matches.
        m_relationUnit.Reset(new RelationWrapperJoinUnit(in_memoryContext, in_dataEngineContext, master,
                                                         AE_FULL_OUTER_JOIN == in_joinType, in_isCanceled));
    }

    NBJoinAlgorithm::~NBJoinAlgorithm()
    {
        // The units work on the relations, which may be the tagged wrappers owned by this object,
        // so they are released before the members go.
        m_relationUnit.Reset(nullptr);
        m_blockUnit.Reset(nullptr);
    }

    bool NBJoinAlgorithm::IsMasterJoinUnitOnLeft() const
    {
        return m_isMasterLeftOperand;
    }

    void NBJoinAlgorithm::RegisterManagerAgent(IMemManagerAgent* in_agent)
    {
        m_memManagerAgent = in_agent;
    }

    // Serves the relation unit first and gives the rest to the block unit. For a full outer join
    // that needs 4096 bytes, a first grant of 10000 splits into 4096 and 5904 and returns 10000.
    // Once the slave is used up the rest is declined and 4096 is returned.
    vireo_uint64 NBJoinAlgorithm::Assign(vireo_uint64 in_bytes)
    {
        const vireo_uint64 used = m_relationUnit->AssignMemory(in_bytes);
        // The subtraction below is unsigned and would wrap if the unit reported more than it was
        // given.
        if (used > in_bytes)
        {
            SE_THROW_INVALID_ARG(NB_JOIN_ALGORITHM_FILE);
        }
        const vireo_uint64 rest = in_bytes - used;
        if ((0 != rest) && m_slaveHasMoreRows)
        {
            m_blockUnit->AssignMemory(rest);
            return in_bytes;
        }
        return used;
    }

    vireo_uint64 NBJoinAlgorithm::GetRequiredMemory() const
    {
        return m_blockUnit->GetRequiredMemory() + m_relationUnit->GetRequiredMemory();
    }

    bool NBJoinAlgorithm::MoveSlaveRelation(vireo_int32 in_offset)
    {
        return m_slaveRelation->Move(ETMoveRequest(RUR::RUR_DIR_NEXT, in_offset));
    }

    void NBJoinAlgorithm::Open(RUR::RURCursorType in_cursorType)
    {
        ETRelationalExpr::Context context;
        context.SetCursorType(in_cursorType);
        m_slaveRelation->Open(context);
        // The slave is open from here on, so a failure in any later step has to close it before
        // the exception leaves.
        try
        {
            // Fetches one row ahead: LoadSlaveUnit appends the current row before it moves, so the
            // cursor must already stand on one.
            m_slaveHasMoreRows = MoveSlaveRelation(NB_FIRST_MOVE_OFFSET);
            m_blockUnit->Reset();
            m_relationUnit->OpenRelation();
        }
        catch (...)
        {
            m_slaveRelation->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_isBlockLoaded = false;
    }

    void NBJoinAlgorithm::Reset()
    {
        m_slaveRelation->Reset();
        m_slaveHasMoreRows = MoveSlaveRelation(NB_FIRST_MOVE_OFFSET);
        // Unlike ResetRelation, which is used between blocks, this also forgets which master rows
        // have matched.
        m_relationUnit->Reset();
        m_blockUnit->Reset();
        m_isBlockLoaded = false;
    }

    void NBJoinAlgorithm::CloseRelations()
    {
        m_blockUnit->Close();
        m_slaveRelation->Close();
        // Back to the constructor's value, so that Assign passes memory to the block unit again
        // before the next Open.
        m_slaveHasMoreRows = true;
        m_relationUnit->CloseRelation();
    }

    // Returns false when no block is left. With 250 slave rows and room for 100, three calls load
    // 100, 100 and 50 rows, and the fourth returns false.
    bool NBJoinAlgorithm::LoadMasterSlave(SlaveMasterPair& io_units)
    {
        if (m_isBlockLoaded)
        {
            if (!m_slaveHasMoreRows)
            {
                return false;
            }
            m_blockUnit->Reset();
            // Rewinds the master but keeps its match marks, which must add up over all blocks.
            m_relationUnit->ResetRelation();
        }
        else if ((AE_FULL_OUTER_JOIN != m_joinType) && !m_slaveHasMoreRows)
        {
            // An empty slave ends the join at once. A full outer join goes on with an empty block,
            // because its master rows must still come out as unmatched.
            return false;
        }
        LoadSlaveUnit();
        m_isBlockLoaded = true;
        io_units = SlaveMasterPair(m_blockUnit.Get(), m_relationUnit.Get());
        return true;
    }

    void NBJoinAlgorithm::LoadSlaveUnit()
    {
        // A unit without room for one row would load nothing, and the slave would never advance.
        if (!m_blockUnit->CanAppendRow())
        {
            SE_THROW_INVALID_OPR("LoadSlaveUnit", NB_JOIN_ALGORITHM_FILE);
        }
        CheckAndThrowIfCanceled(m_isCanceled);
        while (m_blockUnit->CanAppendRow() && m_slaveHasMoreRows)
        {
            // Append first, then move: the row is read from the cursor's current position.
            m_blockUnit->AppendRow(*m_slaveRelation);
            m_slaveHasMoreRows = MoveSlaveRelation(NB_NEXT_MOVE_OFFSET);
        }
    }

    // Gives null when the join was built without tagging.
    ETRowWarningsRelation* NBJoinAlgorithm::GetTaggedInput(bool in_isLeft)
    {
        return in_isLeft ? m_leftTagged.Get() : m_rightTagged.Get();
    }

    bool NBJoinAlgorithm::MoveMasterUnmatch()
    {
        // A master row counts as unmatched only during the scan for the last block, since a row
        // without a match in block 1 may still find one in block 2. The order of the tests matters
        // too: while slave rows remain, the tracker is not asked.
        if (!m_slaveHasMoreRows && m_relationUnit->IsCurRowUnmatched())
        {
            return AbstractJoinAlgorithmAdapter::MoveMasterUnmatch();
        }
        return m_relationUnit->MoveToNextRow();
    }
}
}
