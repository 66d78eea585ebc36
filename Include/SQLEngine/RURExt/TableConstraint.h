#ifndef VIREO_SQLENGINE_TABLECONSTRAINT_H
#define VIREO_SQLENGINE_TABLECONSTRAINT_H

namespace Vireo
{
namespace SQLEngine
{
    enum ConstraintType
    {
        CONSTRAINT_PRIMARY_KEY = 0,
        CONSTRAINT_UNIQUE = 1
    };

    class PrimaryKeyConstraint;
    class UniqueConstraint;

    // One constraint of a table to create, naming its columns by position in
    // the table specification's column list.
    class TableConstraint
    {
    public:
        virtual ~TableConstraint();

        // A new copy, owned by the caller.
        virtual TableConstraint* Clone() const = 0;

        // The checked down-casts; another kind raises
        // SEInvalidOperationException naming the operation.
        virtual PrimaryKeyConstraint* GetAsPrimaryKeyConstraint();
        virtual UniqueConstraint* GetAsUniqueConstraint();

        ConstraintType GetConstraintType() const
        {
            return m_constraintType;
        }

    protected:
        explicit TableConstraint(ConstraintType in_constraintType);

    private:
        ConstraintType m_constraintType;
    };
}
}

#endif
