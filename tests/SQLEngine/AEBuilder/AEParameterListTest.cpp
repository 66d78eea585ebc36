#include <gtest/gtest.h>

#include <vector>

#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    std::vector<vireo_uint16> ParameterNumbers(const std::vector<AEParameter*>& in_list)
    {
        std::vector<vireo_uint16> numbers;
        for (const AEParameter* parameter : in_list)
        {
            numbers.push_back(parameter->GetIndex());
        }
        return numbers;
    }
}

// One binding slot per marker, in marker order, whatever order the builders
// register the nodes in; a marker registered twice keeps its first node.
TEST(AEParameterListTest, OneNonDefaultSlotPerMarkerInMarkerOrder)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    const vireo_uint16 order[] = { 3, 1, 1, 2 };
    std::vector<SharedPtr<AEParameter>> nodes;
    for (vireo_uint16 number : order)
    {
        nodes.push_back(SharedPtr<AEParameter>(new AEParameter(number, false, &context)));
        context.AddParameter(nodes.back().Get());
    }
    nodes.push_back(SharedPtr<AEParameter>(new AEParameter(0xFFFF, true, &context)));
    context.AddParameter(nodes.back().Get());

    EXPECT_EQ((std::vector<vireo_uint16>{ 3, 1, 1, 2, 0xFFFF }), ParameterNumbers(context.GetParameters()));
    EXPECT_EQ((std::vector<vireo_uint16>{ 1, 2, 3 }), ParameterNumbers(context.GetNonDefaultParameters()));
    EXPECT_EQ(nodes[1].Get(), context.GetNonDefaultParameters()[0]);
    ASSERT_EQ(1u, context.GetDefaultParameters().size());
    EXPECT_EQ(nodes[4].Get(), context.GetDefaultParameters()[0]);
}
