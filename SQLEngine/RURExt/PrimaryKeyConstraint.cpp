#include "SQLEngine/RURExt/PrimaryKeyConstraint.h"

namespace Vireo
{
namespace SQLEngine
{
    PrimaryKeyConstraint::PrimaryKeyConstraint(const std::vector<vireo_uint16>& in_columns) :
        TableConstraint(CONSTRAINT_PRIMARY_KEY), m_columns(in_columns)
    {
    }

    PrimaryKeyConstraint::~PrimaryKeyConstraint()
    {
    }

    PrimaryKeyConstraint* PrimaryKeyConstraint::Clone() const
    {
        return new PrimaryKeyConstraint(m_columns);
    }

    PrimaryKeyConstraint* PrimaryKeyConstraint::GetAsPrimaryKeyConstraint()
    {
        return this;
    }
}
}
