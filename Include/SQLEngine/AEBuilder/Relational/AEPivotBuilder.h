#ifndef VIREO_SQLENGINE_AEPIVOTBUILDER_H
#define VIREO_SQLENGINE_AEPIVOTBUILDER_H

#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds one PIVOT clause: the operand, the aggregates, the FOR columns
    // and the IN list are resolved in a scope nested in the given one (its
    // clause AE_QS_PIVOT); the result takes the written or a generated
    // correlation name, the written column names, and is registered in the
    // given scope once everything succeeded.
    class AEPivotBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AEPivotBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEPivotBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void ProcessAggregationList(PSParseNode* in_aggregationList);
        void ProcessColumnReferenceList(PSParseNode* in_columnReferenceList);

        // The IN entries, and their parse nodes in the same order: the
        // generated column names are read from the nodes by position.
        void ProcessPivotColumnList(PSParseNode* in_pivotColumnList, std::vector<PSParseNode*>& out_pivotColumnNodes);

        Support::SharedPtr<AEValueExpr> BuildAggregation(PSParseNode* in_node);
        Support::SharedPtr<AEPivotColumn> BuildPivotColumn(PSParseNode* in_node);

        // Only an aggregate function itself is accepted: an expression over
        // one raises SEInvalidParseTreeException.
        static void ValidateAggregateFunction(const AEValueExpr& in_expression);

        Support::AutoPtr<AEValueList> m_aggregationList;
        Support::AutoPtr<AEValueList> m_columnReferenceList;
        Support::AutoPtr<AEPivotColumnList> m_pivotColumnList;
        Support::SharedPtr<AEQueryScope> m_newQueryScope;
    };
}
}

#endif
