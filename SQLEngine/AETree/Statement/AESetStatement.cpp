/*
 * Shared base of the SET statements, passing validation on to the row-count base.
 */
#include "SQLEngine/AETree/Statement/AESetStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    AESetStatement::AESetStatement()
    {
    }

    AESetStatement::~AESetStatement()
    {
    }

    void AESetStatement::Validate()
    {
        AERowCountStatement::Validate();
    }
}
}
