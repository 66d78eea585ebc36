#ifndef VIREO_SQLENGINE_PRIMARYKEYCONSTRAINT_H
#define VIREO_SQLENGINE_PRIMARYKEYCONSTRAINT_H

#include <vector>

#include "SQLEngine/RURExt/TableConstraint.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A PRIMARY KEY constraint: its columns, by position in the table
    // specification's column list, in key order.
    class PrimaryKeyConstraint : public TableConstraint
    {
    public:
        explicit PrimaryKeyConstraint(const std::vector<vireo_uint16>& in_columns);

        ~PrimaryKeyConstraint() override;

        PrimaryKeyConstraint* Clone() const override;

        PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() override;

        const std::vector<vireo_uint16>& GetPrimaryKeyColumns() const
        {
            return m_columns;
        }

    private:
        std::vector<vireo_uint16> m_columns;
    };
}
}

#endif
