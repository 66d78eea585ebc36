#ifndef VIREO_RUR_RURDEFAULTMETADATAFILTERFACTORY_H
#define VIREO_RUR_RURDEFAULTMETADATAFILTERFACTORY_H

#include "RUR/IMetadataFilterFactory.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // The filter factory a connection uses unless its driver supplies one.
    class RURDefaultMetadataFilterFactory : public IMetadataFilterFactory
    {
    public:
        // Not owned; a null connection fails an assertion.
        explicit RURDefaultMetadataFilterFactory(IConnection* in_connection);

        ~RURDefaultMetadataFilterFactory() override;

    private:
        RURDefaultMetadataFilterFactory(const RURDefaultMetadataFilterFactory&) = delete;
        RURDefaultMetadataFilterFactory& operator=(const RURDefaultMetadataFilterFactory&) = delete;

        IConnection* m_connection;
    };
}
}

#endif
