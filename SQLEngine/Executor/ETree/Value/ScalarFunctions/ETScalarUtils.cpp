#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"

#include <vector>

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Vireo
{
namespace SQLEngine
{
namespace ETScalarUtils
{
    void ThrowRangeError(const Support::vireo_wstring& in_function)
    {
        SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_RANGE_ERROR, std::vector<Support::vireo_wstring>{ in_function }));
    }
}
}
}
