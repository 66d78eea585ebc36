#ifndef VIREO_ODBC_HANDLEOBJECTKINDS_H
#define VIREO_ODBC_HANDLEOBJECTKINDS_H

#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ProfileLogger.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/Statement.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    // The handle kinds of the driver.
    template <>
    struct HandleObjectTraits<Environment>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid environment handle.";

        static void BeforeLookup(const char*)
        {
        }

        static Environment* Lookup(void* in_handle)
        {
            return Driver::GetDriverUnchecked()->GetEnvironment(in_handle);
        }

        // Without handle validation the handle is the object's address.
        static Environment* LookupAddress(void* in_handle)
        {
            return static_cast<Environment*>(in_handle);
        }

        static DiagManager* GetDiagManager(Environment& in_environment)
        {
            return &in_environment.GetDiagManager();
        }

        static void StartFunction(EventHandlerHelper& io_helper, Environment& in_environment)
        {
            io_helper.StartEnvironmentFunction(in_environment.GetRUREnvironment());
        }
    };

    template <>
    struct HandleObjectTraits<Connection>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid connection handle.";

        static void BeforeLookup(const char*)
        {
        }

        static Connection* Lookup(void* in_handle)
        {
            return Driver::GetDriverUnchecked()->GetConnection(in_handle);
        }

        // Without handle validation the handle is the object's address.
        static Connection* LookupAddress(void* in_handle)
        {
            return static_cast<Connection*>(in_handle);
        }

        static DiagManager* GetDiagManager(Connection& in_connection)
        {
            return &in_connection.GetDiagManager();
        }

        static void StartFunction(EventHandlerHelper& io_helper, Connection& in_connection)
        {
            io_helper.StartConnectionFunction(in_connection.GetRURConnection());
        }
    };

    template <>
    struct HandleObjectTraits<Statement>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid statement handle.";

        static void BeforeLookup(const char*)
        {
        }

        static Statement* Lookup(void* in_handle)
        {
            return Driver::GetDriverUnchecked()->GetStatement(in_handle);
        }

        // Without handle validation the handle is the object's address.
        static Statement* LookupAddress(void* in_handle)
        {
            return static_cast<Statement*>(in_handle);
        }

        static DiagManager* GetDiagManager(Statement& in_statement)
        {
            return &in_statement.GetDiagManager();
        }

        static void StartFunction(EventHandlerHelper& io_helper, Statement& in_statement)
        {
            io_helper.StartStatementFunction(in_statement.GetRURStatement());
        }
    };

    template <>
    struct HandleObjectTraits<Descriptor>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid descriptor handle.";

        // Descriptor functions have no frame record of their own: the lookup
        // writes it, also for a handle that is not registered.
        static void BeforeLookup(const char* in_functionName)
        {
            ProfileLogger::LogEntrance(FrameDriver::GetLog(), in_functionName,
                                       DESCRIPTOR_ENTRANCE_LINE);
        }

        static Descriptor* Lookup(void* in_handle)
        {
            return Driver::GetDriverUnchecked()->GetDescriptor(in_handle);
        }

        static DiagManager* GetDiagManager(Descriptor& in_descriptor)
        {
            return &in_descriptor.GetDiagManager();
        }

        // A descriptor's calls report as calls of its parent connection,
        // which every descriptor has.
        static void StartFunction(EventHandlerHelper& io_helper, Descriptor& in_descriptor)
        {
            Connection* const conn = in_descriptor.GetParentConnection();
            VIREO_ASSERT(conn);
            io_helper.StartConnectionFunction(conn->GetRURConnection());
        }

        static constexpr int DESCRIPTOR_ENTRANCE_LINE = 419;
    };
}
}

#endif
