#ifndef VIREO_RUR_INVALIDCATALOGEXCEPTION_H
#define VIREO_RUR_INVALIDCATALOGEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // A catalog that does not exist or cannot be used; SQLSTATE "3D000".
    // Row and column are always -1.
    class InvalidCatalogException : public Support::ErrorException
    {
    public:
        InvalidCatalogException(vireo_int32 in_componentId,
                                const Support::vireo_wstring& in_msgKey);

        InvalidCatalogException(vireo_int32 in_componentId,
                                const Support::vireo_wstring& in_msgKey,
                                const std::vector<Support::vireo_wstring>& in_msgParams);

        // Preformatted: the native error code comes before the text.
        InvalidCatalogException(bool in_isPreformatted, int in_nativeErrorCode,
                                const Support::vireo_wstring& in_messageText);

        ~InvalidCatalogException() override;
    };
}
}

#endif
