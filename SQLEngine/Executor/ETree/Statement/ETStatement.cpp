/*
 * Gives a statement node its base answers: one child, and four GetAs casts that throw an
 * invalid-operation error carrying the method's name. No cast here returns null.
 */
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const STATEMENT_FILE = "Executor/ETree/Statement/ETStatement";
    }

    ETStatement::ETStatement()
    {
    }

    ETStatement::~ETStatement()
    {
    }

    vireo_uint32 ETStatement::GetChildCount() const
    {
        return 1;
    }

    // Throws instead of returning null, so it cannot be used to probe what kind of statement a
    // node is.
    ETModifiedRowsStatement* ETStatement::GetAsModifiedRowsStatement()
    {
        SE_THROW_INVALID_OPR("GetAsModifiedRowsStatement", STATEMENT_FILE);
    }

    ETProcedureCall* ETStatement::GetAsProcedureCall()
    {
        SE_THROW_INVALID_OPR("GetAsProcedureCall", STATEMENT_FILE);
    }

    ETQuery* ETStatement::GetAsQuery()
    {
        SE_THROW_INVALID_OPR("GetAsQuery", STATEMENT_FILE);
    }

    ETRowCountStatement* ETStatement::GetAsRowCountStatement()
    {
        SE_THROW_INVALID_OPR("GetAsRowCountStatement", STATEMENT_FILE);
    }
}
}
