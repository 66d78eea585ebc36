#ifndef VIREO_SQLENGINE_AETABLENAMEBUILDER_H
#define VIREO_SQLENGINE_AETABLENAMEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;

    // Resolves a table name: an unqualified name names a visible common
    // table expression first; otherwise the data engine opens the table.
    // Without a correlation name the relation is registered with the scope
    // here; with one, the caller registers it under that name.
    class AETableNameBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        AETableNameBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope, bool in_hasCorrelationName);

        ~AETableNameBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        Support::AutoPtr<AERelationalExpr> OpenRURTable(PSNonTerminalParseNode* in_node, bool in_isQualified);

        RURExtDataEngineContext* m_context;
        bool m_hasCorrelationName;
    };
}
}

#endif
