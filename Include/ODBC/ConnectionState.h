#ifndef VIREO_ODBC_CONNECTIONSTATE_H
#define VIREO_ODBC_CONNECTIONSTATE_H

namespace Vireo
{
namespace ODBC
{
    // The base of the connection states C2 to C6.
    class ConnectionState
    {
    public:
        ConnectionState() = default;

        virtual ~ConnectionState();

    private:
        ConnectionState(const ConnectionState&) = delete;
        ConnectionState& operator=(const ConnectionState&) = delete;
    };
}
}

#endif
