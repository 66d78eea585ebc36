#ifndef VIREO_RUR_IPARAMETERMODIFIER_H
#define VIREO_RUR_IPARAMETERMODIFIER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IParameterSource;

    // Lets a query executor revise the description of parameters before an
    // execution whose bindings changed.
    class IParameterModifier
    {
    public:
        virtual ~IParameterModifier() {}

        // The parameter's source (numbered from 1), or null; stays owned by
        // the modifier.
        virtual IParameterSource* GetParameter(vireo_uint16 in_paramNumber) = 0;
    };
}
}

#endif
