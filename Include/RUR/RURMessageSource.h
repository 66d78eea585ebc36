#ifndef VIREO_RUR_RURMESSAGESOURCE_H
#define VIREO_RUR_RURMESSAGESOURCE_H

#include <string>
#include <vector>

#include "RUR/RURMessageManager.h"
#include "Support/IMessageSource.h"
#include "Support/VireoSettingReader.h"

namespace Vireo
{
namespace RUR
{
    // The driver's one message source: texts from the message manager with
    // %n% placeholders substituted; follows "ERRORMESSAGESPATH".
    class RURMessageSource : public Support::IMessageSource,
                             private Support::VireoSettingReader::Listener
    {
    public:
        explicit RURMessageSource(bool in_isVendorStringPrefixed);
        ~RURMessageSource() override;

        vireo_int32 GetNativeErrorCode(const Support::vireo_wstring& in_msgKey,
                                       vireo_int32 in_componentId) override;

        using Support::IMessageSource::LoadMessage;
        void LoadMessage(const std::string& in_locale, const Support::vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId, Support::vireo_wstring& out_message,
                         vireo_int32& out_nativeErrorCode) override;
        void LoadMessage(const std::string& in_locale, const Support::vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId,
                         const std::vector<Support::vireo_wstring>& in_msgParams,
                         Support::vireo_wstring& out_message,
                         vireo_int32& out_nativeErrorCode) override;

        void RegisterMessages(const std::string& in_fileName, int in_componentId);
        void RegisterMessages(const std::string& in_fileName,
                              const std::vector<int>& in_componentIds);
        void SetVendorName(const Support::vireo_wstring& in_vendorName);
        void SetVendorStringPrefixed(bool in_isPrefixed);
        void SetComponentName(int in_componentId, const Support::vireo_wstring& in_name);

        Support::vireo_wstring GetParameterizedMessage(
            const Support::vireo_wstring& in_message,
            const std::vector<Support::vireo_wstring>& in_params) const;
        // The zero-based index of the next placeholder candidate at or after
        // in_from; out_end is -1 when there is no further pair of "%".
        int GetParameterIndex(const Support::vireo_wstring& in_message, int in_from,
                              int& out_start, int& out_end) const;

    private:
        void OnSettingChanged(const std::string& in_setting, const std::string& in_oldValue,
                              const std::string& in_newValue) override;

        RURMessageManager m_manager;
    };
}
}

#endif
