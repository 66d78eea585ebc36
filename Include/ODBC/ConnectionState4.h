#ifndef VIREO_ODBC_CONNECTIONSTATE4_H
#define VIREO_ODBC_CONNECTIONSTATE4_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // Connection state C4; one instance per process, made by the driver's
    // start-up and reached through its SingletonWrapperT holder.
    class ConnectionState4 : public ConnectionState
    {
    public:
        ~ConnectionState4() override;
    };
}
}

#endif
