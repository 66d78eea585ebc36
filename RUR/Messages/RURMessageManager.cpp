#include "RUR/RURMessageManager.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const char* const DEFAULT_LOCALE = "en-US";
    const char* const SDK_FILES[] = {"ODBCMessages", "SQLEngineMessages", "CSCommonMessages",
                                     "ServerMessages", "OLEDBMessages"};

    bool IsAsciiAlpha(char in_char)
    {
        return ((in_char >= 'A') && (in_char <= 'Z')) || ((in_char >= 'a') && (in_char <= 'z'));
    }

    bool IsAsciiDigit(char in_char)
    {
        return (in_char >= '0') && (in_char <= '9');
    }

    // "['a', 'it''s']"; "[]" for none.
    vireo_wstring FormatParams(const std::vector<vireo_wstring>* in_params)
    {
        vireo_wstring list("[");
        if (nullptr != in_params)
        {
            bool first = true;
            for (const vireo_wstring& param : *in_params)
            {
                vireo_wstring quoted(param);
                quoted.Replace(vireo_wstring("'"), vireo_wstring("''"));
                list += (first ? vireo_wstring("'") : vireo_wstring(", '")) + quoted +
                        vireo_wstring("'");
                first = false;
            }
        }
        list += vireo_wstring("]");
        return list;
    }
}

namespace Vireo
{
namespace RUR
{
    RURMessageManager::RURMessageManager(bool in_isVendorStringPrefixed) :
        m_isVendorStringPrefixed(in_isVendorStringPrefixed),
        m_isInvalidationPending(false)
    {
        m_componentsToFileMap[1] = vireo_wstring("ODBCMessages");
        m_componentsToFileMap[2] = vireo_wstring("ODBCMessages");
        m_componentsToFileMap[3] = vireo_wstring("ODBCMessages");
        m_componentsToFileMap[4] = vireo_wstring("SQLEngineMessages");
        m_componentsToFileMap[5] = vireo_wstring("CSCommonMessages");
        m_componentsToFileMap[7] = vireo_wstring("ServerMessages");
        m_componentsToFileMap[11] = vireo_wstring("OLEDBMessages");
        InitializeSDKMessages(DEFAULT_LOCALE);
    }

    RURMessageManager::~RURMessageManager()
    {
    }

    bool RURMessageManager::IsCustomComponentID(int in_componentId)
    {
        return ((in_componentId < 1) || (in_componentId > 7)) && (11 != in_componentId);
    }

    bool RURMessageManager::IsValidLocale(const std::string& in_locale)
    {
        // ^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$
        size_t pos = 0;
        const size_t size = in_locale.size();
        while ((pos < size) && IsAsciiAlpha(in_locale[pos]))
        {
            ++pos;
        }
        if ((pos < 2) || (pos > 8))
        {
            return false;
        }
        while (pos < size)
        {
            if ('-' != in_locale[pos])
            {
                return false;
            }
            const size_t start = ++pos;
            while ((pos < size) && (IsAsciiAlpha(in_locale[pos]) || IsAsciiDigit(in_locale[pos])))
            {
                ++pos;
            }
            if ((pos == start) || ((pos - start) > 8))
            {
                return false;
            }
        }
        return true;
    }

    void RURMessageManager::GetErrorMessage(const std::string& in_locale, const vireo_wstring& in_key,
                                            int in_componentId, vireo_wstring& out_text,
                                            int& out_nativeErrorCode,
                                            const std::vector<vireo_wstring>* in_params)
    {
        // The locale becomes a path component and may come from a connection
        // string: anything but a language tag is looked up in the default.
        std::string locale(in_locale);
        if (!IsValidLocale(locale))
        {
            WARNING_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "RURMessageManager",
                        "GetErrorMessage", "Invalid locale '%s'; using '%s' instead.",
                        in_locale.c_str(), DEFAULT_LOCALE);
            locale = DEFAULT_LOCALE;
        }
        if (m_isInvalidationPending.load(std::memory_order_acquire) &&
            m_isInvalidationPending.exchange(false, std::memory_order_acq_rel))
        {
            InvalidateCache();
        }
        try
        {
            if (m_cache.GetErrorMessage(locale, in_key, in_componentId, out_text,
                                        out_nativeErrorCode))
            {
                return;
            }
            FindMessage(locale, in_key, in_params, in_componentId, out_text, out_nativeErrorCode);
        }
        catch (...)
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            Support::ILogger* log = Support::ILogger::GetGlobalLogger();
            Support::SharedPtr<Support::IMessageSource> source;
            if (nullptr != driver)
            {
                source = driver->GetMessageSource();
                log = driver->GetDriverLog();
                VIREO_ASSERT(log);
            }
            const vireo_wstring reason =
                Support::ErrorException::GetCurrentExceptionMessage(source.Get(), locale);
            ERROR_LOG(log, "Vireo::RUR", "RURMessageManager", "GetErrorMessage",
                      "Exception caught - in_locale='%s' in_messageID='%s' "
                      "in_messageParameters=%s in_sourceComponentID=%d : %s",
                      locale.c_str(), in_key.GetAsUTF8().c_str(),
                      FormatParams(in_params).GetAsUTF8().c_str(), in_componentId,
                      reason.GetAsUTF8().c_str());
            Support::CriticalSectionLock lock(m_criticalSection);
            OnError(in_key, in_params, in_componentId, reason, out_text, out_nativeErrorCode);
        }
    }

    void RURMessageManager::FindMessage(const std::string& in_locale, const vireo_wstring& in_key,
                                        const std::vector<vireo_wstring>* in_params,
                                        int in_componentId, vireo_wstring& out_text,
                                        int& out_nativeErrorCode)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        auto file = m_componentsToFileMap.find(in_componentId);
        if (m_componentsToFileMap.end() == file)
        {
            OnError(in_key, in_params, in_componentId,
                    vireo_wstring("Invalid source component ID: ") +
                        Support::NumberConverter::ConvertInt32ToWString(in_componentId),
                    out_text, out_nativeErrorCode);
            return;
        }
        if (m_initializedLocales.end() == m_initializedLocales.find(in_locale))
        {
            InitializeSDKMessages(in_locale);
        }
        ReaderMap& readers = GetReaders(in_locale);
        auto found = readers.find(file->second);
        RURXmlMessageReader* reader = (readers.end() == found) ? nullptr : found->second;
        if (nullptr == reader)
        {
            if (!IsCustomComponentID(in_componentId))
            {
                if ((DEFAULT_LOCALE != in_locale) &&
                    m_cache.GetErrorMessage(DEFAULT_LOCALE, in_key, in_componentId, out_text,
                                            out_nativeErrorCode))
                {
                    return;
                }
                OnError(in_key, in_params, in_componentId,
                        vireo_wstring("No message found for the given MessageID/Component "
                                      "combination."),
                        out_text, out_nativeErrorCode);
                return;
            }
            reader = readers
                         .TakeOwnership(file->second,
                                        new RURXmlMessageReader(file->second, in_locale, true,
                                                                &m_componentNames))
                         ->second;
        }
        const int result = m_cache.GetErrorMessage(
            *reader, in_locale, in_key, in_componentId,
            m_isVendorStringPrefixed ? &m_vendorName : nullptr, out_text, out_nativeErrorCode);
        switch (result)
        {
        case RURMessageCache::RESULT_FOUND:
            return;
        case RURMessageCache::RESULT_NOT_IN_FILE:
        {
            const vireo_wstring* path = reader->GetActualPath();
            VIREO_ASSERT_MSG(nullptr != path, "%s", "Should never get here.");
            OnError(in_key, in_params, in_componentId,
                    vireo_wstring("Message not found in file ") + *path, out_text,
                    out_nativeErrorCode);
            return;
        }
        case RURMessageCache::RESULT_NO_FILE:
        {
            const std::vector<vireo_wstring> paths = reader->GetCandidatePaths(true);
            OnError(in_key, in_params, in_componentId,
                    vireo_wstring("Could not open error message files - Check that ") +
                        vireo_wstring::Join(paths.begin(), paths.end(), vireo_wstring(" or ")) +
                        vireo_wstring(" exists and are accessible."),
                    out_text, out_nativeErrorCode);
            return;
        }
        default:
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(result));
        }
    }

    void RURMessageManager::OnError(const vireo_wstring& in_key,
                                    const std::vector<vireo_wstring>* in_params,
                                    int in_componentId, const vireo_wstring& in_reason,
                                    vireo_wstring& out_text, int& out_nativeErrorCode)
    {
        vireo_wstring text;
        if (m_isVendorStringPrefixed && !m_vendorName.IsNull())
        {
            text = m_vendorName;
        }
        text += vireo_wstring("[");
        AppendRURComponent(text);
        text += vireo_wstring(
                    "] An error occurred while attempting to retrieve the error message for key '") +
                in_key;
        if (nullptr != in_params)
        {
            text += vireo_wstring("' with message parameters ") + FormatParams(in_params) +
                    vireo_wstring(" and component ID ");
        }
        else
        {
            text += vireo_wstring("' and component ID ");
        }
        text += Support::NumberConverter::ConvertInt32ToWString(in_componentId) +
                vireo_wstring(": ") + in_reason;
        out_text = text;
        out_nativeErrorCode = -1;
    }

    RURMessageManager::ReaderMap& RURMessageManager::GetReaders(const std::string& in_locale)
    {
        auto found = m_readers.find(in_locale);
        if (m_readers.end() != found)
        {
            return *found->second;
        }
        return *m_readers.TakeOwnership(in_locale, new ReaderMap())->second;
    }

    void RURMessageManager::InitializeSDKMessages(const std::string& in_locale)
    {
        ReaderMap& readers = GetReaders(in_locale);
        for (const char* file : SDK_FILES)
        {
            const vireo_wstring name(file);
            readers.TakeOwnership(name,
                                  new RURXmlMessageReader(name, in_locale, true, &m_componentNames));
        }
        m_initializedLocales.insert(in_locale);
    }

    void RURMessageManager::AppendRURComponent(vireo_wstring& io_text) const
    {
        auto found = m_componentNames.find(2);
        io_text += (m_componentNames.end() == found) ? vireo_wstring("RUR") : found->second;
    }

    void RURMessageManager::RegisterMessages(const vireo_wstring& in_fileName,
                                             const std::vector<int>& in_componentIds)
    {
        VIREO_ASSERT(!in_fileName.IsEmpty());
        Support::CriticalSectionLock lock(m_criticalSection);
        for (int id : in_componentIds)
        {
            auto inserted = m_componentsToFileMap.emplace(id, in_fileName);
            if (!inserted.second)
            {
                std::vector<vireo_wstring> params;
                params.push_back(Support::NumberConverter::ConvertInt32ToWString(id));
                params.push_back(in_fileName);
                params.push_back(inserted.first->second);
                throw RURException(vireo_wstring("DuplicateComponentErr"), params, -1, -1);
            }
        }
    }

    void RURMessageManager::SetVendorName(const vireo_wstring& in_vendorName)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        const vireo_wstring wrapped = vireo_wstring("[") + in_vendorName + vireo_wstring("]");
        const bool changed = m_vendorName.IsNull() || (wrapped != m_vendorName);
        m_vendorName = wrapped;
        if (changed && m_isVendorStringPrefixed)
        {
            InvalidateCache();
        }
    }

    void RURMessageManager::SetVendorStringPrefixed(bool in_isPrefixed)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        if (in_isPrefixed != m_isVendorStringPrefixed)
        {
            m_isVendorStringPrefixed = in_isPrefixed;
            InvalidateCache();
        }
    }

    void RURMessageManager::SetComponentName(int in_componentId, const vireo_wstring& in_name)
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        m_componentNames[in_componentId] = in_name;
        m_cache.Clear(in_componentId);
    }

    void RURMessageManager::InvalidateCacheLater()
    {
        m_isInvalidationPending.store(true, std::memory_order_release);
    }

    void RURMessageManager::InvalidateCache()
    {
        Support::CriticalSectionLock lock(m_criticalSection);
        m_cache.Clear();
        m_readers.DeleteClear();
        m_initializedLocales.clear();
        InitializeSDKMessages(DEFAULT_LOCALE);
    }
}
}
