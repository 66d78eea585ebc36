#ifndef VIREO_ODBC_CONNECTIONSTATE5_H
#define VIREO_ODBC_CONNECTIONSTATE5_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // Connection state C5; one instance per process, made by the driver's
    // start-up and reached through its SingletonWrapperT holder.
    class ConnectionState5 : public ConnectionState
    {
    public:
        ~ConnectionState5() override;
    };
}
}

#endif
