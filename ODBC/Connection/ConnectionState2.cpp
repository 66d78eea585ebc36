#include "ODBC/ConnectionState2.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState2::~ConnectionState2()
    {
    }
}
}
