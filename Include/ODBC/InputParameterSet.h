#ifndef VIREO_ODBC_INPUTPARAMETERSET_H
#define VIREO_ODBC_INPUTPARAMETERSET_H

#include "ODBC/ParameterSet.h"

namespace Vireo
{
namespace ODBC
{
    // The input and input/output parameters, through the IPD's own sources.
    class InputParameterSet : public ParameterSet
    {
    public:
        // "DescRecNotFound" for a missing record of 1 to in_numParams.
        InputParameterSet(ImplParamDescriptor& in_ipd, vireo_uint16 in_numParams);
    };
}
}

#endif
