/*
 * Checks how connection settings are looked up and converted when a value may come from the
 * connection string, from an alias or from the driver ini file. A global environment writes one
 * ini file, sets the product and installs a test driver that renders error messages. Most lookup
 * cases are rows of a table, which RunReader turns into one call of the matching reader, and the
 * test then compares the result or error and the log records. The remaining tests cover required
 * settings, precedence, fixed aliases, the connection locale and custom properties. The ini
 * contents are loaded once for the process, so the tests share them and must not expect other
 * values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/DSTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/IWarningListener.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::Narrow;
using DSTestHelpers::Pairs;
using DSTestHelpers::Settings;

// The driver-wide configurations are loaded once per process from the driver
// ini file: this program runs alone, over one fixture file.
namespace
{
    // Each entry serves a particular case: Schema competes with a connection value, Server is
    // reached as an alias of Host, EmptyValue is present without text, and
    // DriverConfigTakePrecedence holds a word where only 1 counts. The Cust_ entries feed the test
    // of custom properties.
    const char* const FIXTURE_INI =
        "[Driver]\n"
        "Schema=iniSchema\n"
        "EmptyValue=\n"
        "Server=iniServer\n"
        "OnlyInIni=fromIni\n"
        "DriverConfigTakePrecedence=true\n"
        "Cust_Timeout=ini10\n"
        "Cust_IniOnly=x\n";

    FileTestHelpers::TempDir* g_iniDir = nullptr;
    // Owned by the environment. The singleton is given this pointer for the time of the tests.
    Vireo::TestDriver::TestRURDriver* g_driver = nullptr;

    class ReadersEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Platform::InitializePlatform(false, Platform::DRIVER);
            g_iniDir = new FileTestHelpers::TempDir();
            FileTestHelpers::WriteFileText(g_iniDir->Path("vireo.tessera.ini"), FIXTURE_INI);
            // The variable has to point at the fixture before any test asks for a driver-wide
            // value, because the first load is the one that is kept.
            setenv("VIREO_TESSERA_DRV_INI", g_iniDir->Path("vireo.tessera.ini").c_str(), 1);
            DSProductHelper::SetProductInfo(vireo_wstring(L"Vireo Tessera Driver"),
                                            vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                                            L"_TESSERA_DRV_INI", L".tessera.ini",
                                            vireo_wstring(L"Vireo"));
            // Messages of the error texts in warnings come from the driver's
            // source, which renders "<locale>:<key>(<parameters>)".
            g_driver = new Vireo::TestDriver::TestRURDriver();
            // Must happen before the tests run, since expected log records such as
            // en-US:StrToNumConvFailed contain text rendered by this driver.
            RURDriverSingleton::SetInstance(g_driver, 0);
        }

        void TearDown() override
        {
            // The singleton lets go of the driver before it is deleted, so it does not hold a
            // pointer to a destroyed object. The platform goes last, after the objects created on
            // top of it.
            RURDriverSingleton::SetInstance(nullptr, 0);
            delete g_driver;
            delete g_iniDir;
            Platform::UninitializePlatform();
        }
    };

    // Registered during static initialisation, before the tests start. GoogleTest owns the
    // environment and deletes it.
    const testing::Environment* const g_environment =
        testing::AddGlobalTestEnvironment(new ReadersEnvironment());

    // Selects the DSConnectionUtils function that RunReader calls for a row.
    enum Reader
    {
        TEXT,
        BOOLEAN,
        INT32,
        UINT16,
        UNSIGNED_NATIVE,
        PORT
    };

    // One case of the lookup table. The rows are filled by position, and several neighbouring
    // fields share the type bool, so swapping two of them would still compile while changing the
    // meaning of the rows.
    struct Row
    {
        const char* m_name;
        Pairs m_settings;
        // Pairs of a canonical key and the names that may stand in for it, in the order in which
        // they are tried.
        std::vector<std::pair<const char*, std::vector<const char*>>> m_aliases;
        // Allows the lookup to consult the ini file at all. While it is false, m_precedence has no
        // effect.
        bool m_useDriverWide;
        bool m_precedence;
        // Makes the int32 and uint16 readers raise a conversion error instead of logging it and
        // keeping the default.
        bool m_throwOnInvalid;
        Reader m_reader;
        // For the port reader this is the name of the port setting itself.
        const char* m_key;
        const char* m_aliasKey; // null: none
        bool m_required;
        // Outcome: found and the out value (the caller's default when not
        // written), or the error key with its parameters.
        bool m_found;
        // Compared as text for each type of reader, so numbers appear in decimal and booleans as
        // true or false. Not looked at when an error is expected.
        const char* m_value;
        // Null when the row expects a normal return. Otherwise the reader must throw an
        // ErrorException with this key.
        const char* m_errorKey;
        std::vector<std::string> m_errorParams;
        // A record the logger must have received (empty: none asked for).
        const char* m_record;
    };

    // Runs one reader; the out value starts at a default the row can see.
    std::pair<bool, std::string> RunReader(const Row& in_row, ILogger* in_logger)
    {
        // The row is translated into the types of the production code first: a request map, and
        // properties that hold the alias table and the three switches.
        const RURConnSettingRequestMap settings = Settings(in_row.m_settings);
        DSConnectionSettingProperties properties;
        for (const auto& alias : in_row.m_aliases)
        {
            // The index operator creates the list on first use, and the names are appended in row
            // order, which matters because the first alias present wins.
            std::vector<vireo_wstring>& list = properties.m_aliasTable[vireo_wstring(alias.first)];
            for (const char* name : alias.second)
            {
                list.push_back(vireo_wstring(name));
            }
        }
        properties.m_useDriverWideConfigs = in_row.m_useDriverWide;
        properties.m_isDriverConfigTakePrecedence = in_row.m_precedence;
        properties.m_throwOnInvalidValue = in_row.m_throwOnInvalid;
        const vireo_wstring key(in_row.m_key);
        // A null pointer in the row becomes a default-constructed string, which stands for no
        // alias key.
        const vireo_wstring aliasKey =
            (nullptr == in_row.m_aliasKey) ? vireo_wstring() : vireo_wstring(in_row.m_aliasKey);
        switch (in_row.m_reader)
        {
        case TEXT:
        {
            // A text that no row supplies as a setting, so an out value the reader did not write
            // can be recognised.
            vireo_wstring value(L"<default>");
            // This reader takes the logger before the required flag, whereas the typed readers
            // below take them the other way round.
            const bool found = DSConnectionUtils::ReadSetting(key, settings, value, in_logger,
                                                              in_row.m_required, properties, aliasKey);
            return { found, Narrow(value) };
        }
        case BOOLEAN:
        {
            // Starts at false, so for a setting that reads as false it is the found flag that
            // shows that it was read.
            bool value = false;
            const bool found = DSConnectionUtils::ReadBooleanSetting(
                key, settings, value, in_row.m_required, in_logger, properties, aliasKey);
            return { found, value ? "true" : "false" };
        }
        case INT32:
        {
            // The number readers start at 7, a value that none of the rows supplies, so 7 in the
            // result means nothing was written.
            vireo_int32 value = 7;
            const bool found = DSConnectionUtils::ReadInt32Setting(
                key, settings, value, in_row.m_required, in_logger, properties, aliasKey);
            return { found, std::to_string(value) };
        }
        case UINT16:
        {
            vireo_uint16 value = 7;
            const bool found = DSConnectionUtils::ReadUInt16Setting(
                key, settings, value, in_row.m_required, in_logger, properties, aliasKey);
            return { found, std::to_string(value) };
        }
        case UNSIGNED_NATIVE:
        {
            vireo_unsigned_native value = 7;
            const bool found = DSConnectionUtils::ReadUnsignedNativeSetting(
                key, settings, value, in_row.m_required, in_logger, properties, aliasKey);
            return { found, std::to_string(value) };
        }
        case PORT:
        {
            // The port has a default of its own, 1234, and its reader takes the key last and no
            // alias key, so m_aliasKey is not used here.
            vireo_uint16 value = 1234;
            const bool found = DSConnectionUtils::ReadPort(settings, value, in_row.m_required,
                                                           in_logger, properties, key);
            return { found, std::to_string(value) };
        }
        }
        // Reached only for a value outside the enumeration, since each case above returns.
        return { false, "" };
    }

    // Looks for a part of a record, so a row may give just the beginning of a message, for
    // instance without the parameters rendered at its end.
    bool HasRecord(const ExceptionTestFakes::FakeLogger& in_logger, const std::string& in_text)
    {
        for (const std::string& call : in_logger.m_calls)
        {
            if (std::string::npos != call.find(in_text))
            {
                return true;
            }
        }
        return false;
    }

    // Database stands in for Schema. The match with this canonical key is case-sensitive, which
    // one of the rows relies on.
    const std::vector<std::pair<const char*, std::vector<const char*>>> SCHEMA_ALIAS = {
        { "Schema", { "Database" } }
    };
    const std::vector<std::pair<const char*, std::vector<const char*>>> HOST_ALIAS = {
        { "Host", { "Server" } }
    };
    // Kept in a named string because a row stores only the pointer from c_str(); the pointer of a
    // temporary would be dangling by the time the row is used. Computed, since the width of the
    // type depends on the platform.
    const std::string NATIVE_MAX = std::to_string(std::numeric_limits<vireo_unsigned_native>::max());
}

// With driver-wide lookup on, precedence decides whether the ini file or the connection settings
// are asked first, and the other source is the fall-back. For Schema with conn in the settings and
// iniSchema in the ini file, the result is conn without precedence and iniSchema with it. Setting
// names match regardless of case, but the alias table does not: schema finds no alias where Schema
// would. A missing required key raises an error that names the main key, even if an alias key was
// given.
TEST(DSSettingReadersTest, LookupAndTypedReaders)
{
    // The readers differ in how they treat bad values. Int32 and uint16 log a warning and leave
    // the 7 alone, or raise under strict reading; 65536 is one more than a uint16 holds. The
    // unsigned native reader logs at debug level and does not raise even under strict reading. A
    // boolean of 2 raises although strict reading is off. A port must lie between 1 and 65535:
    // 70000 raises by default, while with ThrowIfInvalidPort at 0 it is logged and the caller's
    // 1234 stays.
    const Row rows[] = {
        { "alias read for its canonical key", { { "DATABASE", "db1" } }, SCHEMA_ALIAS, false, false,
          false, TEXT, "Schema", nullptr, true, true, "db1", nullptr, {},
          "LogDebug:Successfully read alias Database of Schema from connection string/DSN." },
        { "first alias present wins", { { "Second", "2" }, { "First", "1" } },
          { { "Key", { "Missing", "First", "Second" } } }, false, false, false, TEXT, "Key",
          nullptr, false, true, "1", nullptr, {}, "" },
        { "the alias table is case-sensitive", { { "Database", "db1" } }, SCHEMA_ALIAS, false,
          false, false, TEXT, "schema", nullptr, false, false, "<default>", nullptr, {},
          "LogDebug:No alias available for schema." },
        { "connection value first without precedence", { { "schema", "conn" } }, {}, true, false,
          false, TEXT, "Schema", nullptr, false, true, "conn", nullptr, {}, "" },
        { "driver-wide value first with precedence", { { "schema", "conn" } }, {}, true, true,
          false, TEXT, "Schema", nullptr, false, true, "iniSchema", nullptr, {},
          "LogDebug:Reading Schema from driver-wide configurations." },
        { "precedence ignored without driver-wide lookup", {}, {}, false, true, false, TEXT,
          "OnlyInIni", nullptr, false, false, "<default>", nullptr, {}, "" },
        { "driver-wide fall-back", {}, {}, true, false, false, TEXT, "onlyinini", nullptr, false,
          true, "fromIni", nullptr, {},
          "LogDebug:onlyinini not available from connection string/DSN. Reading it from driver "
          "wide configurations." },
        { "connection fall-back after the driver-wide values", { { "OnlyHere", "here" } }, {},
          true, true, false, TEXT, "OnlyHere", nullptr, false, true, "here", nullptr, {},
          "LogDebug:OnlyHere not available from driver-wide configurations. Reading it from "
          "connection string/DSN." },
        { "an empty driver-wide value is present", {}, {}, true, false, false, TEXT, "EmptyValue",
          nullptr, true, true, "", nullptr, {}, "" },
        { "driver-wide alias", {}, HOST_ALIAS, true, false, false, TEXT, "Host", nullptr, false,
          true, "iniServer", nullptr, {},
          "LogDebug:Successfully read alias Server of Host from driver-wide configurations." },
        { "required key found through the alias key", { { "AltKey", "v" } }, {}, false, false,
          false, TEXT, "Main", "AltKey", true, true, "v", nullptr, {}, "" },
        { "required key missing everywhere names the main key", {}, {}, false, false, false, TEXT,
          "Main", "AltKey", true, false, "", "RURReqSettingNotFound", { "Main" }, "" },
        { "optional key missing", {}, {}, false, false, false, TEXT, "Main", "AltKey", false,
          false, "<default>", nullptr, {}, "" },
        { "rule A logs and keeps the default", { { "Num", "12abc" } }, {}, false, false, false,
          INT32, "Num", nullptr, false, false, "7", nullptr, {},
          "LogWarning:Error occurred while reading setting Num. Error: en-US:StrToNumConvFailed" },
        { "rule A with strict reading", { { "Num", "12abc" } }, {}, false, false, true, INT32,
          "Num", nullptr, false, false, "", "StrToNumConvFailed", { "12abc" }, "" },
        { "uint16 overflow", { { "Num", "65536" } }, {}, false, false, false, UINT16, "Num",
          nullptr, false, false, "7", nullptr, {},
          "LogWarning:Error occurred while reading setting Num. Error: en-US:StrToNumConvFailedOverflow" },
        { "uint16 overflow, strict", { { "Num", "65536" } }, {}, false, false, true, UINT16, "Num",
          nullptr, false, false, "", "StrToNumConvFailedOverflow", { "65536" }, "" },
        { "uint16 negative", { { "Num", "-1" } }, {}, false, false, false, UINT16, "Num", nullptr,
          false, false, "7", nullptr, {}, "LogWarning:Error occurred while reading setting Num." },
        { "uint16 read", { { "Num", "+65535" } }, {}, false, false, true, UINT16, "Num", nullptr,
          false, true, "65535", nullptr, {}, "" },
        { "rule B never raises", { { "Num", "abc" } }, {}, false, false, true, UNSIGNED_NATIVE,
          "Num", nullptr, false, false, "7", nullptr, {},
          "LogDebug:Error occurred while trying to convert abc to unsigned native. Error detail: "
          "en-US:StrToNumConvFailed" },
        { "pointer-wide maximum", { { "Num", NATIVE_MAX.c_str() } }, {}, false, false, true,
          UNSIGNED_NATIVE, "Num", nullptr, false, true, NATIVE_MAX.c_str(), nullptr, {}, "" },
        { "boolean TRUE", { { "Flag", "TRUE" } }, {}, false, false, false, BOOLEAN, "Flag",
          nullptr, false, true, "true", nullptr, {}, "" },
        { "boolean 1", { { "Flag", "1" } }, {}, false, false, false, BOOLEAN, "Flag", nullptr,
          false, true, "true", nullptr, {}, "" },
        { "boolean yes", { { "Flag", "yes" } }, {}, false, false, false,
          BOOLEAN, "Flag", nullptr, false, true, "true", nullptr, {}, "" },
        { "boolean off", { { "Flag", "Off" } }, {}, false, false, false,
          BOOLEAN, "Flag", nullptr, false, true, "false", nullptr, {}, "" },
        { "boolean empty is false", { { "Flag", "" } }, {}, false, false, false,
          BOOLEAN, "Flag", nullptr, false, true, "false", nullptr, {}, "" },
        { "a boolean that is none is refused even without strict reading", { { "Flag", "2" } }, {}, false,
          false, false, BOOLEAN, "Flag", nullptr, false, false, "", "DSSettingNotABoolean", { "Flag", "2" }, "" },
        { "port", { { "Port", "8080" } }, {}, false, false, false, PORT, "Port", nullptr, false,
          true, "8080", nullptr, {}, "LogDebug:Port key name: Port. String value read: 8080." },
        { "port 65535", { { "Port", "65535" } }, {}, false, false, false, PORT, "Port", nullptr, false,
          true, "65535", nullptr, {}, "" },
        { "port 0", { { "Port", "0" } }, {}, false, false, false, PORT, "Port", nullptr, false,
          false, "", "DSSettingNotInRange", { "Port", "0", "1", "65535" }, "" },
        { "port too large", { { "Port", "70000" } }, {}, false, false, false, PORT, "Port", nullptr,
          false, false, "", "DSSettingNotInRange", { "Port", "70000", "1", "65535" },
          "LogDebug:ThrowIfInvalidPort: true" },
        { "port negative", { { "Port", "-1" } }, {}, false, false, false, PORT, "Port", nullptr,
          false, false, "", "DSSettingNotInRange", { "Port", "-1", "1", "65535" }, "" },
        { "port not a number", { { "Port", "abc" } }, {}, false, false, false, PORT, "Port",
          nullptr, false, false, "", "DSSettingNotInRange", { "Port", "abc", "1", "65535" }, "" },
        { "port with ThrowIfInvalidPort 1", { { "Port", "70000" }, { "ThrowIfInvalidPort", "1" } },
          {}, false, false, false, PORT, "Port", nullptr, false, false, "", "DSSettingNotInRange",
          { "Port", "70000", "1", "65535" }, "" },
        { "port with ThrowIfInvalidPort 0", { { "Port", "70000" }, { "ThrowIfInvalidPort", "0" } },
          {}, false, false, false, PORT, "Port", nullptr, false, false, "1234", nullptr, {},
          "LogDebug:Invalid value specified for Port. Using default value instead." },
        { "port absent", {}, {}, false, false, false, PORT, "Port", nullptr, false, false, "1234",
          nullptr, {}, "" },
        { "port required", {}, {}, false, false, false, PORT, "Port", nullptr, true, false, "",
          "RURReqSettingNotFound", { "Port" }, "" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // A new logger for each row keeps the records of one case out of the next. It is set to
        // trace level so that debug and entrance records arrive as well.
        ExceptionTestFakes::FakeLogger logger(LOG_TRACE);
        if (nullptr != row.m_errorKey)
        {
            try
            {
                RunReader(row, &logger);
                // Reached when the reader returns normally. Without it a row that expects an error
                // would pass although none was raised.
                ADD_FAILURE() << "nothing thrown, expected " << row.m_errorKey;
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(row.m_errorKey, Narrow(e.GetMessageKeyOrText()));
                std::vector<std::string> params;
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    params.push_back(Narrow(param));
                }
                // Compares number and order of the parameters too, for example key, value, lower
                // limit and upper limit for a port.
                EXPECT_EQ(row.m_errorParams, params);
                // Errors whose key begins with DS must also carry this component and state. Keys
                // such as RURReqSettingNotFound or StrToNumConvFailed are not checked for them.
                if (0 == std::string(row.m_errorKey).compare(0, 2, "DS"))
                {
                    EXPECT_EQ(110, e.GetComponentId());
                    EXPECT_EQ(DIAG_CLIENT_CANT_CONNECT, e.GetStateKey());
                }
            }
        }
        else
        {
            const std::pair<bool, std::string> outcome = RunReader(row, &logger);
            EXPECT_EQ(row.m_found, outcome.first);
            EXPECT_EQ(row.m_value, outcome.second);
        }
        // Placed after both branches, so a row that expects an error can ask for a record written
        // before the throw, as the row of the port that is too large does.
        if ('\0' != row.m_record[0])
        {
            EXPECT_TRUE(HasRecord(logger, row.m_record)) << testing::PrintToString(logger.m_calls);
        }
        // The prefix including its colon is 20 characters long. An empty list yields an empty
        // text, so the check fails cleanly instead of reading a first element that is not there.
        EXPECT_EQ("LogFunctionEntrance:", logger.m_calls.empty() ? "" : logger.m_calls[0].substr(0, 20))
            << "every reader starts with its entrance record";
    }
}

TEST(DSSettingReadersTest, DebugRecordsAreBuiltOnlyWhenSomeoneReadsThem)
{
    // At trace level the same failed conversion leaves a debug record, as the table above shows.
    // At info level nothing may be logged, not even the entrance record.
    ExceptionTestFakes::FakeLogger logger(LOG_INFO);
    const RURConnSettingRequestMap settings = Settings({ { "Num", "abc" } });
    vireo_unsigned_native value = 3;
    EXPECT_FALSE(DSConnectionUtils::ReadUnsignedNativeSetting(
        L"Num", settings, value, false, &logger, DSConnectionSettingProperties(), vireo_wstring()));
    EXPECT_TRUE(logger.m_calls.empty()) << testing::PrintToString(logger.m_calls);
}

// The outcome depends on where a value can be found. A key present in the settings under its own
// name needs no entry, even if its value is empty. A value reachable through an alias, the alias
// key or the ini file gives an optional entry, and otherwise the entry is required.
TEST(DSSettingReadersTest, VerifyRequiredSettingEntersWhatABrowseConnectStillNeeds)
{
    const struct
    {
        const char* m_name;
        Pairs m_settings;
        bool m_useDriverWide;
        const char* m_key;
        const char* m_aliasKey;
        const char* m_expected; // "required", "optional" or "none"
    } rows[] = {
        { "absent everywhere", {}, false, "Schema", nullptr, "required" },
        { "present, even empty", { { "schema", "" } }, false, "Schema", nullptr, "none" },
        { "driver-wide value", {}, true, "Schema", nullptr, "optional" },
        { "driver-wide value unused", {}, false, "Schema", nullptr, "required" },
        { "alias in the settings", { { "database", "d" } }, false, "Schema", nullptr, "optional" },
        { "alias in the driver-wide values", {}, true, "Host", nullptr, "optional" },
        { "alias key present", { { "Alt", "a" } }, false, "Schema", "Alt", "optional" },
        { "alias key absent", {}, false, "Schema", "Alt", "required" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DSConnectionSettingProperties properties;
        // These two calls supply the aliases used by the rows: Database for Schema and Server for
        // Host. The ini file contains Server but not Host, which makes the driver-wide alias row
        // optional.
        DSConnectionUtils::AddSchemaAliaskey(properties.m_aliasTable);
        DSConnectionUtils::AddHostAliaskey(properties.m_aliasTable);
        // The ini file has a Schema value, so this switch alone separates the optional row from
        // the required one.
        properties.m_useDriverWideConfigs = row.m_useDriverWide;
        RURConnSettingResponseMap needed;
        // Passes a null logger, so this check also has to work without one.
        DSConnectionUtils::VerifyRequiredSetting(
            vireo_wstring(row.m_key), Settings(row.m_settings), needed, nullptr, properties,
            (nullptr == row.m_aliasKey) ? vireo_wstring() : vireo_wstring(row.m_aliasKey));
        const std::string expected(row.m_expected);
        if ("none" == expected)
        {
            EXPECT_TRUE(needed.empty());
        }
        else
        {
            // Stops the test when the count is wrong, since the lines below dereference the first
            // entry.
            ASSERT_EQ(1u, needed.size());
            // The entry is filed under the requested key, not under the alias that made it
            // optional.
            EXPECT_EQ(row.m_key, Narrow(needed.begin()->first));
            EXPECT_EQ("required" == expected, needed.begin()->second->IsRequired());
            EXPECT_EQ("optional" == expected, needed.begin()->second->IsOptional());
        }
        // The map holds plain pointers and does not free them, so the test deletes the entries
        // itself.
        for (auto& entry : needed)
        {
            delete entry.second;
        }
    }
}

// The value is compared as text with 1. Neither the word true nor a 1 with a leading blank counts,
// although the boolean reader accepts TRUE. The name of the setting is matched regardless of case.
TEST(DSSettingReadersTest, DriverConfigTakesPrecedenceOnlyForExactlyOne)
{
    const DSConnectionUtils::AliasTable none;
    EXPECT_TRUE(DSConnectionUtils::IsDriverConfigTakePrecedence(
        Settings({ { "driverconfigtakeprecedence", "1" } }), nullptr, none));
    EXPECT_FALSE(DSConnectionUtils::IsDriverConfigTakePrecedence(
        Settings({ { "DriverConfigTakePrecedence", "true" } }), nullptr, none));
    EXPECT_FALSE(DSConnectionUtils::IsDriverConfigTakePrecedence(
        Settings({ { "DriverConfigTakePrecedence", " 1" } }), nullptr, none));
    // Absent from the settings: the ini file's "true", which is not "1".
    EXPECT_FALSE(DSConnectionUtils::IsDriverConfigTakePrecedence(Settings({}), nullptr, none));
    // This overload takes the settings last and as a pointer, which may be null. The result is
    // false then.
    EXPECT_FALSE(DSConnectionUtils::IsDriverConfigTakePrecedence(nullptr, none, nullptr));
    const RURConnSettingRequestMap one = Settings({ { "DriverConfigTakePrecedence", "1" } });
    EXPECT_TRUE(DSConnectionUtils::IsDriverConfigTakePrecedence(nullptr, none, &one));
    // The alias table takes part in the lookup.
    DSConnectionUtils::AliasTable aliases;
    // The setting is absent under its own name, so the 1 can only be found through the alias DCTP.
    aliases[vireo_wstring(L"DriverConfigTakePrecedence")] = { vireo_wstring(L"DCTP") };
    EXPECT_TRUE(DSConnectionUtils::IsDriverConfigTakePrecedence(Settings({ { "DCTP", "1" } }),
                                                                nullptr, aliases));
}

TEST(DSSettingReadersTest, FixedAliasesReplaceTheWholeList)
{
    DSConnectionUtils::AliasTable table;
    // Two earlier aliases are entered first, so the test can tell replacing the list from
    // appending to it: Old1 and Old2 must be gone afterwards.
    table[vireo_wstring(L"Schema")] = { vireo_wstring(L"Old1"), vireo_wstring(L"Old2") };
    DSConnectionUtils::AddSchemaAliaskey(table);
    DSConnectionUtils::AddHostAliaskey(table);
    // Adds two keys in one call, one for the case and one for the locale of the delegation user.
    DSConnectionUtils::AddDelegationUIDAliasKey(table);
    const std::map<std::string, std::vector<std::string>> expected = {
        { "DelegationUserIDCase", { "DelegationUIDCase" } },
        { "DelegationUserIDLocale", { "DelegationUIDLocale" } },
        { "Host", { "Server" } },
        { "Schema", { "Database" } },
    };
    // Converted to narrow strings in ordinary maps, so a mismatch is printed readably and the
    // order of the original table does not matter.
    std::map<std::string, std::vector<std::string>> actual;
    for (const auto& entry : table)
    {
        for (const vireo_wstring& alias : entry.second)
        {
            actual[Narrow(entry.first)].push_back(Narrow(alias));
        }
    }
    EXPECT_EQ(expected, actual);

    DSConnectionUtils::AliasTable other;
    DSConnectionUtils::AddDelegationUserIdCaseAliasKey(other);
    // This function fills two keys as well, and its alias for the case setting must equal the one
    // that AddDelegationUIDAliasKey entered above.
    EXPECT_EQ(2u, other.size());
    EXPECT_EQ(table[vireo_wstring(L"DelegationUserIDCase")], other[vireo_wstring(L"DelegationUserIDCase")]);
}

// On success the locale goes to four places: the out string, the warning listener, the logger and
// the driver locale of the process. If the setting is missing, the function returns false and the
// out string and the listener keep their values.
TEST(DSSettingReadersTest, ConnectionLocaleIsLookedUpExactly)
{
    ExceptionTestFakes::FakeLogger logger(LOG_OFF);
    TypedDataTestFakes::RecordingWarningListener listener;
    listener.SetLocale("unset");
    std::string locale = "kept";
    // Locales merely begins like the real name, so it must not be taken for it.
    EXPECT_FALSE(DSConnectionUtils::UpdateConnectionLocale(Settings({ { "Locales", "de-DE" } }),
                                                           &listener, &logger, locale));
    EXPECT_EQ("kept", locale);
    EXPECT_EQ("unset", listener.GetLocale());

    // The driver locale is shared by the process, so it is remembered here and put back at the end
    // for the tests that follow.
    const std::string before = VireoSettingReader::GetDriverLocale();
    EXPECT_TRUE(DSConnectionUtils::UpdateConnectionLocale(Settings({ { "locale", "fr-FR" } }),
                                                          &listener, &logger, locale));
    EXPECT_EQ("fr-FR", locale);
    EXPECT_EQ("fr-FR", listener.GetLocale());
    EXPECT_EQ("fr-FR", logger.GetLocale());
    EXPECT_EQ("fr-FR", VireoSettingReader::GetDriverLocale());
    // The setting name matches in capitals too, and both the listener and the logger may be null.
    // The driver locale is still updated.
    EXPECT_TRUE(DSConnectionUtils::UpdateConnectionLocale(Settings({ { "LOCALE", "it-IT" } }),
                                                          nullptr, nullptr, locale));
    EXPECT_EQ("it-IT", VireoSettingReader::GetDriverLocale());
    VireoSettingReader::SetDriverLocale(before);
}

// The last three flags of ExtractCustProperty stand for lower-casing the key, upper-casing it and
// removing the prefix, as the results below show. The prefix is matched regardless of case.
TEST(DSSettingReadersTest, CustomPropertiesByPrefix)
{
    std::map<std::string, std::string> properties;
    const vireo_wstring prefix(L"Cust_");
    // With the prefix removed, cust_Timeout is stored as Timeout. The rest of the key keeps its
    // case.
    DSConnectionUtils::ExtractCustProperty(prefix, L"cust_Timeout", L"10", properties, false, false, true);
    DSConnectionUtils::ExtractCustProperty(prefix, L"Cust_", L"alone", properties, false, false, true);
    DSConnectionUtils::ExtractCustProperty(prefix, L"Other", L"o", properties, false, false, true);
    DSConnectionUtils::ExtractCustProperty(prefix, L"  Cust_Pad", L"p", properties, false, false, false);
    EXPECT_EQ((std::map<std::string, std::string>{ { "Timeout", "10" } }), properties)
        << "a key equal to the prefix, another key and one led by blanks are ignored";

    properties.clear();
    // With the prefix kept, the change of case covers the whole key: Cust_MiXed becomes
    // CUST_MIXED.
    DSConnectionUtils::ExtractCustProperty(prefix, L"Cust_MiXed", L"v", properties, false, true, false);
    // Both case flags are set here, and lower case wins.
    DSConnectionUtils::ExtractCustProperty(prefix, L"Cust_Both", L"v", properties, true, true, false);
    EXPECT_EQ((std::map<std::string, std::string>{ { "CUST_MIXED", "v" }, { "cust_both", "v" } }),
              properties);

    // The second source wins.
    const RURConnSettingRequestMap settings = Settings({ { "Cust_Timeout", "conn5" }, { "Cust_ConnOnly", "c" } });
    properties.clear();
    // The fourth argument is true, so the ini file's entries take part and its ini10 replaces
    // conn5 for Timeout. Keys found in a single source are kept from either side.
    DSConnectionUtils::ExtractCustProps(settings, prefix, properties, true, false, false, true);
    EXPECT_EQ((std::map<std::string, std::string>{
                  { "ConnOnly", "c" }, { "IniOnly", "x" }, { "Timeout", "ini10" } }),
              properties);
    // Cleared first, so that the ini10 of the previous call cannot remain in the map.
    properties.clear();
    DSConnectionUtils::ExtractCustProps(settings, prefix, properties, false, false, false, true);
    // With the fourth argument false, the connection's value is the one that ends up under
    // Timeout.
    EXPECT_EQ("conn5", properties["Timeout"]);
}
