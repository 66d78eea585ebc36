/*
 * Intermediate base for statements that answer GetAsRowCountStatement with themselves, where the
 * AEStatement version throws. Copying passes straight through to AEStatement.
 */
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    AERowCountStatement::AERowCountStatement()
    {
    }

    AERowCountStatement::AERowCountStatement(const AERowCountStatement& in_other) : AEStatement(in_other)
    {
    }

    AERowCountStatement::~AERowCountStatement()
    {
    }

    AERowCountStatement* AERowCountStatement::GetAsRowCountStatement()
    {
        return this;
    }

    const AERowCountStatement* AERowCountStatement::GetAsRowCountStatement() const
    {
        return this;
    }
}
}
