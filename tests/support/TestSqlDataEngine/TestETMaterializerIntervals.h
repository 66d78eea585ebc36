#ifndef VIREO_TESTS_TESTETMATERIALIZERINTERVALS_H
#define VIREO_TESTS_TESTETMATERIALIZERINTERVALS_H

#include "SQLEngine/SEDefs.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETValueExpr;
}

namespace TestSqlEngine
{
    // The interval sums, differences and negations of the test
    // materializer, built directly over the interval class of the result's
    // type while the arithmetic factory has no interval arms; null for any
    // other result type or operator. in_right is null for a negation.
    struct TestETMaterializerIntervals
    {
        static SQLEngine::ETValueExpr* MakeNode(SQLEngine::SEArithmeticExprType in_op,
                                                const Support::SqlTypeMetadata& in_result,
                                                const Support::SqlTypeMetadata& in_leftType,
                                                Support::SharedPtr<SQLEngine::ETValueExpr> in_left,
                                                const Support::SqlTypeMetadata* in_rightType,
                                                Support::SharedPtr<SQLEngine::ETValueExpr> in_right);
    };
}
}

#endif
