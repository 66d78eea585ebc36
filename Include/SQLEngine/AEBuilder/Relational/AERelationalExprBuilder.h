#ifndef VIREO_SQLENGINE_AERELATIONALEXPRBUILDER_H
#define VIREO_SQLENGINE_AERELATIONALEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEWithClause;

    // The one entry for building a query expression wherever it stands: it
    // dispatches on the node's kind, gives the query a scope of its own when
    // asked, builds a sorted sub-query as a top-N sort and a query with a
    // WITH clause as a common-table-expression scope, and reports whether
    // the query read a column of an enclosing query.
    class AERelationalExprBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException. With
        // in_needsOwnScope a query block gets a child scope of the given one;
        // without, it is built in the given scope.
        AERelationalExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope, bool in_needsOwnScope);

        ~AERelationalExprBuilder() override;

        // Meaningful after Build.
        bool IsQueryCorrelated() const
        {
            return m_isQueryCorrelated;
        }

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildSelectStatement(PSNonTerminalParseNode* in_node);
        void BuildSortedSelectStatement(PSNonTerminalParseNode* in_node);
        void BuildCommonTableExprScope(PSNonTerminalParseNode* in_node);
        void BuildWithClauseElement(PSParseNode* in_element, AEWithClause& io_withClause,
                                    const Support::SharedPtr<AEQueryScope>& in_cteScope);
        void BuildOverridenColumnNameList(PSParseNode* in_node, AENamedRelationalExpr& io_relation);
        void BuildNativeQuery(PSNonTerminalParseNode* in_node);

        bool m_needsOwnScope;
        bool m_isQueryCorrelated;
    };
}
}

#endif
