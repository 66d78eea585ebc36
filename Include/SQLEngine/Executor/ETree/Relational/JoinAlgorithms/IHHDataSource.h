#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_IHHDATASOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_IHHDATASOURCE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IRowView.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
    class SqlData;
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class JoinLongDataCache;
    class MemBlock;
    class PartitionFile;

    // The stream of rows of one hash-join input: a row view over the current
    // row, with its 64-bit info value, and a relation moved row by row. Rows
    // are laid out by the input's needed-data map: one entry per input
    // column (its position, or -1 when the join does not need it) and a last
    // entry naming the info position. Long-data cells hold the cache marker.
    class IHHDataSource : public IRowView, public ETRelationalExpr
    {
    public:
        ~IHHDataSource() override;

        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_column) override = 0;

        // The one metadata answer of both bases.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override = 0;

        virtual bool LoadBlock(MemBlock& io_block) = 0;

        virtual void WriteBlock(MemBlock& in_block) = 0;

        virtual void Destroy() = 0;

        virtual const std::vector<vireo_int16>& GetNeededDataMap() const = 0;

        // Positions per row: the needed columns and the info column.
        virtual vireo_uint16 GetNumNeededCols() const = 0;

        virtual const std::vector<bool>& GetLongDataFlags() const = 0;

        // Lends the block that receives the current rows; a second block
        // without a release in between is refused.
        virtual void SetCache(MemBlock* in_block) = 0;

        // The lent block, emptied; null when none is lent.
        virtual MemBlock* ReleaseCache() = 0;

        virtual JoinLongDataCache* GetLongDataCache() const = 0;

        virtual std::vector<Support::DataRequest>& GetDataRequests() = 0;

        virtual bool IsFileDataSource() const = 0;

        virtual Support::SharedPtr<PartitionFile>& GetPartitionFile() = 0;

    protected:
        IHHDataSource();
    };
}
}

#endif
