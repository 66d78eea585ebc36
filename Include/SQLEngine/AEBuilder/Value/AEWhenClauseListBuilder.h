#ifndef VIREO_SQLENGINE_AEWHENCLAUSELISTBUILDER_H
#define VIREO_SQLENGINE_AEWHENCLAUSELISTBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds the WHEN clauses of a CASE, in source order: AESimpleWhenClause
    // nodes (WHEN value, THEN result) from a simple list, AESearchedWhenClause
    // nodes (WHEN condition, THEN result) from a searched one. A list without
    // clauses, a clause of the other kind and a clause without exactly two
    // parts raise SEInvalidParseTreeException.
    class AEWhenClauseListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        explicit AEWhenClauseListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEWhenClauseListBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildSimpleWhenClauseList(PSNonTerminalParseNode* in_node);
        void BuildSearchedWhenClauseList(PSNonTerminalParseNode* in_node);
        void BuildSimpleWhenClauseListItem(PSParseNode* in_node);
        void BuildSearchedWhenClauseListItem(PSParseNode* in_node);

        // Each child must be a clause of in_clauseKind, built in order.
        void BuildClauseList(PSNonTerminalParseNode& in_node, PSNonTerminalType in_clauseKind,
                             void (AEWhenClauseListBuilder::*in_buildItem)(PSParseNode*));
    };
}
}

#endif
