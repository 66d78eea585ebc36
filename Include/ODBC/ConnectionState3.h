#ifndef VIREO_ODBC_CONNECTIONSTATE3_H
#define VIREO_ODBC_CONNECTIONSTATE3_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // Connection state C3; one instance per process, made by the driver's
    // start-up and reached through its SingletonWrapperT holder.
    class ConnectionState3 : public ConnectionState
    {
    public:
        ~ConnectionState3() override;
    };
}
}

#endif
