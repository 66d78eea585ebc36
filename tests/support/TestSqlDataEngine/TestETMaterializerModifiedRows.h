#ifndef VIREO_TESTS_TESTETMATERIALIZERMODIFIEDROWS_H
#define VIREO_TESTS_TESTETMATERIALIZERMODIFIEDROWS_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEModifiedRows;
    class AERelationalExpr;
    class AETable;
    class AEValueExpr;
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETRelationalExpr;
    class ETStatement;
    class ETTable;
    class ETValueExpr;
    class RURExtExecutorContext;
}

namespace TestSqlEngine
{
    // How the test materializer builds the parts of a data-changing
    // statement; the modified-rows shapes reuse them.
    struct TestDmlParts
    {
        std::function<Support::AutoPtr<SQLEngine::ETTable>(SQLEngine::AETable&)> m_table;
        // An INSERT's source: a VALUES row, a table constructor or a query.
        std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)> m_insertSource;
        std::function<Support::SharedPtr<SQLEngine::ETValueExpr>(SQLEngine::AEValueExpr*)> m_value;
        std::function<Support::AutoPtr<SQLEngine::ETBooleanExpr>(SQLEngine::AEBooleanExpr&)> m_where;
        std::function<Support::AutoPtr<SQLEngine::ETMemoryManager>()> m_memory;
    };

    // The RETURN escape over INSERT, INSERT ... DEFAULT VALUES, searched
    // DELETE, UPDATE and upsert into the matching modified-rows statement,
    // coalescing as the engine's materializer chooses
    // (ETDmlMaterializer::ShouldCoalesceResultsets). Any other inner
    // statement raises std::logic_error naming it.
    Support::SharedPtr<SQLEngine::ETStatement> MaterializeModifiedRowsShape(
        SQLEngine::AEModifiedRows& in_statement, SQLEngine::RURExtExecutorContext& in_context,
        const TestDmlParts& in_parts);
}
}

#endif
