#ifndef VIREO_SQLENGINE_RUREXTMETADATAHELPER_H
#define VIREO_SQLENGINE_RUREXTMETADATAHELPER_H

namespace Vireo
{
namespace SQLEngine
{
    // The data store's helper for the engine's default catalog sources,
    // made by the data engine; the sources that use it come with the
    // engine's catalog side.
    class RURExtMetadataHelper
    {
    public:
        virtual ~RURExtMetadataHelper();
    };
}
}

#endif
