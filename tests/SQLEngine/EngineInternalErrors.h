#ifndef VIREO_TESTS_SQLENGINE_ENGINEINTERNALERRORS_H
#define VIREO_TESTS_SQLENGINE_ENGINEINTERNALERRORS_H

#include <functional>
#include <stdexcept>
#include <string>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SESqlErrorException.h"

namespace EngineTestHelpers
{
    // The engine's programmer errors: an invalid argument names its site, an
    // invalid operation the operation refused and then its site.
    inline void ExpectInvalidArgument(const std::function<void()>& in_action)
    {
        ExpectError<Vireo::SQLEngine::SEInvalidArgumentException>(
            in_action, { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument", { "*", "*" } });
    }

    inline void ExpectInvalidOperation(const std::function<void()>& in_action, const char* in_operation)
    {
        ExpectError<Vireo::SQLEngine::SEInvalidOperationException>(
            in_action, { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation", { in_operation, "*", "*" } });
    }

    // An SQL error of the engine's table, with its parameters.
    inline void ExpectSqlError(const std::function<void()>& in_action, const char* in_sqlState, const char* in_key,
                               std::vector<std::string> in_params = {})
    {
        ExpectError<Vireo::SQLEngine::SESqlErrorException>(
            in_action, { in_sqlState, Vireo::Support::SQL_ENGINE_ERROR, in_key, in_params });
    }

    // The engine's failed assertion, whose text holds in_condition.
    inline void ExpectAssertion(const std::function<void()>& in_action, const char* in_condition)
    {
        try
        {
            in_action();
            ADD_FAILURE() << "no assertion, expected " << in_condition;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(in_condition)) << e.what();
        }
    }
}

#endif
