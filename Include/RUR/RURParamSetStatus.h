#ifndef VIREO_RUR_RURPARAMSETSTATUS_H
#define VIREO_RUR_RURPARAMSETSTATUS_H

namespace Vireo
{
namespace RUR
{
    // The outcome of one parameter set of an execution.
    enum RURParamSetStatus
    {
        RUR_PARAMSET_SUCCESS = 0,
        RUR_PARAMSET_SUCCESS_WITH_INFO = 1,
        RUR_PARAMSET_UNUSED = 2,
        RUR_PARAMSET_DIAG_UNAVAILABLE = 3,
        RUR_PARAMSET_ERROR = 4
    };
}
}

#endif
