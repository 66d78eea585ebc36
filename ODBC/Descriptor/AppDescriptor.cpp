#include "ODBC/AppDescriptor.h"

namespace Vireo
{
namespace ODBC
{
    AppDescriptor::AppDescriptor()
    {
    }

    AppDescriptor::~AppDescriptor()
    {
    }
}
}
