#ifndef VIREO_SQLENGINE_AECASESHAREDVALUE_H
#define VIREO_SQLENGINE_AECASESHAREDVALUE_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEForwardedColumnT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Stands in a CASE abbreviation for the operand it reads twice but holds
    // once, so that nested abbreviations hold each operand once, not 2^n
    // times: as the ELSE of NULLIF(x, y), for the x its one WHEN clause
    // compares; in the test of a COALESCE clause, for the clause's result.
    // It has no children and finds the operand through its parents whenever
    // it is asked, so that the operand rewritten in place (a grouped query's
    // proxy for an aggregate) and a copy of the CASE need no rule of their
    // own; every column question is the operand's. The materializer builds
    // the operand once and has both places read one value of it per
    // evaluation.
    class AECaseSharedValue : public AEForwardedColumnT<AETerminalExprT<AEValueExpr>>
    {
    public:
        enum Role
        {
            // The ELSE of a searched CASE: the first value of the first row
            // value list its first WHEN clause's condition reads.
            COMPARED_OPERAND,
            // Within a WHEN clause's condition: that clause's result.
            CLAUSE_RESULT
        };

        explicit AECaseSharedValue(Role in_role);

        ~AECaseSharedValue() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AECaseSharedValue* Clone() const override;
        AENodeType GetNodeType() const override;
        // "AECaseSharedValue: compared operand" or ": clause result".
        Support::vireo_wstring GetLogString() const override;
        // The same role: where it stands decides the rest.
        bool IsEqual(const AENode* in_another) const override;
        // The operand.
        void GetDirectDependencies(std::vector<AENode*>& out_dependencies) override;

        Role GetRole() const
        {
            return m_role;
        }

        // The operand it stands for; where the tree around it is not that of
        // its role, SEInvalidOperationException ("GetSharedValue").
        AEValueExpr* GetSharedValue() const;

        void LogColumn(Support::ILogger* in_log) const override;

    protected:
        RUR::IColumn* GetForwardedColumn() const override
        {
            return GetSharedValue();
        }

    private:
        AECaseSharedValue(const AECaseSharedValue& in_other);

        const Role m_role;
    };
}
}

#endif
