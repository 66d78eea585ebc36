#include "SQLEngine/RURExt/TableConstraint.h"

namespace Vireo
{
namespace SQLEngine
{
    TableConstraint::TableConstraint(ConstraintType in_constraintType) : m_constraintType(in_constraintType)
    {
    }

    TableConstraint::~TableConstraint()
    {
    }
}
}
