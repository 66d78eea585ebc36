#ifndef VIREO_SQLENGINE_UNIQUECONSTRAINT_H
#define VIREO_SQLENGINE_UNIQUECONSTRAINT_H

#include <vector>

#include "SQLEngine/RURExt/TableConstraint.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A UNIQUE constraint: its columns, by position in the table specification's
    // column list, in the order written.
    class UniqueConstraint : public TableConstraint
    {
    public:
        explicit UniqueConstraint(const std::vector<vireo_uint16>& in_columns);

        ~UniqueConstraint() override;

        UniqueConstraint* Clone() const override;

        UniqueConstraint* GetAsUniqueConstraint() override;

        const std::vector<vireo_uint16>& GetUniqueColumns() const
        {
            return m_columns;
        }

    private:
        std::vector<vireo_uint16> m_columns;
    };
}
}

#endif
