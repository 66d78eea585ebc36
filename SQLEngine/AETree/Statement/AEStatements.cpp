/*
 * Owning, ordered collection of statements, filled by AddStatement and read by position.
 * GetStatement lends out a pointer that the collection still owns.
 */
#include "SQLEngine/AETree/Statement/AEStatements.h"

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const STATEMENTS_FILE = "AETree/Statement/AEStatements";
}

namespace Vireo
{
namespace SQLEngine
{
    AEStatements::AEStatements()
    {
    }

    AEStatements::~AEStatements()
    {
    }

    size_t AEStatements::GetCount() const
    {
        return m_statements.size();
    }

    AEStatement* AEStatements::GetStatement(size_t in_index)
    {
        // With two statements, indexes 0 and 1 are accepted and 2 throws; an empty collection
        // refuses every index.
        if (in_index >= m_statements.size())
        {
            SE_THROW_INVALID_ARG(STATEMENTS_FILE);
        }
        return m_statements[in_index];
    }

    void AEStatements::AddStatement(Support::AutoPtr<AEStatement> in_statement)
    {
        // Ownership is given up after the vector has taken the pointer, so a throwing push_back
        // does not leak the statement.
        m_statements.push_back(in_statement.Get());
        in_statement.Relinquish();
    }
}
}
