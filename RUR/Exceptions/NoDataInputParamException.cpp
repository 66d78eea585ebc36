#include "RUR/NoDataInputParamException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    NoDataInputParamException::NoDataInputParamException(vireo_int32 in_componentId,
                                                         const vireo_wstring& in_msgKey) :
        CallbackException(in_componentId, in_msgKey, -1, -1)
    {
    }

    NoDataInputParamException::NoDataInputParamException(
        vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
        const std::vector<vireo_wstring>& in_msgParams) :
        CallbackException(in_componentId, in_msgKey, in_msgParams, -1, -1)
    {
    }

    NoDataInputParamException::~NoDataInputParamException()
    {
    }
}
}
