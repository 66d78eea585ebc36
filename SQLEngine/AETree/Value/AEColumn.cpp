#include "SQLEngine/AETree/Value/AEColumn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const COLUMN_FILE = "AETree/Value/AEColumn";
}

namespace Vireo
{
namespace SQLEngine
{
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
        vireo_wstring name;
        GetName(name);
        return vireo_wstring(L"AEColumn: ") + name;
    }

    void AEColumn::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_colInfo.GetNamedRelationalExpr());
    }

    bool AEColumn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_COLUMN != in_another->GetNodeType())
        {
            return false;
        }
        const AEColumn* other = static_cast<const AEColumn*>(in_another);
        return (GetNamedRelationalExpr() == other->GetNamedRelationalExpr()) &&
               (GetColumnNum() == other->GetColumnNum());
    }

    RUR::IColumn* AEColumn::GetColumn() const
    {
        return m_colInfo.GetNamedRelationalExpr()->GetColumn(m_colInfo.GetColumnNumberInNamedRelationalExpr());
    }

    void AEColumn::GetLabel(vireo_wstring& out_label) const
    {
        GetColumn()->GetLabel(out_label);
    }

    vireo_wstring AEColumn::GetBaseName() const
    {
        return GetColumn()->GetBaseName();
    }

    void AEColumn::GetName(vireo_wstring& out_name) const
    {
        GetColumn()->GetName(out_name);
    }

    vireo_wstring AEColumn::GetBaseTableName() const
    {
        return GetColumn()->GetBaseTableName();
    }

    void AEColumn::GetTableName(vireo_wstring& out_tableName) const
    {
        GetColumn()->GetTableName(out_tableName);
    }

    void AEColumn::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        GetColumn()->GetCatalogName(out_catalogName);
    }

    void AEColumn::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        GetColumn()->GetSchemaName(out_schemaName);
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
        return GetColumn()->IsUnnamed();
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

    SharedPtr<AEQueryScope> AEColumn::GetQueryScopeResolved() const
    {
        VIREO_ASSERT(!m_colInfo.GetQueryScopeResolved().IsNull());
        return m_colInfo.GetQueryScopeResolved();
    }
}
}
