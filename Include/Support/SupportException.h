#ifndef VIREO_SUPPORT_SUPPORTEXCEPTION_H
#define VIREO_SUPPORT_SUPPORTEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"

namespace Vireo
{
namespace Support
{
    // An error of the support error table: the error's state, key, row and
    // column, the SUPPORT_ERROR component and the given parameters.
    class SupportException : public ErrorException
    {
    public:
        explicit SupportException(const SupportError& in_error);

        SupportException(const SupportError& in_error,
                         const std::vector<vireo_wstring>& in_msgParams);

        SupportException(const SupportError& in_error, std::vector<LocalizableString> in_msgParams);

        ~SupportException() override;
    };
}
}

#endif
