/*
 * Base of the table constraints, holding the kind of constraint. The GetAs methods throw an
 * invalid-operation error here, and a concrete constraint overrides the one that fits it, as
 * UniqueConstraint does.
 */
#include "SQLEngine/RURExt/TableConstraint.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const TABLE_CONSTRAINT_FILE = "RURExt/TableConstraint";
}

    TableConstraint::TableConstraint(ConstraintType in_constraintType) : m_constraintType(in_constraintType)
    {
    }

    TableConstraint::~TableConstraint()
    {
    }

    // Callers have to know the kind beforehand: a mismatch raises an exception and does not give a
    // null pointer to test.
    PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint()
    {
        SE_THROW_INVALID_OPR("GetAsPrimaryKeyConstraint", TABLE_CONSTRAINT_FILE);
    }

    UniqueConstraint* TableConstraint::GetAsUniqueConstraint()
    {
        SE_THROW_INVALID_OPR("GetAsUniqueConstraint", TABLE_CONSTRAINT_FILE);
    }
}
}
