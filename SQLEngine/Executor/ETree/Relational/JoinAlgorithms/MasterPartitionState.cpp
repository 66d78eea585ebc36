/*
 * Plays the master side of a hash join for one partition, stepping through its rows one at a time
 * and reading their columns straight from the data source. Outside repartitioning it also owns a
 * single block that the source uses as its cache. The source holds that block by plain pointer, so
 * closing, recycling and destruction each make the source release it.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterPartitionState.h"

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const ETMoveRequest MPS_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);
    }

    MasterPartitionState::MasterPartitionState(const Partition& in_partition, Partition* in_paired,
                                               vireo_uint64 in_numOfMemBlocks, bool in_repartitioning) :
        Partition(in_partition),
        IMasterJoinUnit()
    {
        m_pairedPartion = in_paired;
        if (m_dataSource->IsFileDataSource())
        {
            static_cast<HHFileDataSource*>(m_dataSource.Get())->Reset();
        }
        // With in_repartitioning set, the derived class chooses the state and builds its own
        // blocks, so none of this may run.
        if (!in_repartitioning)
        {
            m_state = MASTER;
            VIREO_ASSERT(1 == in_numOfMemBlocks);
            m_numOfAssignedMemBlocks = 1;
            m_cacheBlock.Reset(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize));
            m_cacheBlock->IncreaseMemLimit(m_memoryBlockSize);
            m_dataSource->SetCache(m_cacheBlock.Get());
        }
    }

    MasterPartitionState::~MasterPartitionState()
    {
        // The source must not keep a pointer to a block deleted with us.
        m_dataSource->ReleaseCache();
    }

    bool MasterPartitionState::MoveSource()
    {
        return m_dataSource->Move(MPS_NEXT_ROW);
    }

    bool MasterPartitionState::MoveToNextRow()
    {
        return MoveSource();
    }

    bool MasterPartitionState::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_dataSource->RetrieveData(in_column, io_request);
    }

    bool MasterPartitionState::MarkCell(vireo_uint16 in_column)
    {
        return Partition::MarkCell(in_column);
    }

    IRowView* MasterPartitionState::GetRow()
    {
        return m_dataSource.Get();
    }

    void MasterPartitionState::Match()
    {
    }

    void MasterPartitionState::Close()
    {
        m_dataSource->ReleaseCache();
        Partition::Close();
    }

    vireo_uint64 MasterPartitionState::RecycleMemoryBlocks()
    {
        // The source has to let go before the block is deleted. The count is zeroed once it is
        // read, so a second call returns 0 and the same block is not reported as given back twice.
        m_dataSource->ReleaseCache();
        m_cacheBlock.Reset(nullptr);
        const vireo_uint64 blocks = m_numOfAssignedMemBlocks;
        m_numOfAssignedMemBlocks = 0;
        return blocks;
    }
}
}
