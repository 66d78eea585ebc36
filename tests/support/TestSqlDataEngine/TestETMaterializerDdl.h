#ifndef VIREO_TESTS_TESTETMATERIALIZERDDL_H
#define VIREO_TESTS_TESTETMATERIALIZERDDL_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;
    class ETStatement;
    class RURExtExecutorContext;
}

namespace TestSqlEngine
{
    // The test materializer's DDL shapes: CREATE TABLE into
    // ETCreateTableStatement and DROP TABLE into ETDropTableStatement, over
    // the executor's data-engine context. Any other statement raises
    // std::logic_error naming it.
    Support::SharedPtr<SQLEngine::ETStatement> MaterializeDdlShape(SQLEngine::AEStatement& in_statement,
                                                                   SQLEngine::RURExtExecutorContext& in_context);
}
}

#endif
