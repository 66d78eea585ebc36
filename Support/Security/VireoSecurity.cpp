#include "Support/VireoSecurity.h"

namespace Vireo
{
namespace Support
{
    VireoSecurity::VireoSecurity()
    {
    }

    VireoSecurity::~VireoSecurity()
    {
    }
}
}
