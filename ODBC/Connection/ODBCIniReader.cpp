#include "ODBC/ODBCIniReader.h"

namespace Vireo
{
namespace ODBC
{
    void ODBCIniReader::UnloadODBCInstLib()
    {
    }
}
}
