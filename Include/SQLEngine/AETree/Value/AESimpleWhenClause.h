#ifndef VIREO_SQLENGINE_AESIMPLEWHENCLAUSE_H
#define VIREO_SQLENGINE_AESIMPLEWHENCLAUSE_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // WHEN value THEN result of a simple CASE: typed as its result, and
    // pointed by its CASE at the type in which the CASE's operand and the
    // value are compared (the CASE owns that type).
    class AESimpleWhenClause :
        public AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>,
                             Support::SharedPtr<AEValueExpr>>
    {
    public:
        // A null value or result raises SEInvalidArgumentException.
        AESimpleWhenClause(Support::SharedPtr<AEValueExpr> in_value, Support::SharedPtr<AEValueExpr> in_result);

        ~AESimpleWhenClause() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESimpleWhenClause* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        // The result only.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;
        // The result's; without one SEInvalidOperationException.
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AESimpleWhenClause* GetAsSimpleWhenClause() override;
        const AESimpleWhenClause* GetAsSimpleWhenClause() const override;

        // Refers to in_metadata, which the CASE owns.
        void SetComparisonMetadata(const Support::SqlTypeMetadata& in_metadata)
        {
            m_comparisonMetadata = &in_metadata;
        }

        // Before a CASE typed the clause: SEInvalidOperationException.
        const Support::SqlTypeMetadata& GetComparisonMetadata() const;

    private:
        AESimpleWhenClause(const AESimpleWhenClause& in_other);

        const Support::SqlTypeMetadata* m_comparisonMetadata;
    };
}
}

#endif
