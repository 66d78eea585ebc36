#ifndef VIREO_SQLENGINE_AESTATEMENTBUILDER_H
#define VIREO_SQLENGINE_AESTATEMENTBUILDER_H

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Vireo
{
namespace SQLEngine
{
    // The statement dispatcher: builds the statement of a parse tree's root
    // by its kind. Queries, set operations, WITH queries and native queries
    // become an AEQuery; a statement made only of VALUES rows becomes an
    // AEQuery whose unnamed columns get generated names; CREATE TABLE (with
    // or without a query), CREATE INDEX, DROP INDEX and DROP TABLE go to the
    // DDL builder, data-modifying statements to the DML builder. Statements
    // the engine never builds (ALTER TABLE, views, GRANT, REVOKE) raise
    // SEInvalidOperationException before anything is touched; every other
    // kind, and a terminal root, SEInvalidParseTreeException.
    //
    // A procedure call becomes an AEProcedureCall over the procedure built
    // from the same node. It is built whatever the connection's access
    // mode: the engine cannot tell what a procedure does, so refusing calls
    // on a read-only connection would refuse read-only procedures too. A
    // data store whose procedures modify data refuses them itself when
    // RUR_CONN_ACCESS_MODE is 1 or the source is read-only.
    class AEStatementBuilder : public AEStatementBuilderBase
    {
    public:
        // A null engine raises SEInvalidArgumentException.
        explicit AEStatementBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEStatementBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildQuery(PSNonTerminalParseNode* in_node);
        void BuildDml(PSNonTerminalParseNode* in_node);
        void BuildProcedure(PSNonTerminalParseNode* in_node);
        void BuildTableValueListQuery(PSNonTerminalParseNode* in_node);
        void BuildDdl(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
