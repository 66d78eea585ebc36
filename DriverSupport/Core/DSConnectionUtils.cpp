/*
 * Looks up connection settings by key and turns their texts into typed values. ReadSetting leads
 * to ReadSettingInternal, which consults the connection string or DSN and the driver-wide
 * configuration in the order set by the properties, trying the listed aliases within a source. The
 * typed readers add a conversion and return false for a missing value, leaving the output as the
 * caller set it. VerifyRequiredSetting applies similar source and alias rules to find out whether
 * a key is already covered, and the Extract methods collect groups of settings by prefix. The
 * utilities hold no connection state; callers pass in the maps, properties and logger.
 */
#include "DriverSupport/DSConnectionUtils.h"

#include "DriverSupport/DSChoiceSetting.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSLoggerFactory.h"
#include "DriverSupport/DSNumericSetting.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURConnection.h"
#include "RUR/RURExceptionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IWarningListener.h"
#include "Support/NumberConverter.h"
#include "Support/VireoSettingReader.h"
#include "Support/WholeNumberSetting.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const UTILS_CLASS = "DSConnectionUtils";

        std::string Utf8(const vireo_wstring& in_text)
        {
            return in_text.GetAsUTF8();
        }

        // The lookups, the presence check and the prefix scan of the driver-wide configuration all
        // get their case rule here, so they agree on which keys are equal.
        vireo_wstring::CaseInsensitiveBehaviour DriverKeyBehaviour()
        {
            return DSProductHelper::GetLocaleKeyBehaviour();
        }

        // Present means not null, so an empty value counts, by the same test that
        // ReadDriverWideSetting applies. Aliases are not looked at; VerifyRequiredSetting goes
        // through them itself.
        bool HasDriverWideValue(const vireo_wstring& in_key)
        {
            return !DSProductHelper::GetDriverConfiguration(in_key, DriverKeyBehaviour()).IsNull();
        }

        // Reads the text and converts it; a refused text follows rule A: a
        // warning and "absent", or the converter's error with strict reading.
        template <typename T, typename Convert>
        bool ReadConverted(const char* in_function, const vireo_wstring& in_key,
                           const RURConnSettingRequestMap& in_settings, T& out_value,
                           bool in_isRequired, ILogger* in_logger,
                           const DSConnectionSettingProperties& in_properties,
                           const vireo_wstring& in_aliasKey, Convert in_convert)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function);
            vireo_wstring text;
            // in_isRequired concerns a missing text only. A required setting whose text is refused
            // still gives false when m_throwOnInvalidValue is off.
            if (!DSConnectionUtils::ReadSetting(in_key, in_settings, text, in_logger, in_isRequired,
                                                in_properties, in_aliasKey))
            {
                return false;
            }
            try
            {
                // The conversion finishes before the assignment, so a refused text leaves
                // out_value as the caller set it.
                out_value = in_convert(text);
                return true;
            }
            catch (const ErrorException& e)
            {
                if (in_properties.m_throwOnInvalidValue)
                {
                    // The bare throw passes the converter's own error on unchanged. Exceptions of
                    // other types are not caught here and leave the method in both modes.
                    throw;
                }
                WARNING_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function,
                            "Error occurred while reading setting %s. Error: %s",
                            Utf8(in_key).c_str(),
                            Utf8(DSLoggerFactory::GetErrorMessageEnUS(e)).c_str());
                return false;
            }
        }

        // The debug texts of one source of values.
        struct SourceTexts
        {
            // These are format strings. The first two take the key, the last two the alias and
            // then the key, so a changed text has to keep the number and order of its %s marks.
            const char* m_found;
            const char* m_notFound;
            const char* m_attempt;
            const char* m_aliasFound;
        };

        // The key, then the aliases the table lists for it, in one source;
        // the first one present wins.
        template <typename Lookup>
        bool ReadWithAliases(const vireo_wstring& in_key, vireo_wstring& out_value,
                             const DSConnectionUtils::AliasTable& in_aliasTable, ILogger* in_logger,
                             const char* in_function, const SourceTexts& in_texts, Lookup in_lookup)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function);
            // The key itself goes first, so within one source an alias cannot override it.
            if (in_lookup(in_key, out_value))
            {
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function, in_texts.m_found,
                          Utf8(in_key).c_str());
                return true;
            }
            DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function, in_texts.m_notFound,
                      Utf8(in_key).c_str());
            // Only the list filed under in_key is used. If Host lists Server, reading Host may
            // find Server, but reading Server does not look for Host.
            const DSConnectionUtils::AliasTable::const_iterator entry = in_aliasTable.find(in_key);
            if (in_aliasTable.end() == entry)
            {
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function,
                          "No alias available for %s.", Utf8(in_key).c_str());
                return false;
            }
            for (const vireo_wstring& alias : entry->second)
            {
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function, in_texts.m_attempt,
                          Utf8(alias).c_str(), Utf8(in_key).c_str());
                // The lookup is called directly for the alias, so aliases of an alias are not
                // followed and a circular table cannot cause an endless search.
                if (in_lookup(alias, out_value))
                {
                    DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, in_function,
                              in_texts.m_aliasFound, Utf8(alias).c_str(), Utf8(in_key).c_str());
                    return true;
                }
            }
            return false;
        }

        // Records a key that another source already supplies, so that the caller is not asked for
        // it as a required one.
        void EnterOptional(const vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings,
                           RURConnSettingResponseMap& io_needed)
        {
            RURConnection::VerifyOptionalSetting(in_key, in_settings, io_needed, true);
        }
    }

    // in_aliasKey is a fallback named by the caller, separate from the alias table; null means
    // there is none. It is tried only after in_key and its listed aliases have failed in the
    // enabled sources. A driver-wide value of in_key therefore beats a value of in_aliasKey in the
    // connection string.
    bool DSConnectionUtils::ReadSetting(const vireo_wstring& in_key,
                                        const RURConnSettingRequestMap& in_settings,
                                        vireo_wstring& out_value, ILogger* in_logger,
                                        bool in_isRequired,
                                        const DSConnectionSettingProperties& in_properties,
                                        vireo_wstring in_aliasKey)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, "ReadSetting");
        const bool hasAliasKey = !in_aliasKey.IsNull();
        // While a fallback key is still to be tried, a missing main key must not raise its error,
        // so the requirement is dropped for this first pass.
        if (ReadSettingInternal(in_key, in_settings, out_value, in_logger,
                                in_isRequired && !hasAliasKey, in_properties))
        {
            return true;
        }
        if (!hasAliasKey)
        {
            return false;
        }
        if (ReadSettingInternal(in_aliasKey, in_settings, out_value, in_logger, false,
                                in_properties))
        {
            return true;
        }
        if (in_isRequired)
        {
            // Raises the missing-setting error, naming the main key.
            ReadSettingInternal(in_key, in_settings, out_value, in_logger, true, in_properties);
        }
        return false;
    }

    // Asks at most two sources and stops at the first with a value for in_key or one of its
    // aliases. m_useDriverWideConfigs switches the driver-wide source on, and the precedence flag
    // has an effect only then. The source counts before the name: if the connection string goes
    // first and has Server, an alias of Host, that value wins over a driver-wide Host.
    bool DSConnectionUtils::ReadSettingInternal(const vireo_wstring& in_key,
                                                const RURConnSettingRequestMap& in_settings,
                                                vireo_wstring& out_value, ILogger* in_logger,
                                                bool in_isRequired,
                                                const DSConnectionSettingProperties& in_properties)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS,
                                        "ReadSettingInternal");
        const char* const fn = "ReadSettingInternal";
        const AliasTable& aliases = in_properties.m_aliasTable;
        const bool driverWideFirst =
            in_properties.m_useDriverWideConfigs && in_properties.m_isDriverConfigTakePrecedence;
        bool found = false;
        if (driverWideFirst)
        {
            DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                      "Reading %s from driver-wide configurations.", Utf8(in_key).c_str());
            found = ReadDriverWideSetting(in_key, out_value, aliases, in_logger);
        }
        else
        {
            DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                      "Reading %s from connection string/DSN.", Utf8(in_key).c_str());
            found = ReadConnectionSetting(in_key, in_settings, out_value, aliases, in_logger);
        }
        // With driver-wide values off, the connection string was the only source and there is
        // nothing more to ask.
        if (!found && in_properties.m_useDriverWideConfigs)
        {
            if (driverWideFirst)
            {
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                          "%s not available from driver-wide configurations. Reading it from "
                          "connection string/DSN.",
                          Utf8(in_key).c_str());
                found = ReadConnectionSetting(in_key, in_settings, out_value, aliases, in_logger);
            }
            else
            {
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                          "%s not available from connection string/DSN. Reading it from driver "
                          "wide configurations.",
                          Utf8(in_key).c_str());
                found = ReadDriverWideSetting(in_key, out_value, aliases, in_logger);
            }
        }
        // Raised only after the sources and aliases have been tried, and the error names in_key
        // rather than an alias.
        if (!found && in_isRequired)
        {
            RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(in_key);
        }
        return found;
    }

    // Looks up a single name, without aliases. A key with an empty value counts as found, and a
    // miss leaves out_value untouched.
    bool DSConnectionUtils::ReadConnectionSetting(const vireo_wstring& in_key,
                                                  const RURConnSettingRequestMap& in_settings,
                                                  vireo_wstring& out_value, ILogger* in_logger)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS,
                                        "ReadConnectionSetting");
        const RURConnSettingRequestMap::const_iterator found = in_settings.find(in_key);
        if (in_settings.end() == found)
        {
            return false;
        }
        out_value = found->second.GetWStringValue();
        return true;
    }

    bool DSConnectionUtils::ReadConnectionSetting(const vireo_wstring& in_key,
                                                  const RURConnSettingRequestMap& in_settings,
                                                  vireo_wstring& out_value,
                                                  const AliasTable& in_aliasTable,
                                                  ILogger* in_logger)
    {
        static const SourceTexts TEXTS = {
            "Successfully read %s from connection string/DSN.",
            "%s not available from connection string/DSN. Trying the aliases if any.",
            "Attempting to read alias %s of %s from connection string/DSN.",
            "Successfully read alias %s of %s from connection string/DSN.",
        };
        // The lambda passes four arguments and so calls the overload without aliases, not this one
        // again.
        return ReadWithAliases(
            in_key, out_value, in_aliasTable, in_logger, "ReadConnectionSetting", TEXTS,
            [&](const vireo_wstring& in_name, vireo_wstring& out_text)
            { return ReadConnectionSetting(in_name, in_settings, out_text, in_logger); });
    }

    bool DSConnectionUtils::ReadDriverWideSetting(const vireo_wstring& in_key,
                                                  vireo_wstring& out_value,
                                                  const AliasTable& in_aliasTable,
                                                  ILogger* in_logger)
    {
        static const SourceTexts TEXTS = {
            "Successfully read %s from driver-wide configurations.",
            "%s not available from driver-wide configurations. Trying the aliases if any.",
            "Attempting to read alias %s of %s from driver-wide configurations.",
            "Successfully read alias %s of %s from driver-wide configurations.",
        };
        // The comparator follows the process locale at every lookup.
        const vireo_wstring::CaseInsensitiveBehaviour behaviour = DriverKeyBehaviour();
        // The lambda holds a copy of the case rule, so the key and its aliases are compared in the
        // same way during this call.
        return ReadWithAliases(
            in_key, out_value, in_aliasTable, in_logger, "ReadDriverWideSetting", TEXTS,
            [behaviour](const vireo_wstring& in_name, vireo_wstring& out_text)
            {
                // An empty value counts as present; only a
                // null one is absent.
                vireo_wstring value = DSProductHelper::GetDriverConfiguration(in_name, behaviour);
                if (value.IsNull())
                {
                    return false;
                }
                // Written only on success, so a name that is not found leaves out_text as it was.
                out_text = value;
                return true;
            });
    }

    // Tells a missing setting from an empty one: missing returns false and keeps out_value, while
    // empty returns true and sets out_value to false. An error from ParseBoolean is not caught
    // here, so m_throwOnInvalidValue does not soften it as it does for the number readers built on
    // ReadConverted.
    bool DSConnectionUtils::ReadBooleanSetting(const vireo_wstring& in_key,
                                               const RURConnSettingRequestMap& in_settings,
                                               bool& out_value, bool in_isRequired,
                                               ILogger* in_logger,
                                               const DSConnectionSettingProperties& in_properties,
                                               vireo_wstring in_aliasKey)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, "ReadBooleanSetting");
        vireo_wstring text;
        if (!ReadSetting(in_key, in_settings, text, in_logger, in_isRequired, in_properties, in_aliasKey))
        {
            return false;
        }
        out_value = !text.IsEmpty() && DSChoiceSetting::ParseBoolean(in_key, text);
        return true;
    }

// Writes out one typed reader per use. #Name turns the method name into the text for the log, and
// Converter is the NumberConverter function whose ErrorException is handled in ReadConverted. Type
// must be able to hold the converter's whole result, because out_value takes it by plain
// assignment.
#define DS_STRICT_READER(Name, Type, Converter)                                                    \
    bool DSConnectionUtils::Name(                                                                  \
        const vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings, Type& out_value, \
        bool in_isRequired, ILogger* in_logger,                                                    \
        const DSConnectionSettingProperties& in_properties, vireo_wstring in_aliasKey)             \
    {                                                                                              \
        return ReadConverted(#Name, in_key, in_settings, out_value, in_isRequired, in_logger,      \
                             in_properties, in_aliasKey,                                           \
                             [](const vireo_wstring& in_text)                                      \
                             { return NumberConverter::Converter(in_text, true); });               \
    }

    DS_STRICT_READER(ReadInt32Setting, vireo_int32, ConvertWStringToInt32)
    DS_STRICT_READER(ReadInt64Setting, vireo_int64, ConvertWStringToInt64)
    DS_STRICT_READER(ReadUInt16Setting, vireo_uint16, ConvertWStringToUInt16)
    DS_STRICT_READER(ReadUInt32Setting, vireo_uint32, ConvertWStringToUInt32)
    DS_STRICT_READER(ReadUInt64Setting, vireo_uint64, ConvertWStringToUInt64)
    DS_STRICT_READER(ReadDouble64Setting, double, ConvertWStringToDouble)
#undef DS_STRICT_READER

    bool DSConnectionUtils::ReadUnsignedNativeSetting(
        const vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings,
        vireo_unsigned_native& out_value, bool in_isRequired, ILogger* in_logger,
        const DSConnectionSettingProperties& in_properties, vireo_wstring in_aliasKey)
    {
        // Treats a refused text in its own way: it goes to the debug log and gives false, whatever
        // m_throwOnInvalidValue says. A missing required setting still throws, because ReadSetting
        // is called outside the try block.
        const char* const fn = "ReadUnsignedNativeSetting";
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn);
        vireo_wstring text;
        if (!ReadSetting(in_key, in_settings, text, in_logger, in_isRequired, in_properties,
                         in_aliasKey))
        {
            return false;
        }
        try
        {
            // If the conversion throws, the assignment does not happen and out_value keeps the
            // caller's value.
            out_value = NumberConverter::ConvertWStringToUIntNative(text, true);
            return true;
        }
        catch (const ErrorException& e)
        {
            DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                      "Error occurred while trying to convert %s to unsigned native. Error "
                      "detail: %s",
                      Utf8(text).c_str(), Utf8(DSLoggerFactory::GetErrorMessageEnUS(e)).c_str());
        }
        catch (...)
        {
            // An exception of another type has no message that could be read here, so only the
            // text is logged.
            DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                      "Unknown error occurred while trying to convert %s to unsigned native.",
                      Utf8(text).c_str());
        }
        return false;
    }

    bool DSConnectionUtils::ReadUTF8StringSetting(
        const vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings,
        std::string& out_value, bool in_isRequired, ILogger* in_logger,
        const DSConnectionSettingProperties& in_properties, vireo_wstring in_aliasKey)
    {
        // The lookup, the logging and the handling of errors come from the shared reader; the
        // conversion only encodes the text.
        return ReadConverted("ReadUTF8StringSetting", in_key, in_settings, out_value, in_isRequired,
                             in_logger, in_properties, in_aliasKey,
                             [](const vireo_wstring& in_text) { return in_text.GetAsUTF8(); });
    }

    // Decides whether the caller still has to be asked for in_key. If a driver-wide value, a
    // listed alias or the fallback key covers it, the key is entered as optional; only otherwise
    // does the base class check it as required. in_allowEmpty matters for that last check alone.
    void DSConnectionUtils::VerifyRequiredSetting(
        const vireo_wstring& in_key, const RURConnSettingRequestMap& in_settings,
        RURConnSettingResponseMap& io_neededSettings, ILogger* in_logger,
        const DSConnectionSettingProperties& in_properties, vireo_wstring in_aliasKey, bool in_allowEmpty)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS,
                                        "VerifyRequiredSetting");
        const bool useDriverWide = in_properties.m_useDriverWideConfigs;
        // Driver-wide values count only when the properties enable them. Otherwise a key could
        // pass here as covered although ReadSetting would not find it later.
        if (useDriverWide && HasDriverWideValue(in_key))
        {
            EnterOptional(in_key, in_settings, io_neededSettings);
            return;
        }
        const AliasTable::const_iterator entry = in_properties.m_aliasTable.find(in_key);
        if (in_properties.m_aliasTable.end() != entry)
        {
            for (const vireo_wstring& alias : entry->second)
            {
                // count tests presence and not content, so an alias with an empty value covers the
                // key, just as ReadConnectionSetting would accept it.
                if ((0 != in_settings.count(alias)) || (useDriverWide && HasDriverWideValue(alias)))
                {
                    EnterOptional(in_key, in_settings, io_neededSettings);
                    return;
                }
            }
        }
        vireo_wstring aliasValue;
        // Asked as not required, so a missing fallback gives false instead of an error about
        // in_aliasKey. Only the answer matters, and the text in aliasValue is dropped.
        if (!in_aliasKey.IsNull() && ReadSettingInternal(in_aliasKey, in_settings, aliasValue,
                                                         in_logger, false, in_properties))
        {
            EnterOptional(in_key, in_settings, io_neededSettings);
            return;
        }
        RURConnection::VerifyRequiredSetting(in_key, in_settings, io_neededSettings, in_allowEmpty);
    }

    // A port in range returns true, a missing one returns false or throws if it is required, and
    // an invalid one follows ThrowIfInvalidPort. When the result is false, out_port keeps the
    // caller's value, which is the default that the last log text speaks of.
    bool DSConnectionUtils::ReadPort(const RURConnSettingRequestMap& in_settings,
                                     vireo_uint16& out_port, bool in_isRequired, ILogger* in_logger,
                                     const DSConnectionSettingProperties& in_properties,
                                     const vireo_wstring& in_portKey)
    {
        const char* const fn = "ReadPort";
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn);
        vireo_wstring text;
        if (!ReadSetting(in_portKey, in_settings, text, in_logger, in_isRequired, in_properties,
                         vireo_wstring()))
        {
            return false;
        }
        DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                  "Port key name: %s. String value read: %s.", Utf8(in_portKey).c_str(),
                  Utf8(text).c_str());
        // Strict unless told otherwise: an absent ThrowIfInvalidPort leaves this true, while one
        // with an empty value makes it false.
        bool throwIfInvalid = true;
        ReadBooleanSetting(vireo_wstring(L"ThrowIfInvalidPort"), in_settings, throwIfInvalid, false,
                           in_logger, in_properties, vireo_wstring());
        DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn, "ThrowIfInvalidPort: %s",
                  throwIfInvalid ? "true" : "false");

        // Port 0 names no port to connect to.
        const vireo_int64 MIN_PORT = 1;
        const vireo_int64 MAX_PORT = 65535;
        vireo_int64 port = 0;
        if (WholeNumberSetting::Read(text.GetAsUTF8(), MIN_PORT, MAX_PORT, port))
        {
            // The range was tested on the 64-bit number, so the cast loses nothing. Narrowing
            // first would have turned 65536 into 0 and 65537 into the valid port 1.
            out_port = static_cast<vireo_uint16>(port);
            return true;
        }
        if (throwIfInvalid)
        {
            // This second pass over the same text and bounds is made for its error, since Read
            // reports a failure only through its result.
            DSNumericSetting::Parse(in_portKey, text, MIN_PORT, MAX_PORT);
        }
        DEBUG_LOG(in_logger, DS_LOG_COMPONENT, UTILS_CLASS, fn,
                  "Invalid value specified for %s. Using default value instead.",
                  Utf8(in_portKey).c_str());
        return false;
    }

    // Builds its own properties instead of taking the caller's, because the answer is what decides
    // a caller's precedence flag. Only the text 1 counts: a value of true gives false, and so does
    // an absent setting.
    bool DSConnectionUtils::IsDriverConfigTakePrecedence(
        const RURConnSettingRequestMap& in_settings, ILogger* in_logger,
        const AliasTable& in_aliasTable)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS,
                                        "IsDriverConfigTakePrecedence");
        DSConnectionSettingProperties properties;
        properties.m_aliasTable = in_aliasTable;
        properties.m_useDriverWideConfigs = true;
        vireo_wstring value;
        return ReadSetting(vireo_wstring(L"DriverConfigTakePrecedence"), in_settings, value,
                           in_logger, false, properties, vireo_wstring()) &&
               value.IsEqual(vireo_wstring(L"1"), true);
    }

    bool DSConnectionUtils::IsDriverConfigTakePrecedence(
        ILogger* in_logger, const AliasTable& in_aliasTable,
        const RURConnSettingRequestMap* in_settings)
    {
        // With a settings map both sources can be searched. Without one there is no connection
        // string to look in, so only the driver-wide configuration is asked, aliases included.
        if (nullptr != in_settings)
        {
            return IsDriverConfigTakePrecedence(*in_settings, in_logger, in_aliasTable);
        }
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, UTILS_CLASS,
                                        "IsDriverConfigTakePrecedence");
        vireo_wstring value;
        return ReadDriverWideSetting(vireo_wstring(L"DriverConfigTakePrecedence"), value,
                                     in_aliasTable, in_logger) &&
               value.IsEqual(vireo_wstring(L"1"), true);
    }

    // The assignment replaces a list already filed under Schema instead of adding to it. The alias
    // works one way: reading Schema may fall back to Database, but this entry does not let
    // Database fall back to Schema.
    void DSConnectionUtils::AddSchemaAliaskey(AliasTable& io_aliasTable)
    {
        io_aliasTable[vireo_wstring(L"Schema")] = { vireo_wstring(L"Database") };
    }

    void DSConnectionUtils::AddHostAliaskey(AliasTable& io_aliasTable)
    {
        io_aliasTable[vireo_wstring(L"Host")] = { vireo_wstring(L"Server") };
    }

    // Lets the DelegationUserID spellings fall back to the DelegationUID ones, for the case
    // setting and the locale setting alike.
    void DSConnectionUtils::AddDelegationUIDAliasKey(AliasTable& io_aliasTable)
    {
        io_aliasTable[vireo_wstring(L"DelegationUserIDCase")] = { vireo_wstring(
            L"DelegationUIDCase") };
        io_aliasTable[vireo_wstring(L"DelegationUserIDLocale")] = { vireo_wstring(
            L"DelegationUIDLocale") };
    }

    // Adds the locale alias too and not only the one for case, since it hands over to
    // AddDelegationUIDAliasKey.
    void DSConnectionUtils::AddDelegationUserIdCaseAliasKey(AliasTable& io_aliasTable)
    {
        AddDelegationUIDAliasKey(io_aliasTable);
    }

    // Passes one locale to the listener, the driver and the logger, so that they agree. Without a
    // LOCALE setting nothing changes, out_locale included. A null listener or logger is skipped,
    // but the driver's locale is set regardless.
    bool DSConnectionUtils::UpdateConnectionLocale(const RURConnSettingRequestMap& in_settings,
                                                   IWarningListener* in_listener,
                                                   ILogger* in_logger, std::string& out_locale)
    {
        // Dereferenced only after GetOptionalSetting has returned true; until then it stays null
        // or unused.
        const Variant* value = nullptr;
        if (!RURConnection::GetOptionalSetting(vireo_wstring(L"LOCALE"), in_settings, &value))
        {
            return false;
        }
        out_locale = value->GetWStringValue().GetAsUTF8();
        if (nullptr != in_listener)
        {
            in_listener->SetLocale(out_locale);
        }
        VireoSettingReader::SetDriverLocale(out_locale);
        if (nullptr != in_logger)
        {
            in_logger->SetLocale(out_locale);
        }
        return true;
    }

    // Copies a setting into io_properties if its key starts with in_prefix, whatever the case.
    // With the prefix cust_ and the key CUST_Queue, in_removePrefix stores the name Queue, and
    // in_toLower on top of that stores queue. The value is copied without any change of case.
    void DSConnectionUtils::ExtractCustProperty(const vireo_wstring& in_prefix,
                                                const vireo_wstring& in_key,
                                                const vireo_wstring& in_value,
                                                std::map<std::string, std::string>& io_properties,
                                                bool in_toLower, bool in_toUpper,
                                                bool in_removePrefix)
    {
        vireo_wstring name(in_key);
        name.LTrim();
        // A key no longer than the prefix is skipped, so removing the prefix cannot leave an empty
        // name. For the prefix cust_, a key has to be at least 6 characters long.
        if (name.GetLength() <= in_prefix.GetLength())
        {
            return;
        }
        vireo_wstring upperKey(in_key);
        vireo_wstring upperPrefix(in_prefix);
        // Only the two copies are folded for the comparison, so name keeps the key's own spelling
        // unless a flag asks for a change.
        upperKey.ToUpper();
        upperPrefix.ToUpper();
        if (!upperKey.StartsWith(upperPrefix))
        {
            return;
        }
        if (in_toUpper)
        {
            name.ToUpper();
        }
        // Comes after the upper-case step, so with both flags set the name ends up in lower case.
        if (in_toLower)
        {
            name.ToLower();
        }
        if (in_removePrefix)
        {
            // Cuts by length and not by text, so it does not matter in which case the prefix was
            // written.
            name = name.Substr(in_prefix.GetLength());
        }
        // Assignment overwrites an earlier entry of the same name, which ExtractCustProps relies
        // on. Names are compared exactly in this map, so Queue and queue stay two entries unless a
        // case flag brings them together.
        io_properties[name.GetAsUTF8()] = in_value.GetAsUTF8();
    }

    // Selects by prefix alone; the alias table and the precedence rules of ReadSetting play no
    // part.
    void DSConnectionUtils::ExtractConnectionWideCustProps(
        const RURConnSettingRequestMap& in_settings, const vireo_wstring& in_prefix,
        std::map<std::string, std::string>& io_properties, bool in_toLower, bool in_toUpper,
        bool in_removePrefix)
    {
        for (const RURConnSettingRequestMap::value_type& entry : in_settings)
        {
            ExtractCustProperty(in_prefix, entry.first, entry.second.GetWStringValue(),
                                io_properties, in_toLower, in_toUpper, in_removePrefix);
        }
    }

    // Does not consult m_useDriverWideConfigs, so it is up to the caller whether driver-wide
    // settings are wanted at all.
    void DSConnectionUtils::ExtractDriverWideCustProps(
        const vireo_wstring& in_prefix, std::map<std::string, std::string>& io_properties,
        bool in_toLower, bool in_toUpper, bool in_removePrefix)
    {
        for (const DSProductHelper::ConfigurationMap::value_type& entry :
             DSProductHelper::GetDriverConfigurations(DriverKeyBehaviour()))
        {
            ExtractCustProperty(in_prefix, entry.first, entry.second.GetWStringValue(),
                                io_properties, in_toLower, in_toUpper, in_removePrefix);
        }
    }

    // Both sources are merged in either case; in_driverWideWins only sets which one is written
    // last and so prevails. If the connection has cust_a as 1 and the driver-wide configuration
    // has it as 2, true gives 2 and false gives 1. A name found in one source alone is kept both
    // ways.
    void DSConnectionUtils::ExtractCustProps(const RURConnSettingRequestMap& in_settings,
                                             const vireo_wstring& in_prefix,
                                             std::map<std::string, std::string>& io_properties,
                                             bool in_driverWideWins, bool in_toLower,
                                             bool in_toUpper, bool in_removePrefix)
    {
        if (in_driverWideWins)
        {
            ExtractConnectionWideCustProps(in_settings, in_prefix, io_properties, in_toLower,
                                           in_toUpper, in_removePrefix);
            ExtractDriverWideCustProps(in_prefix, io_properties, in_toLower, in_toUpper,
                                       in_removePrefix);
        }
        else
        {
            ExtractDriverWideCustProps(in_prefix, io_properties, in_toLower, in_toUpper,
                                       in_removePrefix);
            ExtractConnectionWideCustProps(in_settings, in_prefix, io_properties, in_toLower,
                                           in_toUpper, in_removePrefix);
        }
    }
}
}
