#ifndef VIREO_SQLENGINE_ETDATEPART_H
#define VIREO_SQLENGINE_ETDATEPART_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
namespace ETDatePart
{
    // The integer date parts: the TIMESTAMP argument through in_compute
    // into a signed 32-bit result; NULL gives NULL.
    template <typename Compute>
    inline bool Deliver(ETValueExpr& in_argument, Support::DataRequest& io_argData,
                        const Support::ZUZTimestamp* in_value, Support::DataRequest& io_result, Compute in_compute)
    {
        if (ETScalarUtils::RetrieveArgument(in_argument, io_argData))
        {
            return ETScalarUtils::DeliverNull(io_result);
        }
        return ETScalarUtils::DeliverValue(io_result, static_cast<vireo_int32>(in_compute(*in_value)));
    }
}
}
}

#endif
