#ifndef VIREO_RUR_RURMESSAGEMANAGER_H
#define VIREO_RUR_RURMESSAGEMANAGER_H

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RUR/RURMessageCache.h"
#include "RUR/RURXmlMessageReader.h"
#include "Support/AutoValueMap.h"
#include "Support/CriticalSection.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // Finds the text of (locale, component, key) in the component's message
    // file through the cache; a lookup never fails, a missing message gives
    // a fall-back text with native code -1. Lock order: this, then the cache.
    class RURMessageManager
    {
    public:
        explicit RURMessageManager(bool in_isVendorStringPrefixed);
        ~RURMessageManager();

        void GetErrorMessage(const std::string& in_locale, const Support::vireo_wstring& in_key,
                             int in_componentId, Support::vireo_wstring& out_text,
                             int& out_nativeErrorCode,
                             const std::vector<Support::vireo_wstring>* in_params);

        // Throws "DuplicateComponentErr" for an ID already mapped.
        void RegisterMessages(const Support::vireo_wstring& in_fileName,
                              const std::vector<int>& in_componentIds);
        void SetVendorName(const Support::vireo_wstring& in_vendorName);
        void SetVendorStringPrefixed(bool in_isPrefixed);
        void SetComponentName(int in_componentId, const Support::vireo_wstring& in_name);
        // Drops every cached text and every reader.
        void InvalidateCache();
        // The same, done by the next lookup: for callers that hold a lock a
        // lookup may take (the settings reader tells its listeners under its
        // lock, and a lookup reads the message path through it).
        void InvalidateCacheLater();

        static bool IsCustomComponentID(int in_componentId);
        // A locale that may become a path component: a language tag only.
        static bool IsValidLocale(const std::string& in_locale);

    private:
        typedef Support::AutoValueMap<Support::vireo_wstring, RURXmlMessageReader> ReaderMap;

        RURMessageManager(const RURMessageManager&) = delete;
        RURMessageManager& operator=(const RURMessageManager&) = delete;

        void FindMessage(const std::string& in_locale, const Support::vireo_wstring& in_key,
                         const std::vector<Support::vireo_wstring>* in_params, int in_componentId,
                         Support::vireo_wstring& out_text, int& out_nativeErrorCode);
        void OnError(const Support::vireo_wstring& in_key,
                     const std::vector<Support::vireo_wstring>* in_params, int in_componentId,
                     const Support::vireo_wstring& in_reason, Support::vireo_wstring& out_text,
                     int& out_nativeErrorCode);
        ReaderMap& GetReaders(const std::string& in_locale);
        void InitializeSDKMessages(const std::string& in_locale);
        void AppendRURComponent(Support::vireo_wstring& io_text) const;

        Support::AutoValueMap<std::string, ReaderMap> m_readers;
        std::map<int, Support::vireo_wstring> m_componentsToFileMap;
        std::map<int, Support::vireo_wstring> m_componentNames;
        RURMessageCache m_cache;
        std::set<std::string> m_initializedLocales;
        Support::CriticalSection m_criticalSection;
        Support::vireo_wstring m_vendorName;
        bool m_isVendorStringPrefixed;
        std::atomic<bool> m_isInvalidationPending;
    };
}
}

#endif
