#ifndef VIREO_TESTS_TESTETMATERIALIZERLITERALS_H
#define VIREO_TESTS_TESTETMATERIALIZERLITERALS_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;
    class AEValueExpr;
    class ETMaterializer;
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The test materializer's shape of a select-list item: a literal becomes
    // the literal factory's node of its own type, a parameter marker an
    // ETParameter over the statement's data for its number (ETDefault when
    // the data carries the default mark already); any other item goes to
    // the materializer's own MaterializeValueExpr.
    Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeProjectedValue(SQLEngine::ETMaterializer& io_materializer,
                                                                         SQLEngine::AEStatement& io_statement,
                                                                         SQLEngine::AEValueExpr& in_item);
}
}

#endif
