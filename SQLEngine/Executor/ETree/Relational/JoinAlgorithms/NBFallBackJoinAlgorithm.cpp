/*
 * Joins two hash join data sources with a block join when hashing is not used, and applies the
 * equality conditions itself as filters. The block join supplies pairs of join units, which are
 * set in two wrappers; the filters read their columns through these wrappers, so they follow each
 * new pair without being rebuilt. Slave rows that fail a filter are skipped before the caller sees
 * them. Each source also needs a cache block, paid for out of the memory offered. Memory must
 * therefore be assigned before the first Open, and filters added before rows are read.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBFallBackJoinAlgorithm.h"

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETJoinedUnitWrapper.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const NB_FALL_BACK_FILE = "Executor/ETree/Relational/JoinAlgorithms/NBFallBackJoinAlgorithm";
        // One cache block for each source.
        const vireo_uint16 NB_FALL_BACK_CACHE_BLOCKS = 2;

        // Deletes the blocks and empties the list, which is what makes a later Open build new
        // ones. A source that still uses one of them must release it first.
        void DeleteCacheBlocks(AutoVector<MemBlock>& io_blocks)
        {
            for (MemBlock*& block : io_blocks)
            {
                delete block;
                block = nullptr;
            }
            io_blocks.clear();
        }
    }

    NBFallBackJoinAlgorithm::NBFallBackJoinAlgorithm(const RUR::IMemoryContext& in_memoryContext,
                                                     IHHDataSource& in_left, IHHDataSource& in_right,
                                                     AEJoinType in_joinType, vireo_uint64 in_leftMaxRowSize,
                                                     vireo_uint64 in_rightMaxRowSize, vireo_uint32 in_memoryBlockSize,
                                                     RURExtDataEngineContext& in_dataEngineContext,
                                                     IFunctorFactory& in_functorFactory,
                                                     const std::atomic<bool>& in_isCanceled) :
        m_leftWrapper(new ETJoinedUnitWrapper(in_left)),
        m_rightWrapper(new ETJoinedUnitWrapper(in_right)),
        m_leftSource(in_left),
        m_rightSource(in_right),
        // The block join reads the data sources themselves, not the wrappers.
        m_nbJoin(new NBJoinAlgorithm(in_memoryContext, in_dataEngineContext, in_left, in_right, in_joinType,
                                     in_isCanceled)),
        m_dataEngineContext(in_dataEngineContext),
        m_functorFactory(in_functorFactory),
        m_memoryBlockSize(in_memoryBlockSize),
        m_leftMaxRowSize(in_leftMaxRowSize),
        m_rightMaxRowSize(in_rightMaxRowSize),
        m_numBlocksAvailable(0)
    {
    }

    NBFallBackJoinAlgorithm::~NBFallBackJoinAlgorithm()
    {
        DeleteCacheBlocks(m_blocks);
        m_nbJoin.Reset(nullptr);
    }

    void NBFallBackJoinAlgorithm::RegisterManagerAgent(IMemManagerAgent* in_agent)
    {
        m_nbJoin->RegisterManagerAgent(in_agent);
    }

    // Keeps two blocks for the source caches out of the first offer that is large enough, and
    // passes the rest on. With blocks of 64 KB, an offer of 1000 KB leaves 872 KB for the block
    // join. Later offers are passed on whole, as is one too small for both blocks.
    vireo_uint64 NBFallBackJoinAlgorithm::Assign(vireo_uint64 in_bytes)
    {
        // In 64 bits: two large blocks would wrap in 32.
        const vireo_uint64 cacheBytes = NB_FALL_BACK_CACHE_BLOCKS * static_cast<vireo_uint64>(m_memoryBlockSize);
        vireo_uint64 offer = in_bytes;
        if ((0 == m_numBlocksAvailable) && (offer >= cacheBytes))
        {
            m_numBlocksAvailable = NB_FALL_BACK_CACHE_BLOCKS;
            offer -= cacheBytes;
        }
        return m_nbJoin->Assign(offer);
    }

    vireo_uint64 NBFallBackJoinAlgorithm::GetRequiredMemory() const
    {
        // Asks for the two cache blocks on top of the block join's own need, to match what Assign
        // holds back.
        return m_nbJoin->GetRequiredMemory() + NB_FALL_BACK_CACHE_BLOCKS * static_cast<vireo_uint64>(m_memoryBlockSize);
    }

    bool NBFallBackJoinAlgorithm::LoadNextJoinUnit(JoinUnitPair& io_units)
    {
        const bool loaded = m_nbJoin->LoadNextJoinUnit(io_units);
        if (loaded)
        {
            // The filters hold references to the wrappers, so this is what points them at the new
            // pair. When nothing is loaded, the wrappers keep the previous units.
            m_leftWrapper->SetJoinUnit(io_units.first);
            m_rightWrapper->SetJoinUnit(io_units.second);
        }
        return loaded;
    }

    bool NBFallBackJoinAlgorithm::IsMasterJoinUnitOnLeft() const
    {
        return m_nbJoin->IsMasterJoinUnitOnLeft();
    }

    void NBFallBackJoinAlgorithm::Match()
    {
        m_nbJoin->Match();
    }

    bool NBFallBackJoinAlgorithm::IsOuterRow() const
    {
        return m_nbJoin->IsOuterRow();
    }

    bool NBFallBackJoinAlgorithm::MoveMaster()
    {
        return m_nbJoin->MoveMaster();
    }

    // Moves on until a slave row passes the filters or the slave side runs out, so true means that
    // the pair can be used as it stands.
    bool NBFallBackJoinAlgorithm::MoveSlave()
    {
        while (m_nbJoin->MoveSlave())
        {
            // An unmatched slave row of an outer join has no partner to test.
            if (m_nbJoin->IsOuterRow() || Evaluate())
            {
                return true;
            }
        }
        return false;
    }

    bool NBFallBackJoinAlgorithm::SeekSlave()
    {
        // Filters are not tested here, only in MoveSlave.
        return m_nbJoin->SeekSlave();
    }

    void NBFallBackJoinAlgorithm::CloseRelations()
    {
        // The sources must drop their caches before the blocks behind them are deleted.
        m_leftSource.ReleaseCache();
        m_rightSource.ReleaseCache();
        DeleteCacheBlocks(m_blocks);
        m_nbJoin->CloseRelations();
    }

    void NBFallBackJoinAlgorithm::Open(RUR::RURCursorType in_cursorType)
    {
        // Blocks left from an earlier Open are used again; after CloseRelations the list is empty
        // and they are rebuilt. The number of blocks available is not reset on closing, so no new
        // Assign is needed for that.
        if (m_blocks.empty())
        {
            VIREO_ASSERT(2 == m_numBlocksAvailable);
            // With the space reserved in advance, the two pushes below cannot throw and lose a
            // block that its smart pointer has already let go.
            m_blocks.reserve(NB_FALL_BACK_CACHE_BLOCKS);
            AutoPtr<MemBlock> left(new MemBlock(m_leftSource.GetNumNeededCols(), m_leftMaxRowSize));
            left->IncreaseMemLimit(m_memoryBlockSize);
            AutoPtr<MemBlock> right(new MemBlock(m_rightSource.GetNumNeededCols(), m_rightMaxRowSize));
            right->IncreaseMemLimit(m_memoryBlockSize);
            m_blocks.push_back(left.Relinquish());
            m_blocks.push_back(right.Relinquish());
        }
        VIREO_ASSERT(2 == m_blocks.size());
        m_leftSource.SetCache(m_blocks[0]);
        m_rightSource.SetCache(m_blocks[1]);
        try
        {
            // If this throws, the blocks stay in m_blocks and a later Open can hand them to the
            // sources again.
            m_nbJoin->Open(in_cursorType);
        }
        catch (...)
        {
            // The sources belong to the hash join and outlive the blocks.
            m_leftSource.ReleaseCache();
            m_rightSource.ReleaseCache();
            throw;
        }
    }

    void NBFallBackJoinAlgorithm::Reset()
    {
        m_nbJoin->Reset();
    }

    // Adds one equality condition between a left and a right column; another operator throws and
    // leaves the filters unchanged. The references go through the wrappers, not the sources, so
    // that they read the current join units.
    void NBFallBackJoinAlgorithm::AddFilter(vireo_uint16 in_leftColumn, vireo_uint16 in_rightColumn,
                                            SEComparisonType in_op)
    {
        SharedPtr<ETValueExpr> left(new ETColumnRef(*m_leftWrapper, in_leftColumn, false));
        SharedPtr<ETValueExpr> right(new ETColumnRef(*m_rightWrapper, in_rightColumn, false));
        if (SE_COMP_EQ != in_op)
        {
            SE_THROW_INVALID_ARG(NB_FALL_BACK_FILE);
        }
        // The left column's metadata alone determines how both sides are compared.
        RUR::IColumn* column = m_leftWrapper->GetColumn(in_leftColumn);
        const SqlTypeMetadata& metadata = *column->GetMetadata();
        const RUR::RURColumnMetadata& columnMetadata = *column->GetColumnMetadata();
        const bool emptyIsNull = m_dataEngineContext.IsEmptyStringNull();
        AutoPtr<ETBooleanExpr> boolExpr(ETComparisonFactory::MakeNewComparison(
            SE_COMP_EQ, metadata, columnMetadata, left, right, m_functorFactory, emptyIsNull));
        VIREO_ASSERT(!boolExpr.IsNull());
        // Growing the list first means that the push cannot throw after the expression has been
        // relinquished, which would leak it.
        m_filters.reserve(m_filters.size() + 1);
        m_filters.push_back(boolExpr.Relinquish());
    }

    // All filters must hold, and the first that does not ends the test. Only ET_TRUE counts, so a
    // comparison with any other result rejects the row. With no filters, every row passes.
    bool NBFallBackJoinAlgorithm::Evaluate() const
    {
        for (ETBooleanExpr* filter : m_filters)
        {
            if (ET_TRUE != filter->Evaluate())
            {
                return false;
            }
        }
        return true;
    }
}
}
