#ifndef VIREO_ODBC_ENVIRONMENTSTATE1ALLOCATED_H
#define VIREO_ODBC_ENVIRONMENTSTATE1ALLOCATED_H

#include "ODBC/EnvironmentState.h"

namespace Vireo
{
namespace ODBC
{
    // E1: no connection yet. Attributes may be set; a first connection moves
    // the environment to E2.
    class EnvironmentState1Allocated : public EnvironmentState
    {
    public:
        explicit EnvironmentState1Allocated(Environment* in_environment);

        Outcome SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                               SQLHANDLE* out_handle) override;

        // No transaction to end: success without a record; another
        // completion type than commit and rollback is HY012 "InvalidTransType".
        Outcome SQLEndTran(SQLSMALLINT in_completionType) override;

        // "InvalidFreeHandleOperationInEnvAllocState".
        EnvironmentState* SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle) override;

        void SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                           SQLINTEGER in_length) override;
    };
}
}

#endif
