#ifndef VIREO_SUPPORT_THREADINTERRUPTEXCEPTION_H
#define VIREO_SUPPORT_THREADINTERRUPTEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace Support
{
    // Raised inside a worker whose work was told to stop, so that the work
    // unwinds to its thread's body. A general error of the SUPPORT_ERROR
    // component without row or column.
    class ThreadInterruptException : public ErrorException
    {
    public:
        explicit ThreadInterruptException(const vireo_wstring& in_msgKey);

        ThreadInterruptException(const vireo_wstring& in_msgKey,
                                 const std::vector<vireo_wstring>& in_msgParams);

        ~ThreadInterruptException() override;
    };
}
}

#endif
