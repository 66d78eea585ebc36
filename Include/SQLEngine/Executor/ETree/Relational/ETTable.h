#ifndef VIREO_SQLENGINE_ETTABLE_H
#define VIREO_SQLENGINE_ETTABLE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The leaf that reads a base table of the data store: every call goes to
    // the table's result set, which it shares with the algebraic table node.
    // Its one decision of its own is the null row of an outer join: on the
    // inner side of one, while it stands on no row, every column reads as
    // NULL without asking the result set.
    class ETTable : public ETUpdatableRelationalExpr
    {
    public:
        // A null result set, or one without select columns, raises
        // SEInvalidArgumentException. in_isOuterJoinExpr: the table is the
        // inner relation of an outer join.
        ETTable(Support::SharedPtr<RURExtResultSet> in_resultSet, bool in_isOuterJoinExpr);

        ~ETTable() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // A table has no children: SEInvalidOperationException ("GetChild").
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETTable: " and catalog "." schema "." table, an empty catalog or
        // schema leaving its dots.
        Support::vireo_wstring GetLogString() const override;

        ETTable* GetAsTable() override;

        // Sets the result set's cursor type; open already, raises
        // SEInvalidOperationException ("Open") and touches nothing.
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        // Closes the cursor when open; nothing otherwise.
        void Close() override;

        void Reset() override;

        bool DoMove(const ETMoveRequest& in_request) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // The count taken at construction.
        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;

        // On the null row false without asking the result set. Otherwise the
        // result set is told, and the answer is false: the data store's
        // contract does not say whether it took the request.
        bool MarkCell(vireo_uint16 in_column) override;

        // On the null row a NULL and false (a column past the count raises
        // SEInvalidArgumentException); otherwise the result set's value from
        // the request's offset up to its largest size.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        void AppendRow() override;
        void DeleteRow() override;
        Support::AutoPtr<RUR::IResult> OnFinishDMLBatch() override;
        void OnFinishRowUpdate() override;
        void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                             const std::vector<vireo_uint16>& in_columns) override;
        void OnStartRowUpdate() override;

        // Exactly one of a value and the default (assertion
        // "in_isDefault == !in_sqlData").
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_int32 in_offset,
                       bool in_isDefault) override;

    private:
        bool IsOnNullRow() const
        {
            return m_isOuterJoinExpr && !m_isOnRow;
        }

        Support::SharedPtr<RURExtResultSet> m_resultSet;
        const bool m_isOuterJoinExpr;
        // The result of the last move or bookmark jump; Reset clears it.
        bool m_isOnRow;
        bool m_isOpen;
        vireo_uint16 m_columnCount;
    };
}
}

#endif
