#ifndef VIREO_SQLENGINE_SESQLERROREXCEPTION_H
#define VIREO_SQLENGINE_SESQLERROREXCEPTION_H

#include <vector>

#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    class SESqlError;

    // An SQL error of the engine's error table (its state, key, row and
    // column), or a general error with a key of the caller's; component 4.
    class SESqlErrorException : public SESqlEngineException
    {
    public:
        explicit SESqlErrorException(const SESqlError& in_error);

        SESqlErrorException(const SESqlError& in_error,
                            const std::vector<Support::vireo_wstring>& in_msgParams);

        SESqlErrorException(const SESqlError& in_error,
                            std::vector<Support::LocalizableString> in_msgParams);

        // DIAG_GENERAL_ERROR with the given key; no row or column.
        explicit SESqlErrorException(const Support::vireo_wstring& in_msgKey);

        SESqlErrorException(const Support::vireo_wstring& in_msgKey,
                            const std::vector<Support::vireo_wstring>& in_msgParams);

        SESqlErrorException(const Support::vireo_wstring& in_msgKey,
                            std::vector<Support::LocalizableString> in_msgParams);

        ~SESqlErrorException() override;
    };
}
}

#endif
