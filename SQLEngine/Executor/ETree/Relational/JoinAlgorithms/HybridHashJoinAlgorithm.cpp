/*
 * Joins two relations on equal keys by splitting them into pairs of partitions until one side of a
 * pair fits in memory, with a block join for pairs that neither fit nor split. Open queues both
 * whole inputs as the first pair. LoadMasterSlave disposes of the last pair, takes the next one,
 * has DecidePair choose the method and hands out a slave and a master unit; disposing of a split
 * pair queues its sub-partitions. Joined pairs go to a processed list, from which Reset can queue
 * them again. While a fall-back is active, the row methods go to it.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm.h"

#include <sqlext.h>

#include <algorithm>
#include <set>

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummySlaveUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETAddColRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FallBackAgentImpl.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterRepartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBFallBackJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlaveRepartitionState.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/TemporaryTable/ETColumnKeyInfo.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtRNG.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const HYBRID_HASH_JOIN_FILE = "Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm";
        const vireo_uint32 HHJ_LONG_DATA_WIDTH = 256;
        // EnsureEnoughSpaceReserved passes the row size on as a 32-bit number, so a larger one
        // would be cut off silently; this limit turns it into a memory error instead.
        const vireo_uint64 HHJ_MAX_ROW_SIZE = 0xFFFFFFFFull;
        const vireo_uint64 HHJ_MIN_TRIM_BLOCKS = 2;

        bool IsCharacterHashType(vireo_int16 in_sqlType)
        {
            return (SQL_CHAR == in_sqlType) || (SQL_VARCHAR == in_sqlType) || (SQL_WCHAR == in_sqlType) ||
                   (SQL_WVARCHAR == in_sqlType);
        }

        // Returns a relation that shows the input with one more column for each key expression.
        // The constructor counts on these columns following the input's own, in the order of the
        // expressions. The caller owns the result.
        ETAddColRelation* WrapInputRelation(ETRelationalExpr& in_input, ETValueList& in_exprs,
                                            AutoVector<SqlTypeMetadata>& in_typeMeta,
                                            AutoVector<RUR::RURColumnMetadata>& in_colMeta,
                                            IWarningListener& in_listener)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
            const vireo_uint32 count = in_exprs.GetChildCount();
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                // Cloned, because the same metadata describes the keys of both inputs and of the
                // comparator, and each column set owns its own copy.
                AutoPtr<SqlTypeMetadata> type(in_typeMeta[i]->Clone());
                AutoPtr<RUR::RURColumnMetadata> meta(in_colMeta[i]->Clone());
                columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(meta))));
            }
            return new ETAddColRelation(in_input, in_exprs, AutoPtr<RUR::IColumns>(columns.Relinquish()), in_listener);
        }

        // The input with its keys wrapped for its rows' tags when the input
        // or a key may warn; the wrapper, or null.
        ETRowWarningsRelation* TagInputRelation(AutoPtr<ETRelationalExpr>& io_input, ETNode& in_relation,
                                                ETNode& in_keys, RURExtDataEngineContext& in_context)
        {
            // The keys are tested as well as the input: evaluating a key expression can warn even
            // when the rows below it cannot.
            if (!ETRowWarnings::MayWarnBelow(in_relation) && !ETRowWarnings::MayWarnBelow(in_keys))
            {
                return nullptr;
            }
            AutoPtr<ETRowWarningsRelation> tagged(new ETRowWarningsRelation(
                std::move(io_input), in_context.GetRowWarnings(), *in_context.GetStatement()->GetParentConnection()));
            // io_input owns the wrapper from the next line on, so this plain pointer is good only
            // as long as the relation held there.
            ETRowWarningsRelation* result = tagged.Get();
            io_input.Reset(tagged.Relinquish());
            return result;
        }

        // The sub-partitions or processed partitions a repartition state
        // hands on, whichever side it is.
        HybridHashJoinAlgorithm::PairDecision Decision(HybridHashJoinAlgorithm::PairAction in_action, bool in_isLeft)
        {
            HybridHashJoinAlgorithm::PairDecision decision;
            decision.m_action = in_action;
            decision.m_isSlaveLeft = in_isLeft;
            return decision;
        }

        // Call it only for a state that IsRepartitionState accepts: whatever is not a slave
        // repartition is cast to a master one without a further check.
        std::map<vireo_uint32, Partition*> TakeSubsOf(Partition& io_state)
        {
            if (Partition::SLAVE_REPARTITION == io_state.GetState())
            {
                return static_cast<SlaveRepartitionState&>(io_state).TakeSubPartitions();
            }
            return static_cast<MasterRepartitionState&>(io_state).TakeSubPartitions();
        }

        std::map<vireo_uint32, Partition*> TakeProcessedOf(Partition& io_state)
        {
            if (Partition::SLAVE_REPARTITION == io_state.GetState())
            {
                return static_cast<SlaveRepartitionState&>(io_state).TakeProcessedPartitions();
            }
            return static_cast<MasterRepartitionState&>(io_state).TakeProcessedPartitions();
        }

        // Null gives false, so the empty side of a one-sided pair can be passed in as it is.
        bool IsRepartitionState(const Partition* in_state)
        {
            return (nullptr != in_state) && ((Partition::SLAVE_REPARTITION == in_state->GetState()) ||
                                             (Partition::MASTER_REPARTITION == in_state->GetState()));
        }
    }

    // The pair lists.

    HybridHashJoinAlgorithm::PairList::PairList()
    {
    }

    // Frees the partitions still listed without calling Destroy on them; DestroyAll is the one
    // that does both.
    HybridHashJoinAlgorithm::PairList::~PairList()
    {
        DeleteAll();
    }

    // The list owns both partitions from the moment of the call. If the vector cannot grow they
    // are deleted here, so the caller must have let go of them before. Either side may be null.
    void HybridHashJoinAlgorithm::PairList::Append(const PartitionPair& in_pair)
    {
        try
        {
            m_pairs.push_back(in_pair);
        }
        catch (...)
        {
            delete in_pair.first;
            delete in_pair.second;
            throw;
        }
    }

    void HybridHashJoinAlgorithm::PairList::AppendAll(PairList& io_other)
    {
        // Room is made first, so a failed allocation leaves both lists as they were. After that
        // the insert has nothing to allocate, and no pair can end up owned by two lists.
        m_pairs.reserve(m_pairs.size() + io_other.m_pairs.size());
        m_pairs.insert(m_pairs.end(), io_other.m_pairs.begin(), io_other.m_pairs.end());
        io_other.m_pairs.clear();
    }

    // Pairs leave in the order they were appended. The list gives up ownership, so the caller has
    // to store both pointers at once; the list must not be empty.
    HybridHashJoinAlgorithm::PartitionPair HybridHashJoinAlgorithm::PairList::TakeFront()
    {
        VIREO_ASSERT(!m_pairs.empty());
        const PartitionPair front = m_pairs.front();
        m_pairs.erase(m_pairs.begin());
        return front;
    }

    void HybridHashJoinAlgorithm::PairList::DestroyAll()
    {
        for (PartitionPair& pair : m_pairs)
        {
            // Each pointer is cleared as soon as its partition is deleted, so if a later Destroy
            // throws, another pass over the list does not delete the same partition twice.
            for (Partition** side : { &pair.first, &pair.second })
            {
                if (nullptr != *side)
                {
                    (*side)->Destroy();
                    delete *side;
                    *side = nullptr;
                }
            }
        }
        m_pairs.clear();
    }

    void HybridHashJoinAlgorithm::PairList::DeleteAll()
    {
        for (PartitionPair& pair : m_pairs)
        {
            delete pair.first;
            pair.first = nullptr;
            delete pair.second;
            pair.second = nullptr;
        }
        m_pairs.clear();
    }

    void HybridHashJoinAlgorithm::OwnedPair::DeleteBoth()
    {
        delete m_left;
        m_left = nullptr;
        delete m_right;
        m_right = nullptr;
    }

    // Construction.

    HybridHashJoinAlgorithm::HybridHashJoinAlgorithm(
        RURExtExecutorContext& in_context, ETRelationalExpr& in_left, ETRelationalExpr& in_right,
        AutoPtr<ETValueList> in_leftExprs, AutoPtr<ETValueList> in_rightExprs, AEJoinType in_joinType,
        AutoVector<SqlTypeMetadata>& in_compSqlTypeMeta, AutoVector<RUR::RURColumnMetadata>& in_compColMeta,
        IWarningListener& in_warningListener, RURExtDataEngineContext& in_dataEngineContext,
        IFunctorFactory& in_functorFactory, const std::atomic<bool>& in_isCanceled) :
        AbstractJoinAlgorithmAdapter(in_joinType),
        m_executorContext(in_context),
        m_randomEngine(RURExtRNG::GetRandomlySeededGenerator()),
        m_leftTagged(nullptr),
        m_rightTagged(nullptr),
        m_firstPairDisposed(false),
        m_isMasterPartitionOnLeft(false),
        m_property{ 0, 0, 0 },
        m_leftNumNeededCols(0),
        m_rightNumNeededCols(0),
        m_keepProcessed(false),
        m_dataEngineContext(in_dataEngineContext),
        m_functorFactory(in_functorFactory),
        m_partitionFile(new PartitionFile()),
        m_managerAgent(nullptr),
        m_longDataReserve(0),
        m_isCanceled(in_isCanceled),
        m_leftExprs(std::move(in_leftExprs)),
        m_rightExprs(std::move(in_rightExprs)),
        m_fallBackCount(0)
    {
        // One type and one column description serve key i on both sides, so all four lists have to
        // be of the same length.
        VIREO_ASSERT((m_leftExprs->GetChildCount() == m_rightExprs->GetChildCount()) &&
                     (in_compSqlTypeMeta.size() == in_compColMeta.size()) &&
                     (m_leftExprs->GetChildCount() == in_compSqlTypeMeta.size()));
        const vireo_uint32 count = m_leftExprs->GetChildCount();
        const vireo_uint16 leftBase = in_left.GetColumnCount();
        const vireo_uint16 rightBase = in_right.GetColumnCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            // The key columns follow the input's own columns. With 5 columns on the left, 3 on the
            // right and two keys, the left hash columns are 5 and 6 and the right ones 3 and 4.
            m_leftHashColumns.push_back(static_cast<vireo_uint16>(leftBase + i));
            m_rightHashColumns.push_back(static_cast<vireo_uint16>(rightBase + i));
        }
        m_leftRelation.Reset(
            WrapInputRelation(in_left, *m_leftExprs, in_compSqlTypeMeta, in_compColMeta, in_warningListener));
        m_rightRelation.Reset(
            WrapInputRelation(in_right, *m_rightExprs, in_compSqlTypeMeta, in_compColMeta, in_warningListener));
        // Has to follow the key wrapping, since it puts its own wrapper around the relation made
        // there, and to precede the column checks and size calculation, which read the final
        // relations.
        m_leftTagged = TagInputRelation(m_leftRelation, in_left, *m_leftExprs, in_dataEngineContext);
        m_rightTagged = TagInputRelation(m_rightRelation, in_right, *m_rightExprs, in_dataEngineContext);
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            // One long column is enough to refuse the join, whichever side it is on. The key's
            // position is the same on both sides, but its column number is not.
            const bool leftIsLong = m_leftRelation->GetColumn(m_leftHashColumns[i])->GetMetadata()->IsLOBType();
            const bool rightIsLong = m_rightRelation->GetColumn(m_rightHashColumns[i])->GetMetadata()->IsLOBType();
            if (leftIsLong || rightIsLong)
            {
                SE_THROW_INVALID_OPR("CheckJoinOnLongData", HYBRID_HASH_JOIN_FILE);
            }
        }
        // Also creates the block budget, which the memory methods use without testing for null, so
        // no such call may come before it.
        CalculateRowSizeAndDataNeeded();
        m_hashColComparator.Reset(CreateHashColComparator(in_compSqlTypeMeta, in_compColMeta));
    }

    HybridHashJoinAlgorithm::~HybridHashJoinAlgorithm()
    {
        // The fall-back reads the data sources of a processed pair: it goes
        // before the partitions.
        m_fallBack.Reset(nullptr);
        // Only deletes: unlike CloseRelations, no Destroy is called on the partitions and no
        // blocks go back to the budget.
        m_processedPairs.DeleteAll();
        m_pendingPairs.DeleteAll();
        m_currentPartitions.DeleteBoth();
        m_lastJoinedPartitions.DeleteBoth();
    }

    // Null when neither the input nor its keys could warn at construction. The relation stays
    // owned by this object.
    ETRowWarningsRelation* HybridHashJoinAlgorithm::GetTaggedInput(bool in_isLeft)
    {
        return in_isLeft ? m_leftTagged : m_rightTagged;
    }

    // Works out, for each side, which columns have to be stored, where each goes in the stored row
    // and how large such a row can get. Both sides run through the same loop by way of a table of
    // pointers to their members.
    void HybridHashJoinAlgorithm::CalculateRowSizeAndDataNeeded()
    {
        m_property.leftMaxRowSize = 0;
        m_property.rightMaxRowSize = 0;
        const bool nullAsEmpty = m_dataEngineContext.IsEmptyStringNull();
        const struct
        {
            ETRelationalExpr* m_relation;
            std::vector<vireo_int16>* m_map;
            vireo_uint64* m_rowSize;
            vireo_uint16* m_numNeeded;
            AutoPtr<JoinLongDataCache>* m_cache;
            const std::vector<vireo_uint16>* m_hashColumns;
            std::vector<vireo_uint16>* m_nullAsEmpty;
        } sides[] = { { m_leftRelation.Get(), &m_leftNeededDataMap, &m_property.leftMaxRowSize, &m_leftNumNeededCols,
                        &m_leftLongDataCache, &m_leftHashColumns, &m_leftNullAsEmpty },
                      { m_rightRelation.Get(), &m_rightNeededDataMap, &m_property.rightMaxRowSize,
                        &m_rightNumNeededCols, &m_rightLongDataCache, &m_rightHashColumns, &m_rightNullAsEmpty } };
        for (const auto& side : sides)
        {
            ETRelationalExpr& relation = *side.m_relation;
            const vireo_uint16 columnCount = relation.GetColumnCount();
            // Entry c is the place of column c in the stored row, or -1 if it is not needed. The
            // extra entry at the end is for one slot behind the needed columns. With columns 0, 2
            // and 3 needed out of four, the map becomes { 0, -1, 1, 2, 3 }, the number of needed
            // columns 4, and 8 * 4 + 8 = 40 bytes are added to the column widths.
            side.m_map->resize(static_cast<size_t>(columnCount) + 1, -1);
            vireo_int16 k = 0;
            for (vireo_uint16 c = 0; c < columnCount; ++c)
            {
                if (!relation.GetDataNeeded(c))
                {
                    continue;
                }
                RUR::IColumn* column = relation.GetColumn(c);
                // One cache serves all long columns of a side, so only the first needed one
                // creates it. Open later takes a cache that is not null as the sign that this side
                // needs one.
                if (side.m_cache->IsNull() && column->GetMetadata()->IsLOBType())
                {
                    side.m_cache->Reset(new JoinLongDataCache(*m_dataEngineContext.GetStatement()->GetParentConnection()));
                    (*side.m_cache)->SetSourceRelationalExpr(relation);
                    // Set while still zero, so that when both sides have long data the reserve is
                    // not counted twice. It is kept as a negative number and goes to the budget in
                    // that form.
                    if (0 == m_longDataReserve)
                    {
                        m_longDataReserve = -static_cast<vireo_int64>((*side.m_cache)->GetRetrieveSize());
                    }
                }
                *side.m_rowSize += RUR::RowProperties::GetMaxColumnWidth(column, HHJ_LONG_DATA_WIDTH);
                (*side.m_map)[c] = k;
                // Advanced for needed columns only, so places in the stored row have no gaps.
                ++k;
            }
            (*side.m_map)[columnCount] = k;
            *side.m_numNeeded = static_cast<vireo_uint16>(k + 1);
            *side.m_rowSize += 8 * (static_cast<vireo_uint64>(k) + 1) + 8;
            if (nullAsEmpty)
            {
                for (const vireo_uint16 hashColumn : *side.m_hashColumns)
                {
                    // The data source gets places in the stored row, not column numbers: in the
                    // example above, hash column 3 is recorded as 2. A key column that is not
                    // stored has no place and is left out.
                    const vireo_int16 position = (*side.m_map)[hashColumn];
                    if ((position >= 0) &&
                        IsCharacterHashType(relation.GetColumn(hashColumn)->GetMetadata()->GetSqlType()))
                    {
                        side.m_nullAsEmpty->push_back(static_cast<vireo_uint16>(position));
                    }
                }
            }
        }
        // Needs the row sizes of both sides, so it can only run after the loop.
        EnsureEnoughSpaceReserved();
    }

    void HybridHashJoinAlgorithm::EnsureEnoughSpaceReserved()
    {
        // Both sides share one block size, so the larger of the two rows decides it.
        const vireo_uint64 maxRow = std::max(m_property.leftMaxRowSize, m_property.rightMaxRowSize);
        if (maxRow > HHJ_MAX_ROW_SIZE)
        {
            RUR::RURExceptionUtilities::RURThrowMemAllocException();
        }
        // The size to go on with is the one the partition file returns, not the row size passed
        // in; the budget and the partitions are all set up with it.
        m_property.memoryBlockSize = m_partitionFile->SetBlockSize(static_cast<vireo_uint32>(maxRow));
        VIREO_ASSERT(m_property.memoryBlockSize);
        m_budget.Reset(new HashJoinBlockBudget(m_property.memoryBlockSize, m_longDataReserve));
    }

    // Builds the comparator for the key columns alone, numbered from 0 as HashRowView shows them.
    // It refers to m_keySet, which in turn refers to the types in m_keyTypes, so both members have
    // to outlive it. The caller owns the result.
    ETRowComparator* HybridHashJoinAlgorithm::CreateHashColComparator(
        const AutoVector<SqlTypeMetadata>& in_typeMeta, const AutoVector<RUR::RURColumnMetadata>& in_colMeta)
    {
        AutoVector<SqlTypeMetadata> keyTypes;
        std::vector<ETColumnKeyInfo> keys;
        for (size_t i = 0; i < in_typeMeta.size(); ++i)
        {
            AutoPtr<SqlTypeMetadata> type(in_typeMeta[i]->Clone());
            // The clone is released only after the vector has taken it: if push_back throws, the
            // AutoPtr still frees it.
            keyTypes.push_back(type.Get());
            type.Relinquish();
            keys.emplace_back(static_cast<vireo_uint16>(i), *keyTypes.back(), in_colMeta[i]->m_collation, true);
        }
        const vireo_uint32 nullCollation = m_dataEngineContext.GetProperty(RUR::RUR_CONN_NULL_COLLATION)->GetUInt32Value();
        // The old key set goes before the types it was built over.
        m_keySet.Reset(new ETKeySet(keys, *m_dataEngineContext.GetCustomBehaviorProvider(), nullCollation));
        // The swap exchanges the pointers and leaves the type objects where they are, so the
        // references held by the new key set stay valid. The old types are freed when the local
        // vector goes.
        m_keyTypes.swap(keyTypes);
        return new ETRowComparator(*m_keySet);
    }

    // Memory.

    void HybridHashJoinAlgorithm::RegisterManagerAgent(IMemManagerAgent* in_agent)
    {
        // Kept here as well as in the budget, because CreateFallBack asks the agent directly for
        // what a fall-back lacks. It may be null, which that method treats as no memory to be had.
        m_managerAgent = in_agent;
        m_budget->RegisterManagerAgent(in_agent);
    }

    vireo_uint64 HybridHashJoinAlgorithm::Assign(vireo_uint64 in_bytes)
    {
        return m_budget->Assign(in_bytes);
    }

    vireo_uint64 HybridHashJoinAlgorithm::GetRequiredMemory() const
    {
        return m_budget->GetRequiredMemory();
    }

    // Tells whether rows of the given side must be returned even without a match. A left outer
    // join gives true for the left side and false for the right, a full outer join true for both,
    // and any other type than the three outer ones false for both.
    bool HybridHashJoinAlgorithm::ShouldSaveOuter(bool in_isLeft) const
    {
        if (in_isLeft)
        {
            return (AE_LEFT_OUTER_JOIN == m_joinType) || (AE_FULL_OUTER_JOIN == m_joinType);
        }
        return (AE_RIGHT_OUTER_JOIN == m_joinType) || (AE_FULL_OUTER_JOIN == m_joinType);
    }

    vireo_uint64 HybridHashJoinAlgorithm::CalculateRequiredMem() const
    {
        // Processed pairs count as well as pending ones, since Reset can queue them for another
        // pass.
        return m_budget->CalculateRequiredMem(m_pendingPairs.GetPairs(), m_processedPairs.GetPairs());
    }

    void HybridHashJoinAlgorithm::TrimBlocks(vireo_uint64 in_required)
    {
        // Never more than held (both sides of a pending pair may exceed the
        // budget) and never below what a one-block master and its slave need.
        const vireo_uint64 keep =
            std::min(m_budget->GetAvailableBlocks(), std::max(HHJ_MIN_TRIM_BLOCKS, in_required));
        // With 10 blocks held, a need of 15 keeps 10 and a need of 1 keeps 2. With a single block
        // held the result is 1, as the upper limit is applied last.
        m_budget->RecycleMemory(keep);
    }

    // Opening, resetting and closing.

    void HybridHashJoinAlgorithm::Open(RUR::RURCursorType in_cursorType)
    {
        ETRelationalExpr::Context context;
        context.SetCursorType(in_cursorType);
        m_leftRelation->Open(context);
        // The left relation is open from here on, so a failure to open the right one has to close
        // it before the exception goes on.
        try
        {
            m_rightRelation->Open(context);
            RUR::IConnection& connection = *m_dataEngineContext.GetStatement()->GetParentConnection();
            // The cache made at construction only tells that this side has long data. Each Open
            // replaces it, so nothing cached for an earlier run is found again.
            if (!m_leftLongDataCache.IsNull())
            {
                m_leftLongDataCache.Reset(new JoinLongDataCache(connection));
                m_leftLongDataCache->SetSourceRelationalExpr(*m_leftRelation);
            }
            if (!m_rightLongDataCache.IsNull())
            {
                m_rightLongDataCache.Reset(new JoinLongDataCache(connection));
                m_rightLongDataCache->SetSourceRelationalExpr(*m_rightRelation);
            }
            // Cleared before the first pair is queued: LoadMasterSlave hands it to MakeBlocks, and
            // DisposeCurrentPartition treats the first pair differently.
            m_firstPairDisposed = false;
            m_processedPairs.DeleteAll();
            m_pendingPairs.DeleteAll();
            LoadFirstPartition();
        }
        catch (...)
        {
            m_leftRelation->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    // Turns each input as a whole into one partition and queues the two as the first pair. Later
    // pairs come from splitting this one, or from queueing processed pairs again.
    void HybridHashJoinAlgorithm::LoadFirstPartition()
    {
        RURExtHasherFactory& hashers = *m_dataEngineContext.GetCustomBehaviorProvider()->GetHasherFactory();
        Partition* sides[2] = { nullptr, nullptr };
        const struct
        {
            ETRelationalExpr* m_relation;
            JoinLongDataCache* m_cache;
            const std::vector<vireo_int16>* m_map;
            vireo_uint16 m_numNeeded;
            const std::vector<vireo_uint16>* m_hashColumns;
            vireo_uint64 m_maxRowSize;
            const std::vector<vireo_uint16>* m_nullAsEmpty;
        } inputs[] = { { m_leftRelation.Get(), m_leftLongDataCache.Get(), &m_leftNeededDataMap, m_leftNumNeededCols,
                         &m_leftHashColumns, m_property.leftMaxRowSize, &m_leftNullAsEmpty },
                       { m_rightRelation.Get(), m_rightLongDataCache.Get(), &m_rightNeededDataMap,
                         m_rightNumNeededCols, &m_rightHashColumns, m_property.rightMaxRowSize,
                         &m_rightNullAsEmpty } };
        // Holds the partitions while the loop runs, so that a failure on the right side does not
        // lose the left one.
        OwnedPair made;
        for (size_t i = 0; i < 2; ++i)
        {
            AutoPtr<IHHDataSource> source(new HHRelationalDataSource(*inputs[i].m_relation, inputs[i].m_cache,
                                                                     *inputs[i].m_map, inputs[i].m_numNeeded,
                                                                     m_partitionFile, *inputs[i].m_nullAsEmpty));
            const vireo_uint64 serial = m_partitionFile->GetNextPartitionSerialNum();
            Partition* partition = new Partition(serial, std::move(source), *inputs[i].m_hashColumns,
                                                 inputs[i].m_maxRowSize, m_property.memoryBlockSize, hashers,
                                                 m_randomEngine);
            (0 == i ? made.m_left : made.m_right) = partition;
            // Not measured yet: never fits.
            partition->SetSizeToMax();
        }
        sides[0] = made.m_left;
        sides[1] = made.m_right;
        // Let go of before the call, because Append deletes both partitions if it fails; a pointer
        // left here would then be deleted a second time.
        made.m_left = nullptr;
        made.m_right = nullptr;
        m_pendingPairs.Append(PartitionPair(sides[0], sides[1]));
    }

    // Does nothing without an active fall-back. The relations are closed before the object goes,
    // and clearing the pointer sends the row methods back to the base class.
    void HybridHashJoinAlgorithm::EndFallBack()
    {
        if (m_fallBack.IsNull())
        {
            return;
        }
        m_fallBack->CloseRelations();
        m_fallBack.Reset(nullptr);
    }

    // Starts the join over. The first call reads both inputs again, as the first pass did not keep
    // its processed sub-partitions; later calls reuse the stored partitions and leave the inputs
    // alone.
    void HybridHashJoinAlgorithm::Reset()
    {
        // An active fall-back reads partitions that are destroyed or queued
        // again below.
        EndFallBack();
        m_fallBackAgent.Reset(nullptr);
        if (!m_keepProcessed)
        {
            // Set before the pair is loaded again, so that the repartition states of the new pass
            // are built to keep what they have processed. A join that is never reset thus does not
            // pay for keeping it.
            m_keepProcessed = true;
            m_leftRelation->Reset();
            m_rightRelation->Reset();
            DestroyPartitions(m_processedPairs);
            DestroyPartitions(m_pendingPairs);
            DestroyLastJoinedPartitions();
            LoadFirstPartition();
            return;
        }
        // The last pair may have been left halfway through a split. The master's FinishExecution
        // has to run before DisposeCurrentPartition takes the partitions out of the two states. At
        // most one side is the master, hence the else.
        if ((nullptr != m_lastJoinedPartitions.m_left) &&
            (Partition::MASTER_REPARTITION == m_lastJoinedPartitions.m_left->GetState()))
        {
            static_cast<MasterRepartitionState*>(m_lastJoinedPartitions.m_left)->FinishExecution();
        }
        else if ((nullptr != m_lastJoinedPartitions.m_right) &&
                 (Partition::MASTER_REPARTITION == m_lastJoinedPartitions.m_right->GetState()))
        {
            static_cast<MasterRepartitionState*>(m_lastJoinedPartitions.m_right)->FinishExecution();
        }
        DisposeCurrentPartition();
        // Comes after the disposal, which may still add to both lists. With C pending and A and B
        // processed, the next pass joins C, A and B in that order, and the processed list starts
        // empty.
        m_pendingPairs.AppendAll(m_processedPairs);
    }

    void HybridHashJoinAlgorithm::CloseRelations()
    {
        // The fall-back reads the data sources of a processed pair, so it has to be closed before
        // those partitions are destroyed.
        EndFallBack();
        m_leftRelation->Close();
        m_rightRelation->Close();
        DestroyPartitions(m_processedPairs);
        DestroyPartitions(m_pendingPairs);
        DestroyLastJoinedPartitions();
        // Last, because destroying the last joined pair still hands its blocks back to the budget.
        m_budget->DestroyBlocks();
    }

    void HybridHashJoinAlgorithm::DestroyPartitions(PairList& io_pairs)
    {
        io_pairs.DestroyAll();
    }

    // Pairs.

    void HybridHashJoinAlgorithm::DestroyPartitionPair(OwnedPair& io_pair)
    {
        // The left entry's blocks are the master's when the master is on the
        // left, the right entry's then the slave's, and the other way round.
        if (nullptr != io_pair.m_left)
        {
            // The second argument tells whether the blocks were the slave's. It relies on
            // m_isMasterPartitionOnLeft still describing this pair, so a pair has to be destroyed
            // before the next one sets the flag. The blocks must be taken out before the partition
            // is deleted.
            m_budget->RecycleBlocks(io_pair.m_left->RecycleMemoryBlocks(), !m_isMasterPartitionOnLeft);
            delete io_pair.m_left;
            io_pair.m_left = nullptr;
        }
        if (nullptr != io_pair.m_right)
        {
            m_budget->RecycleBlocks(io_pair.m_right->RecycleMemoryBlocks(), m_isMasterPartitionOnLeft);
            delete io_pair.m_right;
            io_pair.m_right = nullptr;
        }
    }

    void HybridHashJoinAlgorithm::DestroyLastJoinedPartitions()
    {
        // The states go first, as they were built from the partitions in the current pair.
        DestroyPartitionPair(m_lastJoinedPartitions);
        DestroyPartitionPair(m_currentPartitions);
        m_dummySlaveUnit.Reset(nullptr);
    }

    // Matches the partitions of both sides by bucket number and uses up both maps. With left { 1:
    // A, 2: B } and right { 2: X, 3: Y }, an inner join gets (B, X) while A and Y are destroyed. A
    // left outer join also gets (A, null), and a full outer join (null, Y) as well.
    void HybridHashJoinAlgorithm::PairPartitions(SubPartitions in_left, SubPartitions in_right, PairList& out_pairs)
    {
        // A partition may stand under several bucket numbers but must be handed on once. With left
        // { 1: A, 2: A } and right { 1: X, 2: X }, bucket 1 gives (A, X), bucket 2 is skipped, and
        // the entry of X left over on the right is neither paired nor deleted.
        std::set<Partition*> handedOn;
        for (auto& entry : in_left)
        {
            Partition* left = entry.second;
            if ((nullptr == left) || (handedOn.end() != handedOn.find(left)))
            {
                continue;
            }
            auto match = in_right.find(entry.first);
            if (in_right.end() != match)
            {
                Partition* right = match->second;
                // Removed, so that the entries still in the right map after this loop are those
                // that no left entry claimed.
                in_right.erase(match);
                handedOn.insert(left);
                handedOn.insert(right);
                out_pairs.Append(PartitionPair(left, right));
            }
            else if (ShouldSaveOuter(true))
            {
                handedOn.insert(left);
                out_pairs.Append(PartitionPair(left, nullptr));
            }
        }
        if (ShouldSaveOuter(false))
        {
            for (auto& entry : in_right)
            {
                Partition* right = entry.second;
                if ((nullptr == right) || (handedOn.end() != handedOn.find(right)))
                {
                    continue;
                }
                handedOn.insert(right);
                out_pairs.Append(PartitionPair(nullptr, right));
            }
        }
        // What has no counterpart cannot contribute: its stored rows go too.
        std::set<Partition*> deleted;
        for (SubPartitions* map : { &in_left, &in_right })
        {
            for (auto& entry : *map)
            {
                Partition* partition = entry.second;
                // The second set does for deletion what the first does for pairing: a partition
                // listed under two buckets is deleted at its first entry and skipped at the next.
                if ((nullptr == partition) || (handedOn.end() != handedOn.find(partition)) ||
                    !deleted.insert(partition).second)
                {
                    continue;
                }
                partition->Destroy();
                delete partition;
            }
            map->clear();
        }
    }

    // Clears away the pair joined last. After a split it first collects the sub-partitions for the
    // pending list and, if they are kept, the processed ones for the processed list. It has to run
    // before another pair is taken, since it uses the master side of the old one.
    void HybridHashJoinAlgorithm::DisposeCurrentPartition()
    {
        Partition* leftState = m_lastJoinedPartitions.m_left;
        Partition* rightState = m_lastJoinedPartitions.m_right;
        // Nothing is held before the first pair or after a fall-back, and m_firstPairDisposed then
        // stays as it is.
        if ((nullptr == leftState) && (nullptr == rightState))
        {
            return;
        }
        // Testing the left side is enough: Repartition makes both states of a pair, so if one is a
        // repartition state the other is too.
        if (IsRepartitionState(leftState))
        {
            VIREO_ASSERT(nullptr != rightState);
            SubPartitions leftSubs = TakeSubsOf(*leftState);
            SubPartitions rightSubs = TakeSubsOf(*rightState);
            // Has to be read here, because the next line moves the map away.
            const bool nothingSpilled = leftSubs.empty();
            PairPartitions(std::move(leftSubs), std::move(rightSubs), m_pendingPairs);
            if (m_keepProcessed)
            {
                SubPartitions rightDone = TakeProcessedOf(*rightState);
                SubPartitions leftDone = TakeProcessedOf(*leftState);
                PairPartitions(std::move(leftDone), std::move(rightDone), m_processedPairs);
                // The first pair had unknown sizes and was set up to be split, yet left no
                // sub-partitions. What the slave really used is now known, so the blocks can be
                // cut down to that.
                if (!m_firstPairDisposed && nothingSpilled)
                {
                    Partition* slave = (Partition::SLAVE_REPARTITION == leftState->GetState()) ? leftState : rightState;
                    Partition* master = (slave == leftState) ? rightState : leftState;
                    const vireo_uint64 usage = static_cast<SlaveRepartitionState*>(slave)->GetMemoryUsageInBlock();
                    // Both sides return their blocks before the trim, so that the budget has them
                    // when it is cut. If the slave used 5 blocks, up to 7 are kept.
                    m_budget->RecycleBlocks(slave->RecycleMemoryBlocks(), true);
                    m_budget->RecycleBlocks(master->RecycleMemoryBlocks(), false);
                    TrimBlocks(usage + 2);
                }
            }
        }
        DestroyLastJoinedPartitions();
        if (m_keepProcessed)
        {
            // Measured after the pairs of this split have reached the lists, so that the new
            // sub-partitions are part of the need.
            TrimBlocks(CalculateRequiredMem());
        }
        m_firstPairDisposed = true;
    }

    // Chooses how to join a pair and which side becomes the slave. A side that fits makes an
    // in-memory join; if neither fits, a side that can be split leads to a repartition, and the
    // fall-back is left for pairs where neither can.
    HybridHashJoinAlgorithm::PairDecision HybridHashJoinAlgorithm::DecidePair(bool in_fitLeft, bool in_fitRight,
                                                                              bool in_canSplitLeft,
                                                                              bool in_canSplitRight,
                                                                              vireo_uint64 in_leftBlocks,
                                                                              vireo_uint64 in_rightBlocks,
                                                                              AEJoinType in_joinType)
    {
        // The rows in order; the first that applies decides. -1: any.
        enum Condition
        {
            // These are tested only after the four flags of a row match; ANY adds no further test.
            ANY,
            LEFT_NOT_SMALLER,
            RIGHT_OUTER,
            LEFT_SMALLER,
            LEFT_OUTER
        };
        // Order matters: a row with ANY is the else branch for the rows above it with the same
        // flags. Take two sides that do not fit but can be split, in an inner join: 40 blocks on
        // the left and 60 on the right stop at LEFT_SMALLER, so the right is the slave; 60 and 40
        // reach the last row, and the left is. A right outer join makes the left side the slave at
        // any size and a left outer join the right one, so the master is the side whose unmatched
        // rows are kept.
        static const struct
        {
            int m_fitLeft;
            int m_fitRight;
            int m_canLeft;
            int m_canRight;
            Condition m_condition;
            PairAction m_action;
            bool m_isSlaveLeft;
        } table[] = {
            { 1, 0, -1, -1, ANY, PAIR_IN_MEMORY, true },
            { 0, 1, -1, -1, ANY, PAIR_IN_MEMORY, false },
            { 1, 1, -1, -1, LEFT_NOT_SMALLER, PAIR_IN_MEMORY, true },
            { 1, 1, -1, -1, ANY, PAIR_IN_MEMORY, false },
            { 0, 0, 0, 1, ANY, PAIR_REPARTITION, false },
            { 0, 0, 0, 0, ANY, PAIR_FALL_BACK, false },
            { 0, 0, 1, 0, ANY, PAIR_REPARTITION, true },
            { 0, 0, 1, 1, RIGHT_OUTER, PAIR_REPARTITION, true },
            { 0, 0, 1, 1, LEFT_SMALLER, PAIR_REPARTITION, false },
            { 0, 0, 1, 1, LEFT_OUTER, PAIR_REPARTITION, false },
            { 0, 0, 1, 1, ANY, PAIR_REPARTITION, true },
        };
        // A rule of 1 wants true, 0 wants false, and -1 takes either.
        const auto matches = [](int in_rule, bool in_value) { return (-1 == in_rule) || ((1 == in_rule) == in_value); };
        for (const auto& row : table)
        {
            if (!matches(row.m_fitLeft, in_fitLeft) || !matches(row.m_fitRight, in_fitRight) ||
                !matches(row.m_canLeft, in_canSplitLeft) || !matches(row.m_canRight, in_canSplitRight))
            {
                continue;
            }
            bool holds = true;
            switch (row.m_condition)
            {
                case LEFT_NOT_SMALLER:
                    holds = in_leftBlocks >= in_rightBlocks;
                    break;
                case RIGHT_OUTER:
                    holds = AE_RIGHT_OUTER_JOIN == in_joinType;
                    break;
                case LEFT_SMALLER:
                    holds = in_leftBlocks < in_rightBlocks;
                    break;
                case LEFT_OUTER:
                    holds = AE_LEFT_OUTER_JOIN == in_joinType;
                    break;
                case ANY:
                    break;
            }
            if (holds)
            {
                return Decision(row.m_action, row.m_isSlaveLeft);
            }
        }
        // Not reached: the rows cover every combination of the four flags, and each combination
        // ends in a row with ANY.
        VIREO_ASSERT(false);
        return Decision(PAIR_FALL_BACK, false);
    }

    // Produces the units of the next pair, or false when the queue is empty. It loops because a
    // fall-back may turn out to have nothing to join.
    bool HybridHashJoinAlgorithm::LoadMasterSlave(SlaveMasterPair& io_units)
    {
        for (;;)
        {
            // Comes before the test for an empty queue, since disposing of a split pair is what
            // queues its sub-partitions. It also returns the blocks that the next pair is measured
            // against.
            DisposeCurrentPartition();
            m_budget->MakeBlocks(m_firstPairDisposed);
            if (m_pendingPairs.IsEmpty())
            {
                return false;
            }
            const PartitionPair next = m_pendingPairs.TakeFront();
            // TakeFront gave up ownership, so the pair is stored here at once; this member frees
            // it if a later step throws.
            m_currentPartitions.m_left = next.first;
            m_currentPartitions.m_right = next.second;
            Partition* l = next.first;
            Partition* r = next.second;
            VIREO_ASSERT(l || r);
            if ((nullptr == l) || (nullptr == r))
            {
                // A missing side has no size to compare, so one-sided pairs must branch off before
                // the decision below, which reads both partitions.
                return JoinOneSided(io_units);
            }
            const vireo_uint64 available = m_budget->GetAvailableBlocks();
            const PairDecision decision =
                DecidePair(available >= m_budget->RequiredFitInMemory(l), available >= m_budget->RequiredFitInMemory(r),
                           l->CanRepartition(), r->CanRepartition(), l->GetSizeInBlock(), r->GetSizeInBlock(),
                           m_joinType);
            Partition* slave = decision.m_isSlaveLeft ? l : r;
            Partition* master = decision.m_isSlaveLeft ? r : l;
            switch (decision.m_action)
            {
                case PAIR_IN_MEMORY:
                    return JoinInMemory(slave, master, io_units);
                case PAIR_REPARTITION:
                    return Repartition(slave, master, io_units);
                case PAIR_FALL_BACK:
                    if (JoinByFallBack(io_units))
                    {
                        return true;
                    }
                    // A fall-back without a single unit leaves nothing to
                    // join; the queue goes on.
                    EndFallBack();
                    break;
            }
        }
    }

    // Joins a pair whose slave side fits in memory. The units handed out are the two states, which
    // stay owned by m_lastJoinedPartitions and are valid until the pair is disposed of.
    bool HybridHashJoinAlgorithm::JoinInMemory(Partition* in_slave, Partition* in_master, SlaveMasterPair& io_units)
    {
        Partition* l = m_currentPartitions.m_left;
        Partition* r = m_currentPartitions.m_right;
        m_isMasterPartitionOnLeft = (in_slave == r);
        // The partitions go to the processed list now, not after the join: they have to outlive
        // the states built from them, and a later Reset finds them there.
        m_processedPairs.Append(PartitionPair(l, r));
        m_currentPartitions.m_left = nullptr;
        m_currentPartitions.m_right = nullptr;
        const vireo_uint64 available = m_budget->GetAvailableBlocks();
        AutoPtr<SlavePartitionState> slave;
        AutoPtr<MasterPartitionState> master;
        if (in_slave == l)
        {
            // The master gets one block and the slave all the others: of 10 available blocks, 9
            // and 1.
            slave.Reset(new SlavePartitionState(*in_slave, *in_master, *m_hashColComparator, available - 1, false));
            master.Reset(new MasterPartitionState(*in_master, in_slave, 1, false));
        }
        else
        {
            master.Reset(new MasterPartitionState(*in_master, in_slave, 1, false));
            slave.Reset(new SlavePartitionState(*in_slave, *in_master, *m_hashColComparator, available - 1, false));
        }
        // Read before the pointers are relinquished, as the AutoPtrs are empty afterwards.
        io_units = SlaveMasterPair(slave.Get(), master.Get());
        KeepPairStates(slave.Relinquish(), master.Relinquish(), in_slave == l);
        m_budget->AssignBlocks(1, true);
        return true;
    }

    // Stores the two states by side, not by role, because disposal looks at left and right. It
    // takes ownership of both and makes the right state known to the left one.
    void HybridHashJoinAlgorithm::KeepPairStates(Partition* in_slaveState, Partition* in_masterState,
                                                 bool in_isSlaveLeft)
    {
        m_lastJoinedPartitions.m_left = in_isSlaveLeft ? in_slaveState : in_masterState;
        m_lastJoinedPartitions.m_right = in_isSlaveLeft ? in_masterState : in_slaveState;
        m_lastJoinedPartitions.m_left->SetPaired(m_lastJoinedPartitions.m_right);
    }

    // Splits a pair in which neither side fits. Part of the join may already happen here; what is
    // left over comes out of the states as sub-partitions when the pair is disposed of.
    bool HybridHashJoinAlgorithm::Repartition(Partition* in_slave, Partition* in_master, SlaveMasterPair& io_units)
    {
        Partition* l = m_currentPartitions.m_left;
        Partition* r = m_currentPartitions.m_right;
        const vireo_uint64 available = m_budget->GetAvailableBlocks();
        const vireo_uint32 buckets = HashJoinBlockBudget::CalculateNumHashBuckets(available);
        // The master needs a block for each bucket and one more, and the slave gets the rest. If
        // 20 blocks gave 7 buckets, the master would have 8 and the slave 12.
        const vireo_uint64 masterBlocks = static_cast<vireo_uint64>(buckets) + 1;
        m_isMasterPartitionOnLeft = (in_slave == r);
        // Asks about the side the master is on. In a left outer join this is true with the master
        // on the left and false with it on the right.
        const bool saveMasterOuter = ShouldSaveOuter(in_master == l);
        AutoPtr<SlaveRepartitionState> slave;
        AutoPtr<MasterRepartitionState> master;
        const auto makeSlave = [&]() {
            slave.Reset(new SlaveRepartitionState(*in_slave, *in_master, *m_hashColComparator, available - masterBlocks,
                                                  m_keepProcessed, buckets, m_isCanceled));
        };
        const auto makeMaster = [&]() {
            master.Reset(new MasterRepartitionState(*in_master, in_slave, masterBlocks, buckets, m_isCanceled,
                                                    m_keepProcessed, saveMasterOuter));
        };
        if (in_slave == l)
        {
            makeSlave();
            makeMaster();
        }
        else
        {
            makeMaster();
            makeSlave();
        }
        io_units = SlaveMasterPair(slave.Get(), master.Get());
        KeepPairStates(slave.Relinquish(), master.Relinquish(), in_slave == l);
        m_budget->AssignBlocks(masterBlocks, true);
        // The pair stays current until it is disposed of: the states work on
        // copies.
        return true;
    }

    // Handles a pair with one side missing, which PairPartitions makes only for a side whose
    // unmatched rows must be returned. The partition present becomes the master and a dummy unit
    // stands in for the slave.
    bool HybridHashJoinAlgorithm::JoinOneSided(SlaveMasterPair& io_units)
    {
        Partition* l = m_currentPartitions.m_left;
        Partition* r = m_currentPartitions.m_right;
        Partition* present = (nullptr != l) ? l : r;
        // The master is the side that is there: with no right partition it is on the left.
        m_isMasterPartitionOnLeft = (nullptr == r);
        m_processedPairs.Append(PartitionPair(l, r));
        m_currentPartitions.m_left = nullptr;
        m_currentPartitions.m_right = nullptr;
        AutoPtr<MasterPartitionState> master(new MasterPartitionState(*present, nullptr, 1, false));
        // Taken while the concrete type is still at hand; the next line keeps the same object as a
        // Partition, which is how the pair owns it.
        IMasterJoinUnit* masterUnit = master.Get();
        Partition* state = master.Relinquish();
        (present == l ? m_lastJoinedPartitions.m_left : m_lastJoinedPartitions.m_right) = state;
        state->SetPaired(nullptr);
        // False here, where the two-sided joins pass true: this pair has no slave partition.
        m_budget->AssignBlocks(1, false);
        m_dummySlaveUnit.Reset(new DummySlaveUnit());
        io_units = SlaveMasterPair(m_dummySlaveUnit.Get(), masterUnit);
        return true;
    }

    // Starts a block join over the pair and loads its first units; LoadNextJoinUnit fetches the
    // later ones. False means that there was not even one, and the caller then ends the fall-back.
    bool HybridHashJoinAlgorithm::JoinByFallBack(SlaveMasterPair& io_units)
    {
        Partition* l = m_currentPartitions.m_left;
        Partition* r = m_currentPartitions.m_right;
        // Created while the pair is still the current one, so if there is not enough memory the
        // partitions remain owned there.
        AutoPtr<NBFallBackJoinAlgorithm> fallBack = CreateFallBack(l, r);
        m_fallBack.Reset(fallBack.Relinquish());
        ++m_fallBackCount;
        // The fall-back goes on reading these partitions, so they have to stay alive in the
        // processed list until EndFallBack has run.
        m_processedPairs.Append(PartitionPair(l, r));
        m_currentPartitions.m_left = nullptr;
        m_currentPartitions.m_right = nullptr;
        JoinUnitPair units(nullptr, nullptr);
        const bool loaded = m_fallBack->LoadNextJoinUnit(units);
        if (!loaded)
        {
            return false;
        }
        // The block join's slave and master units, as (left, right) came.
        IJoinUnit* slaveUnit = m_fallBack->IsMasterJoinUnitOnLeft() ? units.second : units.first;
        IJoinUnit* masterUnit = m_fallBack->IsMasterJoinUnitOnLeft() ? units.first : units.second;
        // The block join hands out its units by their general type, so the slave and master
        // interfaces have to be asked for; the assertion holds it to the role it reported for each
        // side.
        ISlaveJoinUnit* slave = dynamic_cast<ISlaveJoinUnit*>(slaveUnit);
        IMasterJoinUnit* master = dynamic_cast<IMasterJoinUnit*>(masterUnit);
        VIREO_ASSERT(slave && master);
        io_units = SlaveMasterPair(slave, master);
        return true;
    }

    // Builds, funds and opens the block join for a pair. Both partitions must be there, as the
    // data sources of both are read.
    AutoPtr<NBFallBackJoinAlgorithm> HybridHashJoinAlgorithm::CreateFallBack(Partition* in_left, Partition* in_right)
    {
        AutoPtr<NBFallBackJoinAlgorithm> fb(new NBFallBackJoinAlgorithm(
            *m_executorContext.GetMemoryContext(), *in_left->GetDataSource(), *in_right->GetDataSource(), m_joinType,
            m_property.leftMaxRowSize, m_property.rightMaxRowSize, m_property.memoryBlockSize, m_dataEngineContext,
            m_functorFactory, m_isCanceled));
        for (size_t i = 0; i < m_leftHashColumns.size(); ++i)
        {
            // The equality that hashing relied on becomes plain filters on the same key columns.
            // With hash columns 5 and 6 on the left and 3 and 4 on the right, these are 5 = 3 and
            // 6 = 4.
            fb->AddFilter(m_leftHashColumns[i], m_rightHashColumns[i], SE_COMP_EQ);
        }
        // Held in a member because the fall-back keeps being used after this method returns. It is
        // registered before the required memory is read.
        m_fallBackAgent.Reset(new FallBackAgentImpl());
        fb->RegisterManagerAgent(m_fallBackAgent.Get());
        const vireo_uint64 need = fb->GetRequiredMemory();
        vireo_uint64 have = static_cast<vireo_uint64>(m_property.memoryBlockSize) * m_budget->GetAvailableBlocks() +
                            m_budget->GetUnassignedMemory();
        // Only the shortfall is asked for. With 10 blocks of 64 KB and 20 KB unassigned there are
        // 660 KB; a need of 700 KB asks for 40 KB more.
        if (have < need)
        {
            const vireo_uint64 balance = need - have;
            const vireo_uint64 assigned = (nullptr == m_managerAgent) ? 0 : m_managerAgent->Require(balance);
            // Without a manager, or when it grants nothing, the join cannot go on: this was the
            // last method left for the pair.
            if (0 == assigned)
            {
                SETHROW(SESqlEngineException(DIAG_MEM_ALLOC_ERR, vireo_wstring(L"MemAllocErr"), -1, -1));
            }
            // The request counts as granted in full or not at all; a partial grant is not provided
            // for.
            VIREO_ASSERT(assigned == balance);
            // Entered in the budget too, so that the new memory is part of what it holds when the
            // next pair comes.
            m_budget->AddUnassignedMemory(assigned);
            have += assigned;
        }
        // Everything available is passed on, not just the need. Memory has to be assigned before
        // the join is opened.
        fb->Assign(have);
        fb->Open(RUR::RUR_FORWARD_ONLY);
        return fb;
    }

    // Rows: an active fall-back runs them.

    bool HybridHashJoinAlgorithm::LoadNextJoinUnit(JoinUnitPair& io_units)
    {
        // A fall-back delivers all its units before the base class is asked again. Once it runs
        // out it is ended first, so that the calls for the next pair no longer reach it.
        if (!m_fallBack.IsNull())
        {
            if (m_fallBack->LoadNextJoinUnit(io_units))
            {
                return true;
            }
            EndFallBack();
        }
        return AbstractJoinAlgorithmAdapter::LoadNextJoinUnit(io_units);
    }

    bool HybridHashJoinAlgorithm::IsMasterJoinUnitOnLeft() const
    {
        // The block join chooses its master side for itself, so while it runs
        // m_isMasterPartitionOnLeft does not describe the units in use.
        return m_fallBack.IsNull() ? m_isMasterPartitionOnLeft : m_fallBack->IsMasterJoinUnitOnLeft();
    }

    // Makes the same test as IsOuterRow and the move methods, so a match is reported to the object
    // that also moves through the rows.
    void HybridHashJoinAlgorithm::Match()
    {
        if (m_fallBack.IsNull())
        {
            AbstractJoinAlgorithmAdapter::Match();
        }
        else
        {
            m_fallBack->Match();
        }
    }

    bool HybridHashJoinAlgorithm::IsOuterRow() const
    {
        return m_fallBack.IsNull() ? AbstractJoinAlgorithmAdapter::IsOuterRow() : m_fallBack->IsOuterRow();
    }

    bool HybridHashJoinAlgorithm::MoveMaster()
    {
        // The units in use belong to whichever algorithm loaded them, and only that one may move
        // them.
        return m_fallBack.IsNull() ? AbstractJoinAlgorithmAdapter::MoveMaster() : m_fallBack->MoveMaster();
    }

    bool HybridHashJoinAlgorithm::MoveSlave()
    {
        return m_fallBack.IsNull() ? AbstractJoinAlgorithmAdapter::MoveSlave() : m_fallBack->MoveSlave();
    }

    bool HybridHashJoinAlgorithm::SeekSlave()
    {
        return m_fallBack.IsNull() ? AbstractJoinAlgorithmAdapter::SeekSlave() : m_fallBack->SeekSlave();
    }
}
}
