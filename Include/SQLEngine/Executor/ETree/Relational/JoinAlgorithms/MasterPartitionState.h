#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MASTERPARTITIONSTATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MASTERPARTITIONSTATE_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IMasterJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class MemBlock;

    // The probe side of a pair whose build side fits: its rows streamed
    // through one block.
    class MasterPartitionState : public Partition, public IMasterJoinUnit
    {
    public:
        MasterPartitionState(const Partition& in_partition, Partition* in_paired, vireo_uint64 in_numOfMemBlocks,
                             bool in_repartitioning);

        ~MasterPartitionState() override;

        // Both bases are join units: every operation has one body here.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool MarkCell(vireo_uint16 in_column) override;

        void Close() override;

        bool MoveToNextRow() override;

        void Match() override;

        vireo_uint64 RecycleMemoryBlocks() override;

        IRowView* GetRow() override;

    protected:
        bool MoveSource();

        Support::AutoPtr<MemBlock> m_cacheBlock;
    };
}
}

#endif
