#include "ODBC/ConnectionState5.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState5::~ConnectionState5()
    {
    }
}
}
