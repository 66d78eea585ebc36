#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HYBRIDHASHJOINALGORITHM_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HYBRIDHASHJOINALGORITHM_H

#include <atomic>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractJoinAlgorithmAdapter.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}
namespace Support
{
    class IWarningListener;
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class DummySlaveUnit;
    class ETAddColRelation;
    class ETKeySet;
    class ETRelationalExpr;
    class ETRowComparator;
    class ETRowWarningsRelation;
    class ETValueList;
    class FallBackAgentImpl;
    class HashJoinBlockBudget;
    class IFunctorFactory;
    class JoinLongDataCache;
    class NBFallBackJoinAlgorithm;
    class Partition;
    class PartitionFile;
    class RURExtDataEngineContext;
    class RURExtExecutorContext;

    // The equi-join: both inputs carry their join keys as appended hash
    // columns; each pair of partitions, starting with the pair over the two
    // inputs, is joined in memory (one side loaded and searched by hash, the
    // other streamed), split by hash into sub-partitions that queue behind
    // the pending pairs (what does not fit is spilled to one partition file),
    // or, when neither side can be split usefully, joined by a nested-block
    // fall-back. Memory is counted in blocks of one size. From the first
    // Reset on, every processed partition is kept so that later resets
    // replay the join from the file.
    class HybridHashJoinAlgorithm : public AbstractJoinAlgorithmAdapter
    {
    public:
        // How a pair is joined, as the decision table gives it.
        enum PairAction
        {
            PAIR_IN_MEMORY,
            PAIR_REPARTITION,
            PAIR_FALL_BACK
        };

        struct PairDecision
        {
            PairAction m_action;
            // The left side is the slave (meaningless for the fall-back).
            bool m_isSlaveLeft;
        };

        // Entry i of both expression lists are the sides of equality i, and
        // entry i of the metadata the type both are compared in. The
        // expression lists move in; the metadata stays the caller's.
        HybridHashJoinAlgorithm(RURExtExecutorContext& in_context, ETRelationalExpr& in_left,
                                ETRelationalExpr& in_right, Support::AutoPtr<ETValueList> in_leftExprs,
                                Support::AutoPtr<ETValueList> in_rightExprs, AEJoinType in_joinType,
                                Support::AutoVector<Support::SqlTypeMetadata>& in_compSqlTypeMeta,
                                Support::AutoVector<RUR::RURColumnMetadata>& in_compColMeta,
                                Support::IWarningListener& in_warningListener,
                                RURExtDataEngineContext& in_dataEngineContext, IFunctorFactory& in_functorFactory,
                                const std::atomic<bool>& in_isCanceled);

        ~HybridHashJoinAlgorithm() override;

        void RegisterManagerAgent(IMemManagerAgent* in_agent) override;

        vireo_uint64 Assign(vireo_uint64 in_bytes) override;

        vireo_uint64 GetRequiredMemory() const override;

        // An active fall-back's units first; once it has none, the next pair.
        bool LoadNextJoinUnit(JoinUnitPair& io_units) override;

        bool IsMasterJoinUnitOnLeft() const override;

        void Match() override;

        bool IsOuterRow() const override;

        bool MoveMaster() override;

        bool MoveSlave() override;

        bool SeekSlave() override;

        // Every partition and state destroyed, the inputs closed, the blocks
        // turned back into unassigned memory; Open may follow.
        void CloseRelations() override;

        // Both inputs opened and the pair over them queued; a failure after
        // the left input opened closes it again.
        void Open(RUR::RURCursorType in_cursorType) override;

        // The first reset starts over from the inputs, keeping what it
        // processes from then on; later ones replay from the partition file.
        void Reset() override;

        // Disposes of the previous pair and builds the next one's states.
        bool LoadMasterSlave(SlaveMasterPair& io_units) override;

        // An input with its join keys, and after them its rows' tags.
        ETRowWarningsRelation* GetTaggedInput(bool in_isLeft) override;

        // The decision table for a pair of which both sides are present.
        static PairDecision DecidePair(bool in_fitLeft, bool in_fitRight, bool in_canSplitLeft,
                                       bool in_canSplitRight, vireo_uint64 in_leftBlocks,
                                       vireo_uint64 in_rightBlocks, AEJoinType in_joinType);

        // For the tests: the budget's counters, the sizing, and how many
        // fall-backs ran.
        const HashJoinBlockBudget& GetBudget() const
        {
            return *m_budget;
        }

        vireo_uint32 GetMemoryBlockSize() const
        {
            return m_property.memoryBlockSize;
        }

        const std::vector<vireo_uint16>& GetLeftHashColumns() const
        {
            return m_leftHashColumns;
        }

        const std::vector<vireo_uint16>& GetRightHashColumns() const
        {
            return m_rightHashColumns;
        }

        vireo_uint64 GetFallBackCount() const
        {
            return m_fallBackCount;
        }

        bool IsFallBackActive() const
        {
            return !m_fallBack.IsNull();
        }

    private:
        typedef std::pair<Partition*, Partition*> PartitionPair;
        typedef std::map<vireo_uint32, Partition*> SubPartitions;

        // Pairs of partitions the algorithm owns, in queue order.
        class PairList
        {
        public:
            PairList();

            // Deletes without Destroy.
            ~PairList();

            // A failure to append deletes the pair.
            void Append(const PartitionPair& in_pair);

            // The list's entries move behind this one's.
            void AppendAll(PairList& io_other);

            PartitionPair TakeFront();

            bool IsEmpty() const
            {
                return m_pairs.empty();
            }

            // Each partition's Destroy, then its deletion; the list ends empty.
            void DestroyAll();

            void DeleteAll();

            const std::vector<PartitionPair>& GetPairs() const
            {
                return m_pairs;
            }

        private:
            PairList(const PairList&) = delete;
            PairList& operator=(const PairList&) = delete;

            std::vector<PartitionPair> m_pairs;
        };

        // A pair of partitions owned by the algorithm; either may be null.
        struct OwnedPair
        {
            OwnedPair() : m_left(nullptr), m_right(nullptr)
            {
            }

            ~OwnedPair()
            {
                DeleteBoth();
            }

            void DeleteBoth();

            Partition* m_left;
            Partition* m_right;

        private:
            OwnedPair(const OwnedPair&) = delete;
            OwnedPair& operator=(const OwnedPair&) = delete;
        };

        struct Property
        {
            vireo_uint64 leftMaxRowSize;
            vireo_uint64 rightMaxRowSize;
            vireo_uint32 memoryBlockSize;
        };

        bool ShouldSaveOuter(bool in_isLeft) const;

        vireo_uint64 CalculateRequiredMem() const;

        // The replay trim: at least 2 blocks, at most those available.
        void TrimBlocks(vireo_uint64 in_required);

        void DestroyPartitions(PairList& io_pairs);

        void LoadFirstPartition();

        void DisposeCurrentPartition();

        void PairPartitions(SubPartitions in_left, SubPartitions in_right, PairList& out_pairs);

        void DestroyPartitionPair(OwnedPair& io_pair);

        void DestroyLastJoinedPartitions();

        void EndFallBack();

        Support::AutoPtr<NBFallBackJoinAlgorithm> CreateFallBack(Partition* in_left, Partition* in_right);

        void EnsureEnoughSpaceReserved();

        void CalculateRowSizeAndDataNeeded();

        ETRowComparator* CreateHashColComparator(const Support::AutoVector<Support::SqlTypeMetadata>& in_typeMeta,
                                                 const Support::AutoVector<RUR::RURColumnMetadata>& in_colMeta);

        bool JoinInMemory(Partition* in_slave, Partition* in_master, SlaveMasterPair& io_units);

        bool Repartition(Partition* in_slave, Partition* in_master, SlaveMasterPair& io_units);

        // The states of the pair, owned from now on, left first, paired.
        void KeepPairStates(Partition* in_slaveState, Partition* in_masterState, bool in_isSlaveLeft);

        bool JoinByFallBack(SlaveMasterPair& io_units);

        bool JoinOneSided(SlaveMasterPair& io_units);

        RURExtExecutorContext& m_executorContext;
        std::mt19937 m_randomEngine;
        Support::AutoPtr<ETRelationalExpr> m_leftRelation;
        Support::AutoPtr<ETRelationalExpr> m_rightRelation;
        // m_leftRelation and m_rightRelation when they carry tags, else null.
        ETRowWarningsRelation* m_leftTagged;
        ETRowWarningsRelation* m_rightTagged;
        // The comparison types the key set was built over, copied: the
        // caller's die with the materialization, and a data store's cell
        // comparators may keep the type they were made for.
        Support::AutoVector<Support::SqlTypeMetadata> m_keyTypes;
        Support::AutoPtr<ETKeySet> m_keySet;
        Support::AutoPtr<ETRowComparator> m_hashColComparator;
        bool m_firstPairDisposed;
        bool m_isMasterPartitionOnLeft;
        Property m_property;
        std::vector<vireo_uint16> m_leftHashColumns;
        std::vector<vireo_uint16> m_rightHashColumns;
        vireo_uint16 m_leftNumNeededCols;
        vireo_uint16 m_rightNumNeededCols;
        std::vector<vireo_int16> m_leftNeededDataMap;
        std::vector<vireo_int16> m_rightNeededDataMap;
        // Stored positions of the character hash columns whose NULL is read
        // as '' (empty unless the engine treats '' as NULL).
        std::vector<vireo_uint16> m_leftNullAsEmpty;
        std::vector<vireo_uint16> m_rightNullAsEmpty;
        Support::AutoPtr<JoinLongDataCache> m_leftLongDataCache;
        Support::AutoPtr<JoinLongDataCache> m_rightLongDataCache;
        Support::AutoPtr<DummySlaveUnit> m_dummySlaveUnit;
        Support::AutoPtr<FallBackAgentImpl> m_fallBackAgent;
        Support::AutoPtr<NBFallBackJoinAlgorithm> m_fallBack;
        bool m_keepProcessed;
        RURExtDataEngineContext& m_dataEngineContext;
        IFunctorFactory& m_functorFactory;
        Support::SharedPtr<PartitionFile> m_partitionFile;
        Support::AutoPtr<HashJoinBlockBudget> m_budget;
        IMemManagerAgent* m_managerAgent;
        vireo_int64 m_longDataReserve;
        const std::atomic<bool>& m_isCanceled;
        Support::AutoPtr<ETValueList> m_leftExprs;
        Support::AutoPtr<ETValueList> m_rightExprs;
        // The partitions: every one refers to the members above, so they
        // are declared last and go first.
        PairList m_processedPairs;
        PairList m_pendingPairs;
        OwnedPair m_currentPartitions;
        OwnedPair m_lastJoinedPartitions;
        vireo_uint64 m_fallBackCount;
    };
}
}

#endif
