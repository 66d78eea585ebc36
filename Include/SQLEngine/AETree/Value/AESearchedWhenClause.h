#ifndef VIREO_SQLENGINE_AESEARCHEDWHENCLAUSE_H
#define VIREO_SQLENGINE_AESEARCHEDWHENCLAUSE_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // WHEN condition THEN result of a searched CASE: typed as its result.
    class AESearchedWhenClause :
        public AEBinaryExprT<AEValueExpr, AEBooleanExpr, AEValueExpr, Support::AutoPtr<AEBooleanExpr>,
                             Support::SharedPtr<AEValueExpr>>
    {
    public:
        // A null condition or result raises SEInvalidArgumentException.
        AESearchedWhenClause(Support::AutoPtr<AEBooleanExpr> in_condition, Support::SharedPtr<AEValueExpr> in_result);

        ~AESearchedWhenClause() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESearchedWhenClause* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // The result only: the condition decides no type.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        // The result's; without one SEInvalidOperationException.
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AESearchedWhenClause* GetAsSearchedWhenClause() override;
        const AESearchedWhenClause* GetAsSearchedWhenClause() const override;

    private:
        AESearchedWhenClause(const AESearchedWhenClause& in_other);
    };
}
}

#endif
