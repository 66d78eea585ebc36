#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESubQuery::AESubQuery(AutoPtr<AERelationalExpr> in_operand, const vireo_wstring& in_corName,
                           bool in_isCorrelated, AEQSClauseType in_clauseType) :
        AEUnaryExprT(std::move(in_operand)), m_isCorrelated(in_isCorrelated), m_clauseType(in_clauseType)
    {
        SetCorName(in_corName);
    }

    AESubQuery::AESubQuery(AutoPtr<AERelationalExpr> in_operand, const vireo_wstring& in_corName,
                           bool in_isCorrelated, bool in_isInFromClause) :
        AESubQuery(std::move(in_operand), in_corName, in_isCorrelated, in_isInFromClause ? AE_QS_FROM : AE_QS_NONE)
    {
    }

    AESubQuery::AESubQuery(const AESubQuery& in_other) :
        AEUnaryExprT(in_other), m_isCorrelated(in_other.m_isCorrelated), m_clauseType(in_other.m_clauseType)
    {
    }

    AESubQuery::~AESubQuery()
    {
    }

    void AESubQuery::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSubQuery(this);
    }

    AESubQuery* AESubQuery::Clone() const
    {
        return new AESubQuery(*this);
    }

    AENodeType AESubQuery::GetNodeType() const
    {
        return AE_NT_RX_SUBQUERY;
    }

    vireo_wstring AESubQuery::GetLogString() const
    {
        return vireo_wstring(L"AESubQuery: ") + GetCorName();
    }

    vireo_uint16 AESubQuery::GetColumnCount() const
    {
        return GetOperand()->GetColumnCount();
    }

    void AESubQuery::EvaluateUseCaching()
    {
        if (!m_isCorrelated)
        {
            GetOperand()->SetCanUseCache(true);
            return;
        }
        AETreeWalker walker(GetOperand());
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_RX_TABLE == node->GetNodeType())
            {
                node->GetAsRelationalExpr()->SetCanUseCache(true);
            }
        }
    }

    AESubQuery* AESubQuery::GetAsSubQuery()
    {
        return this;
    }

    const AESubQuery* AESubQuery::GetAsSubQuery() const
    {
        return this;
    }

    void AESubQuery::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        GetOperand()->SetDataNeeded(in_column, in_needed);
    }

    void AESubQuery::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = vireo_wstring(L"");
    }

    void AESubQuery::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = vireo_wstring(L"");
    }

    void AESubQuery::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = GetCorName();
    }

    RUR::IColumn* AESubQuery::GetBaseColumn(vireo_uint16 in_index)
    {
        return GetOperand()->GetColumn(in_index);
    }
}
}
