#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"

#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const STATEMENT_BUILDER_FILE = "AEBuilder/Statement/AEStatementBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEStatementBuilder::AEStatementBuilder(RURExtSqlDataEngine* in_dataEngine) : AEStatementBuilderBase(in_dataEngine)
    {
    }

    AEStatementBuilder::~AEStatementBuilder()
    {
    }

    void AEStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_ALTER_TABLE_STATEMENT:
            case PS_NT_CREATE_VIEW_STATEMENT:
            case PS_NT_DROP_VIEW_STATEMENT:
            case PS_NT_GRANT_STATEMENT:
            case PS_NT_REVOKE_STATEMENT:
                SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", STATEMENT_BUILDER_FILE);
            default:
                // The query, DML, DDL and procedure builders are not built
                // yet: nothing is returned half-built.
                SE_THROW_INVALID_PT(STATEMENT_BUILDER_FILE);
        }
    }
}
}
