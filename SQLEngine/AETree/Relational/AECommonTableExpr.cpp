/*
 * Stands for one reference to a common table expression inside a query. The binding leads to the
 * definition in the with clause, and column count, columns and names are read from there on
 * demand. What belongs to the reference itself is the set of data-needed flags, one for each
 * column of the definition, and a correlation name that replaces the table name when set.
 */
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace
{
    const char* const COMMON_TABLE_EXPR_FILE = "AETree/Relational/AECommonTableExpr";

    // Literals rather than load-time objects: no other file's start-up can
    // see them unset.
    const wchar_t* const DOUBLE_QUOTE = L"\"";
    const wchar_t* const DOUBLE_DOUBLE_QUOTE = L"\"\"";
}

namespace Vireo
{
namespace SQLEngine
{
    // The flags are sized once from the definition and start as false. The definition has to know
    // its column count by this point.
    AECommonTableExpr::AECommonTableExpr(const AEWithClause::CTERef& in_binding) :
        m_binding(in_binding), m_dataNeeded(in_binding.GetDefinition()->GetColumnCount(), false)
    {
    }

    // A clone starts with the source's flags, but later changes to one node's flags do not reach
    // the other.
    AECommonTableExpr::AECommonTableExpr(const AECommonTableExpr& in_other) :
        AETerminalExprT(in_other), m_binding(in_other.m_binding), m_dataNeeded(in_other.m_dataNeeded)
    {
    }

    AECommonTableExpr::~AECommonTableExpr()
    {
    }

    void AECommonTableExpr::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCommonTableExpr(this);
    }

    AECommonTableExpr* AECommonTableExpr::Clone() const
    {
        return new AECommonTableExpr(*this);
    }

    AENodeType AECommonTableExpr::GetNodeType() const
    {
        return AE_NT_RX_COMMON_TABLE_EXPR;
    }

    vireo_wstring AECommonTableExpr::GetLogString() const
    {
        vireo_wstring tableName;
        GetTableName(tableName);
        vireo_wstring definitionName;
        m_binding.GetDefinition()->GetTableName(definitionName);
        // Doubles embedded quotes so that the quoted name stays readable: a definition named a"b
        // is logged as "a""b".
        definitionName.Replace(vireo_wstring(DOUBLE_QUOTE), vireo_wstring(DOUBLE_DOUBLE_QUOTE));
        return vireo_wstring(L"AECommonTableExpr: ") + tableName + L" (CTE=" + DOUBLE_QUOTE + definitionName +
               DOUBLE_QUOTE + L" Scope=" + NumberConverter::ConvertUInt64ToWString(m_binding.GetScopeIdentifier()) +
               L")";
    }

    // The base comparison has to accept the other node before the static_cast below. After that,
    // two references match when they point at the same entry of the same with clause.
    bool AECommonTableExpr::IsEqual(const AENode* in_another) const
    {
        if (!AETerminalExprT::IsEqual(in_another))
        {
            return false;
        }
        const AEWithClause::CTERef& other = static_cast<const AECommonTableExpr*>(in_another)->m_binding;
        return (m_binding.GetWithClause() == other.GetWithClause()) && (m_binding.GetIndex() == other.GetIndex());
    }

    vireo_uint16 AECommonTableExpr::GetColumnCount() const
    {
        return m_binding.GetDefinition()->GetColumnCount();
    }

    // Records the need on this reference only; nothing is forwarded to the definition.
    void AECommonTableExpr::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        // Indexing the flags does no range check of its own, so it is made here.
        if (in_column >= m_dataNeeded.size())
        {
            SE_THROW_INVALID_ARG(COMMON_TABLE_EXPR_FILE);
        }
        m_dataNeeded[in_column] = in_needed;
    }

    bool AECommonTableExpr::GetDataNeeded(vireo_uint16 in_column) const
    {
        if (in_column >= m_dataNeeded.size())
        {
            SE_THROW_INVALID_ARG(COMMON_TABLE_EXPR_FILE);
        }
        return m_dataNeeded[in_column];
    }

    void AECommonTableExpr::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        m_binding.GetDefinition()->GetCatalogName(out_catalogName);
    }

    void AECommonTableExpr::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        m_binding.GetDefinition()->GetSchemaName(out_schemaName);
    }

    void AECommonTableExpr::GetTableName(vireo_wstring& out_tableName) const
    {
        // A correlation name hides the definition's name. The log string shows both, so a renamed
        // reference can still be traced to its definition.
        if (GetCorName().IsNull())
        {
            m_binding.GetDefinition()->GetTableName(out_tableName);
        }
        else
        {
            out_tableName = GetCorName();
        }
    }

    // Hands out the definition's own column, not a clone made for this reference.
    RUR::IColumn* AECommonTableExpr::GetBaseColumn(vireo_uint16 in_index)
    {
        return m_binding.GetDefinition()->GetColumn(in_index);
    }
}
}
