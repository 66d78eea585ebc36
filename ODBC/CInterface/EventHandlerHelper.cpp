#include "ODBC/EventHandlerHelper.h"

#include <stdint.h>

#include "ODBC/FrameDriver.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const EVENT_HELPER_FILE_NAME = "./CInterface/EventHandlerHelper.h";
        const int END_LOG_LINE = 63;
        const int CONNECTION_ASSERT_LINE = 73;
        const int ENVIRONMENT_ASSERT_LINE = 85;
        const int STATEMENT_ASSERT_LINE = 97;

        void AssertObject(const void* in_object, const char* in_function, int in_line,
                          const char* in_expression)
        {
            if (nullptr == in_object)
            {
                Support::Impl::throw_assertion_exception(in_function, EVENT_HELPER_FILE_NAME,
                                                         in_line, "%s", in_expression);
            }
        }
    }

    void EventHandlerHelper::ReportEnd() noexcept
    {
        try
        {
            // The function number travels in the pointer-sized argument.
            m_eventHandler(static_cast<ThreadEventID>(FUNCTION_END),
                           reinterpret_cast<void*>(static_cast<intptr_t>(m_functionId)));
        }
        catch (...)
        {
            Support::Impl::SwallowLogFailure(
                FrameDriver::GetLog(), EVENT_HELPER_FILE_NAME, "Vireo::ODBC", "EventHandlerHelper",
                "~EventHandlerHelper", END_LOG_LINE,
                "Exception thrown during EXCEPTION_LOG_SWALLOW_EXCEPTIONS.");
        }
    }

    void EventHandlerHelper::StartEnvironmentFunction(RUR::IEnvironment* in_environment)
    {
        AssertObject(in_environment, "StartEnvironmentFunction", ENVIRONMENT_ASSERT_LINE,
                     "in_environment");
        Start(ENVIRONMENT_FUNCTION_START, in_environment);
    }

    void EventHandlerHelper::StartConnectionFunction(RUR::IConnection* in_connection)
    {
        AssertObject(in_connection, "StartConnectionFunction", CONNECTION_ASSERT_LINE,
                     "in_connection");
        Start(CONNECTION_FUNCTION_START, in_connection);
    }

    void EventHandlerHelper::StartStatementFunction(RUR::IStatement* in_statement)
    {
        AssertObject(in_statement, "StartStatementFunction", STATEMENT_ASSERT_LINE,
                     "in_statement");
        Start(STATEMENT_FUNCTION_START, in_statement);
    }

    void EventHandlerHelper::Start(vireo_int32 in_code, void* in_object)
    {
        m_eventHandler = FrameDriver::GetEventHandler();
        if (nullptr != m_eventHandler)
        {
            m_eventHandler(static_cast<ThreadEventID>(in_code), in_object);
        }
    }
}
}
