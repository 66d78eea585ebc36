#ifndef VIREO_VOZORO_TQSCHEMAMETADATA_H
#define VIREO_VOZORO_TQSCHEMAMETADATA_H

#include <string>

namespace Vireo
{
namespace Vozoro
{
    // One schema (a Vozoro database) of a catalog; texts are UTF-8.
    struct TQSchemaMetadata
    {
        std::string m_catalogName;
        std::string m_schemaName;
    };
}
}

#endif
