#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState::~ConnectionState()
    {
    }
}
}
