#ifndef VIREO_TESTS_TESTETMATERIALIZERCHARCOMPARISONS_H
#define VIREO_TESTS_TESTETMATERIALIZERCHARCOMPARISONS_H

#include <functional>

#include "RUR/ICollator.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEBooleanExpr;
    class ETComparison;
    class ETValueExpr;
    class AERelationalExpr;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's character comparisons and EXISTS:
    // - a (narrow) character column compared with a character literal into
    //   the ETCharComparisonT of the operator, over the binary collation,
    //   with the data engine's empty-string-is-NULL setting as its NULL
    //   policy;
    // - EXISTS (subquery) into ETExistsPredicate over the materialized
    //   subquery.
    // Any other condition gives an empty holder, for the other shapes.
    struct TestETMaterializerCharComparisons
    {
        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        // The node the comparison factory builds for a character operator:
        // the ETCharComparisonT of its functor under the NULL policy
        // (in_emptyIsNull: empty strings are NULL), over in_collator.
        static Support::AutoPtr<SQLEngine::ETComparison> MakeCharComparison(
            SQLEngine::SEComparisonType in_op, bool in_emptyIsNull, const Support::SqlTypeMetadata& in_type,
            Support::SharedPtr<SQLEngine::ETValueExpr> in_left, Support::SharedPtr<SQLEngine::ETValueExpr> in_right,
            Support::AutoPtr<RUR::ICollator> in_collator);

        static Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AEBooleanExpr& in_condition,
            const RelationStep& in_relationStep);
    };
}
}

#endif
