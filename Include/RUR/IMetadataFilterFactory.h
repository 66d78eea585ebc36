#ifndef VIREO_RUR_IMETADATAFILTERFACTORY_H
#define VIREO_RUR_IMETADATAFILTERFACTORY_H

namespace Vireo
{
namespace RUR
{
    // Makes the filters that catalog-function arguments become, so that a
    // driver can substitute filter classes of its own. The filter operations
    // come with the catalog functions.
    class IMetadataFilterFactory
    {
    public:
        virtual ~IMetadataFilterFactory() {}
    };
}
}

#endif
