#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_NBJOINALGORITHM_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_NBJOINALGORITHM_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractJoinAlgorithmAdapter.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}
namespace SQLEngine
{
    class ETRelationalExpr;
    class ETRowWarningsRelation;
    class InMemJoinUnit;
    class RURExtDataEngineContext;
    class RelationWrapperJoinUnit;

    // The nested block join: the slave relation (the left operand, the
    // right one for a RIGHT join) is read in blocks as large as the assigned
    // memory, and for every block the master relation is read from its
    // start and each master row offered every row of the block; the
    // conditioned join evaluates the condition. The slave side's unmatched
    // rows come out per block, after its pass. In a FULL join the master's
    // matches are tracked across the passes and its unmatched rows come out
    // in the last pass only; an empty slave still makes that one pass. The
    // master takes at most one page (4096 bytes) of the memory, once; the
    // rest goes to the block. The cancel flag is read before each block is
    // filled and before each master row copied into the full outer join's
    // table. The operands are borrowed; the units are the algorithm's.
    class NBJoinAlgorithm : public AbstractJoinAlgorithmAdapter
    {
    public:
        // With in_tagsInputs, for operands that are tree nodes, an operand
        // below which something may warn is read with its rows' tags
        // (GetTaggedInput).
        NBJoinAlgorithm(const RUR::IMemoryContext& in_memoryContext, RURExtDataEngineContext& in_dataEngineContext,
                        ETRelationalExpr& in_left, ETRelationalExpr& in_right, AEJoinType in_joinType,
                        const std::atomic<bool>& in_isCanceled, bool in_tagsInputs = false);

        // The master unit, then the block unit.
        ~NBJoinAlgorithm() override;

        bool IsMasterJoinUnitOnLeft() const override;

        // Kept; nothing is asked of it.
        void RegisterManagerAgent(IMemManagerAgent* in_agent) override;

        // The master's share first (more than offered raises
        // SEInvalidArgumentException); the rest to the block while slave rows
        // remain, in which case all is accepted.
        vireo_uint64 Assign(vireo_uint64 in_bytes) override;

        // The block unit's requirement plus the master's.
        vireo_uint64 GetRequiredMemory() const override;

        // Opens the slave, stands on its first row, opens the master; a later
        // step's failure closes the slave again.
        void Open(RUR::RURCursorType in_cursorType) override;

        // Back to right after Open, every master row unmatched.
        void Reset() override;

        // Both inputs closed; ready for another Open.
        void CloseRelations() override;

        // The next block and a new pass over the master; false after the
        // last block.
        bool LoadMasterSlave(SlaveMasterPair& io_units) override;

        // Before the last block the master row may still match later: the
        // master moves on. In the last block a row that never matched
        // becomes its outer row.
        bool MoveMasterUnmatch() override;

        ETRowWarningsRelation* GetTaggedInput(bool in_isLeft) override;

    private:
        // Fills the block from the slave relation; a block that cannot take
        // one row raises SEInvalidOperationException ("LoadSlaveUnit").
        void LoadSlaveUnit();

        bool MoveSlaveRelation(vireo_int32 in_offset);

        // The inputs with their rows' tags, when something below may warn;
        // the units read them.
        Support::AutoPtr<ETRowWarningsRelation> m_leftTagged;
        Support::AutoPtr<ETRowWarningsRelation> m_rightTagged;
        ETRelationalExpr* m_slaveRelation;
        Support::AutoPtr<InMemJoinUnit> m_blockUnit;
        Support::AutoPtr<RelationWrapperJoinUnit> m_relationUnit;
        bool m_isMasterLeftOperand;
        bool m_slaveHasMoreRows;
        bool m_isBlockLoaded;
        IMemManagerAgent* m_memManagerAgent;
        const std::atomic<bool>& m_isCanceled;
    };
}
}

#endif
