#ifndef VIREO_RUR_IPARAMETERSET_H
#define VIREO_RUR_IPARAMETERSET_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IParameterSource;

    // The parameters of one parameter set of an execution.
    class IParameterSet
    {
    public:
        virtual ~IParameterSet() {}

        // Replaces the contents with the sources, in parameter order; they
        // stay owned by the set.
        virtual void GetParamSources(std::vector<IParameterSource*>& out_sources) = 0;

        virtual vireo_uint16 GetTotalNumParams() = 0;
    };
}
}

#endif
