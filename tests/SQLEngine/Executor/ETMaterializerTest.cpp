#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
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

// No node kind is built yet: the entry points check their node and
// dispatch, then the engine's materializer refuses in the slot of the node's
// kind, naming it. The statement's mark is cleared on the way out.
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
    ExpectInvalidOperationAt([&] { base.Materialize(query.Get()); }, "MaterializeTable",
                             "Executor/Materializer/ETVireoMaterializer");
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    // Values are built; the dispatcher records the node on the value.
    SharedPtr<ETValueExpr> literal = base.MaterializeValueExpr(value.Get());
    ASSERT_FALSE(literal.IsNull());
    EXPECT_EQ(ET_NT_LITERAL, literal->GetNodeType());
    EXPECT_EQ(literal.Get(), value->GetMaterializedExpr());
}
