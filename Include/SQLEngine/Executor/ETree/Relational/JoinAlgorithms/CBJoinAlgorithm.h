#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_CBJOINALGORITHM_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_CBJOINALGORITHM_H

#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinAlgorithmAdapter.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
struct chilbert_s;

namespace RUR
{
    class IColumns;
    class IMemoryContext;
}
namespace SQLEngine
{
    class BlockJoinUnit;
    class ETRelationalExpr;
    class ETRowWarningsRelation;
    class ETTableInRowlist;
    class RURExtExecutorContext;

    // The block join of an inner join: each input is cached once in
    // row-list blocks of a quarter of the level-2 cache, and every master
    // (left) block meets every slave (right) block, the pairs visited in
    // compact Hilbert-curve order (dimension 0 the master block, 1 the
    // slave's). The inputs' sizes are learnt on the way: a dimension is
    // closed at the first block past its input's end. It takes no memory
    // from the memory scope. The inputs are borrowed.
    class CBJoinAlgorithm : public IJoinAlgorithmAdapter
    {
    public:
        // Only an inner join: any other type raises
        // SEInvalidArgumentException before anything is built (its outer
        // rows would be lost). A curve that cannot be made raises
        // std::runtime_error with the errno's name; a table that cannot be
        // made ("FileMapCreationError") propagates. What was built is
        // released either way.
        CBJoinAlgorithm(RURExtExecutorContext& in_executorContext, const RUR::IMemoryContext& in_memoryContext,
                        ETRelationalExpr& in_left, ETRelationalExpr& in_right, AEJoinType in_joinType);

        ~CBJoinAlgorithm() override;

        void RegisterManagerAgent(IMemManagerAgent* in_agent) override;

        // Takes nothing.
        vireo_uint64 Assign(vireo_uint64 in_bytes) override;

        vireo_uint64 GetRequiredMemory() const override;

        // The next block pair with rows (master unit, slave unit); false
        // when all are done or an input is empty, and again on every later
        // call until Reset (the conditioned join asks once more on each move
        // past the end: an empty input's curve, never closed, would go on to
        // a block past the cached ones). A failing curve raises
        // SESqlErrorException (SE_ERR_CHILBERT_NEXT).
        bool LoadNextJoinUnit(JoinUnitPair& io_units) override;

        bool IsMasterJoinUnitOnLeft() const override;

        void Match() override;

        // Never: inner joins only.
        bool IsOuterRow() const override;

        bool MoveMaster() override;

        bool MoveSlave() override;

        // The slave block is walked again from its first row.
        bool SeekSlave() override;

        // The slave unit, the right table, the master unit, the left table.
        void CloseRelations() override;

        // The right table, then the left one, then Reset; what was opened is
        // closed again when a later step fails. The cursor type is not used.
        void Open(RUR::RURCursorType in_cursorType) override;

        // The master unit, the slave unit, then the curve back at its
        // origin and the pass not ended; the tables keep their cached
        // blocks.
        void Reset() override;

        ETRowWarningsRelation* GetTaggedInput(bool in_isLeft) override;

    private:
        // The walk along the curve to the next pair with rows; false at the
        // end or at an empty input.
        bool NextJoinUnit(JoinUnitPair& io_units);

        // Releases what the constructor built: units, tables, column lists,
        // then the curve.
        void Release();

        Support::AutoPtr<ETTableInRowlist> m_leftTable;
        Support::AutoPtr<ETTableInRowlist> m_rightTable;
        Support::AutoPtr<BlockJoinUnit> m_slaveUnit;
        Support::AutoPtr<BlockJoinUnit> m_masterUnit;
        chilbert_s* m_chilbert;
        // The pass answered its end.
        bool m_isPassDone;
        Support::AutoPtr<RUR::IColumns> m_leftColumns;
        Support::AutoPtr<RUR::IColumns> m_rightColumns;
        // The inputs with their rows' tags, when something below may warn;
        // the tables read them.
        Support::AutoPtr<ETRowWarningsRelation> m_leftTagged;
        Support::AutoPtr<ETRowWarningsRelation> m_rightTagged;
    };
}
}

#endif
