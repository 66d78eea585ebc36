#include "RUR/RURMessageCache.h"

#include "RUR/RURXmlMessageReader.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace RUR
{
    RURMessageCache::RURMessageCache()
    {
    }

    RURMessageCache::~RURMessageCache()
    {
    }

    bool RURMessageCache::GetErrorMessageNoLock(const std::string& in_locale,
                                                const vireo_wstring& in_key, int in_componentId,
                                                vireo_wstring& out_text, int& out_nativeErrorCode)
    {
        auto locale = m_cache.find(in_locale);
        if (m_cache.end() == locale)
        {
            return false;
        }
        auto component = locale->second.find(in_componentId);
        if (locale->second.end() == component)
        {
            return false;
        }
        auto entry = component->second.find(in_key);
        if (component->second.end() == entry)
        {
            return false;
        }
        out_text = entry->second.first;
        out_nativeErrorCode = entry->second.second;
        return true;
    }

    bool RURMessageCache::GetErrorMessage(const std::string& in_locale, const vireo_wstring& in_key,
                                          int in_componentId, vireo_wstring& out_text,
                                          int& out_nativeErrorCode)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        return GetErrorMessageNoLock(in_locale, in_key, in_componentId, out_text,
                                     out_nativeErrorCode);
    }

    int RURMessageCache::GetErrorMessage(RURXmlMessageReader& in_reader,
                                         const std::string& in_locale, const vireo_wstring& in_key,
                                         int in_componentId, const vireo_wstring* in_vendorPrefix,
                                         vireo_wstring& out_text, int& out_nativeErrorCode)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        if (GetErrorMessageNoLock(in_locale, in_key, in_componentId, out_text,
                                  out_nativeErrorCode))
        {
            return RESULT_FOUND;
        }
        bool found = false;
        if (!in_reader.GetErrorMessage(in_key, in_componentId, in_vendorPrefix, m_cache, found))
        {
            return RESULT_NO_FILE;
        }
        if (!found)
        {
            return RESULT_NOT_IN_FILE;
        }
        const bool cached = GetErrorMessageNoLock(in_locale, in_key, in_componentId, out_text,
                                                  out_nativeErrorCode);
        VIREO_ASSERT_MSG(cached, "%s", "Should never happen.");
        return RESULT_FOUND;
    }

    void RURMessageCache::AddErrorMessage(const std::string& in_locale,
                                          const vireo_wstring& in_key, int in_componentId,
                                          const vireo_wstring& in_text, int in_nativeErrorCode)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        m_cache[in_locale][in_componentId].emplace(in_key,
                                                   std::make_pair(in_text, in_nativeErrorCode));
    }

    void RURMessageCache::Clear()
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        for (auto& locale : m_cache)
        {
            locale.second.clear();
        }
    }

    void RURMessageCache::Clear(int in_componentId)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        for (auto& locale : m_cache)
        {
            locale.second.erase(in_componentId);
        }
    }
}
}
