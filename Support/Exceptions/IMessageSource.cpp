/*
 * Provides the LoadMessage forms without an error code, each of which calls the matching form that
 * reports one.
 */
#include "Support/IMessageSource.h"

namespace Vireo
{
namespace Support
{
    IMessageSource::~IMessageSource()
    {
    }

    void IMessageSource::LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                     vireo_int32 in_componentId, vireo_wstring& out_message)
    {
        // Receives the code the fuller form requires and is then dropped, so a caller that needs
        // to see it must use that form directly.
        vireo_int32 nativeErrorCode = 0;
        LoadMessage(in_locale, in_msgKey, in_componentId, out_message, nativeErrorCode);
    }

    void IMessageSource::LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                     vireo_int32 in_componentId,
                                     const std::vector<vireo_wstring>& in_msgParams,
                                     vireo_wstring& out_message)
    {
        vireo_int32 nativeErrorCode = 0;
        LoadMessage(in_locale, in_msgKey, in_componentId, in_msgParams, out_message,
                    nativeErrorCode);
    }
}
}
