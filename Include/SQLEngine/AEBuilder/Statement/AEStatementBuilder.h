#ifndef VIREO_SQLENGINE_AESTATEMENTBUILDER_H
#define VIREO_SQLENGINE_AESTATEMENTBUILDER_H

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Vireo
{
namespace SQLEngine
{
    // The statement dispatcher: builds the statement of a parse tree's root
    // by its kind. Statements the engine never builds (ALTER TABLE, views,
    // GRANT, REVOKE) raise SEInvalidOperationException; every kind it does
    // not build yet, and every other node, SEInvalidParseTreeException.
    class AEStatementBuilder : public AEStatementBuilderBase
    {
    public:
        // A null engine raises SEInvalidArgumentException.
        explicit AEStatementBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEStatementBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
