#include "ODBC/ConnectionSettings.h"

#include <sqlext.h>

#include <string>
#include <utility>
#include <vector>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/ODBCConnectionSettingsRequest.h"
#include "ODBC/ODBCIniReader.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IConnection.h"
#include "RUR/ODBCSemantics.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SQLState.h"
#include "Support/SettingValueMask.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const LOG_NAMESPACE = "Vireo::ODBC";
        const char* const LOG_CLASS = "ConnectionSettings";

        const char* const MASKED_VALUE = "***";
        // The SQLConnect user name line keeps its own, longer mask.
        const char* const MASKED_UID = "*****";

        const wchar_t* const DSN_KEY = L"DSN";
        const wchar_t* const DRIVER_KEY = L"DRIVER";
        const wchar_t* const UID_KEY = L"UID";
        const wchar_t* const PWD_KEY = L"PWD";
        const wchar_t* const ANY_VALUE = L"?";
        // The RUR connection rejected an attribute of the connection string.
        const char* const OPTION_VALUE_CHANGED_STATE = "01S00";

        const vireo_wstring g_odbcSection(L"ODBC");

        typedef vireo_wstring::CaseInsensitiveComparator Comparator;

        // Response maps own their settings; this empties one on every way
        // out of a negotiation step.
        class ResponseMapGuard
        {
        public:
            explicit ResponseMapGuard(RUR::RURConnSettingResponseMap& io_map) : m_map(io_map) {}
            ~ResponseMapGuard() { ClearResponseMap(m_map); }

            static void ClearResponseMap(RUR::RURConnSettingResponseMap& io_map)
            {
                for (auto& entry : io_map)
                {
                    delete entry.second;
                }
                io_map.clear();
            }

        private:
            RUR::RURConnSettingResponseMap& m_map;
        };

        // The keys that pass in_filter, in key order.
        template <typename FilterT>
        std::vector<vireo_wstring> ListKeys(const ConnectionSettings::NeededSettingsMap& in_settings,
                                            FilterT in_filter)
        {
            std::vector<vireo_wstring> keys;
            for (const auto& entry : in_settings)
            {
                if (in_filter(entry.first))
                {
                    keys.push_back(entry.first);
                }
            }
            return keys;
        }

        // "?" first accepts anything; otherwise an exact match of an allowed
        // value. A setting without allowed values accepts anything too.
        bool IsAllowedValue(const ConnectionSetting& in_setting, const Variant& in_value)
        {
            const std::vector<Variant>& allowed = in_setting.GetValues();
            if (allowed.empty() || (vireo_wstring(ANY_VALUE) == allowed.front().GetWStringValue()))
            {
                return true;
            }
            const vireo_wstring& value = in_value.GetWStringValue();
            for (const Variant& candidate : allowed)
            {
                if (candidate.GetWStringValue() == value)
                {
                    return true;
                }
            }
            return false;
        }
    }

    ConnectionSettings::ConnectionSettings(Connection& in_connection) :
        m_connection(in_connection),
        m_isSettingClear(true),
        m_connectByDriver(true)
    {
        SetComparator(GetComparatorForConnStrings());
    }

    ConnectionSettings::ConnectionSettings(Connection& in_connection, bool /* in_defaultComparator */) :
        m_connection(in_connection),
        m_isSettingClear(true),
        m_connectByDriver(false)
    {
    }

    ConnectionSettings::ConnectionSettings(const vireo_wstring& in_dsn, const vireo_wstring& in_uid,
                                           const vireo_wstring& in_pwd, Connection& in_connection) :
        ConnectionSettings(in_connection, true)
    {
        AddConnectArgument(DSN_KEY, in_dsn);
        INFO_LOG(m_connection.GetLog(), LOG_NAMESPACE, LOG_CLASS, "ConnectionSettings",
                 "DSN = \"%s\"", in_dsn.GetAsUTF8().c_str());
        bool uidEmptyAsNull = false;
        bool pwdEmptyAsNull = false;
        GetODBCSemantics().SQLConnectEmptyStringAsNull(uidEmptyAsNull, pwdEmptyAsNull);
        if (!in_uid.IsNull() && !(uidEmptyAsNull && in_uid.IsEmpty()))
        {
            AddConnectArgument(UID_KEY, in_uid);
            if (Impl::WillLogOrTr4ce(m_connection.GetLog(), LOG_INFO))
            {
                const std::string uid = in_uid.GetAsUTF8();
                INFO_LOG(m_connection.GetLog(), LOG_NAMESPACE, LOG_CLASS, "ConnectionSettings",
                         "UID = \"%s\"", MaskFor(vireo_wstring(UID_KEY), uid, MASKED_UID).c_str());
            }
        }
        if (!in_pwd.IsNull() && !(pwdEmptyAsNull && in_pwd.IsEmpty()))
        {
            AddConnectArgument(PWD_KEY, in_pwd);
            INFO_LOG(m_connection.GetLog(), LOG_NAMESPACE, LOG_CLASS, "ConnectionSettings",
                     "PWD specified.");
        }
        InitializeFromDSN(in_dsn);
        LoadODBCSettings();
        m_isSettingClear = false;
    }

    ConnectionSettings::ConnectionSettings(const vireo_wstring& in_connStr, Connection& in_connection) :
        ConnectionSettings(in_connection)
    {
        LoadSettings(in_connStr);
        m_isSettingClear = false;
    }

    ConnectionSettings::~ConnectionSettings()
    {
    }

    RUR::ODBCSemantics& ConnectionSettings::GetODBCSemantics()
    {
        RUR::ODBCSemantics* semantics = Driver::GetDriverUnchecked()->GetODBCSemantics();
        VIREO_ASSERT_MSG(nullptr != semantics, "%s", "!m_odbcSemantics.IsNull()");
        return *semantics;
    }

    ConnectionSettings* ConnectionSettings::Clone() const
    {
        AutoPtr<ConnectionSettings> copy(new ConnectionSettings(m_connection));
        *copy = *this;
        return copy.Relinquish();
    }

    ConnectionSettings& ConnectionSettings::operator=(const ConnectionSettings& in_other)
    {
        if (this != &in_other)
        {
            // Copies first, so that a failure leaves this object as it was.
            SettingsMap master(in_other.m_masterSettings);
            NeededSettingsMap required(in_other.m_requiredUnknownSettings);
            NeededSettingsMap optional(in_other.m_optionalUnknownSettings);
            SettingsMap userInput(in_other.m_userInputSettings);
            SettingsMap odbcSection(in_other.m_odbcSectionSettings);
            m_masterSettings.swap(master);
            m_requiredUnknownSettings.swap(required);
            m_optionalUnknownSettings.swap(optional);
            m_userInputSettings.swap(userInput);
            m_odbcSectionSettings.swap(odbcSection);
            m_isSettingClear = in_other.m_isSettingClear;
            m_connectByDriver = in_other.m_connectByDriver;
        }
        return *this;
    }

    void ConnectionSettings::SetComparator(vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        const Comparator comparator(in_behaviour);
        m_masterSettings = SettingsMap(comparator);
        m_requiredUnknownSettings = NeededSettingsMap(comparator);
        m_optionalUnknownSettings = NeededSettingsMap(comparator);
        m_userInputSettings = SettingsMap(comparator);
        m_odbcSectionSettings = SettingsMap(comparator);
    }

    vireo_wstring::CaseInsensitiveBehaviour ConnectionSettings::GetComparatorForConnStrings() const
    {
        return GetODBCSemantics().GetCaseInsensitiveBehaviourForConnSettings(
            *m_connection.GetRURConnection());
    }

    void ConnectionSettings::AddConnectArgument(const wchar_t* in_key, const vireo_wstring& in_value)
    {
        const vireo_wstring key(in_key);
        m_masterSettings[key] = Variant(in_value);
        m_userInputSettings[key] = Variant(in_value);
    }

    std::string ConnectionSettings::MaskFor(const vireo_wstring& in_key, const std::string& in_value,
                                            const char* in_mask) const
    {
        return m_connection.GetRURConnection()->IsSensitiveAttribute(in_key)
                   ? std::string(in_mask)
                   : SettingValueMask::ForLog(in_key, in_value);
    }

    bool ConnectionSettings::IsKnownKey(const vireo_wstring& in_key) const
    {
        return m_connection.GetRURConnection()->IsKnownAttribute(in_key);
    }

    ConnectionSettingParser::KnownKeyTest ConnectionSettings::GetKnownKeyTest() const
    {
        RUR::IConnection* rurConnection = m_connection.GetRURConnection();
        return [rurConnection](const vireo_wstring& in_key) { return rurConnection->IsKnownAttribute(in_key); };
    }

    ConnectionSettingParser::RequestHeadKeyTest ConnectionSettings::GetRequestHeadKeyTest() const
    {
        RUR::IConnection* rurConnection = m_connection.GetRURConnection();
        return [rurConnection](const vireo_wstring& in_key) { return rurConnection->IsRequestHeadAttribute(in_key); };
    }

    void ConnectionSettings::LogSettings(const char* in_function, const char* in_what,
                                         const SettingsMap& in_settings) const
    {
        ILogger* log = m_connection.GetLog();
        if (!Impl::WillLogOrTr4ce(log, LOG_INFO))
        {
            return;
        }
        vireo_size_t hidden = 0;
        for (const auto& entry : in_settings)
        {
            if (!IsKnownKey(entry.first))
            {
                ++hidden;
                continue;
            }
            const std::string value = entry.second.GetWStringValue().GetAsUTF8();
            INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, in_function, "%s setting: \"%s\" = \"%s\"",
                     in_what, SettingValueMask::KeyForLog(entry.first).c_str(),
                     MaskFor(entry.first, value, MASKED_VALUE).c_str());
        }
        LogHiddenSettings(in_function, in_what, hidden);
    }

    void ConnectionSettings::LogHiddenSettings(const char* in_function, const char* in_what,
                                               vireo_size_t in_count) const
    {
        if (0 != in_count)
        {
            INFO_LOG(m_connection.GetLog(), LOG_NAMESPACE, LOG_CLASS, in_function,
                     "%s settings: %zu more, of keys the driver does not read, not shown", in_what, in_count);
        }
    }

    std::vector<vireo_wstring> ConnectionSettings::GetMissingRequiredSettings() const
    {
        VIREO_ASSERT(!IsRequiredUnknownSettingsEmpty());
        return ListKeys(m_requiredUnknownSettings, [](const vireo_wstring&) { return true; });
    }

    ErrorException ConnectionSettings::MissingKeysError(DiagState in_state, const wchar_t* in_oneKeyMessage,
                                                        const wchar_t* in_severalKeysMessage,
                                                        const std::vector<vireo_wstring>& in_keys)
    {
        VIREO_ASSERT(!in_keys.empty());
        std::string list;
        for (const vireo_wstring& key : in_keys)
        {
            list += (list.empty() ? "" : ", ") + key.GetAsUTF8();
        }
        return ErrorException(in_state, ODBC_ERROR,
                              vireo_wstring((1 == in_keys.size()) ? in_oneKeyMessage : in_severalKeysMessage),
                              { vireo_wstring::CreateFromUTF8(list) });
    }

    std::vector<vireo_wstring> ConnectionSettings::GetMissingCredentials(Connection& in_connection) const
    {
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        return ListKeys(m_requiredUnknownSettings, [rurConnection](const vireo_wstring& in_key) {
            return rurConnection->IsCredentialAttribute(in_key);
        });
    }

    ODBCConnectionSettingsRequest* ConnectionSettings::GetConnectionSettingRequest()
    {
        ODBCConnectionSettingsRequest::KeySet userInputKeys;
        for (const auto& entry : m_userInputSettings)
        {
            userInputKeys.insert(entry.first);
        }
        return new ODBCConnectionSettingsRequest(m_masterSettings, m_odbcSectionSettings,
                                                 std::move(userInputKeys));
    }

    void ConnectionSettings::LoadSettings(const vireo_wstring& in_connStr)
    {
        ClearAllSettings();
        m_connectByDriver = ConnectionSettingParser::ParseConnectionString(
            in_connStr, m_masterSettings, m_userInputSettings, GetKnownKeyTest(), GetRequestHeadKeyTest());
        LogSettings("LoadSettings", "ConnString", m_masterSettings);
        if (m_connectByDriver)
        {
            VIREO_ASSERT_MSG(m_masterSettings.end() != m_masterSettings.find(vireo_wstring(DRIVER_KEY)),
                             "%s", "driverEntry != m_masterSettings.end()");
        }
        else
        {
            const auto dsn = m_masterSettings.find(vireo_wstring(DSN_KEY));
            if (m_masterSettings.end() == dsn)
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidConnStr")));
            }
            InitializeFromDSN(vireo_wstring(dsn->second.GetWStringValue()));
        }
        LoadODBCSettings();
        m_isSettingClear = false;
    }

    void ConnectionSettings::InitializeFromDSN(const vireo_wstring& in_dsn)
    {
        LoadDSNSettings(in_dsn);
        LogSettings("InitializeFromDSN", "Master", m_masterSettings);
    }

    void ConnectionSettings::LoadDSNSettings(const vireo_wstring& in_dsn)
    {
        SettingsMap entry{ Comparator(GetComparatorForConnStrings()) };
        LoadFromOdbcIni(in_dsn, entry);
        MergeMapContents(entry, false);
    }

    void ConnectionSettings::LoadODBCSettings()
    {
        LoadFromOdbcIni(g_odbcSection, m_odbcSectionSettings);
    }

    void ConnectionSettings::LoadFromOdbcIni(const vireo_wstring& in_section, SettingsMap& io_settings)
    {
        ILogger* log = m_connection.GetLog();
        ODBCIniReader::GetKeyValuePairs(ODBCIniReader::ODBC_INI, in_section, io_settings, log);
        const bool isOdbcSection = in_section.IsEqual(g_odbcSection, false);
        RUR::IConnection& rurConnection = *m_connection.GetRURConnection();
        const bool willLog = Impl::WillLogOrTr4ce(log, LOG_INFO);
        const std::string section = willLog ? in_section.GetAsUTF8() : std::string();
        vireo_size_t hidden = 0;
        for (auto& entry : io_settings)
        {
            // Logged masked in every section, the "ODBC" one included; only
            // the other sections pass through the driver's hook.
            if (willLog && !IsKnownKey(entry.first))
            {
                ++hidden;
            }
            else if (willLog)
            {
                const std::string value = entry.second.GetWStringValue().GetAsUTF8();
                INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "LoadFromOdbcIni",
                         "%s setting: \"%s\" = \"%s\"", section.c_str(),
                         SettingValueMask::KeyForLog(entry.first).c_str(),
                         MaskFor(entry.first, value, MASKED_VALUE).c_str());
            }
            if (isOdbcSection || !rurConnection.IsSensitiveAttribute(entry.first))
            {
                continue;
            }
            vireo_wstring value(entry.second.GetWStringValue());
            try
            {
                GetODBCSemantics().GetSensitiveKeyValue(rurConnection, entry.first, value, io_settings);
            }
            catch (const ErrorException&)
            {
                ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "LoadFromOdbcIni",
                          "Sensitive key handling failed for key \"%s\".",
                          SettingValueMask::KeyForLog(entry.first).c_str());
                throw;
            }
            entry.second = Variant(value);
        }
        if (willLog)
        {
            LogHiddenSettings("LoadFromOdbcIni", section.c_str(), hidden);
        }
    }

    void ConnectionSettings::MergeMapContents(const SettingsMap& in_settings, bool in_overwrite)
    {
        for (const auto& entry : in_settings)
        {
            if (in_overwrite)
            {
                m_masterSettings[entry.first] = entry.second;
            }
            else
            {
                m_masterSettings.insert(entry);
            }
        }
    }

    void ConnectionSettings::MergeMapContents(RUR::RURConnSettingResponseMap& io_response)
    {
        ResponseMapGuard guard(io_response);
        ClearRequiredAndOptionalSettings();
        ILogger* log = m_connection.GetLog();
        for (const auto& entry : io_response)
        {
            const ConnectionSetting* setting = entry.second;
            VIREO_ASSERT_MSG(nullptr != setting, "%s", "connSetting");
            if (setting->IsOptional())
            {
                INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "MergeMapContents", "Optional setting: \"%s\"",
                         SettingValueMask::KeyForLog(entry.first).c_str());
                m_optionalUnknownSettings[entry.first] = *setting;
            }
            else if (setting->IsRequired())
            {
                INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "MergeMapContents", "Required setting: \"%s\"",
                         SettingValueMask::KeyForLog(entry.first).c_str());
                m_requiredUnknownSettings[entry.first] = *setting;
            }
            else if (setting->IsProcessed())
            {
                const std::vector<Variant>& values = setting->GetValues();
                if (1 != values.size())
                {
                    ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "MergeMapContents",
                              "Processed setting \"%s\" has %zu values, expected 1.",
                              SettingValueMask::KeyForLog(entry.first).c_str(), values.size());
                    VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG)));
                }
                if (Impl::WillLogOrTr4ce(log, LOG_INFO))
                {
                    const std::string value = values.front().GetWStringValue().GetAsUTF8();
                    INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "MergeMapContents",
                             "Processed setting: \"%s\" = \"%s\"", SettingValueMask::KeyForLog(entry.first).c_str(),
                             MaskFor(entry.first, value, MASKED_VALUE).c_str());
                }
                m_masterSettings[entry.first] = values.front();
                m_userInputSettings[entry.first] = Variant(
                    ConnectionSettingParser::FormatAttrValue(values.front().GetWStringValue()));
            }
        }
    }

    void ConnectionSettings::MergeMapContents(const ODBCConnectionSettingsRequest& in_request)
    {
        const SettingsMap& settings = in_request.GetSettings();
        for (const auto& entry : settings)
        {
            if (in_request.IsUserInputSetting(entry.first))
            {
                m_userInputSettings[entry.first] = entry.second;
            }
            // The request works on the master map itself.
            if (&settings != &m_masterSettings)
            {
                m_masterSettings[entry.first] = entry.second;
            }
        }
    }

    namespace
    {
        // Whether the RUR connection asks again for a value it was given;
        // out_keys then holds them.
        bool CompareRequestResponseMaps(const RUR::RURConnSettingRequestMap& in_request,
                                        const RUR::RURConnSettingResponseMap& in_response,
                                        std::vector<vireo_wstring>& out_keys, Connection& in_connection)
        {
            const bool hasRejectedAttribute = in_connection.GetDiagManager().HasRecordWithODBC3xState(
                SQLState(OPTION_VALUE_CHANGED_STATE));
            if (in_response.empty())
            {
                return true;
            }
            std::vector<vireo_wstring> keys;
            for (const auto& entry : in_response)
            {
                const ConnectionSetting* setting = entry.second;
                VIREO_ASSERT_MSG(nullptr != setting, "%s", "connSetting");
                if (setting->IsProcessed())
                {
                    continue;
                }
                if (entry.first.IsEmpty())
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"EmptyKeyNameInSettings")));
                }
                const auto given = in_request.find(entry.first);
                if ((in_request.end() == given) || hasRejectedAttribute)
                {
                    continue;
                }
                if (given->second.GetWStringValue().IsEmpty() && !setting->AllowsEmpty())
                {
                    // An empty value was refused: asking again is proper.
                    continue;
                }
                keys.push_back(entry.first);
                INFO_LOG(in_connection.GetLog(), LOG_NAMESPACE, LOG_CLASS,
                         "CompareRequestResponseMaps", "Missing setting: \"%s\"",
                         SettingValueMask::KeyForLog(entry.first).c_str());
            }
            if (keys.empty())
            {
                return true;
            }
            out_keys.swap(keys);
            return false;
        }
    }

    void ConnectionSettings::UpdateSettings(Connection* in_connection)
    {
        ILogger* log = m_connection.GetLog();
        INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "UpdateSettings", "+++++ enter +++++");
        RUR::RURConnSettingResponseMap response{ Comparator(GetComparatorForConnStrings()) };
        ResponseMapGuard guard(response);
        LogSettings("UpdateSettings", "masterSettingsMap", m_masterSettings);
        {
            AutoPtr<ODBCConnectionSettingsRequest> request(GetConnectionSettingRequest());
            in_connection->GetRURConnection()->UpdateConnectionSettings(*request, response);
        }
        std::vector<vireo_wstring> asked;
        if (!CompareRequestResponseMaps(m_masterSettings, response, asked, *in_connection))
        {
            VIREO_THROW(MissingKeysError(DIAG_CLIENT_CANT_CONNECT, L"UnableToEstConnSetting", L"UnableToEstConn",
                                         asked));
        }
        MergeMapContents(response);
        INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "UpdateSettings", "----- exit -----");
    }

    SQLRETURN ConnectionSettings::UpdateSettingsWithDialog(Connection* in_connection, void* in_window,
                                                           SQLUSMALLINT in_completion)
    {
        ILogger* log = m_connection.GetLog();
        INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "UpdateSettingsWithDialog", "+++++ enter +++++");
        RUR::RURConnSettingResponseMap response{ Comparator(GetComparatorForConnStrings()) };
        ResponseMapGuard guard(response);
        for (const NeededSettingsMap* needed : { &m_requiredUnknownSettings, &m_optionalUnknownSettings })
        {
            for (const auto& entry : *needed)
            {
                AutoPtr<ConnectionSetting> copy(new ConnectionSetting(entry.second));
                response[entry.first] = copy.Get();
                copy.Relinquish();
            }
        }
        LogSettings("UpdateSettingsWithDialog", "masterSettingsMap", m_masterSettings);
        AutoPtr<ODBCConnectionSettingsRequest> request(GetConnectionSettingRequest());
        RUR::IConnection* rurConnection = in_connection->GetRURConnection();
        const RUR::PromptType promptType = (SQL_DRIVER_COMPLETE_REQUIRED == in_completion)
                                               ? RUR::PROMPT_TYPE_REQUIRED
                                               : RUR::PROMPT_TYPE_NORMAL;
        for (;;)
        {
            if (!rurConnection->PromptDialog(response, *request, in_window, promptType))
            {
                return SQL_NO_DATA;
            }
            ResponseMapGuard::ClearResponseMap(response);
            rurConnection->UpdateConnectionSettings(*request, response);
            std::vector<vireo_wstring> asked;
            if (!CompareRequestResponseMaps(request->GetSettings(), response, asked, *in_connection))
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"DataSourceDidNotGiveProperResp")));
            }
            bool requiredLeft = false;
            for (const auto& entry : response)
            {
                requiredLeft = requiredLeft || entry.second->IsRequired();
            }
            if (!requiredLeft)
            {
                break;
            }
        }
        MergeMapContents(*request);
        MergeMapContents(response);
        LogSettings("UpdateSettingsWithDialog", "masterSettingsMap", m_masterSettings);
        INFO_LOG(log, LOG_NAMESPACE, LOG_CLASS, "UpdateSettingsWithDialog", "----- exit -----");
        return SQL_SUCCESS;
    }

    bool ConnectionSettings::AddAdditionalSettings(Connection* in_connection, const vireo_wstring& in_text)
    {
        const Comparator comparator(GetComparatorForConnStrings());
        SettingsMap parsed(comparator);
        SettingsMap raw(comparator);
        ConnectionSettingParser::ParseConnectionString(in_text, parsed, raw, GetKnownKeyTest(),
                                                       GetRequestHeadKeyTest());
        if (!CheckRequestCSMap(in_connection, parsed))
        {
            return false;
        }
        LogSettings("AddAdditionalSettings", "Adding", parsed);
        MergeMapContents(parsed, true);
        // A key already given keeps the text it was first typed with.
        m_userInputSettings.insert(raw.begin(), raw.end());
        return true;
    }

    bool ConnectionSettings::CheckRequestCSMap(Connection* /* in_connection */, const SettingsMap& in_settings)
    {
        ILogger* log = m_connection.GetLog();
        if (in_settings.empty())
        {
            ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "CheckRequestCSMap", "Input map is empty.");
            return false;
        }
        SettingsMap remaining(in_settings);
        for (const auto& required : m_requiredUnknownSettings)
        {
            const auto given = remaining.find(required.first);
            if (remaining.end() == given)
            {
                ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "CheckRequestCSMap",
                          "Missing required setting \"%s\"", SettingValueMask::KeyForLog(required.first).c_str());
                return false;
            }
            if (!IsAllowedValue(required.second, given->second))
            {
                const std::string value = given->second.GetWStringValue().GetAsUTF8();
                ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "CheckRequestCSMap",
                          "Could not find match for \"%s\" in allowed values for required setting: \"%s\"",
                          MaskFor(required.first, value, MASKED_VALUE).c_str(),
                          SettingValueMask::KeyForLog(required.first).c_str());
                return false;
            }
            remaining.erase(given);
        }
        while (!remaining.empty())
        {
            const auto entry = remaining.begin();
            const auto optional = m_optionalUnknownSettings.find(entry->first);
            if (m_optionalUnknownSettings.end() == optional)
            {
                if (!IsKnownKey(entry->first))
                {
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"NonRequestedUnknownConnAttr")));
                }
                const bool given = m_masterSettings.end() != m_masterSettings.find(entry->first);
                VIREO_THROW(ODBCInternalException(
                    vireo_wstring(given ? L"ConnAttrAlreadyPresent" : L"NonRequestedConnAttr"),
                    { entry->first }));
            }
            if (!IsAllowedValue(optional->second, entry->second))
            {
                const std::string value = entry->second.GetWStringValue().GetAsUTF8();
                ERROR_LOG(log, LOG_NAMESPACE, LOG_CLASS, "CheckRequestCSMap",
                          "Could not find match for \"%s\" in allowed values for optional setting: \"%s\"",
                          MaskFor(entry->first, value, MASKED_VALUE).c_str(),
                          SettingValueMask::KeyForLog(entry->first).c_str());
                return false;
            }
            remaining.erase(entry);
        }
        return true;
    }

    void ConnectionSettings::RemoveExceptDSNOrDriver()
    {
        if (m_isSettingClear)
        {
            return;
        }
        const vireo_wstring key(m_connectByDriver ? DRIVER_KEY : DSN_KEY);
        const auto entry = m_userInputSettings.find(key);
        if (m_connectByDriver)
        {
            VIREO_ASSERT_MSG(m_userInputSettings.end() != entry, "%s",
                             "driverEntry != m_userInputSettings.end()");
        }
        else
        {
            VIREO_ASSERT_MSG(m_userInputSettings.end() != entry, "%s",
                             "dsnEntry != m_userInputSettings.end()");
        }
        // The value as typed, braces included, so that the parse gives it back.
        vireo_wstring text(key);
        text += vireo_wstring(L"=");
        text += entry->second.GetWStringValue();
        LoadSettings(text);
    }

    void ConnectionSettings::RemoveUidPwdSettings()
    {
        for (const wchar_t* key : { UID_KEY, PWD_KEY })
        {
            m_masterSettings.erase(vireo_wstring(key));
            m_userInputSettings.erase(vireo_wstring(key));
        }
        ClearRequiredAndOptionalSettings();
    }

    void ConnectionSettings::ClearRequiredAndOptionalSettings()
    {
        m_requiredUnknownSettings.clear();
        m_optionalUnknownSettings.clear();
    }

    void ConnectionSettings::ClearAllSettings()
    {
        m_masterSettings.clear();
        ClearRequiredAndOptionalSettings();
        m_userInputSettings.clear();
        m_odbcSectionSettings.clear();
        m_isSettingClear = true;
    }

    vireo_wstring ConnectionSettings::GetResultConnectionString(Connection& in_connection)
    {
        if (!IsRequiredUnknownSettingsEmpty())
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr")));
        }
        in_connection.GetRURConnection()->UpdateResultConnectionString(m_userInputSettings);
        return ConnectionSettingParser::BuildConnectionStringFromStoredValues(m_userInputSettings,
                                                                              m_connectByDriver);
    }

    vireo_wstring ConnectionSettings::GetMaskedResultConnectionString(Connection& in_connection) const
    {
        SettingsMap masked(m_userInputSettings);
        RUR::IConnection* rurConnection = in_connection.GetRURConnection();
        // Braced like any value the driver writes, so the string still parses.
        const Variant mask(
            ConnectionSettingParser::FormatAttrValue(vireo_wstring::CreateFromUTF8(MASKED_VALUE)));
        for (auto& entry : masked)
        {
            if (rurConnection->IsSensitiveAttribute(entry.first) || !rurConnection->IsKnownAttribute(entry.first))
            {
                entry.second = mask;
                continue;
            }
            const std::string value = entry.second.GetWStringValue().GetAsUTF8();
            const std::string shown = SettingValueMask::ForLog(entry.first, value);
            if (shown != value)
            {
                entry.second = Variant(vireo_wstring::CreateFromUTF8(shown));
            }
        }
        return ConnectionSettingParser::BuildConnectionStringFromStoredValues(masked, m_connectByDriver);
    }

    bool ConnectionSettings::GetResultConnectionString(Connection& in_connection, bool& out_truncated,
                                                       wchar_t* out_connStr,
                                                       const SQLSMALLINT& in_outChars,
                                                       SQLSMALLINT* out_totalChars)
    {
        if (IsRequiredUnknownSettingsEmpty())
        {
            RetrieveWholeConnectionString(in_connection, out_connStr, in_outChars, out_totalChars,
                                          out_truncated);
            return true;
        }
        RetrieveUnknownsAsConnectionString(out_connStr, in_outChars, out_totalChars, out_truncated);
        return false;
    }

    void ConnectionSettings::RetrieveWholeConnectionString(Connection& in_connection, wchar_t* out_connStr,
                                                           SQLSMALLINT in_outChars,
                                                           SQLSMALLINT* out_totalChars,
                                                           bool& out_truncated)
    {
        out_truncated = false;
        VireoWStringHelper::ExtractWStringForODBCReturnValue(GetResultConnectionString(in_connection),
                                                             true, out_connStr, in_outChars,
                                                             out_totalChars, nullptr, &out_truncated);
    }

    void ConnectionSettings::RetrieveUnknownsAsConnectionString(wchar_t* out_connStr,
                                                                SQLSMALLINT in_outChars,
                                                                SQLSMALLINT* out_totalChars,
                                                                bool& out_truncated) const
    {
        out_truncated = false;
        if (m_requiredUnknownSettings.empty() && m_optionalUnknownSettings.empty())
        {
            return;
        }
        vireo_wstring browse = ConnectionSettingParser::BuildConnectionString(m_requiredUnknownSettings);
        browse += ConnectionSettingParser::BuildConnectionString(m_optionalUnknownSettings);
        VireoWStringHelper::ExtractWStringForODBCReturnValue(browse, true, out_connStr, in_outChars,
                                                             out_totalChars, nullptr, &out_truncated);
    }
}
}
