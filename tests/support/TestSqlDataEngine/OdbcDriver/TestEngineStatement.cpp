#include "support/TestSqlDataEngine/OdbcDriver/TestEngineStatement.h"

#include <sql.h>

#include "RUR/IDataEngine.h"

#include "support/TestSqlDataEngine/OdbcDriver/TestEngineConnection.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestEngineStore.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestEngineStatement::TestEngineStatement(TestEngineConnection* in_connection) :
        RUR::RURStatement(in_connection, true), m_connection(*in_connection)
    {
    }

    TestEngineStatement::~TestEngineStatement()
    {
    }

    Support::AutoPtr<RUR::IDataEngine> TestEngineStatement::CreateDataEngine()
    {
        Support::AutoPtr<TestSqlDataEngine> engine(new TestSqlDataEngine(this, TestEngineStore::GetProcessStore()));
        for (const auto& setting : m_connection.GetDataEngineSettings())
        {
            engine->SetDataEngineProperty(setting.first, setting.second);
        }
        // SQLColumns describes the store's tables as their results do.
        engine->ListStoreColumns();
        // A store aggregate the engine cannot compute itself, so that a
        // client sees how such a function is refused.
        engine->OfferAggregateFunction(
            Support::SharedPtr<TestAggregateFunction>(new TestAggregateFunction("MEDIAN", SQL_DOUBLE)));
        return Support::AutoPtr<RUR::IDataEngine>(engine.Relinquish());
    }
}
}
