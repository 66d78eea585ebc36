#ifndef VIREO_SQLENGINE_ETUNPIVOT_H
#define VIREO_SQLENGINE_ETUNPIVOT_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotGroupDefinitionList.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class AEUnpivot;

    // UNPIVOT keeping every row (INCLUDE NULLS): each input row once per
    // group, in group order. Pass-through columns come from the input, value
    // columns from the group's operand columns, name columns from the group.
    class ETUnpivot : public ETUnaryRelationalExpr
    {
    public:
        // The column kinds.
        static constexpr vireo_int32 PASS_THROUGH_COLUMN = 0;
        static constexpr vireo_int32 VALUE_COLUMN = 1;
        static constexpr vireo_int32 NAME_COLUMN = 2;

        // Owns the input and the groups from the call on; a null input raises
        // SEInvalidArgumentException. The algebraic node's columns, kinds and
        // mapping are taken as they are; the node outlives this one.
        ETUnpivot(Support::AutoPtr<ETRelationalExpr> in_input,
                  Support::AutoPtr<ETUnpivotGroupDefinitionList> in_groups, AEUnpivot& in_unpivot);

        ~ETUnpivot() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // "ETUnpivot".
        Support::vireo_wstring GetLogString() const override;

        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        // The input with the caller's cursor type and no row limit, then the
        // groups.
        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;

        // The input's count times the groups; false when the input does not
        // know it or the product would overflow.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Nothing to mark: false.
        bool MarkCell(vireo_uint16 in_column) override;

        // Only next; the next group of the same input row, else the next
        // input row at its first group.
        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        RUR::IColumns* GetMetadata() const
        {
            return m_columns;
        }

        const std::vector<vireo_int32>& GetColumnTypes() const
        {
            return m_columnTypes;
        }

    private:
        Support::AutoPtr<ETUnpivotGroupDefinitionList> m_groups;
        // 0 pass-through, 1 value, 2 name; per output column.
        std::vector<vireo_int32> m_columnTypes;
        // The input column, value position or name position; per output column.
        std::vector<vireo_uint16> m_retrievalColumnMapping;
        RUR::IColumns* m_columns;
        vireo_int16 m_groupCount;
        // -1 before the first group of an input row.
        vireo_int16 m_currentGroup;
    };
}
}

#endif
