#ifndef VIREO_SQLENGINE_AEPIVOT_H
#define VIREO_SQLENGINE_AEPIVOT_H

#include <set>
#include <vector>

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class AEColumn;
    class AEQueryScope;
    class IPivotColumnGenerator;
    class PSParseNode;
    class RURExtDataEngineContext;

    // The relation of a PIVOT clause: the operand's rows regrouped so that
    // every pairing of an aggregation item with an IN entry is one column.
    // Output: the operand columns the clause does not use (ascending), then
    // the measure columns, item by item and entry by entry. Everything is
    // worked out when the node is built and never again.
    class AEPivot :
        public AEUnaryExprT<AENamedRelationalExpr, AENamedRelationalExpr, Support::AutoPtr<AENamedRelationalExpr>>
    {
    public:
        // in_pivotColumnNodes holds one parse node per IN entry, whose first
        // child holds the entry's values; they are read here, not kept. The
        // measure columns are named by the pivot-column generator of
        // in_context's behaviour provider, the data engine's. A second item
        // without alias raises SQL error 105; a measure name met before, or
        // naming an operand column, SQL error 37. Any failure leaves
        // nothing.
        AEPivot(const Support::SharedPtr<AEQueryScope>& in_queryScope,
                Support::AutoPtr<AENamedRelationalExpr> in_operand, Support::AutoPtr<AEValueList> in_aggregationList,
                Support::AutoPtr<AEValueList> in_columnReferenceList,
                Support::AutoPtr<AEPivotColumnList> in_pivotColumnList,
                const std::vector<PSParseNode*>& in_pivotColumnNodes, const Support::vireo_wstring& in_corName,
                RURExtDataEngineContext& in_context);

        ~AEPivot() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies the measure columns as they stand, naming nothing again.
        AEPivot* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        vireo_uint16 GetColumnCount() const override;

        AEPivot* GetAsPivot() override;
        const AEPivot* GetAsPivot() const override;

        // The marks stay here: the operand is regrouped whole.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        // The node's own column, under its generated name; GetColumn gives
        // it under the name of a correlation column list when there is one.
        // Past the columns: assertion failure.
        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

        // Refused: the group-by columns are the operand's, so the operand is
        // changed only through ReplaceOperand.
        void SetOperand(Support::AutoPtr<AENamedRelationalExpr> in_operand) override;

        // The group-by columns become the replacement's at the same numbers:
        // it must present the operand's layout. A null replacement raises
        // SEInvalidArgumentException and changes nothing.
        Support::AutoPtr<AENamedRelationalExpr> ReplaceOperand(Support::AutoPtr<AENamedRelationalExpr> in_operand);

        Support::SharedPtr<AEQueryScope> GetQueryScope() const
        {
            return m_queryScope;
        }

        AEValueList* GetAggregationList()
        {
            return m_aggregationList.Get();
        }

        const AEValueList* GetAggregationList() const
        {
            return m_aggregationList.Get();
        }

        AEValueList* GetColumnReferenceList()
        {
            return m_columnReferenceList.Get();
        }

        const AEValueList* GetColumnReferenceList() const
        {
            return m_columnReferenceList.Get();
        }

        AEPivotColumnList* GetPivotColumnList()
        {
            return m_pivotColumnList.Get();
        }

        const AEPivotColumnList* GetPivotColumnList() const
        {
            return m_pivotColumnList.Get();
        }

        const RUR::RURResultSetColumns& GetGroupbyColumns() const
        {
            return *m_groupByResultColumns;
        }

        // The operand's column numbers behind GetGroupbyColumns, in order.
        const std::vector<vireo_uint16>& GetGroupbyColumnNumbers() const
        {
            return m_groupByColumns;
        }

        const RUR::RURResultSetColumns& GetPivotMeasureColumns() const
        {
            return *m_pivotMeasureColumns;
        }

    private:
        AEPivot(const AEPivot& in_other);

        void InitializeColumns(const std::vector<PSParseNode*>& in_pivotColumnNodes);
        void GenerateResultColumns(AEValueExpr& in_item, const std::vector<PSParseNode*>& in_pivotColumnNodes);
        void GetBaseColumnsInPivot(std::set<AEColumn*>& out_columns);
        void CreateGroupbyColumns(const std::set<AEColumn*>& in_columns);

        // The operand's columns at the group-by numbers.
        void FillGroupbyResultColumns();

        // The correlation name, or in_fallback when there is none.
        Support::vireo_wstring GetNameForMessages(const wchar_t* in_fallback) const;

        Support::SharedPtr<AEQueryScope> m_queryScope;
        Support::AutoPtr<AEValueList> m_aggregationList;
        Support::AutoPtr<AEValueList> m_columnReferenceList;
        Support::AutoPtr<AEPivotColumnList> m_pivotColumnList;
        std::vector<vireo_uint16> m_groupByColumns;
        Support::AutoPtr<RUR::RURResultSetColumns> m_groupByResultColumns;
        Support::AutoPtr<RUR::RURResultSetColumns> m_pivotMeasureColumns;
        IPivotColumnGenerator* m_pivotColumnGenerator;
    };
}
}

#endif
