#include "SQLEngine/AETree/Relational/AETable.h"

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEBuilder/AEQTableName.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_FILE = "AETree/Relational/AETable";

    // The three name parts a data-source table reports.
    struct DataSourceName
    {
        explicit DataSourceName(Vireo::SQLEngine::RURExtResultSet& in_table)
        {
            in_table.GetCatalogName(m_catalog);
            in_table.GetSchemaName(m_schema);
            in_table.GetTableName(m_table);
        }

        bool operator==(const DataSourceName& in_other) const
        {
            return (m_table == in_other.m_table) && (m_schema == in_other.m_schema) &&
                   (m_catalog == in_other.m_catalog);
        }

        vireo_wstring m_catalog;
        vireo_wstring m_schema;
        vireo_wstring m_table;
    };
}

namespace Vireo
{
namespace SQLEngine
{
    AETable::AETable(const SharedPtr<RURExtResultSet>& in_table) :
        m_table(in_table), m_statementMark(MARK_NONE)
    {
        InitializeColumns();
    }

    AETable::AETable(const SharedPtr<RURExtResultSet>& in_table, const AENamedRelationalExpr* in_source,
                     const SESortInfo& in_sortInfo) :
        m_table(in_table), m_statementMark(MARK_NONE), m_sortInfo(in_sortInfo)
    {
        InitializeColumns();
        OverrideCorrelationSpec(in_source);
    }

    AETable::AETable(const AETable& in_other) :
        AETerminalExprT(in_other),
        m_table(in_other.m_table->Clone()),
        m_updatedColumnIndexes(in_other.m_updatedColumnIndexes),
        m_statementMark(in_other.m_statementMark),
        m_sortInfo(in_other.m_sortInfo)
    {
        if (m_table.IsNull())
        {
            SE_THROW_INVALID_OPR("AETable", TABLE_FILE);
        }
        InitializeColumns();
    }

    AETable::~AETable()
    {
    }

    void AETable::InitializeColumns()
    {
        if (m_table.IsNull())
        {
            SE_THROW_INVALID_ARG(TABLE_FILE);
        }
        m_columns.Reset(new RUR::RURResultSetColumns(true));
        RUR::IColumns* columns = m_table->GetSelectColumns();
        if (nullptr == columns)
        {
            AE_THROW_INVALID_AET(TABLE_FILE);
        }
        const vireo_uint16 count = columns->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            m_columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(columns->GetColumn(i))));
        }
    }

    void AETable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitTable(this);
    }

    AETable* AETable::Clone() const
    {
        return new AETable(*this);
    }

    AENodeType AETable::GetNodeType() const
    {
        return AE_NT_RX_TABLE;
    }

    vireo_wstring AETable::GetLogString() const
    {
        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring string;
        GetCatalogName(catalog);
        GetSchemaName(schema);
        GetTableName(string);
        VIREO_ASSERT(string.GetLength() > 0);
        vireo_wstring log(L"AETable: ");
        if (!catalog.IsEmpty())
        {
            log += catalog + L".";
        }
        if (!schema.IsEmpty())
        {
            log += schema + L".";
        }
        return log + string;
    }

    bool AETable::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_RX_TABLE != in_another->GetNodeType())
        {
            return false;
        }
        const AETable* other = static_cast<const AETable*>(in_another);
        AEQTableName own;
        AEQTableName others;
        GetQTableName(own);
        other->GetQTableName(others);
        return (own.m_table == others.m_table) && (own.m_schema == others.m_schema) &&
               (own.m_catalog == others.m_catalog) && HasSameDataSourceTable(*other);
    }

    bool AETable::HasSameDataSourceTable(const AETable& in_other) const
    {
        return DataSourceName(*m_table) == DataSourceName(*in_other.m_table);
    }

    bool AETable::IsReadBelow(AENode* in_node) const
    {
        for (AETreeWalker walker(in_node); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_RX_COMMON_TABLE_EXPR == node->GetNodeType())
            {
                const AECommonTableExpr* reference = static_cast<const AECommonTableExpr*>(node);
                if (IsReadBelow(reference->GetCTERef().GetDefinition()))
                {
                    return true;
                }
            }
            else if ((AE_NT_RX_TABLE == node->GetNodeType()) &&
                     HasSameDataSourceTable(*node->GetAsRelationalExpr()->GetAsTable()))
            {
                return true;
            }
        }
        return false;
    }

    vireo_uint16 AETable::GetColumnCount() const
    {
        return m_columns->GetColumnCount();
    }

    AETable* AETable::GetAsTable()
    {
        return this;
    }

    const AETable* AETable::GetAsTable() const
    {
        return this;
    }

    const IIndexMetadataList* AETable::GetIndexes() const
    {
        VIREO_ASSERT(!m_table.IsNull());
        return m_table->GetIndexes();
    }

    void AETable::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        m_table->SetDataNeeded(in_column, in_needed);
    }

    void AETable::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        if (GetCorName().IsEmpty())
        {
            m_table->GetCatalogName(out_catalogName);
        }
        else
        {
            out_catalogName = vireo_wstring(L"");
        }
    }

    void AETable::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        if (GetCorName().IsEmpty())
        {
            m_table->GetSchemaName(out_schemaName);
        }
        else
        {
            out_schemaName = vireo_wstring(L"");
        }
    }

    void AETable::GetTableName(vireo_wstring& out_tableName) const
    {
        if (GetCorName().IsEmpty())
        {
            m_table->GetTableName(out_tableName);
        }
        else
        {
            out_tableName = GetCorName();
        }
    }

    RUR::IColumn* AETable::GetBaseColumn(vireo_uint16 in_index)
    {
        VIREO_ASSERT(!m_columns.IsNull());
        return m_columns->GetColumn(in_index);
    }

    SharedPtr<RURExtResultSet> AETable::GetTable() const
    {
        return m_table;
    }

    void AETable::SetTable(const SharedPtr<RURExtResultSet>& in_table)
    {
        if (in_table.IsNull())
        {
            SE_THROW_INVALID_ARG(TABLE_FILE);
        }
        // Asked before anything changes, so that a table without a column
        // list leaves the node bound to its old one.
        RUR::IColumns* columns = in_table->GetSelectColumns();
        VIREO_ASSERT(columns);
        if (!m_table.IsNull() && (columns->GetColumnCount() != GetColumnCount()))
        {
            SE_THROW_INVALID_ARG(TABLE_FILE);
        }
        m_table = in_table;
        const vireo_uint16 count = GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            static_cast<AEColumnHolder*>(m_columns->GetColumn(i))->Reset(columns->GetColumn(i));
        }
    }

    void AETable::SetIsUpdate()
    {
        m_statementMark = MARK_UPDATE;
    }

    void AETable::SetIsDelete()
    {
        m_statementMark = MARK_DELETE;
    }

    void AETable::SetIsUpsert()
    {
        m_statementMark = MARK_UPSERT;
    }

    bool AETable::IsUpdate() const
    {
        return MARK_UPDATE == m_statementMark;
    }

    bool AETable::IsDelete() const
    {
        return MARK_DELETE == m_statementMark;
    }

    bool AETable::IsUpsert() const
    {
        return MARK_UPSERT == m_statementMark;
    }

    void AETable::SetUpdatedColumnIndexes(const std::set<vireo_uint16>& in_columns)
    {
        if (!IsUpdate() && !IsUpsert())
        {
            SE_THROW_INVALID_ARG(TABLE_FILE);
        }
        m_updatedColumnIndexes = in_columns;
    }
}
}
