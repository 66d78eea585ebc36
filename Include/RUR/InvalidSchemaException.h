#ifndef VIREO_RUR_INVALIDSCHEMAEXCEPTION_H
#define VIREO_RUR_INVALIDSCHEMAEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // A schema that does not exist or cannot be used; SQLSTATE "3F000".
    // Row and column are always -1.
    class InvalidSchemaException : public Support::ErrorException
    {
    public:
        InvalidSchemaException(vireo_int32 in_componentId,
                               const Support::vireo_wstring& in_msgKey);

        InvalidSchemaException(vireo_int32 in_componentId,
                               const Support::vireo_wstring& in_msgKey,
                               const std::vector<Support::vireo_wstring>& in_msgParams);

        // Preformatted: the native error code comes before the text.
        InvalidSchemaException(bool in_isPreformatted, int in_nativeErrorCode,
                               const Support::vireo_wstring& in_messageText);

        ~InvalidSchemaException() override;
    };
}
}

#endif
