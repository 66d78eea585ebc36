/*
 * Holds what a hash join needs to know about one partition: its data source, its size, its partner
 * from the other input, and a histogram that tells whether splitting it again would help.
 * InitForWriting sets up the histogram, UpdateRepartitionHistogram adds the bytes of rows as they
 * arrive, and CanRepartition then compares the fullest bucket with m_size. The row access methods
 * are defaults that yield no data.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"

#include <limits>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // m_bitsLeft starts at this value, and hashers are given the difference: 0 for a new
        // partition, 8 once m_bitsLeft is 56.
        const vireo_uint8 PARTITION_HASH_BITS = 64;

        // Makes a copy of the right concrete kind, which the caller owns. The flag is the only
        // type check, as static_cast does none at run time, so a further kind of source needs its
        // own branch.
        IHHDataSource* CopyDataSource(const IHHDataSource& in_source)
        {
            if (in_source.IsFileDataSource())
            {
                return new HHFileDataSource(static_cast<const HHFileDataSource&>(in_source));
            }
            return new HHRelationalDataSource(static_cast<const HHRelationalDataSource&>(in_source));
        }
    }

    Partition::Partition(vireo_uint64 in_serialNum, AutoPtr<IHHDataSource> in_dataSource,
                         const std::vector<vireo_uint16>& in_hashColumns, vireo_uint64 in_maxRowSize,
                         vireo_uint32 in_memoryBlockSize, RURExtHasherFactory& in_hasherFactory,
                         std::mt19937& in_randomEngine) :
        m_hasherFactory(in_hasherFactory),
        m_state(UNASSIGNED),
        m_pairedPartion(nullptr),
        m_dataSource(std::move(in_dataSource)),
        m_numOfAssignedMemBlocks(0),
        m_maxRowSize(in_maxRowSize),
        m_memoryBlockSize(in_memoryBlockSize),
        m_reserveRows(0),
        m_hashColumns(in_hashColumns),
        m_randomEngine(in_randomEngine),
        m_serialNum(in_serialNum),
        m_size(0),
        m_sizeInBlocks(0),
        m_bitsLeft(PARTITION_HASH_BITS),
        m_needsHash(true)
    {
    }

    // Copies the data source itself, so the two partitions do not share one. The partner link is
    // copied one way: the partner goes on pointing where it did before.
    Partition::Partition(const Partition& in_other) :
        IJoinUnit(),
        m_hasherFactory(in_other.m_hasherFactory),
        m_state(in_other.m_state),
        m_pairedPartion(in_other.m_pairedPartion),
        m_dataSource(CopyDataSource(*in_other.m_dataSource)),
        m_numOfAssignedMemBlocks(in_other.m_numOfAssignedMemBlocks),
        m_maxRowSize(in_other.m_maxRowSize),
        m_memoryBlockSize(in_other.m_memoryBlockSize),
        m_reserveRows(in_other.m_reserveRows),
        m_hashColumns(in_other.m_hashColumns),
        m_randomEngine(in_other.m_randomEngine),
        m_serialNum(in_other.m_serialNum),
        m_hashHistogram(in_other.m_hashHistogram),
        m_size(in_other.m_size),
        m_sizeInBlocks(in_other.m_sizeInBlocks),
        m_bitsLeft(in_other.m_bitsLeft),
        m_needsHash(in_other.m_needsHash)
    {
        // The data source is already held, so a throw here frees it.
        if (!in_other.m_histogramHasher.IsNull())
        {
            // The hasher is built anew rather than copied. Its bucket count comes from the copied
            // histogram, so the two agree.
            m_histogramHasher.Reset(new RowHasher(m_hasherFactory, static_cast<vireo_uint32>(m_hashHistogram.size()),
                                                  static_cast<vireo_uint8>(PARTITION_HASH_BITS - m_bitsLeft),
                                                  m_randomEngine, false));
        }
    }

    Partition::~Partition()
    {
    }

    bool Partition::RetrieveData(vireo_uint16, DataRequest&)
    {
        return false;
    }

    void Partition::Close()
    {
        m_dataSource->Close();
    }

    // There are no rows at this level, so a loop over them ends at once.
    bool Partition::MoveToNextRow()
    {
        return false;
    }

    void Partition::Match()
    {
    }

    vireo_uint64 Partition::RecycleMemoryBlocks()
    {
        return 0;
    }

    // Marks the size as unbounded. Adding to either field afterwards would wrap around.
    void Partition::SetSizeToMax()
    {
        m_size = std::numeric_limits<vireo_uint64>::max();
        m_sizeInBlocks = std::numeric_limits<vireo_uint64>::max();
    }

    // Tells whether another split is worthwhile: no bucket may hold three quarters or more of the
    // bytes. With m_size 1000 the threshold is 750, so a largest bucket of 749 gives true and one
    // of 750 gives false. With m_size 0 the threshold is 0 and the answer is false.
    bool Partition::CanRepartition() const
    {
        // Without a histogram nothing speaks against a split.
        if (m_hashHistogram.empty())
        {
            return true;
        }
        // Starts below any real count, so that a bucket of 0 bytes also replaces it.
        vireo_int64 largest = -1;
        for (const vireo_uint64 count : m_hashHistogram)
        {
            const vireo_int64 signedCount = static_cast<vireo_int64>(count);
            if (signedCount > largest)
            {
                largest = signedCount;
            }
        }
        // Single precision on purpose: the threshold is defined in float
        // arithmetic, which SSE makes exact alike on both widths.
        const float scaled = static_cast<float>(static_cast<vireo_int64>(m_size)) * 0.75f;
        // The cast drops the fraction. After SetSizeToMax, m_size reads as -1 when signed, which
        // scales to -0.75 and becomes 0, so ordinary counts give false.
        const vireo_int64 threshold = static_cast<vireo_int64>(scaled);
        return largest < threshold;
    }

    void Partition::Destroy()
    {
        m_dataSource->Destroy();
        CleanPartitions();
    }

    void Partition::CleanPartitions()
    {
    }

    // Links both partitions with one call. Passing null clears this side only; the former partner
    // keeps its pointer until it is changed there.
    void Partition::SetPaired(Partition* in_partition)
    {
        m_pairedPartion = in_partition;
        if (nullptr != in_partition)
        {
            in_partition->m_pairedPartion = this;
        }
    }

    void Partition::UpdateRepartitionHistogram(vireo_uint32 in_hashCode, vireo_uint64 in_bytes)
    {
        // The histogram is empty until PrepareHistogram has run, so that must come first. The
        // buckets add up bytes, not rows, to be comparable with m_size.
        VIREO_ASSERT(in_hashCode < m_hashHistogram.size());
        m_hashHistogram[in_hashCode] += in_bytes;
    }

    void Partition::PrepareHistogram()
    {
        // Built into a local first: if the resize below throws, the new hasher is freed and the
        // partition keeps its old one.
        AutoPtr<RowHasher> hasher(new RowHasher(m_hasherFactory, HISTOGRAM_BUCKETS,
                                                static_cast<vireo_uint8>(PARTITION_HASH_BITS - m_bitsLeft),
                                                m_randomEngine, false));
        m_hashHistogram.resize(HISTOGRAM_BUCKETS, 0);
        m_histogramHasher = std::move(hasher);
    }

    // A hasher takes its bit position when it is built, so it must be rebuilt after m_bitsLeft
    // changes. A partition that never had one is left alone.
    void Partition::ResetHistHasher()
    {
        if (!m_histogramHasher.IsNull())
        {
            PrepareHistogram();
        }
    }

    void Partition::InitForWriting()
    {
        // This step can throw, so it runs before the sizes are cleared.
        PrepareHistogram();
        m_size = 0;
        m_sizeInBlocks = 0;
    }
}
}
