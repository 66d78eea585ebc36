#ifndef VIREO_SQLENGINE_TABLESPECIFICATION_H
#define VIREO_SQLENGINE_TABLESPECIFICATION_H

#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/TableConstraint.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // A table to create: its catalog, schema and name, its column
    // descriptions and its constraints. Held by SharedPtr, its count not
    // atomic; the data store reads it when it creates the table.
    class TableSpecification : public Support::UnsafeSharedObject
    {
    public:
        // Take every constraint (in_constraints comes back empty) and the
        // columns, in both forms.
        TableSpecification(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                           const Support::vireo_wstring& in_name, Support::AutoVector<TableConstraint>& in_constraints,
                           RUR::IColumns* in_columns);

        TableSpecification(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                           const Support::vireo_wstring& in_name, Support::AutoVector<TableConstraint>& in_constraints,
                           Support::AutoPtr<RUR::IColumns> in_columns);

        ~TableSpecification() override;

        const Support::vireo_wstring& GetCatalog() const
        {
            return m_catalog;
        }

        const Support::vireo_wstring& GetSchema() const
        {
            return m_schema;
        }

        const Support::vireo_wstring& GetName() const
        {
            return m_name;
        }

        RUR::IColumns* GetColumns() const
        {
            return m_columns.Get();
        }

        const Support::AutoVector<TableConstraint>& GetConstraints() const
        {
            return m_constraints;
        }

    private:
        TableSpecification(const TableSpecification&) = delete;
        TableSpecification& operator=(const TableSpecification&) = delete;

        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_name;
        // Declared first so that it is destroyed last: the constraints
        // name its columns.
        Support::AutoPtr<RUR::IColumns> m_columns;
        Support::AutoVector<TableConstraint> m_constraints;
    };
}
}

#endif
