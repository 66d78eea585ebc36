#ifndef VIREO_RUR_IPARAMETERSETSTATUSSET_H
#define VIREO_RUR_IPARAMETERSETSTATUSSET_H

#include "RUR/RURParamSetStatus.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The outcome of every parameter set of one execution; sets are
    // numbered from 1.
    class IParameterSetStatusSet
    {
    public:
        virtual ~IParameterSetStatusSet() {}

        virtual RURParamSetStatus GetStatus(vireo_uint32 in_statusIndex) = 0;

        virtual void SetStatus(vireo_uint32 in_statusIndex, RURParamSetStatus in_status) = 0;

        virtual vireo_uint32 GetStatusSetCount() = 0;

        virtual bool IsEmpty() = 0;
    };
}
}

#endif
