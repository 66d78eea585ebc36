#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_PARTITION_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_PARTITION_H

#include <random>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IHHDataSource;
    class RowHasher;
    class RURExtHasherFactory;

    // One hash partition of one join input: it owns the source of its rows,
    // counts what was written to it, knows how many low hash bits earlier
    // levels consumed, and, while written, keeps a 16-bucket histogram of the
    // next four bits that predicts whether a further split would divide it.
    // The partition states derive from it; a plain partition delivers no rows.
    class Partition : public IJoinUnit
    {
    public:
        enum State
        {
            UNASSIGNED = 0,
            SLAVE = 1,
            MASTER = 2,
            SLAVE_REPARTITION = 3,
            MASTER_REPARTITION = 4
        };

        // Takes the data source; the hash columns, the factory and the engine
        // are the join's and must outlive the partition.
        Partition(vireo_uint64 in_serialNum, Support::AutoPtr<IHHDataSource> in_dataSource,
                  const std::vector<vireo_uint16>& in_hashColumns, vireo_uint64 in_maxRowSize,
                  vireo_uint32 in_memoryBlockSize, RURExtHasherFactory& in_hasherFactory,
                  std::mt19937& in_randomEngine);

        // Copies the counts and gives the copy its own data source of the same
        // kind and its own histogram hasher. Copy only a partition whose data
        // source has no cache block lent: the copied source shares it.
        Partition(const Partition& in_other);

        ~Partition() override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        void Close() override;

        bool MoveToNextRow() override;

        void Match() override;

        // Memory blocks handed back by a state; a plain partition has none.
        virtual vireo_uint64 RecycleMemoryBlocks();

        const std::vector<vireo_uint16>& GetHashColumns() const
        {
            return m_hashColumns;
        }

        vireo_uint64 GetSize() const
        {
            return m_size;
        }

        vireo_uint64 GetSizeInBlock() const
        {
            return m_sizeInBlocks;
        }

        // The size of a whole input is unknown: it never counts as fitting.
        void SetSizeToMax();

        void IncrementMemBlockCount()
        {
            ++m_sizeInBlocks;
        }

        void IncreasePartitionSize(vireo_uint64 in_bytes)
        {
            m_size += in_bytes;
        }

        // False when 75 % or more of the bytes fall into one bucket.
        bool CanRepartition() const;

        IHHDataSource* GetDataSource() const
        {
            return m_dataSource.Get();
        }

        vireo_uint64 GetSerialNum() const
        {
            return m_serialNum;
        }

        State GetState() const
        {
            return m_state;
        }

        void Destroy();

        // Links both ways; null clears only this side.
        void SetPaired(Partition* in_partition);

        Partition* GetPaired() const
        {
            return m_pairedPartion;
        }

        RowHasher* GetHistogramHasher() const
        {
            return m_histogramHasher.Get();
        }

        void UpdateRepartitionHistogram(vireo_uint32 in_hashCode, vireo_uint64 in_bytes);

        const std::vector<vireo_uint64>& GetHistogram() const
        {
            return m_hashHistogram;
        }

        vireo_uint8 GetBitsLeft() const
        {
            return m_bitsLeft;
        }

        void SetBitsLeft(vireo_uint8 in_bitsLeft)
        {
            m_bitsLeft = in_bitsLeft;
        }

        // The bits the histogram reads.
        vireo_uint8 GetHistModulus() const
        {
            return HISTOGRAM_BITS;
        }

        bool GetNeedsHash() const
        {
            return m_needsHash;
        }

        void SetNeedsHash(bool in_needsHash)
        {
            m_needsHash = in_needsHash;
        }

        // A new histogram hasher over the bits now next, when there is one.
        void ResetHistHasher();

        // Prepares a new sub-partition to receive blocks.
        void InitForWriting();

        vireo_uint32 GetMemoryBlockSize() const
        {
            return m_memoryBlockSize;
        }

    protected:
        static constexpr vireo_uint8 HISTOGRAM_BITS = 4;
        static constexpr vireo_uint32 HISTOGRAM_BUCKETS = 16;

        void CleanPartitions();

        void PrepareHistogram();

        RURExtHasherFactory& m_hasherFactory;
        State m_state;
        Partition* m_pairedPartion;
        Support::AutoPtr<IHHDataSource> m_dataSource;
        vireo_uint64 m_numOfAssignedMemBlocks;
        vireo_uint64 m_maxRowSize;
        vireo_uint32 m_memoryBlockSize;
        vireo_uint32 m_reserveRows;
        const std::vector<vireo_uint16>& m_hashColumns;
        std::mt19937& m_randomEngine;
        vireo_uint64 m_serialNum;
        std::vector<vireo_uint64> m_hashHistogram;
        Support::AutoPtr<RowHasher> m_histogramHasher;
        vireo_uint64 m_size;
        vireo_uint64 m_sizeInBlocks;
        vireo_uint8 m_bitsLeft;
        bool m_needsHash;

    private:
        Partition& operator=(const Partition&) = delete;
    };
}
}

#endif
