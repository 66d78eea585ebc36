#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECreateTableAsSelect::AECreateTableAsSelect(const vireo_wstring& in_schema, const vireo_wstring& in_catalog,
                                                 const vireo_wstring& in_table,
                                                 const std::vector<vireo_wstring>& in_columns,
                                                 AutoPtr<AERelationalExpr> in_query) :
        AEUnaryExprT(std::move(in_query)),
        m_catalog(in_catalog),
        m_schema(in_schema),
        m_table(in_table),
        m_columns(in_columns)
    {
    }

    AECreateTableAsSelect::AECreateTableAsSelect(const AECreateTableAsSelect& in_other) :
        AEUnaryExprT(in_other),
        m_catalog(in_other.m_catalog),
        m_schema(in_other.m_schema),
        m_table(in_other.m_table),
        m_columns(in_other.m_columns)
    {
    }

    AECreateTableAsSelect::~AECreateTableAsSelect()
    {
    }

    void AECreateTableAsSelect::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCreateTableAsSelect(this);
    }

    AECreateTableAsSelect* AECreateTableAsSelect::Clone() const
    {
        AutoPtr<AECreateTableAsSelect> copy(new AECreateTableAsSelect(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AECreateTableAsSelect::GetNodeType() const
    {
        return AE_NT_STMT_CREATETABLEASSELECT;
    }

    vireo_wstring AECreateTableAsSelect::GetLogString() const
    {
        return vireo_wstring(L"AECreateTableAsSelect");
    }

    AECreateTableAsSelect* AECreateTableAsSelect::GetAsCreateTableAsSelect()
    {
        return this;
    }

    const AECreateTableAsSelect* AECreateTableAsSelect::GetAsCreateTableAsSelect() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AECreateTableAsSelect::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::CREATE_TABLE;
    }
}
}
