#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_NBFALLBACKJOINALGORITHM_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_NBFALLBACKJOINALGORITHM_H

#include <atomic>

#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinAlgorithmAdapter.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}
namespace SQLEngine
{
    class ETBooleanExpr;
    class ETJoinedUnitWrapper;
    class IFunctorFactory;
    class IHHDataSource;
    class MemBlock;
    class NBJoinAlgorithm;
    class RURExtDataEngineContext;

    // A hash-join partition pair that cannot be split joined by a nested
    // block join over the two partitions' data sources. The block join pairs
    // every row with every row, so the candidates are filtered here by one
    // equality per hash column, read through wrappers over the units'
    // current rows. Two blocks of the memory it is given are the data
    // sources' read caches; the rest is the block join's. The data sources
    // are the hash join's.
    class NBFallBackJoinAlgorithm : public IJoinAlgorithmAdapter
    {
    public:
        NBFallBackJoinAlgorithm(const RUR::IMemoryContext& in_memoryContext, IHHDataSource& in_left,
                                IHHDataSource& in_right, AEJoinType in_joinType, vireo_uint64 in_leftMaxRowSize,
                                vireo_uint64 in_rightMaxRowSize, vireo_uint32 in_memoryBlockSize,
                                RURExtDataEngineContext& in_dataEngineContext, IFunctorFactory& in_functorFactory,
                                const std::atomic<bool>& in_isCanceled);

        ~NBFallBackJoinAlgorithm() override;

        void RegisterManagerAgent(IMemManagerAgent* in_agent) override;

        // The first offer of at least two blocks sets them aside for the
        // caches; the rest goes to the block join, whose answer is returned.
        vireo_uint64 Assign(vireo_uint64 in_bytes) override;

        // The block join's requirement and the two cache blocks.
        vireo_uint64 GetRequiredMemory() const override;

        // The block join's units; the wrappers follow them when there are.
        bool LoadNextJoinUnit(JoinUnitPair& io_units) override;

        bool IsMasterJoinUnitOnLeft() const override;

        void Match() override;

        bool IsOuterRow() const override;

        bool MoveMaster() override;

        // The block join's next candidate that passes the filters; outer
        // rows pass unfiltered.
        bool MoveSlave() override;

        bool SeekSlave() override;

        // The caches taken back and their blocks freed; a later Open makes
        // new ones.
        void CloseRelations() override;

        // The cache blocks made (once memory was set aside) and lent to the
        // data sources, then the block join opened; a failure takes the
        // caches back.
        void Open(RUR::RURCursorType in_cursorType) override;

        void Reset() override;

        // left column = right column, over the wrappers; only SE_COMP_EQ is
        // accepted.
        void AddFilter(vireo_uint16 in_leftColumn, vireo_uint16 in_rightColumn, SEComparisonType in_op);

        // Every filter TRUE for the current pair (true without filters).
        bool Evaluate() const;

    private:
        Support::AutoPtr<ETJoinedUnitWrapper> m_leftWrapper;
        Support::AutoPtr<ETJoinedUnitWrapper> m_rightWrapper;
        IHHDataSource& m_leftSource;
        IHHDataSource& m_rightSource;
        Support::AutoVector<ETBooleanExpr> m_filters;
        Support::AutoPtr<NBJoinAlgorithm> m_nbJoin;
        RURExtDataEngineContext& m_dataEngineContext;
        IFunctorFactory& m_functorFactory;
        vireo_uint32 m_memoryBlockSize;
        Support::AutoVector<MemBlock> m_blocks;
        vireo_uint64 m_leftMaxRowSize;
        vireo_uint64 m_rightMaxRowSize;
        vireo_uint16 m_numBlocksAvailable;
    };
}
}

#endif
