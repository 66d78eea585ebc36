#ifndef VIREO_ODBC_ODBCINIREADER_H
#define VIREO_ODBC_ODBCINIREADER_H

namespace Vireo
{
namespace ODBC
{
    // Reads odbc.ini and odbcinst.ini through the driver manager's installer
    // library.
    class ODBCIniReader
    {
    public:
        // Drops the installer library, so that the next read loads it again;
        // nothing to do while none is loaded.
        static void UnloadODBCInstLib();

    private:
        ODBCIniReader() = delete;
    };
}
}

#endif
