/*
 * Reports an unusable default parameter as an RURException, either from a message key or from text
 * that is already complete and carries a native error code.
 */
#ifndef VIREO_RUR_BADDEFAULTPARAMEXCEPTION_H
#define VIREO_RUR_BADDEFAULTPARAMEXCEPTION_H

#include "RUR/RURException.h"

namespace Vireo
{
namespace RUR
{
    // A default parameter that cannot be used.
    class BadDefaultParamException : public RURException
    {
    public:
        // Preformatted: the text comes before the native error code.
        BadDefaultParamException(bool in_isPreformatted,
                                 const Support::vireo_wstring& in_messageText,
                                 int in_nativeErrorCode, vireo_int32 in_rowNum,
                                 vireo_int32 in_colNum);

        // The argument count alone picks the constructor: three for a bare key, four for a key
        // with parameters, five for preformatted text.
        BadDefaultParamException(const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                 vireo_int32 in_colNum);

        BadDefaultParamException(const Support::vireo_wstring& in_msgKey,
                                 const std::vector<Support::vireo_wstring>& in_msgParams,
                                 vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~BadDefaultParamException() override;
    };
}
}

#endif
