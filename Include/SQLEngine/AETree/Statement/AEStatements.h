#ifndef VIREO_SQLENGINE_AESTATEMENTS_H
#define VIREO_SQLENGINE_AESTATEMENTS_H

#include <cstddef>

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;

    // The prepared statements a data engine hands to its query executor,
    // which owns the list; in this system it holds one statement.
    class AEStatements
    {
    public:
        AEStatements();

        // Deletes the statements in list order.
        ~AEStatements();

        size_t GetCount() const;

        // The list keeps it; an index not below the count raises
        // SEInvalidArgumentException.
        AEStatement* GetStatement(size_t in_index);

        // Appends, then takes the statement over.
        void AddStatement(Support::AutoPtr<AEStatement> in_statement);

    private:
        AEStatements(const AEStatements&) = delete;
        AEStatements& operator=(const AEStatements&) = delete;

        Support::AutoVector<AEStatement> m_statements;
    };
}
}

#endif
