#include "SQLEngine/AETree/Relational/AEPivot.h"

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEClonedColumn.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/IPivotColumnGenerator.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const PIVOT_FILE = "AETree/Relational/AEPivot";

    void RaiseDuplicatedColumnName(const vireo_wstring& in_name, const vireo_wstring& in_relation)
    {
        std::vector<vireo_wstring> params;
        params.push_back(in_name);
        params.push_back(in_relation);
        SETHROW(SESqlErrorException(SE_ERR_DUPLICATED_COL_NAME, params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEPivot::AEPivot(const SharedPtr<AEQueryScope>& in_queryScope, AutoPtr<AENamedRelationalExpr> in_operand,
                     AutoPtr<AEValueList> in_aggregationList, AutoPtr<AEValueList> in_columnReferenceList,
                     AutoPtr<AEPivotColumnList> in_pivotColumnList, const std::vector<PSParseNode*>& in_pivotColumnNodes,
                     const vireo_wstring& in_corName, RURExtDataEngineContext& in_context) :
        AEUnaryExprT(std::move(in_operand)),
        m_queryScope(in_queryScope),
        m_aggregationList(std::move(in_aggregationList)),
        m_columnReferenceList(std::move(in_columnReferenceList)),
        m_pivotColumnList(std::move(in_pivotColumnList)),
        m_groupByResultColumns(new RUR::RURResultSetColumns(false)),
        m_pivotMeasureColumns(new RUR::RURResultSetColumns(true)),
        m_pivotColumnGenerator(in_context.GetCustomBehaviorProvider()->GetPivotColumnGenerator())
    {
        if (m_queryScope.IsNull() || m_aggregationList.IsNull() || m_columnReferenceList.IsNull() ||
            m_pivotColumnList.IsNull() || (nullptr == m_pivotColumnGenerator))
        {
            SE_THROW_INVALID_ARG(PIVOT_FILE);
        }
        SetCorName(in_corName);
        InitializeColumns(in_pivotColumnNodes);
        m_aggregationList->SetParent(this);
        m_columnReferenceList->SetParent(this);
        m_pivotColumnList->SetParent(this);
    }

    AEPivot::AEPivot(const AEPivot& in_other) :
        AEUnaryExprT(in_other),
        m_queryScope(in_other.m_queryScope),
        m_aggregationList(in_other.m_aggregationList->Clone()),
        m_columnReferenceList(in_other.m_columnReferenceList->Clone()),
        m_pivotColumnList(in_other.m_pivotColumnList->Clone()),
        m_groupByColumns(in_other.m_groupByColumns),
        m_groupByResultColumns(new RUR::RURResultSetColumns(false)),
        m_pivotMeasureColumns(new RUR::RURResultSetColumns(true)),
        m_pivotColumnGenerator(in_other.m_pivotColumnGenerator)
    {
        const vireo_uint16 measures = in_other.m_pivotMeasureColumns->GetColumnCount();
        for (vireo_uint16 i = 0; i < measures; ++i)
        {
            m_pivotMeasureColumns->AddColumn(
                AutoPtr<RUR::IColumn>(new AEClonedColumn(*in_other.m_pivotMeasureColumns->GetColumn(i))));
        }
        FillGroupbyResultColumns();
        m_aggregationList->SetParent(this);
        m_columnReferenceList->SetParent(this);
        m_pivotColumnList->SetParent(this);
    }

    AEPivot::~AEPivot()
    {
        // The measure columns first, then the list that only points at the
        // operand's columns.
        m_pivotMeasureColumns.Reset(nullptr);
        m_groupByResultColumns.Reset(nullptr);
    }

    void AEPivot::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitPivot(this);
    }

    AEPivot* AEPivot::Clone() const
    {
        return new AEPivot(*this);
    }

    AENodeType AEPivot::GetNodeType() const
    {
        return AE_NT_RX_PIVOT;
    }

    vireo_wstring AEPivot::GetLogString() const
    {
        VIREO_ASSERT_MSG(!GetCorName().IsNull(), "%s", "!m_corName.IsNull()");
        return vireo_wstring(L"AEPivot: ") + GetCorName();
    }

    vireo_uint32 AEPivot::GetChildCount() const
    {
        return 4;
    }

    AENode* AEPivot::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEPivot*>(this)->GetChild(in_index));
    }

    const AENode* AEPivot::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_aggregationList.Get();
            case 2:
                return m_columnReferenceList.Get();
            case 3:
                return m_pivotColumnList.Get();
            default:
                SE_THROW_INVALID_ARG(PIVOT_FILE);
        }
    }

    void AEPivot::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        for (vireo_uint32 i = 0; i < 4; ++i)
        {
            out_dependencies.push_back(GetChild(i));
        }
    }

    vireo_uint16 AEPivot::GetColumnCount() const
    {
        return VIREO_NUMBER_CAST(vireo_uint16, m_groupByColumns.size() + m_pivotMeasureColumns->GetColumnCount());
    }

    RUR::IColumn* AEPivot::GetBaseColumn(vireo_uint16 in_columnNum)
    {
        VIREO_ASSERT_MSG(in_columnNum < m_groupByColumns.size() + m_pivotMeasureColumns->GetColumnCount(), "%s",
                         "in_columnNum < m_groupByColumns.size() + m_pivotMeasureColumns.GetColumnCount()");
        const vireo_uint16 groupBy = static_cast<vireo_uint16>(m_groupByColumns.size());
        return (in_columnNum < groupBy)
                   ? m_groupByResultColumns->GetColumn(in_columnNum)
                   : m_pivotMeasureColumns->GetColumn(static_cast<vireo_uint16>(in_columnNum - groupBy));
    }

    AEPivot* AEPivot::GetAsPivot()
    {
        return this;
    }

    const AEPivot* AEPivot::GetAsPivot() const
    {
        return this;
    }

    void AEPivot::SetDataNeeded(vireo_uint16, bool)
    {
    }

    void AEPivot::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = vireo_wstring(L"");
    }

    void AEPivot::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = vireo_wstring(L"");
    }

    void AEPivot::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = GetCorName();
    }

    void AEPivot::SetOperand(AutoPtr<AENamedRelationalExpr>)
    {
        VIREO_ASSERT_MSG(false, "%s", "Must call ReplaceNode() instead to update group by columns.");
    }

    AutoPtr<AENamedRelationalExpr> AEPivot::ReplaceOperand(AutoPtr<AENamedRelationalExpr> in_operand)
    {
        if (in_operand.IsNull())
        {
            SE_THROW_INVALID_ARG(PIVOT_FILE);
        }
        AutoPtr<AENamedRelationalExpr> old = TakeOperand();
        AEUnaryExprT::SetOperand(std::move(in_operand));
        m_groupByResultColumns->RemoveAllColumns();
        FillGroupbyResultColumns();
        return old;
    }

    vireo_wstring AEPivot::GetNameForMessages(const wchar_t* in_fallback) const
    {
        return GetCorName().IsNull() ? vireo_wstring(in_fallback) : GetCorName();
    }

    void AEPivot::InitializeColumns(const std::vector<PSParseNode*>& in_pivotColumnNodes)
    {
        // Counted whole before any column is made.
        const vireo_uint64 measures = static_cast<vireo_uint64>(m_aggregationList->GetChildCount()) *
                                      m_pivotColumnList->GetChildCount();
        VIREO_NUMBER_CAST(vireo_uint16, measures);
        bool unaliasedSeen = false;
        const vireo_uint32 items = m_aggregationList->GetChildCount();
        for (vireo_uint32 i = 0; i < items; ++i)
        {
            AEValueExpr& item = *m_aggregationList->GetValueExpr(i);
            if (AE_NT_VX_RENAME != item.GetNodeType())
            {
                if (unaliasedSeen)
                {
                    SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_ALIAS_IN_PIVOT));
                }
                unaliasedSeen = true;
            }
            GenerateResultColumns(item, in_pivotColumnNodes);
        }
        AENamedRelationalExpr& operand = *GetOperand();
        const vireo_uint16 measureCount = m_pivotMeasureColumns->GetColumnCount();
        for (vireo_uint16 m = 0; m < measureCount; ++m)
        {
            vireo_wstring name;
            m_pivotMeasureColumns->GetColumn(m)->GetName(name);
            vireo_uint16 index = 0;
            if (operand.FindColumn(name, index, false))
            {
                RaiseDuplicatedColumnName(name, GetNameForMessages(L"PIVOT Clause"));
            }
        }
        std::set<AEColumn*> used;
        GetBaseColumnsInPivot(used);
        CreateGroupbyColumns(used);
        FillGroupbyResultColumns();
    }

    void AEPivot::GenerateResultColumns(AEValueExpr& in_item, const std::vector<PSParseNode*>& in_pivotColumnNodes)
    {
        vireo_wstring alias;
        const RUR::IColumn* aggregate = &in_item;
        if (AE_NT_VX_RENAME == in_item.GetNodeType())
        {
            in_item.GetName(alias);
            aggregate = in_item.GetChild(0)->GetAsValueExpr();
        }
        const vireo_uint32 entries = m_pivotColumnList->GetChildCount();
        VIREO_ASSERT(in_pivotColumnNodes.size() == entries);
        for (vireo_uint32 j = 0; j < entries; ++j)
        {
            PSParseNode& valueList = *in_pivotColumnNodes[j]->GetChild(0);
            std::vector<PSParseNode*> values;
            for (vireo_uint32 v = 0; v < valueList.GetChildCount(); ++v)
            {
                values.push_back(valueList.GetChild(v));
            }
            const vireo_wstring name =
                m_pivotColumnGenerator->GenerateColumnName(alias, *m_pivotColumnList->GetEntry(j), values);
            const vireo_uint16 generated = m_pivotMeasureColumns->GetColumnCount();
            for (vireo_uint16 k = 0; k < generated; ++k)
            {
                vireo_wstring earlier;
                m_pivotMeasureColumns->GetColumn(k)->GetName(earlier);
                if (earlier == name)
                {
                    RaiseDuplicatedColumnName(name, GetCorName());
                }
            }
            // A copy of the aggregate's description under the new name.
            AutoPtr<AEClonedColumn> column(new AEClonedColumn(*aggregate));
            RUR::RURColumnMetadata& metadata = *column->GetColumnMetadata();
            metadata.m_name = name;
            metadata.m_label = name;
            metadata.m_unnamed = false;
            m_pivotMeasureColumns->AddColumn(AutoPtr<RUR::IColumn>(column.Relinquish()));
        }
    }

    void AEPivot::GetBaseColumnsInPivot(std::set<AEColumn*>& out_columns)
    {
        const AENamedRelationalExpr* operand = GetOperand();
        const vireo_uint32 items = m_aggregationList->GetChildCount();
        for (vireo_uint32 i = 0; i < items; ++i)
        {
            AETreeWalker walker(m_aggregationList->GetValueExpr(i));
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_COLUMN != node->GetNodeType())
                {
                    continue;
                }
                AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                if (column->GetNamedRelationalExpr() == operand)
                {
                    out_columns.insert(column);
                }
            }
        }
        const vireo_uint32 references = m_columnReferenceList->GetChildCount();
        for (vireo_uint32 i = 0; i < references; ++i)
        {
            AEValueExpr* refColumn = m_columnReferenceList->GetValueExpr(i);
            VIREO_ASSERT(AE_NT_VX_COLUMN == refColumn->GetNodeType());
            AEColumn& asColumn = *refColumn->GetAsColumn();
            VIREO_ASSERT_MSG(asColumn.GetNamedRelationalExpr() == operand, "%s",
                             "asColumn.GetNamedRelationalExpr() == m_operand.Get()");
            out_columns.insert(&asColumn);
        }
    }

    void AEPivot::CreateGroupbyColumns(const std::set<AEColumn*>& in_columns)
    {
        std::vector<bool> used(GetOperand()->GetColumnCount(), false);
        for (const AEColumn* column : in_columns)
        {
            used[column->GetColumnNum()] = true;
        }
        m_groupByColumns.clear();
        for (size_t n = 0; n < used.size(); ++n)
        {
            if (!used[n])
            {
                m_groupByColumns.push_back(static_cast<vireo_uint16>(n));
            }
        }
    }

    void AEPivot::FillGroupbyResultColumns()
    {
        AENamedRelationalExpr& operand = *GetOperand();
        for (vireo_uint16 number : m_groupByColumns)
        {
            m_groupByResultColumns->AddColumn(operand.GetColumn(number));
        }
    }
}
}
