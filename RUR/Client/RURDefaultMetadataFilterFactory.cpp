#include "RUR/RURDefaultMetadataFilterFactory.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RURDefaultMetadataFilterFactory::RURDefaultMetadataFilterFactory(IConnection* in_connection)
        : m_connection(in_connection)
    {
        VIREO_ASSERT(m_connection);
    }

    RURDefaultMetadataFilterFactory::~RURDefaultMetadataFilterFactory()
    {
    }
}
}
