#ifndef VIREO_TESTS_TESTENGINESTATEMENT_H
#define VIREO_TESTS_TESTENGINESTATEMENT_H

#include "RUR/RURStatement.h"

namespace Vireo
{
namespace TestSqlEngine
{
    class TestEngineConnection;

    // A statement of the engine's test driver. A cancel reaches the engine
    // through its query executor, which sets the statement memory context's
    // flag that the running operators poll.
    class TestEngineStatement : public RUR::RURStatement
    {
    public:
        explicit TestEngineStatement(TestEngineConnection* in_connection);

        ~TestEngineStatement() override;

        // The harness's data engine over this statement and the process's
        // store, with the connection's data-engine settings; the caller owns
        // it.
        Support::AutoPtr<RUR::IDataEngine> CreateDataEngine() override;

    private:
        TestEngineConnection& m_connection;
    };
}
}

#endif
