#include "ODBC/ConnectionState6.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState6::~ConnectionState6()
    {
    }
}
}
