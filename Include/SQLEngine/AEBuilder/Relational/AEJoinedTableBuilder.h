#ifndef VIREO_SQLENGINE_AEJOINEDTABLEBUILDER_H
#define VIREO_SQLENGINE_AEJOINEDTABLEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a joined table of the FROM clause: a cross join, or a join with
    // its ON condition, which sees only the join's two sides and then the
    // enclosing scopes. The outer-join escape {oj ...} leaves no trace.
    class AEJoinedTableBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        explicit AEJoinedTableBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEJoinedTableBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildCrossJoin(PSNonTerminalParseNode* in_node);
        void BuildJoin(PSNonTerminalType in_kind, PSNonTerminalParseNode* in_node);
        void BuildVSOuterJoin(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
