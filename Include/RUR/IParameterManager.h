#ifndef VIREO_RUR_IPARAMETERMANAGER_H
#define VIREO_RUR_IPARAMETERMANAGER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IParameterSource;

    // Where a query executor registers the parameters of a prepared
    // statement and describes them.
    class IParameterManager
    {
    public:
        virtual ~IParameterManager() {}

        // The source of the parameter (numbered from 1), through which the
        // executor describes it; stays owned by the manager.
        virtual IParameterSource* RegisterParameter(vireo_uint16 in_paramNumber) = 0;
    };
}
}

#endif
