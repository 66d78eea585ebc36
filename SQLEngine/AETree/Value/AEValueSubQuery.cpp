#include "SQLEngine/AETree/Value/AEValueSubQuery.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEValueSubQuery::AEValueSubQuery(AutoPtr<AERelationalExpr> in_operand, bool in_isCorrelated) :
        AEUnaryExprT(std::move(in_operand)), m_isCorrelated(in_isCorrelated)
    {
        AERelationalExpr* operand = GetOperand();
        VIREO_ASSERT_MSG(operand->GetColumnCount() >= 1, "%s", "m_operand->GetColumnCount() >= 1");
        if (in_isCorrelated)
        {
            AETreeWalker walker(operand);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_TABLE == node->GetNodeType())
                {
                    node->GetAsRelationalExpr()->SetCanUseCache(true);
                }
            }
        }
        else
        {
            operand->SetCanUseCache(true);
        }
        const RUR::IColumn& first = *operand->GetColumn(0);
        AutoPtr<SqlTypeMetadata> type(first.GetMetadata()->Clone());
        AutoPtr<RUR::RURColumnMetadata> columnMetadata(first.GetColumnMetadata()->Clone());
        // The names as the relation shows them, correlation names included.
        first.GetName(columnMetadata->m_name);
        first.GetLabel(columnMetadata->m_label);
        first.GetTableName(columnMetadata->m_tableName);
        first.GetSchemaName(columnMetadata->m_schemaName);
        first.GetCatalogName(columnMetadata->m_catalogName);
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
    }

    AEValueSubQuery::AEValueSubQuery(const AEValueSubQuery& in_other) :
        AEUnaryExprT(in_other), m_isCorrelated(in_other.m_isCorrelated)
    {
    }

    AEValueSubQuery::~AEValueSubQuery()
    {
    }

    void AEValueSubQuery::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitValueSubQuery(this);
    }

    AEValueSubQuery* AEValueSubQuery::Clone() const
    {
        return new AEValueSubQuery(*this);
    }

    AENodeType AEValueSubQuery::GetNodeType() const
    {
        return AE_NT_VX_SUBQUERY;
    }

    vireo_wstring AEValueSubQuery::GetLogString() const
    {
        return vireo_wstring(L"AEValueSubQuery");
    }
}
}
