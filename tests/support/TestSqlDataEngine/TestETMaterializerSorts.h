#ifndef VIREO_TESTS_TESTETMATERIALIZERSORTS_H
#define VIREO_TESTS_TESTETMATERIALIZERSORTS_H

#include <functional>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class ETRelationalExpr;
    class RURExtExecutorContext;
}

namespace TestSqlEngine
{
    typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
        TestRelationMaterializer;

    // The test materializer's sort and TOP shapes: ORDER BY into ETSort over
    // copies of its input's columns; TOP n, TOP n PERCENT and TOP with a
    // skip whose values are literals into ETTop (the count as BIGINT, the
    // percentage as DOUBLE), TOP over ORDER BY into ETTop over ETSort. The
    // input goes through in_input; any other
    // shape raises std::logic_error naming it.
    Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSortShapes(SQLEngine::AERelationalExpr& in_relation,
                                                                        SQLEngine::RURExtExecutorContext& in_context,
                                                                        const TestRelationMaterializer& in_input);
}
}

#endif
