#ifndef VIREO_ODBC_CONNECTIONSTATE6_H
#define VIREO_ODBC_CONNECTIONSTATE6_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // Connection state C6; one instance per process, made by the driver's
    // start-up and reached through its SingletonWrapperT holder.
    class ConnectionState6 : public ConnectionState
    {
    public:
        ~ConnectionState6() override;
    };
}
}

#endif
