/*
 * Describes a table by its catalog, schema and name together with its columns and constraints.
 * Both constructors end in the one taking an AutoPtr, and both take over the columns and the
 * constraints from the caller.
 */
#include "SQLEngine/RURExt/TableSpecification.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // The pointer is owned before anything can throw.
    TableSpecification::TableSpecification(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                           const vireo_wstring& in_name, AutoVector<TableConstraint>& in_constraints,
                                           RUR::IColumns* in_columns) :
        TableSpecification(in_catalog, in_schema, in_name, in_constraints, AutoPtr<RUR::IColumns>(in_columns))
    {
    }

    TableSpecification::TableSpecification(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                           const vireo_wstring& in_name, AutoVector<TableConstraint>& in_constraints,
                                           AutoPtr<RUR::IColumns> in_columns) :
        m_catalog(in_catalog), m_schema(in_schema), m_name(in_name), m_columns(std::move(in_columns))
    {
        // The caller's vector is left empty, as m_constraints had no elements before the swap.
        // Since this comes after the names are copied, an exception from those copies leaves the
        // constraints with the caller.
        m_constraints.swap(in_constraints);
    }

    TableSpecification::~TableSpecification()
    {
    }
}
}
