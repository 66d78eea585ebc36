#ifndef VIREO_ODBC_EVENTHANDLERHELPER_H
#define VIREO_ODBC_EVENTHANDLERHELPER_H

#include "Support/AutoThreadEventHandler.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class IEnvironment;
    class IStatement;
}

namespace ODBC
{
    // Reports the start and the end of one ODBC function to the RUR driver's
    // event callback, when the driver has one. The end is reported by the
    // destructor, and only after a start was reported.
    class EventHandlerHelper
    {
    public:
        // The codes the callback receives.
        static constexpr vireo_int32 ENVIRONMENT_FUNCTION_START = 2;
        static constexpr vireo_int32 CONNECTION_FUNCTION_START = 3;
        static constexpr vireo_int32 STATEMENT_FUNCTION_START = 4;
        static constexpr vireo_int32 FUNCTION_END = 5;

        // in_functionId: the SQL_API number, the end event's argument.
        // Inline, as the destructor's test: one is made on every call's road.
        explicit EventHandlerHelper(vireo_int32 in_functionId) :
            m_functionId(in_functionId),
            m_eventHandler(nullptr)
        {
        }

        // Never throws.
        ~EventHandlerHelper()
        {
            if (nullptr != m_eventHandler)
            {
                ReportEnd();
            }
        }

        // The RUR object must not be null (assertion failure).
        void StartEnvironmentFunction(RUR::IEnvironment* in_environment);
        void StartConnectionFunction(RUR::IConnection* in_connection);
        void StartStatementFunction(RUR::IStatement* in_statement);

    private:
        EventHandlerHelper(const EventHandlerHelper&) = delete;
        EventHandlerHelper& operator=(const EventHandlerHelper&) = delete;

        void Start(vireo_int32 in_code, void* in_object);

        // The end event, once a start found a callback. Never throws.
        void ReportEnd() noexcept;

        const vireo_int32 m_functionId;

        // Null until a start has found a callback.
        Support::ThreadEventHandler m_eventHandler;
    };
}
}

#endif
