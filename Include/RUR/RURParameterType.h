#ifndef VIREO_RUR_RURPARAMETERTYPE_H
#define VIREO_RUR_RURPARAMETERTYPE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The direction of a parameter, with ODBC's SQL_DESC_PARAMETER_TYPE
    // numbers. The underlying type is fixed: a data store may pass any
    // number, and the ODBC layer refuses the ones outside the list.
    enum RURParameterType : vireo_int32
    {
        RUR_PARAM_INPUT = 1,
        RUR_PARAM_INPUT_OUTPUT = 2,
        RUR_PARAM_OUTPUT = 4,
        RUR_PARAM_RETURN_VALUE = 5
    };
}
}

#endif
