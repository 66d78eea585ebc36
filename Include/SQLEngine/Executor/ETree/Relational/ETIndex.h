#ifndef VIREO_SQLENGINE_ETINDEX_H
#define VIREO_SQLENGINE_ETINDEX_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETSeekConditionGenerator;
    class RURExtIndex;

    // Reads one index of a table: seeks lazily at the first row request
    // with its generator's condition, rewinds instead of seeking again while
    // the condition stands, and delivers the table columns the index holds.
    // A condition that can match nothing gives no rows without asking the
    // index. Forward only; no bookmarks of its own.
    class ETIndex : public ETUpdatableRelationalExpr
    {
    public:
        // Takes the index and the generator (may be null: the whole index).
        ETIndex(Support::SharedPtr<RURExtResultSet> in_table, Support::AutoPtr<RURExtIndex> in_index,
                Support::AutoPtr<ETSeekConditionGenerator> in_generator, bool in_isOuterJoinExpr);

        ~ETIndex() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Close() override;

        bool IsOpen() const override;

        void Reset() override;

        // A cursor type other than forward only raises
        // SEInvalidArgumentException. No seek happens here.
        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        RUR::IColumns* GetColumns() override;

        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        // A column the index does not hold fails the assertion
        // "SE_INVALID_COLUMN_NUMBER != mappedColumn".
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool MarkCell(vireo_uint16 in_column) override;

        // Only next; another direction raises SEInvalidArgumentException.
        bool DoMove(const ETMoveRequest& in_request) override;

        void AppendRow() override;

        void DeleteRow() override;

        Support::AutoPtr<RUR::IResult> OnFinishDMLBatch() override;

        void OnFinishRowUpdate() override;

        void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                             const std::vector<vireo_uint16>& in_columns) override;

        void OnStartRowUpdate() override;

        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                       bool in_isDefault) override;

        vireo_uint16 GetBookmarkSize() override;

        void GetBookmark(unsigned char* out_bookmark) override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

        RURExtIndex* GetIndex() const;

        vireo_uint16 GetMappedColumnIndex(vireo_uint16 in_columnIndex) const;

        // True when the rows the node delivers may have changed.
        bool Seek();

        bool SeekAndReset();

        bool MoveToNextRow();

    private:
        bool m_isOpen;
        bool m_isSeeked;
        const bool m_isOuterJoin;
        bool m_hasRow;
        bool m_noRows;
        Support::SharedPtr<RURExtResultSet> m_table;
        Support::AutoPtr<RURExtIndex> m_index;
        Support::AutoPtr<ETSeekConditionGenerator> m_generator;
        std::vector<vireo_uint16> m_columnMap;
    };
}
}

#endif
