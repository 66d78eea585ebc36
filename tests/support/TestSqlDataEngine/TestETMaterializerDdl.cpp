/*
 * Turns a CREATE TABLE or DROP TABLE tree into the matching executor statement, choosing by node
 * type and handing over the table specification or the three-part name as the tree gives it.
 */
#include "support/TestSqlDataEngine/TestETMaterializerDdl.h"

#include <stdexcept>

#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/TableSpecification.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    SharedPtr<ETStatement> MaterializeDdlShape(AEStatement& in_statement, RURExtExecutorContext& in_context)
    {
        // Both statements take this context, but at opposite ends of their argument lists: first
        // for create, last for drop.
        RURExtDataEngineContext* context = in_context.GetDataEngineContext();
        switch (in_statement.GetNodeType())
        {
            case AE_NT_STMT_CREATETABLE:
                return SharedPtr<ETStatement>(
                    new ETCreateTableStatement(context, in_statement.GetAsCreateTable()->GetTableSpecification()));
            // The braces confine the reference to this case; without them the jump to default
            // would cross its initialization, which C++ rejects.
            case AE_NT_STMT_DROPTABLE:
            {
                AEDropTable& drop = *in_statement.GetAsDropTable();
                return SharedPtr<ETStatement>(
                    new ETDropTableStatement(drop.GetCatalog(), drop.GetSchema(), drop.GetTable(), context));
            }
            default:
                throw std::logic_error("the test materializer has no shape for " +
                                       in_statement.GetLogString().GetAsUTF8());
        }
    }
}
}
