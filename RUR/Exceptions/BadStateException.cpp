#include "RUR/BadStateException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    BadStateException::BadStateException(vireo_int32 in_componentId,
                                         const vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                         vireo_int32 in_colNum) :
        CallbackException(in_componentId, in_msgKey, in_rowNum, in_colNum)
    {
    }

    BadStateException::BadStateException(vireo_int32 in_componentId,
                                         const vireo_wstring& in_msgKey,
                                         const std::vector<vireo_wstring>& in_msgParams,
                                         vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        CallbackException(in_componentId, in_msgKey, in_msgParams, in_rowNum, in_colNum)
    {
    }

    BadStateException::~BadStateException()
    {
    }
}
}
