#ifndef VIREO_ODBC_HANDLEOBJECTKINDS_H
#define VIREO_ODBC_HANDLEOBJECTKINDS_H

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectTraits.h"

namespace Vireo
{
namespace ODBC
{
    // The handle kinds the driver has so far. The statement and descriptor
    // kinds join when their classes have diagnostics and RUR objects.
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

        static DiagManager* GetDiagManager(Connection& in_connection)
        {
            return &in_connection.GetDiagManager();
        }

        static void StartFunction(EventHandlerHelper& io_helper, Connection& in_connection)
        {
            io_helper.StartConnectionFunction(in_connection.GetRURConnection());
        }
    };
}
}

#endif
