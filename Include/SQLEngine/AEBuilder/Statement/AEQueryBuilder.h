#ifndef VIREO_SQLENGINE_AEQUERYBUILDER_H
#define VIREO_SQLENGINE_AEQUERYBUILDER_H

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSNonTerminalParseNode;

    // The builder of query statements: an AEQuery over the relational
    // expression of the whole query, built under a fresh top-level scope,
    // with the sort of a top-level ORDER BY between the two.
    class AEQueryBuilder : public AEStatementBuilderBase
    {
    public:
        // A null engine raises SEInvalidArgumentException.
        explicit AEQueryBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEQueryBuilder() override;

        // A query with the statement's ORDER BY: the query is built in
        // in_queryScope, which holds the ORDER BY for its select list; the
        // result is a top-N sort when the query block has a row limit, a sort
        // otherwise. Malformed shapes raise SEInvalidParseTreeException.
        static Support::AutoPtr<AERelationalExpr> BuildTopLevelSelectStatement(
            PSNonTerminalParseNode& in_node, const Support::SharedPtr<AEQueryScope>& in_queryScope);

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
