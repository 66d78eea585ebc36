#ifndef VIREO_RUR_EMPTYPARAMETERSET_H
#define VIREO_RUR_EMPTYPARAMETERSET_H

#include "RUR/IParameterSet.h"

namespace Vireo
{
namespace RUR
{
    // The parameters of a text without parameter markers.
    class EmptyParameterSet : public IParameterSet
    {
    public:
        void GetParamSources(std::vector<IParameterSource*>& out_sources) override
        {
            out_sources.clear();
        }

        vireo_uint16 GetTotalNumParams() override { return 0; }
    };
}
}

#endif
