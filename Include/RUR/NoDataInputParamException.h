#ifndef VIREO_RUR_NODATAINPUTPARAMEXCEPTION_H
#define VIREO_RUR_NODATAINPUTPARAMEXCEPTION_H

#include "RUR/CallbackException.h"

namespace Vireo
{
namespace RUR
{
    // A read from a parameter that has no input data (a default or pushed
    // parameter); row and column -1.
    class NoDataInputParamException : public CallbackException
    {
    public:
        NoDataInputParamException(vireo_int32 in_componentId,
                                  const Support::vireo_wstring& in_msgKey);

        NoDataInputParamException(vireo_int32 in_componentId,
                                  const Support::vireo_wstring& in_msgKey,
                                  const std::vector<Support::vireo_wstring>& in_msgParams);

        ~NoDataInputParamException() override;
    };
}
}

#endif
