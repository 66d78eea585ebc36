/*
 * Gives reads from an output parameter their own exception type, which adds no data to
 * CallbackException; a catch clause for CallbackException placed first would also take it.
 */
#ifndef VIREO_RUR_READFROMOUTPUTPARAMEXCEPTION_H
#define VIREO_RUR_READFROMOUTPUTPARAMEXCEPTION_H

#include "RUR/CallbackException.h"

namespace Vireo
{
namespace RUR
{
    // A read from an output parameter.
    class ReadFromOutputParamException : public CallbackException
    {
    public:
        // Row comes before column; both are vireo_int32, so swapped arguments still compile.
        ReadFromOutputParamException(vireo_int32 in_componentId,
                                     const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                     vireo_int32 in_colNum);

        ReadFromOutputParamException(vireo_int32 in_componentId,
                                     const Support::vireo_wstring& in_msgKey,
                                     const std::vector<Support::vireo_wstring>& in_msgParams,
                                     vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~ReadFromOutputParamException() override;
    };
}
}

#endif
