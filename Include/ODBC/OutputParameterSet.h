#ifndef VIREO_ODBC_OUTPUTPARAMETERSET_H
#define VIREO_ODBC_OUTPUTPARAMETERSET_H

#include "ODBC/ParameterSet.h"

namespace Vireo
{
namespace ODBC
{
    // The input/output and output parameters, each over its own copy of the
    // record. Built after the input set of the same execution.
    class OutputParameterSet : public ParameterSet
    {
    public:
        // "DescRecNotFound" for a missing record of 1 to in_numParams.
        OutputParameterSet(ImplParamDescriptor& in_ipd, vireo_uint16 in_numParams);
    };
}
}

#endif
