/*
 * A statement node that wraps one query operation as its operand and leaves the column work to it:
 * creating and updating the result set columns are both forwarded there. The node itself supplies
 * what identifies the statement, which is its type, log string, visitor callback and the fixed
 * SELECT_CURSOR execution info.
 */
#include "SQLEngine/AETree/Statement/AEQuery.h"

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEQuery::AEQuery(AutoPtr<AEQueryOperation> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    AEQuery::AEQuery(const AEQuery& in_other) : AEUnaryExprT(in_other)
    {
    }

    AEQuery::~AEQuery()
    {
    }

    void AEQuery::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitQuery(this);
    }

    AEQuery* AEQuery::Clone() const
    {
        // The copy stays in an AutoPtr while the validator runs, so an exception there frees it.
        // Relinquish then passes ownership to the caller, who must delete the result.
        AutoPtr<AEQuery> copy(new AEQuery(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AEQuery::GetNodeType() const
    {
        return AE_NT_STMT_QUERY;
    }

    vireo_wstring AEQuery::GetLogString() const
    {
        return vireo_wstring(L"AEQuery");
    }

    AEQuery* AEQuery::GetAsQuery()
    {
        return this;
    }

    const AEQuery* AEQuery::GetAsQuery() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEQuery::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::SELECT_CURSOR;
    }

    AutoPtr<RUR::RURResultSetColumns> AEQuery::CreateResultSetColumns()
    {
        return GetOperand()->CreateResultSetColumns();
    }

    void AEQuery::UpdateResultSetColumns(RUR::IColumns* in_columns)
    {
        GetOperand()->UpdateResultSetColumns(in_columns);
    }
}
}
