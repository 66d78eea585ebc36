#include "SQLEngine/AETree/Value/AEColumn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const COLUMN_FILE = "AETree/Value/AEColumn";

    // Quoted, as the log string shows each part of the name.
    Vireo::Support::vireo_wstring Quoted(const Vireo::Support::vireo_wstring& in_part)
    {
        return Vireo::Support::vireo_wstring(L"\"") + in_part + Vireo::Support::vireo_wstring(L"\"");
    }

    // The execution-tree joins whose output column describes a column of
    // one of their inputs; an inner join's does not.
    bool DescribesInputColumns(Vireo::SQLEngine::ETNodeType in_type)
    {
        using namespace Vireo::SQLEngine;
        switch (in_type)
        {
            case ET_NT_CONDITIONED_JOIN:
            case ET_NT_CROSS_JOIN:
            case ET_NT_FULL_OUTER_JOIN:
            case ET_NT_LEFT_OUTER_JOIN:
            case ET_NT_RIGHT_OUTER_JOIN:
                return true;
            default:
                return false;
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring AEColumn::s_separator(L".");

    AEColumn::AEColumn(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum) :
        m_colInfo(in_namedRelation, in_colNum), m_hasNamedRelation(false)
    {
        Register();
    }

    AEColumn::AEColumn(AENamedRelationalExpr* in_namedRelation, vireo_uint16 in_colNum,
                       const SharedPtr<AEQueryScope>& in_scope) :
        m_colInfo(in_namedRelation, in_colNum), m_hasNamedRelation(false)
    {
        m_colInfo.SetQueryScopeResolved(in_scope);
        Register();
    }

    AEColumn::AEColumn(const AEColumnInfo& in_info) : m_colInfo(in_info), m_hasNamedRelation(false)
    {
        if (!in_info.IsValid())
        {
            SE_THROW_INVALID_ARG(COLUMN_FILE);
        }
        Register();
    }

    AEColumn::AEColumn(const AEColumn& in_other) :
        AETerminalExprT(in_other), m_colInfo(in_other.m_colInfo), m_hasNamedRelation(false)
    {
        VIREO_ASSERT(m_colInfo.GetNamedRelationalExpr());
        Register();
    }

    AEColumn::~AEColumn()
    {
        if (m_hasNamedRelation)
        {
            m_colInfo.GetNamedRelationalExpr()->RemoveReferencedColumn(this);
        }
    }

    void AEColumn::Register()
    {
        m_colInfo.GetNamedRelationalExpr()->AddReferencedColumn(this);
        m_hasNamedRelation = true;
    }

    void AEColumn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitColumn(this);
    }

    AEColumn* AEColumn::Clone() const
    {
        return new AEColumn(*this);
    }

    AENodeType AEColumn::GetNodeType() const
    {
        return AE_NT_VX_COLUMN;
    }

    vireo_wstring AEColumn::GetLogString() const
    {
        vireo_wstring text(L"AEColumn: ");
        if (m_hasNamedRelation)
        {
            const AENamedRelationalExpr* relation = m_colInfo.GetNamedRelationalExpr();
            vireo_wstring parts[3];
            relation->GetCatalogName(parts[0]);
            relation->GetSchemaName(parts[1]);
            relation->GetTableName(parts[2]);
            for (const vireo_wstring& part : parts)
            {
                if (0 != part.GetLength())
                {
                    text += Quoted(part) + s_separator;
                }
            }
        }
        vireo_wstring name;
        GetColumn()->GetName(name);
        return text + Quoted(name);
    }

    void AEColumn::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        // A relation that is gone is no dependency to wait for.
        if (m_hasNamedRelation)
        {
            out_dependencies.push_back(m_colInfo.GetNamedRelationalExpr());
        }
    }

    bool AEColumn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_COLUMN != in_another->GetNodeType())
        {
            return false;
        }
        const AEColumnInfo& other = static_cast<const AEColumn*>(in_another)->m_colInfo;
        return (m_colInfo.GetNamedRelationalExpr() == other.GetNamedRelationalExpr()) &&
               (m_colInfo.GetColumnNumberInNamedRelationalExpr() == other.GetColumnNumberInNamedRelationalExpr()) &&
               (m_colInfo.GetMaterializedRelationalExpr() == other.GetMaterializedRelationalExpr()) &&
               (m_colInfo.GetColumnNumberInMaterializedRelationalExpr() ==
                other.GetColumnNumberInMaterializedRelationalExpr());
    }

    RUR::IColumn* AEColumn::GetColumn() const
    {
        ETRelationalExpr* materialized = m_colInfo.GetMaterializedRelationalExpr();
        const vireo_uint16 materializedColumn = m_colInfo.GetColumnNumberInMaterializedRelationalExpr();
        if ((nullptr != materialized) && (SE_INVALID_COLUMN_NUMBER != materializedColumn) &&
            DescribesInputColumns(materialized->GetNodeType()))
        {
            return materialized->GetColumn(materializedColumn);
        }
        // A relation destroyed first left nothing to describe the column.
        if (!m_hasNamedRelation)
        {
            SE_THROW_LOGIC_ERROR(COLUMN_FILE);
        }
        return m_colInfo.GetNamedRelationalExpr()->GetColumn(m_colInfo.GetColumnNumberInNamedRelationalExpr());
    }

    RUR::IColumn* AEColumn::GetNamingColumn() const
    {
        return m_hasNamedRelation
                   ? m_colInfo.GetNamedRelationalExpr()->GetColumn(m_colInfo.GetColumnNumberInNamedRelationalExpr())
                   : GetColumn();
    }

    void AEColumn::GetLabel(vireo_wstring& out_label) const
    {
        GetNamingColumn()->GetLabel(out_label);
    }

    vireo_wstring AEColumn::GetBaseName() const
    {
        return GetColumn()->GetBaseName();
    }

    void AEColumn::GetName(vireo_wstring& out_name) const
    {
        GetNamingColumn()->GetName(out_name);
    }

    vireo_wstring AEColumn::GetBaseTableName() const
    {
        return GetColumn()->GetBaseTableName();
    }

    void AEColumn::GetTableName(vireo_wstring& out_tableName) const
    {
        GetNamingColumn()->GetTableName(out_tableName);
    }

    void AEColumn::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        GetNamingColumn()->GetCatalogName(out_catalogName);
    }

    void AEColumn::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        GetNamingColumn()->GetSchemaName(out_schemaName);
    }

    RUR::RURUpdatable AEColumn::GetUpdatable() const
    {
        return GetColumn()->GetUpdatable();
    }

    RUR::RURSearchable AEColumn::GetSearchable() const
    {
        return GetColumn()->GetSearchable();
    }

    bool AEColumn::IsAutoUnique() const
    {
        return GetColumn()->IsAutoUnique();
    }

    bool AEColumn::IsCaseSensitive() const
    {
        return GetColumn()->IsCaseSensitive();
    }

    RUR::RURNullable AEColumn::IsNullable() const
    {
        return GetColumn()->IsNullable();
    }

    bool AEColumn::IsUnnamed() const
    {
        return GetNamingColumn()->IsUnnamed();
    }

    bool AEColumn::IsSortable() const
    {
        return GetColumn()->IsSortable();
    }

    RUR::RURCollatingCoercibility AEColumn::GetCollatingCoercibility() const
    {
        return GetColumn()->GetCollatingCoercibility();
    }

    SharedPtr<RUR::ICollation> AEColumn::GetCollation() const
    {
        return GetColumn()->GetCollation();
    }

    SqlTypeMetadata* AEColumn::GetMetadata() const
    {
        return GetColumn()->GetMetadata();
    }

    RUR::RURColumnMetadata* AEColumn::GetColumnMetadata() const
    {
        return GetColumn()->GetColumnMetadata();
    }

    AEColumn* AEColumn::GetAsColumn()
    {
        return this;
    }

    const AEColumn* AEColumn::GetAsColumn() const
    {
        return this;
    }

    void AEColumn::SetNamedRelationalExpr(AENamedRelationalExpr* in_namedRelation)
    {
        VIREO_ASSERT(in_namedRelation);
        if (m_hasNamedRelation)
        {
            m_colInfo.GetNamedRelationalExpr()->RemoveReferencedColumn(this);
            m_hasNamedRelation = false;
        }
        m_colInfo.SetNamedRelationalExpr(in_namedRelation);
        Register();
    }

    AENamedRelationalExpr* AEColumn::GetNamedRelationalExpr() const
    {
        return m_colInfo.GetNamedRelationalExpr();
    }

    void AEColumn::NotifyNamedRelationDestroyed(AERelationalExpr* in_relation)
    {
        VIREO_ASSERT(m_hasNamedRelation);
        if (in_relation == m_colInfo.GetNamedRelationalExpr())
        {
            m_hasNamedRelation = false;
        }
    }

    vireo_uint16 AEColumn::GetColumnNum() const
    {
        return (nullptr != m_colInfo.GetMaterializedRelationalExpr())
                   ? m_colInfo.GetColumnNumberInMaterializedRelationalExpr()
                   : m_colInfo.GetColumnNumberInNamedRelationalExpr();
    }

    void AEColumn::SetColumnNum(vireo_uint16 in_colNum)
    {
        if (nullptr != m_colInfo.GetMaterializedRelationalExpr())
        {
            m_colInfo.SetColumnNumberInMaterializedRelationalExpr(in_colNum);
        }
        else
        {
            m_colInfo.SetColumnNumberInNamedRelationalExpr(in_colNum);
        }
    }

    SharedPtr<AEQueryScope> AEColumn::GetQueryScopeResolved() const
    {
        VIREO_ASSERT(!m_colInfo.GetQueryScopeResolved().IsNull());
        return m_colInfo.GetQueryScopeResolved();
    }
}
}
