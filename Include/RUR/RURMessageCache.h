#ifndef VIREO_RUR_RURMESSAGECACHE_H
#define VIREO_RUR_RURMESSAGECACHE_H

#include <map>
#include <string>
#include <utility>

#include "Support/CriticalSection.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class RURXmlMessageReader;

    // Locale, component and key to the finished text and its native code.
    typedef std::map<Support::vireo_wstring, std::pair<Support::vireo_wstring, int> >
        RURMessageKeyMap;
    typedef std::map<int, RURMessageKeyMap> RURMessageComponentMap;
    typedef std::map<std::string, RURMessageComponentMap> RURMessageLocaleMap;

    // Every text already read, so a message is read from its file at most
    // once per locale. The first entry of a key wins.
    class RURMessageCache
    {
    public:
        enum ReadResult : int
        {
            RESULT_FOUND = 0,
            RESULT_NOT_IN_FILE = 1,
            RESULT_NO_FILE = 2
        };

        RURMessageCache();
        ~RURMessageCache();

        bool GetErrorMessageNoLock(const std::string& in_locale, const Support::vireo_wstring& in_key,
                                   int in_componentId, Support::vireo_wstring& out_text,
                                   int& out_nativeErrorCode);
        bool GetErrorMessage(const std::string& in_locale, const Support::vireo_wstring& in_key,
                             int in_componentId, Support::vireo_wstring& out_text,
                             int& out_nativeErrorCode);
        // Reads on in the reader's file when the text is not cached; holds
        // the cache's lock for the whole parse.
        int GetErrorMessage(RURXmlMessageReader& in_reader, const std::string& in_locale,
                            const Support::vireo_wstring& in_key, int in_componentId,
                            const Support::vireo_wstring* in_vendorPrefix,
                            Support::vireo_wstring& out_text, int& out_nativeErrorCode);
        void AddErrorMessage(const std::string& in_locale, const Support::vireo_wstring& in_key,
                             int in_componentId, const Support::vireo_wstring& in_text,
                             int in_nativeErrorCode);
        // Empties every locale's components; the locale entries stay.
        void Clear();
        void Clear(int in_componentId);

    private:
        RURMessageCache(const RURMessageCache&) = delete;
        RURMessageCache& operator=(const RURMessageCache&) = delete;

        RURMessageLocaleMap m_cache;
        Support::CriticalSection m_criticalSection;
    };
}
}

#endif
