#include "support/TestSqlDataEngine/TestETMaterializerComparing.h"

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestETMaterializerComparing::TestETMaterializerComparing(RURExtExecutorContext* in_context) :
        TestETMaterializer(in_context)
    {
        m_comparingSlots = true;
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerComparing::MaterializeComparison(AEComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerComparing::MaterializeInPredicate(AEInPredicate* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerComparing::MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }
}
}
