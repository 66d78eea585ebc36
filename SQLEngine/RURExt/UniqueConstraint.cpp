/*
 * A constraint of kind CONSTRAINT_UNIQUE over a list of column numbers.
 */
#include "SQLEngine/RURExt/UniqueConstraint.h"

namespace Vireo
{
namespace SQLEngine
{
    UniqueConstraint::UniqueConstraint(const std::vector<vireo_uint16>& in_columns) :
        TableConstraint(CONSTRAINT_UNIQUE), m_columns(in_columns)
    {
    }

    UniqueConstraint::~UniqueConstraint()
    {
    }

    // The copy is allocated with new and belongs to the caller.
    UniqueConstraint* UniqueConstraint::Clone() const
    {
        return new UniqueConstraint(m_columns);
    }

    // Replaces the base version, which throws; the pointer stays owned by whoever owns this
    // constraint.
    UniqueConstraint* UniqueConstraint::GetAsUniqueConstraint()
    {
        return this;
    }
}
}
