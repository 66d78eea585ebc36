#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    class ETMaterializerTest : public ETResultTestHelpers::ETResultFixture
    {
    };
}

// The entry points check their node and dispatch; a node kind the engine's
// materializer does not build yet is refused in its slot, naming it. The
// statement's mark is cleared on the way out, built or not.
TEST_F(ETMaterializerTest, TheEnginesMaterializerRefusesEveryNodeForNow)
{
    ExpectAssertion([] { ETVireoMaterializer none(nullptr); }, "in_context");
    ETVireoMaterializer materializer(&Context());
    ETMaterializer& base = materializer;
    EXPECT_EQ(&Context(), base.GetExecutorContext());
    EXPECT_EQ(Context().GetConnection(), base.GetConnection());
    EXPECT_NE(nullptr, base.GetConnection());

    AutoPtr<AEQuery> query = AlgebraicQuery();
    SharedPtr<AEValueExpr> value = Integer("1");
    ExpectAssertion([&] { base.Materialize(nullptr); }, "in_aet");
    ExpectAssertion([&] { base.MaterializeValueExpr(nullptr); }, "in_node");
    // A bare table is built: the query reads an ETTable.
    SharedPtr<ETStatement> built = base.Materialize(query.Get());
    ASSERT_NE(nullptr, dynamic_cast<ETTable*>(built->GetAsQuery()->GetRelationalExpr()));
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    // Values are built; the dispatcher records the node on the value.
    SharedPtr<ETValueExpr> literal = base.MaterializeValueExpr(value.Get());
    ASSERT_FALSE(literal.IsNull());
    EXPECT_EQ(ET_NT_LITERAL, literal->GetNodeType());
    EXPECT_EQ(literal.Get(), value->GetMaterializedExpr());
}
