/*
 * Takes a connection from its settings to a connected state and holds the shared behaviour around
 * it: optional transaction calls, name length limits and a settings test. Connect first picks one
 * settings map, either the request's own or a copy with values from a file DSN, and passes it
 * through the checks and readers to HandleConnect. The readers fill members, which the transaction
 * methods and SetIdentiferMaxNameLenProperies use afterwards. UpdateConnectionSettings covers the
 * same limit and transaction keys, but only reports them as optional and stores nothing from them.
 */
#include "DriverSupport/DSCommonConnection.h"

#include <cstdint>
#include <memory>

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSNumericSetting.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/ConnectionSettingParser.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IniFileConfigurationReader.h"
#include "Support/NumberConverter.h"
#include "Support/SettingValueMask.h"
#include "Support/vireo_string.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const CONNECTION_CLASS = "DSCommonConnection";

        // Reaches the driver's log without going through the connection's GetLog, which the
        // constructor and DoReset make use of. The result is null while there is no driver object.
        ILogger* DriverLog()
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            return (nullptr == driver) ? nullptr : driver->GetDriverLog();
        }

        // Raises the error for each outcome of TestConfigValue. in_key selects the message and
        // in_params supplies what goes into it, so no readable text is built here.
        [[noreturn]] void ThrowTestError(const wchar_t* in_key,
                                         std::vector<vireo_wstring> in_params)
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, DS_ERROR_COMPONENT_ID,
                                       vireo_wstring(in_key), in_params));
        }

        // Works on a copy, so the caller's text keeps its blanks. A text of blanks only comes back
        // empty, which lets the file DSN code treat it like a setting that was not given.
        std::string TrimmedUtf8(const vireo_wstring& in_text)
        {
            std::string text = in_text.GetAsUTF8();
            LTrim(text);
            RTrim(text);
            return text;
        }
    }

    DSCommonConnection::DSCommonConnection(IEnvironment* in_environment) :
        RURConnection(in_environment, true),
        m_isTransactionIgnored(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(DriverLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "DSCommonConnection");
    }

    DSCommonConnection::~DSCommonConnection()
    {
    }

    // With IgnoreTransactions on, the call returns without reaching the base class. Commit and
    // Rollback test the same flag, so that the base class is not told of the end of a transaction
    // whose start it never saw.
    void DSCommonConnection::BeginTransaction()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "BeginTransaction");
        if (!m_isTransactionIgnored)
        {
            RURConnection::BeginTransaction();
        }
    }

    void DSCommonConnection::Commit()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, "Commit");
        if (!m_isTransactionIgnored)
        {
            RURConnection::Commit();
        }
    }

    void DSCommonConnection::Rollback()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, "Rollback");
        if (!m_isTransactionIgnored)
        {
            RURConnection::Rollback();
        }
    }

    // The order of the steps matters: the settings map must be final before anything reads it, and
    // the members must be filled before SetIdentiferMaxNameLenProperies turns them into
    // properties. An exception from a check or a reader leaves this method before HandleConnect
    // runs.
    void DSCommonConnection::Connect(const ConnectionSettingsRequest& in_request)
    {
        const RURConnSettingRequestMap& requestSettings = in_request.GetSettings();
        DSLogger* logger = GetDSLogger();
        if (nullptr != logger)
        {
            // Before the entrance record, so that it already follows them.
            logger->UpdateLoggingConfigs(requestSettings);
        }
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, "Connect");

        // Owned here until Connect ends. It is dereferenced without a null test, so
        // GetConnectionSettingProperties has to return an object.
        const std::unique_ptr<DSConnectionSettingProperties> properties(
            GetConnectionSettingProperties(&requestSettings));
        // This map must live as long as the reference below, which may point to it. It takes over
        // the request's comparator, so key lookups follow the same rule in both maps.
        RURConnSettingRequestMap fileDsnSettings(requestSettings.key_comp());
        const RURConnSettingRequestMap& settings =
            *ReadSettingsValuesFromFileDSN(requestSettings, *properties, fileDsnSettings);

        // Runs on the chosen map, so values that came from the file DSN are checked as well.
        CheckRequestHeadSettings(settings);
        // Returns only when ConfigValToTest names no key; otherwise it throws and HandleConnect is
        // not reached.
        TestConfigValue(settings, *properties);
        ReadMaxCatalogNameLen(settings, *properties);
        ReadMaxColumnNameLen(settings, *properties);
        ReadMaxSchemaNameLen(settings, *properties);
        ReadMaxTableNameLen(settings, *properties);
        ReadIgnoreTransactions(settings, *properties);
        HandleConnect(settings);
        // Comes after HandleConnect, so a configured limit is the last value Connect writes to its
        // property.
        SetIdentiferMaxNameLenProperies();
    }

    // Errs on the side of hiding: a key is sensitive if its name says so, if the base class says
    // so, or if no reader is known for it. A misspelt password key, for example, may match no
    // secret name, but it is unknown and therefore still withheld.
    bool DSCommonConnection::IsSensitiveAttribute(const vireo_wstring& in_key)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "IsSensitiveAttribute");
        return DSConnectionUtils::IsSensitiveKey(in_key) || RURConnection::IsSensitiveAttribute(in_key) ||
               !IsKnownAttribute(in_key);
    }

    // Decides which keys may be shown, since IsSensitiveAttribute and TestConfigValue withhold a
    // key that is not known. A key added to the readers of this class needs an entry in the list,
    // or it counts as unknown unless the base class recognises it.
    bool DSCommonConnection::IsKnownAttribute(const vireo_wstring& in_key)
    {
        // Connect's own readers and those of the connection's logger.
        static const char* const COMMON_KEYS[] = {
            "MaxCatalogNameLen", "MaxColumnNameLen", "MaxSchemaNameLen", "MaxTableNameLen",
            "IgnoreTransactions", "ConfigsFromFileDSN", "FILEDSN", "FILEDSNPATH",
            "ConfigValToTest", "LogLevel", "LogPath", "LogFileSize",
            "LogFileCount", "UseLogPrefix",
        };
        for (const char* key : COMMON_KEYS)
        {
            if (in_key.IsEqual(vireo_wstring(key), false))
            {
                return true;
            }
        }
        return RURConnection::IsKnownAttribute(in_key);
    }

    // Enters the common keys through VerifyOptionalKey, so a missing one is not demanded from the
    // caller. HandleUpdateConnectionSettings comes last and receives the response map with these
    // keys already handled.
    void DSCommonConnection::UpdateConnectionSettings(const ConnectionSettingsRequest& in_request,
                                                      RURConnSettingResponseMap& io_neededSettings)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "UpdateConnectionSettings");
        const RURConnSettingRequestMap& settings = in_request.GetSettings();
        VerifyMaxCatalogNameLen(settings, io_neededSettings);
        VerifyMaxColumnNameLen(settings, io_neededSettings);
        VerifyMaxSchemaNameLen(settings, io_neededSettings);
        VerifyMaxTableNameLen(settings, io_neededSettings);
        VerifyIgnoreTransactions(settings, io_neededSettings);
        HandleUpdateConnectionSettings(settings, io_neededSettings);
    }

    // Writes the name limits again after HandleDoReset, so that they hold whatever the reset did
    // to the properties. The members still have the texts read in Connect, so no settings map is
    // needed here.
    void DSCommonConnection::DoReset()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(DriverLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, "DoReset");
        HandleDoReset();
        SetIdentiferMaxNameLenProperies();
    }

    // Gives the flag as the last Connect left it; before the first one it is false.
    bool DSCommonConnection::IsTransactionIgnored()
    {
        return m_isTransactionIgnored;
    }

    // The caller owns the new object, which Connect puts into a unique_ptr. The settings argument
    // is unnamed because the result does not depend on it.
    DSConnectionSettingProperties* DSCommonConnection::GetConnectionSettingProperties(
        const RURConnSettingRequestMap*)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "GetConnectionSettingProperties");
        return new DSConnectionSettingProperties();
    }

    // Null tells Connect that there is no logger to reconfigure, and it then skips
    // UpdateLoggingConfigs.
    DSLogger* DSCommonConnection::GetDSLogger()
    {
        return nullptr;
    }

    void DSCommonConnection::ReadIgnoreTransactions(
        const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_properties)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "ReadIgnoreTransactions");
        // The argument false marks the setting as optional and is not a default value. An absent
        // key leaves the flag as it was, while a key with an empty value sets it to false.
        DSConnectionUtils::ReadBooleanSetting(vireo_wstring(L"IgnoreTransactions"), in_settings,
                                              m_isTransactionIgnored, false, GetLog(),
                                              in_properties, vireo_wstring());
    }

    // This reader and the three below differ only in key, log name and member; the rules for the
    // value are in ReadMaxNameLen.
    void DSCommonConnection::ReadMaxCatalogNameLen(
        const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_properties)
    {
        ReadMaxNameLen("ReadMaxCatalogNameLen", L"MaxCatalogNameLen", in_settings,
                       in_properties, m_maxCatalogNameLen);
    }

    void DSCommonConnection::ReadMaxColumnNameLen(
        const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_properties)
    {
        ReadMaxNameLen("ReadMaxColumnNameLen", L"MaxColumnNameLen", in_settings,
                       in_properties, m_maxColumnNameLen);
    }

    void DSCommonConnection::ReadMaxSchemaNameLen(
        const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_properties)
    {
        ReadMaxNameLen("ReadMaxSchemaNameLen", L"MaxSchemaNameLen", in_settings,
                       in_properties, m_maxSchemaNameLen);
    }

    void DSCommonConnection::ReadMaxTableNameLen(const RURConnSettingRequestMap& in_settings,
                                                 const DSConnectionSettingProperties& in_properties)
    {
        ReadMaxNameLen("ReadMaxTableNameLen", L"MaxTableNameLen", in_settings,
                       in_properties, m_maxTableNameLen);
    }

    // Checks a limit while connecting but stores it as text, so that a member without a value can
    // be told apart from a limit of 0. An absent or empty setting returns early and leaves the
    // member unchanged.
    void DSCommonConnection::ReadMaxNameLen(const char* in_function, const wchar_t* in_key,
                                            const RURConnSettingRequestMap& in_settings,
                                            const DSConnectionSettingProperties& in_properties,
                                            vireo_wstring& io_member)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, in_function);
        vireo_wstring value;
        if (!DSConnectionUtils::ReadSetting(vireo_wstring(in_key), in_settings, value, GetLog(),
                                            false, in_properties, vireo_wstring()) ||
            value.IsEmpty())
        {
            return;
        }
        // The SQLGetInfo answer is 16 bits wide; 0 is no limit.
        DSNumericSetting::Parse(vireo_wstring(in_key), value, 0, UINT16_MAX);
        // If Parse throws, this line is not reached and the member keeps its earlier text. A limit
        // of 128 is stored as that text and converted later, while 65536 lies one above the upper
        // bound given to Parse.
        io_member = value;
    }

    // Returns a pointer to one of the two maps passed in and never to a new one, so the caller
    // frees nothing and both maps must outlive the result. in_settings comes back whenever the
    // file contributes nothing: no key list, no path, a file that does not load, or a file with
    // none of the listed keys.
    const RURConnSettingRequestMap* DSCommonConnection::ReadSettingsValuesFromFileDSN(
        const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_properties,
        RURConnSettingRequestMap& io_fileDsnSettings)
    {
        const char* const fn = "ReadSettingsValuesFromFileDSN";
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, fn);
        ILogger* log = GetLog();
        const vireo_wstring none;

        vireo_wstring keyList;
        // ConfigsFromFileDSN names the keys that may be taken from the file. Without such a list
        // the file is not even opened.
        if (!DSConnectionUtils::ReadSetting(vireo_wstring(L"ConfigsFromFileDSN"), in_settings,
                                            keyList, log, false, in_properties, none) ||
            TrimmedUtf8(keyList).empty())
        {
            DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "Unable to read a valid value for ConfigsFromFileDSN");
            return &in_settings;
        }
        // The names are split at commas only, so UID, Host leaves a blank before the second name,
        // which the loop below trims.
        std::vector<std::string> names;
        Split(keyList.GetAsUTF8(), ',', names);

        // A blank FILEDSN means no file; FILEDSNPATH counts only without FILEDSN.
        vireo_wstring pathText;
        std::string path;
        if (DSConnectionUtils::ReadSetting(vireo_wstring(L"FILEDSN"), in_settings, pathText, log,
                                           false, in_properties, none) ||
            DSConnectionUtils::ReadSetting(vireo_wstring(L"FILEDSNPATH"), in_settings, pathText,
                                           log, false, in_properties, none))
        {
            path = TrimmedUtf8(pathText);
        }
        if (path.empty())
        {
            DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "Unable to read a valid value for FILEDSN");
            return &in_settings;
        }

        // Splits the path at its last slash: /opt/dsn/sales.dsn gives the directory /opt/dsn and
        // the file sales.dsn, and a bare sales.dsn gives an empty directory.
        const std::string::size_type slash = path.rfind('/');
        const std::string directory =
            (std::string::npos == slash) ? std::string() : path.substr(0, slash);
        const std::string fileName = (std::string::npos == slash) ? path : path.substr(slash + 1);
        const vireo_wstring section(L"ODBC");
        // Keys from the file are compared without regard to case, so a listed uid finds UID in the
        // file.
        IniFileConfigurationReader::KeyMap fileSettings{ vireo_wstring::CaseInsensitiveComparator(
            vireo_wstring::CASE_FOLD_BY_LOCALE) };
        IniFileConfigurationReader reader(false);
        // A file that does not load is no error: the reason goes to the debug log and the
        // connection goes on with the request's own settings.
        if (!reader.LoadConfiguration(fileSettings, vireo_wstring::CreateFromUTF8(directory),
                                      vireo_wstring::CreateFromUTF8(fileName), &section, false))
        {
            DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "Unable to open the file DSN %s.", path.c_str());
            return &in_settings;
        }
        DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                  "Successfully read the section %s from the file DSN %s.", "ODBC", path.c_str());
        // The copy starts with the whole request, so keys that are not listed keep the connection
        // string's values. It is made only once the file has loaded.
        io_fileDsnSettings = in_settings;

        bool isFileDsnInEffect = false;
        for (std::string& name : names)
        {
            LTrim(name);
            RTrim(name);
            DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "Attempting to read the value of the configuration, %s, from the file DSN.",
                      name.c_str());
            const vireo_wstring key = vireo_wstring::CreateFromUTF8(name);
            const IniFileConfigurationReader::KeyMap::const_iterator found = fileSettings.find(key);
            if (fileSettings.end() == found)
            {
                DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                          "The configuration, %s, cannot be found in the file DSN.", name.c_str());
                // A listed key that the file lacks keeps the connection string's value, if there
                // is one.
                continue;
            }
            DEBUG_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "The configuration, %s, can be found in the file DSN.", name.c_str());
            // Stored under the list's spelling, replacing the connection
            // string's value whatever its spelling.
            io_fileDsnSettings.erase(key);
            // emplace does not overwrite, so without the erase above a value from the connection
            // string would stay in effect.
            io_fileDsnSettings.emplace(key, Variant(found->second.GetWStringValue()));
            isFileDsnInEffect = true;
        }
        return isFileDsnInEffect ? &io_fileDsnSettings : &in_settings;
    }

    // Looks only at settings that IsRequestHeadAttribute picks out. Nothing is returned or stored,
    // so a bad value can stop Connect only through an exception.
    void DSCommonConnection::CheckRequestHeadSettings(const RURConnSettingRequestMap& in_settings)
    {
        for (const RURConnSettingRequestMap::value_type& entry : in_settings)
        {
            if (IsRequestHeadAttribute(entry.first))
            {
                ConnectionSettingParser::CheckRequestHeadValue(entry.first, entry.second.GetWStringValue().GetAsUTF8(),
                                                               0);
            }
        }
    }

    // Turns the stored limit texts into 16-bit connection properties. It reads nothing but the
    // members, which is why Connect and DoReset can share it.
    void DSCommonConnection::SetIdentiferMaxNameLenProperies()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS,
                                        "SetIdentiferMaxNameLenProperies");
        // Pairs each member with its property. m_text refers to the member rather than copying it,
        // and the array lasts only for this call.
        const struct
        {
            const vireo_wstring& m_text;
            RURConnPropertyKey m_key;
        } limits[] = {
            { m_maxCatalogNameLen, RUR_CONN_MAX_CATALOG_NAME_LEN },
            { m_maxSchemaNameLen, RUR_CONN_MAX_SCHEMA_NAME_LEN },
            { m_maxTableNameLen, RUR_CONN_MAX_TABLE_NAME_LEN },
            { m_maxColumnNameLen, RUR_CONN_MAX_COLUMN_NAME_LEN },
        };
        for (const auto& limit : limits)
        {
            // A null text means that no limit was stored, and the property keeps the value it has.
            // A limit of 0 is not null, so it is written.
            if (!limit.m_text.IsNull())
            {
                SetProperty(limit.m_key,
                            AttributeData::MakeNewUInt16AttributeData(
                                NumberConverter::ConvertWStringToUInt16(limit.m_text, true)));
            }
        }
    }

    // This method and the four below name the keys their Read counterparts use, so the spelling
    // has to stay the same in both places.
    void DSCommonConnection::VerifyIgnoreTransactions(const RURConnSettingRequestMap& in_settings,
                                                      RURConnSettingResponseMap& io_neededSettings)
    {
        VerifyOptionalKey("VerifyIgnoreTransactions", L"IgnoreTransactions", in_settings,
                          io_neededSettings);
    }

    void DSCommonConnection::VerifyMaxCatalogNameLen(const RURConnSettingRequestMap& in_settings,
                                                     RURConnSettingResponseMap& io_neededSettings)
    {
        VerifyOptionalKey("VerifyMaxCatalogNameLen", L"MaxCatalogNameLen", in_settings,
                          io_neededSettings);
    }

    void DSCommonConnection::VerifyMaxColumnNameLen(const RURConnSettingRequestMap& in_settings,
                                                    RURConnSettingResponseMap& io_neededSettings)
    {
        VerifyOptionalKey("VerifyMaxColumnNameLen", L"MaxColumnNameLen", in_settings,
                          io_neededSettings);
    }

    void DSCommonConnection::VerifyMaxSchemaNameLen(const RURConnSettingRequestMap& in_settings,
                                                    RURConnSettingResponseMap& io_neededSettings)
    {
        VerifyOptionalKey("VerifyMaxSchemaNameLen", L"MaxSchemaNameLen", in_settings,
                          io_neededSettings);
    }

    void DSCommonConnection::VerifyMaxTableNameLen(const RURConnSettingRequestMap& in_settings,
                                                   RURConnSettingResponseMap& io_neededSettings)
    {
        VerifyOptionalKey("VerifyMaxTableNameLen", L"MaxTableNameLen", in_settings,
                          io_neededSettings);
    }

    // in_function serves only the entrance log, which then shows the outer method's name instead
    // of this shared one.
    void DSCommonConnection::VerifyOptionalKey(const char* in_function, const wchar_t* in_key,
                                               const RURConnSettingRequestMap& in_settings,
                                               RURConnSettingResponseMap& io_neededSettings)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), DS_LOG_COMPONENT, CONNECTION_CLASS, in_function);
        VerifyOptionalSetting(vireo_wstring(in_key), in_settings, io_neededSettings, true);
    }

    // Ends in an exception whenever ConfigValToTest names a key, and the message carries the
    // outcome of the test. The order of the steps decides which one is raised: unknown key, secret
    // key, value found, then key not set. The value is read only after the first two checks, so
    // the value of a withheld key does not get into the error.
    void DSCommonConnection::TestConfigValue(const RURConnSettingRequestMap& in_settings,
                                             const DSConnectionSettingProperties& in_properties)
    {
        const char* const fn = "TestConfigValue";
        ILogger* log = GetLog();
        vireo_wstring testedKey;
        DSConnectionUtils::ReadSetting(vireo_wstring(L"ConfigValToTest"), in_settings, testedKey,
                                       log, false, in_properties, vireo_wstring());
        // Blanks around the name are dropped, so a setting of blanks only counts as no test.
        testedKey.Trim();
        if (testedKey.IsEmpty())
        {
            TRACE_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                      "An empty string was passed in via the ConfigValToTest configuration. The "
                      "test will not proceed. Please check if this is intended. The "
                      "ConfigValToTest should only be used for testing purposes.");
            return;
        }
        WARNING_LOG(log, DS_LOG_COMPONENT, CONNECTION_CLASS, fn,
                    "The configuration, %s, was passed in via the ConfigValToTest configuration. "
                    "The ConfigValToTest should only be used for testing purposes.",
                    SettingValueMask::KeyForLog(testedKey).c_str());
        // A key the driver does not read is sensitive too, but said apart:
        // it is not known to hold a secret, only not shown in case it does.
        const bool isSecretByName =
            DSConnectionUtils::IsSensitiveKey(testedKey) || RURConnection::IsSensitiveAttribute(testedKey);
        // IsSensitiveAttribute also returns true for unknown keys, so they must be sorted out
        // first or they would get the message meant for secrets.
        if (!isSecretByName && !IsKnownAttribute(testedKey))
        {
            ThrowTestError(L"DSUnknownConfigUsedInTestError", { testedKey });
        }
        if (IsSensitiveAttribute(testedKey))
        {
            ThrowTestError(L"DSSensitiveConfigUsedInTestError", { testedKey });
        }
        vireo_wstring value;
        // Reads the key the way the connection's own readers do, so aliases and driver-wide values
        // count too, as far as the properties allow them.
        if (DSConnectionUtils::ReadSetting(testedKey, in_settings, value, log, false, in_properties,
                                           vireo_wstring()))
        {
            ThrowTestError(L"DSConfigValTest", { testedKey, value });
        }
        // Left for a known key that may be shown but that no source supplies.
        ThrowTestError(L"DSTestConfigNotPassedInError", { testedKey });
    }
}
}
