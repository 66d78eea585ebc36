#ifndef VIREO_TESTS_TESTNATIVEVALUE_H
#define VIREO_TESTS_TESTNATIVEVALUE_H

#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's pass-through value; it counts the live ones, so that a
    // test sees every share released.
    class TestNativeValue : public SQLEngine::RURExtNativeValueExpression, public LiveCounted<TestNativeValue>
    {
    };
}
}

#endif
