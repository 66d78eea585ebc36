// Connection strings as the driver parses them (the connect and the
// browse-connect forms), then the typed settings readers over the parsed map.
// The readers refuse bad values with ErrorException, and only that is caught.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "DriverSupport/DSConnectionSettingProperties.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSEncryptionProperties.h"
#include "DriverSupport/DSHttpProxyProperties.h"
#include "DriverSupport/DSHttpProxySettings.h"
#include "Support/ConnectionSettingParser.h"
#include "Support/ErrorException.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;

// Called once before the first input. Decoding the input text depends on the process-wide
// encodings set here, so they must be in place by then.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    return 0;
}

namespace
{
    // The signature shared by the typed readers, which differ only in the type of the value they
    // fill in.
    template <typename T>
    using Reader = bool (*)(const vireo_wstring&, const Vireo::RUR::RURConnSettingRequestMap&, T&,
                            bool, ILogger*, const DSConnectionSettingProperties&, vireo_wstring);

    // Runs one reader on one key and drops the value. The handler sits here, around a single call,
    // so that a refusal does not keep the remaining readers from seeing the same key.
    template <typename T>
    void Read(Reader<T> in_reader, const vireo_wstring& in_key,
              const Vireo::RUR::RURConnSettingRequestMap& in_settings,
              const DSConnectionSettingProperties& in_properties)
    {
        T value{};
        try
        {
            in_reader(in_key, in_settings, value, false, nullptr, in_properties, vireo_wstring());
        }
        catch (const ErrorException&)
        {
        }
    }

    // Tries every key with every typed reader, whether or not the type suits it, so a value such
    // as "abc" also reaches the number readers. With the port reader that makes nine reads per
    // setting, 27 for three settings.
    void ReadEverySetting(const Vireo::RUR::RURConnSettingRequestMap& in_settings)
    {
        DSConnectionSettingProperties properties;
        // Refusals raise, so that the refusing path runs too.
        properties.m_throwOnInvalidValue = true;
        for (const auto& setting : in_settings)
        {
            const vireo_wstring& key = setting.first;
            // Naming T fixes the function pointer type that the reader's address must match.
            Read<bool>(&DSConnectionUtils::ReadBooleanSetting, key, in_settings, properties);
            Read<vireo_int32>(&DSConnectionUtils::ReadInt32Setting, key, in_settings, properties);
            Read<vireo_int64>(&DSConnectionUtils::ReadInt64Setting, key, in_settings, properties);
            Read<vireo_uint16>(&DSConnectionUtils::ReadUInt16Setting, key, in_settings, properties);
            Read<vireo_uint64>(&DSConnectionUtils::ReadUInt64Setting, key, in_settings, properties);
            Read<double>(&DSConnectionUtils::ReadDouble64Setting, key, in_settings, properties);
            Read<vireo_unsigned_native>(&DSConnectionUtils::ReadUnsignedNativeSetting, key,
                                        in_settings, properties);
            Read<std::string>(&DSConnectionUtils::ReadUTF8StringSetting, key, in_settings, properties);
            try
            {
                vireo_uint16 port = 0;
                // Takes the map first and the key last, so it does not fit Reader and needs a
                // handler of its own.
                DSConnectionUtils::ReadPort(in_settings, port, false, nullptr, properties, key);
            }
            catch (const ErrorException&)
            {
            }
        }
        // From here on the readers get the whole map instead of a key, so they run once per input,
        // even when the map is empty.
        try
        {
            std::string userAgent;
            DSConnectionUtils::ReadUserAgentSettings(in_settings, userAgent, false, nullptr, properties);
        }
        catch (const ErrorException&)
        {
        }
        try
        {
            const DSEncryptionProperties encryption;
            DSHttpProxySettings proxy;
            DSConnectionUtils::ReadHttpProxySettings(proxy, in_settings, nullptr,
                                                     DSHttpProxyProperties(encryption), properties);
        }
        catch (const ErrorException&)
        {
        }
        std::map<std::string, std::string> custom;
        // Has no handler here: an ErrorException would pass to the caller's handler and skip the
        // rebuilding of the string.
        DSConnectionUtils::ExtractConnectionWideCustProps(in_settings, vireo_wstring("x-"), custom,
                                                          true, false, true);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    // The length is passed along, so zero bytes within the input do not end the string early.
    const vireo_wstring text = vireo_wstring::CreateFromUTF8(
        std::string(reinterpret_cast<const char*>(in_data), in_size));

    ConnectionSettingParser::SettingsMap settings;
    ConnectionSettingParser::SettingsMap raw;
    try
    {
        // The returned flag goes back into BuildConnectionString, so the string is rebuilt with
        // the flag its own parse gave.
        const bool driverFirst = ConnectionSettingParser::ParseConnectionString(text, settings, raw);
        ReadEverySetting(settings);
        ConnectionSettingParser::BuildConnectionString(settings, driverFirst);
    }
    catch (const ErrorException&)
    {
    }

    // A fresh map and a second handler keep the two forms apart: the browse form runs even when
    // the first parse or a reader refused the input.
    ConnectionSettingParser::RequestMap browse;
    try
    {
        ConnectionSettingParser::ParseConnectionString(text, browse);
        ConnectionSettingParser::BuildConnectionString(browse);
    }
    catch (const ErrorException&)
    {
    }
    return 0;
}
