#include "ODBC/ConnectionState3.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState3::~ConnectionState3()
    {
    }
}
}
