#ifndef VIREO_SUPPORT_IMESSAGESOURCE_H
#define VIREO_SUPPORT_IMESSAGESOURCE_H

#include <string>
#include <vector>

#include "Support/ThreadSafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Turns a message key of a component into its text in a locale (such as
    // "en-US"), with the message's native error code. Counted by reference;
    // passed around in a SharedPtr and used by raw pointer.
    class IMessageSource : public ThreadSafeSharedObject
    {
    public:
        ~IMessageSource() override;

        // The native error code of the message in "en-US"; -1 when it cannot
        // be found.
        virtual vireo_int32 GetNativeErrorCode(const vireo_wstring& in_msgKey,
                                               vireo_int32 in_componentId) = 0;

        // The text alone: the next overload with the code dropped.
        virtual void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                 vireo_int32 in_componentId, vireo_wstring& out_message);

        virtual void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                 vireo_int32 in_componentId, vireo_wstring& out_message,
                                 vireo_int32& out_nativeErrorCode) = 0;

        // With parameters substituted; the next overload with the code dropped.
        virtual void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                 vireo_int32 in_componentId,
                                 const std::vector<vireo_wstring>& in_msgParams,
                                 vireo_wstring& out_message);

        virtual void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                                 vireo_int32 in_componentId,
                                 const std::vector<vireo_wstring>& in_msgParams,
                                 vireo_wstring& out_message,
                                 vireo_int32& out_nativeErrorCode) = 0;
    };
}
}

#endif
