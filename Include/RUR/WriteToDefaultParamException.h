/*
 * Gives a refused write to a default parameter its own exception type, built from a component id,
 * message key and row and column, which handlers can catch as CallbackException.
 */
#ifndef VIREO_RUR_WRITETODEFAULTPARAMEXCEPTION_H
#define VIREO_RUR_WRITETODEFAULTPARAMEXCEPTION_H

#include "RUR/CallbackException.h"

namespace Vireo
{
namespace RUR
{
    // A write to a default parameter.
    class WriteToDefaultParamException : public CallbackException
    {
    public:
        // Row and column share one integer type, so swapped arguments still compile; the row comes
        // first.
        WriteToDefaultParamException(vireo_int32 in_componentId,
                                     const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                     vireo_int32 in_colNum);

        WriteToDefaultParamException(vireo_int32 in_componentId,
                                     const Support::vireo_wstring& in_msgKey,
                                     const std::vector<Support::vireo_wstring>& in_msgParams,
                                     vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~WriteToDefaultParamException() override;
    };
}
}

#endif
