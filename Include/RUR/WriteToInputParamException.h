/*
 * Lets a handler tell a write to an input parameter from other callback errors by type, while a
 * handler for CallbackException still catches it.
 */
#ifndef VIREO_RUR_WRITETOINPUTPARAMEXCEPTION_H
#define VIREO_RUR_WRITETOINPUTPARAMEXCEPTION_H

#include "RUR/CallbackException.h"

namespace Vireo
{
namespace RUR
{
    // A write to an input parameter.
    class WriteToInputParamException : public CallbackException
    {
    public:
        WriteToInputParamException(vireo_int32 in_componentId,
                                   const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                   vireo_int32 in_colNum);

        // The message parameters come third, before the row and column, not at the end.
        WriteToInputParamException(vireo_int32 in_componentId,
                                   const Support::vireo_wstring& in_msgKey,
                                   const std::vector<Support::vireo_wstring>& in_msgParams,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~WriteToInputParamException() override;
    };
}
}

#endif
