#include "RUR/IDriver.h"

namespace Vireo
{
namespace RUR
{
    IDriver::~IDriver()
    {
    }
}
}
