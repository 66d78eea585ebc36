#ifndef VIREO_VOZORO_TQCATALOG_H
#define VIREO_VOZORO_TQCATALOG_H

#include <string>

namespace Vireo
{
namespace Vozoro
{
    // One data catalog as the service client lists it.
    struct TQCatalog
    {
        // UTF-8.
        std::string m_name;
    };
}
}

#endif
