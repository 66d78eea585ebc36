#include "ODBC/ConnectionState4.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState4::~ConnectionState4()
    {
    }
}
}
