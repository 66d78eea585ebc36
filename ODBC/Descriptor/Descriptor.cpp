#include "ODBC/Descriptor.h"

namespace Vireo
{
namespace ODBC
{
    Descriptor::Descriptor()
    {
    }

    Descriptor::~Descriptor()
    {
    }
}
}
