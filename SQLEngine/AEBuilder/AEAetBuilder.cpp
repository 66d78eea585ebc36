#include "SQLEngine/AEBuilder/AEAetBuilder.h"

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"

namespace Vireo
{
namespace SQLEngine
{
    Support::AutoPtr<AEStatement> AEAetBuilder::Build(PSParseNode* in_parseTree, RURExtSqlDataEngine* in_dataEngine)
    {
        AEStatementBuilder builder(in_dataEngine);
        return builder.Build(in_parseTree);
    }
}
}
