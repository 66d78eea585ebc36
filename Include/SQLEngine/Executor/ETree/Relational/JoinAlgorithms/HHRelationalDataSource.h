#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHRELATIONALDATASOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHRELATIONALDATASOURCE_H

#include <map>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractHHDataSource.h"

namespace Vireo
{
namespace SQLEngine
{
    // A hash-join input read live from its relation: each move stores the
    // needed columns of the relation's row, long data as cache markers, and
    // an info placeholder in row 0 of the lent cache block. The relation is
    // neither owned nor opened here; the long-data cache, the cache block and
    // the needed-data map are the join's.
    class HHRelationalDataSource : public AbstractHHDataSource
    {
    public:
        HHRelationalDataSource(ETRelationalExpr& in_relation, JoinLongDataCache* in_longDataCache,
                               const std::vector<vireo_int16>& in_dataNeeded, vireo_uint16 in_numNeededCols,
                               const Support::SharedPtr<PartitionFile>& in_partitionFile,
                               const std::vector<vireo_uint16>& in_nullAsEmptyPositions = {});

        // An independent source over the same input; it shares the cache
        // block, so copy only a source with none lent.
        HHRelationalDataSource(const HHRelationalDataSource& in_other);

        ~HHRelationalDataSource() override;

        // The cell of row 0 of the cache block; a long-data column gives its
        // 8-byte marker.
        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum) override;

        using AbstractHHDataSource::UpdateInfoColumn;

        void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) override;

        // A move past the end keeps the previous row; either way the info
        // value is stale afterwards.
        bool DoMove(const ETMoveRequest& in_request) override;

        // The input relation's answers. RetrieveData reads the relation's
        // current row, long data included, not the cache block.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;
        RUR::IColumns* GetColumns() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        void Reset() override;

        // Only the open mark; the join opens and closes the relation itself.
        // Destroy is Close.
        void Open(const Context& in_context) override;
        void Close() override;
        void Destroy() override;

        // Refused: a relational source has no stored blocks.
        bool LoadBlock(MemBlock& io_block) override;
        void WriteBlock(MemBlock& in_block) override;

        bool IsFileDataSource() const override;

        Support::vireo_wstring GetLogString() const override;

    private:
        HHRelationalDataSource& operator=(const HHRelationalDataSource&) = delete;

        ETRelationalExpr& m_relation;
        std::map<vireo_uint16, Support::DataRequest> m_longDataRequests;
        // Per stored position: a NULL is stored as an empty value, so that
        // NULL and '' join alike where the engine treats '' as NULL.
        std::vector<bool> m_nullAsEmpty;
    };
}
}

#endif
