#ifndef VIREO_ODBC_CONNECTIONSTATE2_H
#define VIREO_ODBC_CONNECTIONSTATE2_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // Connection state C2; one instance per process, made by the driver's
    // start-up and reached through its SingletonWrapperT holder.
    class ConnectionState2 : public ConnectionState
    {
    public:
        ~ConnectionState2() override;
    };
}
}

#endif
