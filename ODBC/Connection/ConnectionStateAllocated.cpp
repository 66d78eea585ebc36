#include "ODBC/ConnectionStateAllocated.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionStateAllocated::~ConnectionStateAllocated()
    {
    }

    SQLRETURN ConnectionStateAllocated::SQLAllocHandle(Connection& /* in_connection */,
                                    SQLSMALLINT in_handleType, SQLHANDLE /* in_inputHandle */,
                                    SQLHANDLE* /* out_handle */)
    {
        RefuseAllocationWithoutConnection(in_handleType);
    }

    SQLRETURN ConnectionStateAllocated::SQLDisconnect(Connection& /* in_connection */)
    {
        ThrowNoEstablishedConnection();
    }

    SQLRETURN ConnectionStateAllocated::ExecuteCatalogFunction(
        Connection& /* in_connection */, Statement& /* in_statement */,
        CatalogFunctionId /* in_id */, const std::vector<Support::Variant>& /* in_arguments */)
    {
        ThrowFunctionSequenceError();
    }
}
}
