#ifndef VIREO_ODBC_ICONNECTIONATTRIBUTESOWNER_H
#define VIREO_ODBC_ICONNECTIONATTRIBUTESOWNER_H

#include <sql.h>

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class ILogger;
}

namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    class DiagManager;
    class ODBCTaskContainer;

    // What a connection's attribute store needs of the connection that owns
    // it. `Connection` implements it; keeping the store on this interface
    // lets it be built and tested apart from the connection object.
    class IConnectionAttributesOwner
    {
    public:
        virtual ~IConnectionAttributesOwner() {}

        // Lent; never null.
        virtual RUR::IConnection* GetRURConnection() const = 0;

        // Receives the store's warnings and knows the application's ODBC
        // version.
        virtual DiagManager& GetDiagManager() = 0;

        virtual Support::ILogger* GetLog() const = 0;

        // The SQLGetInfo answer, lent, or null when nothing answers it.
        virtual Support::AttributeData* GetInfo(SQLUSMALLINT in_infoType) = 0;

        // The connection as a task container: its flag of asynchronous
        // connection functions (SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE).
        virtual ODBCTaskContainer& GetTaskContainer() = 0;

        virtual bool HasStatements() = 0;

        // Whether statements run asynchronously (SQL_ATTR_ASYNC_ENABLE).
        virtual bool GetStatementExecutionMode() = 0;

        // Applies SQL_ATTR_ASYNC_ENABLE to every statement and to those made
        // later. Takes the statement-list lock while the store holds its own.
        virtual void SetStatementExecutionMode(bool in_isAsync) = 0;

        // The completed connection string with the value of every sensitive
        // key replaced by "***", as a wide-string value, lent and never null:
        // empty before any connect, a null string after a failed connect or
        // a disconnect. The clear string stays internal, in the RUR
        // connection's connection-string property.
        virtual Support::AttributeData* GetMaskedConnectionString() = 0;
    };
}
}

#endif
