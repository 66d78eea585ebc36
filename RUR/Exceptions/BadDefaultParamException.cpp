#include "RUR/BadDefaultParamException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    BadDefaultParamException::BadDefaultParamException(bool in_isPreformatted,
                                                       const vireo_wstring& in_messageText,
                                                       int in_nativeErrorCode,
                                                       vireo_int32 in_rowNum,
                                                       vireo_int32 in_colNum) :
        RURException(in_isPreformatted, in_messageText, in_nativeErrorCode, in_rowNum, in_colNum)
    {
    }

    BadDefaultParamException::BadDefaultParamException(const vireo_wstring& in_msgKey,
                                                       vireo_int32 in_rowNum,
                                                       vireo_int32 in_colNum) :
        RURException(in_msgKey, in_rowNum, in_colNum)
    {
    }

    BadDefaultParamException::BadDefaultParamException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams,
        vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        RURException(in_msgKey, in_msgParams, in_rowNum, in_colNum)
    {
    }

    BadDefaultParamException::~BadDefaultParamException()
    {
    }
}
}
