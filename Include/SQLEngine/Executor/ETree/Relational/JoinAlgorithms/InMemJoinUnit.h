#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_INMEMJOINUNIT_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_INMEMJOINUNIT_H

#include <map>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class ETRelationalExpr;
    class JoinLongDataCache;
    class MemBlock;

    // One block of slave rows of the nested block join, held in a memory
    // block of the input's needed columns (in input order) and offered whole
    // to every master row. Long values go to a join long-data cache and the
    // block keeps their 8-byte reference; a NULL long value stays NULL and
    // never reaches the cache. The unit first pays the cache's retrieve
    // buffer out of the memory it is assigned, then raises the block's limit.
    // Match flags grow only up to the last matched row: later rows count as
    // unmatched. Close keeps the current row and the flags, Reset clears
    // them. The relation is borrowed.
    class InMemJoinUnit : public ISlaveJoinUnit
    {
    public:
        // Reads which columns the relation needs; with none, the block only
        // counts rows.
        InMemJoinUnit(ETRelationalExpr& in_relation, RUR::IConnection& in_connection);

        ~InMemJoinUnit() override;

        // The current row's cell (assertions on the row and on a needed
        // column); a long value from the cache, in the request's part.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Empties the block (its capacity stays) and forgets the row count.
        void Close() override;

        bool MoveToNextRow() override;

        // The current row found a partner (assertion "m_currentRow >= 0").
        void Match() override;

        // Stands before the first row: every row is a candidate.
        bool Seek(IRowView* in_masterRow) override;

        bool MoveOuter() override;
        void SetOutputOuter() override;
        bool HasOuterRows() const override;

        // Appends the relation's current row; without room
        // SEInvalidOperationException ("AppendRow"). A failure while the
        // values are written leaves the row counted.
        void AppendRow(ETRelationalExpr& in_relation);

        bool CanAppendRow() const;

        // The block's requirement plus the cache's retrieve buffer.
        vireo_uint64 GetRequiredMemory() const;

        // Pays what is owed for the cache first, then raises the block's
        // limit by the rest.
        void AssignMemory(vireo_uint64 in_bytes);

        vireo_int64 ReduceMemoryUsage();
        void RecycleMemory();

        // Empty for a new filling, with a fresh cache (assertion
        // "m_memoryBalance >= 0" when there is one); the limit stays.
        void Reset();

        // The memory still owed for the cache (negative) or 0.
        vireo_int64 GetMemoryBalance() const
        {
            return m_memoryBalance;
        }

        vireo_uint64 GetNumOfRows() const
        {
            return m_numOfRows;
        }

    private:
        void CreateLongDataCache();

        // The first row at or after in_start that never matched; may reach
        // or pass the row count.
        vireo_uint32 NextUnmatchedRow(vireo_uint32 in_start) const;

        static void ResetSqlData(Support::SqlData* io_sqlData);
        void ResetDataRequests();

        RUR::IConnection& m_connection;
        vireo_int32 m_currentRow;
        std::vector<bool> m_matched;
        vireo_int64 m_memoryBalance;
        Support::AutoPtr<MemBlock> m_memBlock;
        std::map<vireo_uint16, vireo_uint16> m_columnIndexMap;
        std::vector<Support::DataRequest> m_dataRequests;
        std::vector<bool> m_longDataFlags;
        Support::AutoPtr<JoinLongDataCache> m_longDataCache;
        Support::AutoPtr<Support::SqlTypeMetadata> m_longDataMetadata;
        Support::AutoPtr<Support::SqlData> m_fileMarkerData;
        vireo_uint64 m_numOfRows;
    };
}
}

#endif
