#ifndef VIREO_SQLENGINE_AEUNPIVOT_H
#define VIREO_SQLENGINE_AEUNPIVOT_H

#include <vector>

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class ICoercionHandler;

    // The kind of an UNPIVOT output column, and what its mapping entry is.
    enum UnpivotColumnType
    {
        // An operand column carried along; the entry is its number.
        UNPIVOT_COL_UNREFERENCED = 0,
        // A measure column; the entry is the column reference's position in
        // every group definition.
        UNPIVOT_COL_MEASURE = 1,
        // An unpivot column; the entry is the alias value's position in
        // every group definition.
        UNPIVOT_COL_UNPIVOT = 2
    };

    // The relation of an UNPIVOT clause: every operand row once per IN entry
    // (group definition), the measure columns holding the values of the
    // columns the entry names and the unpivot columns its aliases (or its
    // column names). Output: the carried operand columns ascending, then the
    // measure columns, then the unpivot columns. Everything is worked out
    // when the node is built and never again, so a replaced operand must
    // present the same columns.
    class AEUnpivot :
        public AEUnaryExprT<AENamedRelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // Types each measure and unpivot column as a UNION of its inputs
        // would be typed (SQL error 46 when they have none). in_coercion
        // must outlive the node and its copies. Any failure leaves nothing.
        AEUnpivot(Support::AutoPtr<AERelationalExpr> in_operand,
                  const std::vector<Support::vireo_wstring>& in_measureColumns,
                  const std::vector<Support::vireo_wstring>& in_unpivotColumns,
                  Support::AutoPtr<AEUnpivotGroupDefinitionList> in_groupDefinitions, ICoercionHandler& in_coercion,
                  bool in_includeNulls, const Support::vireo_wstring& in_corName);

        ~AEUnpivot() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies the columns, kinds and mapping without working them out.
        AEUnpivot* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        vireo_uint16 GetColumnCount() const override;

        // Past the columns: assertion failure.
        RUR::IColumn* GetColumn(vireo_uint16 in_columnNum) override;

        AEUnpivot* GetAsUnpivot() override;
        const AEUnpivot* GetAsUnpivot() const override;

        // The marks stay here: the operand produces every column.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;

        const RUR::RURResultSetColumns& GetMetadataColumns() const
        {
            return *m_columns;
        }

        const std::vector<UnpivotColumnType>& GetColumnTypes() const
        {
            return m_columnTypes;
        }

        const std::vector<vireo_uint16>& GetUnpivotGroupDefMapping() const
        {
            return m_unpivotGroupDefMapping;
        }

        const std::vector<vireo_uint16>& GetUnreferencedColumnNumbers() const
        {
            return m_unreferencedColumnNumbers;
        }

        AEUnpivotGroupDefinitionList* GetUnpivotGroupDefinitionList()
        {
            return m_unpivotGroupDefinitionList.Get();
        }

        const AEUnpivotGroupDefinitionList* GetUnpivotGroupDefinitionList() const
        {
            return m_unpivotGroupDefinitionList.Get();
        }

        bool IncludeNulls() const
        {
            return m_includeNulls;
        }

        std::vector<Support::vireo_wstring> GetMeasureColumnList()
        {
            return m_measureColumnList;
        }

        const std::vector<Support::vireo_wstring>& GetMeasureColumnList() const
        {
            return m_measureColumnList;
        }

        std::vector<Support::vireo_wstring> GetUnpivotColumnList()
        {
            return m_unpivotColumnList;
        }

        const std::vector<Support::vireo_wstring>& GetUnpivotColumnList() const
        {
            return m_unpivotColumnList;
        }

    private:
        AEUnpivot(const AEUnpivot& in_other);

        void InitializeColumns();
        void FindUnreferencedColumns();
        void AddMeasureColumns();
        void AddUnpivotColumns();

        // Appends the column that a UNION of in_inputs would give, named
        // in_name, of this relation.
        void AddUnifiedColumn(const std::vector<RUR::IColumn*>& in_inputs, const Support::vireo_wstring& in_name,
                              UnpivotColumnType in_type, vireo_uint16 in_mapping);

        std::vector<UnpivotColumnType> m_columnTypes;
        std::vector<Support::vireo_wstring> m_measureColumnList;
        std::vector<Support::vireo_wstring> m_unpivotColumnList;
        Support::AutoPtr<AEUnpivotGroupDefinitionList> m_unpivotGroupDefinitionList;
        ICoercionHandler& m_coercionHandler;
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
        std::vector<vireo_uint16> m_unreferencedColumnNumbers;
        std::vector<vireo_uint16> m_unpivotGroupDefMapping;
        bool m_includeNulls;
    };
}
}

#endif
