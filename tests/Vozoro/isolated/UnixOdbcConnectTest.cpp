// The driver library with the product's own driver factory, loaded by
// unixODBC: connect, the SQLGetInfo answers, the connection logs and the
// refusal of what later parts bring.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace
{
    using DriverLibraryHelpers::DriverPath;

    // A path that cannot be opened gives an empty string, not an error. A check that some text is
    // absent from a log therefore proves something only next to a check that finds other text in
    // the same read.
    std::string ReadFile(const std::string& in_path)
    {
        std::ifstream in(in_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Each test gets its own ODBC environment and its own log directory, and may open several
    // connections in both. A test extends or edits TestString(), passes the result to Connect(),
    // and judges the outcome by the returned SQLSTATE, by m_lastMessage, by the emulator's journal
    // of requests or by the driver's log files.
    class UnixOdbcConnectTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            // mkdtemp writes the generated name over the six X's in place, so this has to be a
            // writable array and not a pointer to a literal.
            char pattern[] = "/tmp/vireo_tq_logsXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_logs = pattern;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            // The ODBC version must be declared before the first connection handle is allocated:
            // without it the driver manager refuses SQLAllocHandle for SQL_HANDLE_DBC with a
            // function sequence error.
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
        }

        void TearDown() override
        {
            // ODBC fixes this order: a connection is disconnected before its handle is freed, and
            // the environment goes after its connections. The return codes are ignored because the
            // list also holds handles whose connect was refused or which a test has already
            // disconnected; for those SQLDisconnect just reports an error.
            for (SQLHDBC dbc : m_dbcs)
            {
                SQLDisconnect(dbc);
                SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            }
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            // The directory is removed after the connections are closed, since the driver logs
            // into it until then. Files a test puts there itself, such as the AWS config of the
            // profile test, go with it.
            const std::string command = "rm -rf '" + m_logs + "'";
            EXPECT_EQ(0, system(command.c_str()));
            EmulatorTest::TearDown();
        }

        // The order of the parts matters to the tests. DRIVER is part 1, UID 3, PWD 4 and LogPath
        // 9, and the refusal messages are checked against these numbers; UID and PWD are also
        // replaced as one adjacent piece. The closing ";" lets a test append further settings
        // directly. Both endpoint overrides name the same port, so Vozoro and Glue requests land
        // in one journal in the order they were made.
        std::string TestString() const
        {
            return "DRIVER={" + DriverPath() + "};AwsRegion=" + VireoTest::EmulatorRegion +
                   ";UID=" + VireoTest::EmulatorKeyId + ";PWD=" + VireoTest::EmulatorSecret +
                   ";EndpointOverride=127.0.0.1:" + std::to_string(VozoroEmulator().Port("api")) +
                   ";GlueEndpointOverride=127.0.0.1:" + std::to_string(VozoroEmulator().Port("api")) +
                   ";TrustedCerts=" + VozoroEmulator().CaFile() + ";LogLevel=5;LogPath=" + m_logs + ";";
        }

        static VireoTest::VozoroEmulator& VozoroEmulator() { return VireoTest::VozoroEmulator::Get(); }

        // The SQLSTATE of the first diagnostic, "" after success.
        std::string Connect(const std::string& in_text, SQLHDBC& out_dbc)
        {
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &out_dbc)));
            // Recorded before the connect is tried, so that TearDown frees the handle after a
            // refusal too.
            m_dbcs.push_back(out_dbc);
            SQLCHAR out[2048];
            SQLSMALLINT outLength = 0;
            // SQL_DRIVER_NOPROMPT together with the null window keeps a missing setting an error
            // instead of a dialog. SQL_NTS makes the driver manager measure the text up to its
            // terminating null.
            const SQLRETURN rc = SQLDriverConnect(
                out_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str())), SQL_NTS, out,
                sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
            // SQL_SUCCESS_WITH_INFO counts as success here, so a warning, for example that the
            // completed string did not fit into the 2048 bytes of out, does not fail a test.
            if (SQL_SUCCEEDED(rc))
            {
                return "";
            }
            // A SQLSTATE has five characters; the sixth byte holds the terminating null.
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[1024] = {};
            SQLSMALLINT messageLength = 0;
            const SQLRETURN diag =
                SQLGetDiagRec(SQL_HANDLE_DBC, out_dbc, 1, state, &native, message, sizeof(message), &messageLength);
            // Written on a failed connect and left alone by a successful one, so after a success
            // it may still hold the text of an earlier refusal. Both return codes are included to
            // tell a refusal by the driver from a failure to fetch its diagnostic.
            m_lastMessage = "return " + std::to_string(rc) + ", diagnostic " + std::to_string(diag) + ": " +
                            reinterpret_cast<char*>(message);
            return reinterpret_cast<char*>(state);
        }

        std::vector<std::string> LogFiles() const { return DriverLibraryHelpers::FilesIn(m_logs); }

        // Joins the logs of all connections the test has made so far, because they share one
        // directory. A match does not tell which connection wrote the line.
        std::string AllLogs() const
        {
            std::string text;
            for (const std::string& name : LogFiles())
            {
                text += ReadFile(m_logs + "/" + name);
            }
            return text;
        }

        SQLHENV m_env = SQL_NULL_HENV;
        // Every handle Connect() allocated, connected or not; TearDown owns their release.
        std::vector<SQLHDBC> m_dbcs;
        std::string m_logs;
        std::string m_lastMessage;
    };

    std::string TextInfo(SQLHDBC in_dbc, SQLUSMALLINT in_type)
    {
        SQLCHAR value[256] = {};
        SQLSMALLINT length = 0;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetInfo(in_dbc, in_type, value, sizeof(value), &length))) << in_type;
        return reinterpret_cast<char*>(value);
    }

    SQLUINTEGER NumberInfo(SQLHDBC in_dbc, SQLUSMALLINT in_type)
    {
        // The filler shows up when the driver leaves the value untouched or writes too few bytes.
        // An expected 0 could not pass by accident, and a 16-bit answer of 5 would read as
        // 0xDEAD0005 on a little-endian machine.
        SQLUINTEGER value = 0xDEADBEEF;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetInfo(in_dbc, in_type, &value, sizeof(value), nullptr))) << in_type;
        return value;
    }

    // The three settings appended to the string switch off what would otherwise send requests
    // during the connect: the Glue detection is skipped because the method is given, and the
    // connection test is off. The same connection then answers the SQLGetInfo tables.
    TEST_F(UnixOdbcConnectTest, ConnectsWithoutServiceCallsAndAnswersGetInfo)
    {
        SQLHDBC dbc = SQL_NULL_HDBC;
        ASSERT_EQ("", Connect(TestString() + "UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0",
                              dbc))
            << m_lastMessage;
        // Read before the first SQLGetInfo, so the empty journal speaks for the connect alone.
        const VireoTest::ControlReply journal = VozoroEmulator().Control("GET", "/journal");
        EXPECT_EQ(R"({"entries":[]})", journal.body) << "no service call while connecting";

        const struct
        {
            SQLUSMALLINT m_type;
            const char* m_text;
        } texts[] = { { SQL_DBMS_NAME, "Voriri Vozoro" },    { SQL_SERVER_NAME, "Voriri Vozoro" },
                      { SQL_DBMS_VER, "01.00.0000" },        { SQL_DATA_SOURCE_READ_ONLY, "N" },
                      { SQL_DESCRIBE_PARAMETER, "N" },       { SQL_MULTIPLE_ACTIVE_TXN, "N" },
                      { SQL_ORDER_BY_COLUMNS_IN_SELECT, "N" }, { SQL_DATABASE_NAME, "AwsDataCatalog" } };
        for (const auto& row : texts)
        {
            SCOPED_TRACE(row.m_type);
            EXPECT_EQ(row.m_text, TextInfo(dbc, row.m_type));
        }
        // These information types return 32 bits and go through NumberInfo. Values made of flag
        // bits are compared whole, so one bit too many fails just as one missing does; a change to
        // what the driver supports has to be made here as well.
        const struct
        {
            SQLUSMALLINT m_type;
            SQLUINTEGER m_value;
        } numbers[] = {
            { SQL_MAX_BINARY_LITERAL_LEN, 32767 }, { SQL_STRING_FUNCTIONS, 0xB55FFF },
            { SQL_NUMERIC_FUNCTIONS, 0xFFFFFF },   { SQL_TIMEDATE_FUNCTIONS, 0x1FFFFF },
            { SQL_SYSTEM_FUNCTIONS, 0 },           { SQL_CATALOG_USAGE, 5 },
            { SQL_SCHEMA_USAGE, 5 },               { SQL_ALTER_TABLE, 0x40 },
            { SQL_CONVERT_VARCHAR, 0xA2F9FD },     { SQL_CONVERT_CHAR, 0xA2F9FD },
            { SQL_CONVERT_INTEGER, 0xA071FD },     { SQL_CONVERT_TIMESTAMP, 0xA28101 },
            { SQL_CONVERT_FLOAT, 0xA071FD },       { SQL_DATETIME_LITERALS, 5 },
            { SQL_SQL92_VALUE_EXPRESSIONS, 0xF },  { SQL_DROP_SCHEMA, 7 },
        };
        for (const auto& row : numbers)
        {
            SCOPED_TRACE(row.m_type);
            EXPECT_EQ(row.m_value, NumberInfo(dbc, row.m_type));
        }
        // SQL_TXN_CAPABLE is a 16-bit answer, so it is read apart from the table above: through
        // NumberInfo the upper half of the filler would remain. The 99 makes sure that the
        // expected 0 was really written.
        SQLUSMALLINT txn = 99;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_TXN_CAPABLE, &txn, sizeof(txn), nullptr)));
        EXPECT_EQ(0, txn);

        // Numbered by the connections the process made before this one
        // (TheFirstConnectionOfTheProcessLogsUnderNumberZero).
        const std::vector<std::string> files = LogFiles();
        ASSERT_EQ(1U, files.size());
        // regex_match must cover the whole name, so a prefix or a second extension fails. The
        // number is left open because it depends on how many connections this process made
        // earlier.
        EXPECT_TRUE(std::regex_match(files[0], std::regex("vireotesseradriver_connection_[0-9]+\\.log")))
            << files[0];
    }

    // Run alone, in a process of its own (tests/isolated.cmake): every other
    // test of the program connects too.
    TEST_F(UnixOdbcConnectTest, TheFirstConnectionOfTheProcessLogsUnderNumberZero)
    {
        SQLHDBC dbc = SQL_NULL_HDBC;
        ASSERT_EQ("", Connect(TestString() + "UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0",
                              dbc))
            << m_lastMessage;
        const std::vector<std::string> files = LogFiles();
        ASSERT_EQ(1U, files.size());
        // An exact name is possible here because nothing in this process has connected before,
        // which pins the start of the count at 0 and not 1.
        EXPECT_EQ("vireotesseradriver_connection_0.log", files[0]);
    }

    // Connects twice with the same secrets, once with PWD and CLIENT_SECRET in capitals and once
    // in lower case, so that masking tied to one spelling of a key would let a value through.
    TEST_F(UnixOdbcConnectTest, SecretsAreMaskedInTheConnectionLog)
    {
        const std::string common =
            "UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0;SessionToken=token-value-2;"
            "CLIENT_SECRET=client-secret-value-3;access_token=access-token-value-4;";
        SQLHDBC dbc = SQL_NULL_HDBC;
        // The emulator refuses the made-up session token only when a call is
        // made; connecting makes none.
        ASSERT_EQ("", Connect(TestString() + common, dbc)) << m_lastMessage;
        std::string lower = TestString();
        // Searching with the ";" and "=" pins the match to the key itself. Old and new text have
        // the same length, so the rest of the string is unchanged.
        lower.replace(lower.find(";PWD="), 5, ";pwd=");
        SQLHDBC second = SQL_NULL_HDBC;
        std::string lowerCommon = common;
        lowerCommon.replace(lowerCommon.find("CLIENT_SECRET"), 13, "client_secret");
        ASSERT_EQ("", Connect(lower + lowerCommon, second)) << m_lastMessage;

        const std::string logs = AllLogs();
        // The log keeps each key as it was spelled, so the two searches prove that both
        // connections logged their settings. Without them the search for leaked values below would
        // also pass on an empty log.
        EXPECT_NE(std::string::npos, logs.find("PWD: *****")) << logs;
        EXPECT_NE(std::string::npos, logs.find("pwd: *****")) << logs;
        for (const std::string& secret : { std::string(VireoTest::EmulatorSecret), std::string("token-value-2"),
                                          std::string("client-secret-value-3"), std::string("access-token-value-4") })
        {
            EXPECT_EQ(std::string::npos, logs.find(secret)) << secret;
        }
        EXPECT_NE(std::string::npos, logs.find(std::string("UID: ") + VireoTest::EmulatorKeyId))
            << "other settings are logged as they are";
    }

    // With streaming results and the metadata detection in place, a string
    // with no optional key connects.
    TEST_F(UnixOdbcConnectTest, DefaultStringConnects)
    {
        SQLHDBC dbc = SQL_NULL_HDBC;
        EXPECT_EQ("", Connect(TestString(), dbc)) << m_lastMessage;
        // The SQLSTATE alone would not show that the default went through the detection; this log
        // line does.
        EXPECT_NE(std::string::npos, AllLogs().find("Performing AWS Glue availability detection."))
            << AllLogs();
    }

    // Connect-time metadata decisions through the driver manager: the
    // request journal of each, and the connect's outcome.
    TEST_F(UnixOdbcConnectTest, MetadataDetectionAndCatalogCheckAtConnect)
    {
        // Each row lists the exact requests of one connect, in order. A null m_faults injects
        // nothing, and an empty m_settings leaves the retrieval method at its default, which the
        // first row shows to be the Glue detection. In the second row the retry limit of 0 is why
        // the reset request appears once, followed by the start of a query and two polls of its
        // state. The two ProxyAPI rows make the same request and differ only in whether the
        // catalog is in the answer; "awsdatacatalog" also shows that lower case is accepted.
        const struct
        {
            const char* m_name;
            const char* m_settings;
            const char* m_faults;
            std::vector<std::string> m_operations;
            bool m_connects;
        } cases[] = {
            { "Auto, import completed", "", nullptr, { "Glue.GetCatalogImportStatus" }, true },
            { "Auto, Glue unreachable: the query test follows", "GlueDetectionMaxRetry=0;",
              R"({"operation":"Glue.GetCatalogImportStatus","kind":"reset"})",
              { "Glue.GetCatalogImportStatus", "Vozoro.StartQueryExecution", "Vozoro.GetQueryExecution",
                "Vozoro.GetQueryExecution" },
              true },
            { "ProxyAPI, a listed catalog", "MetadataRetrievalMethod=ProxyAPI;Catalog=awsdatacatalog;", nullptr,
              { "Vozoro.ListDataCatalogs" }, true },
            { "ProxyAPI, an unknown catalog", "MetadataRetrievalMethod=ProxyAPI;Catalog=Nowhere;", nullptr,
              { "Vozoro.ListDataCatalogs" }, false },
            { "Glue, test off", "MetadataRetrievalMethod=Glue;ConnectionTest=0;", nullptr, {}, true },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            // The lists are compared in full, so the requests of the previous row must be gone
            // first. The fault is posted after the reset and before the connect it is meant for.
            ASSERT_TRUE(VozoroEmulator().Reset(error)) << error;
            if (nullptr != c.m_faults)
            {
                VireoTest::PostControl(VozoroEmulator(), "/faults", c.m_faults);
            }
            SQLHDBC dbc = SQL_NULL_HDBC;
            const std::string state = Connect(TestString() + "UseResultsetStreaming=0;" + c.m_settings, dbc);
            EXPECT_EQ(c.m_connects, state.empty()) << state << " " << m_lastMessage;
            if (c.m_connects)
            {
                // Closes the connection but keeps the handle, which TearDown still frees.
                SQLDisconnect(dbc);
            }
            std::vector<std::string> operations;
            rapidjson::Document journal;
            const std::string text = VozoroEmulator().Control("GET", "/journal").body;
            journal.Parse(text.data(), text.size());
            for (const auto& entry : journal["entries"].GetArray())
            {
                const std::string operation = entry["operation"].GetString();
                // The emulator's own control requests can appear in the journal too. Names that
                // begin with "Control." are dropped, which leaves the requests the driver made.
                if (0 != operation.find("Control."))
                {
                    operations.push_back(operation);
                }
            }
            EXPECT_EQ(c.m_operations, operations);
        }
        // The log directory outlives the rows, so the refusal from the "Nowhere" row can still be
        // found after the loop.
        EXPECT_NE(std::string::npos, AllLogs().find("The catalog \"Nowhere\" does not exist."))
            << "the refusal, with the catalog, reached the log";
    }

    // A key the service does not know is an invalid authorization on every
    // metadata road, whichever service answers the connect's first request.
    TEST_F(UnixOdbcConnectTest, AnUnknownKeyIsInvalidAuthorizationOnEveryRoad)
    {
        for (const char* road : { "Auto", "Glue", "Query", "ProxyAPI" })
        {
            SCOPED_TRACE(road);
            std::string text = TestString();
            // The ";" at the end belongs to the match, so the whole UID part is swapped and PWD
            // stays the next part.
            const std::string known = std::string("UID=") + VireoTest::EmulatorKeyId + ";";
            text.replace(text.find(known), known.size(), "UID=AKIDNOBODYKNOWS;");
            SQLHDBC dbc = SQL_NULL_HDBC;
            EXPECT_EQ("28000", Connect(text + "MetadataRetrievalMethod=" + road + ";", dbc)) << m_lastMessage;
            // The SQLSTATE gives the class of the failure; the service's own error name must also
            // survive into the message, whichever request was the first to be refused.
            EXPECT_NE(std::string::npos, m_lastMessage.find("UnrecognizedClient")) << m_lastMessage;
        }
    }

    // A part of the string without "=" (a secret whose ";" was not braced)
    // is refused and named by its number and the key before it, wherever it
    // stands; the next key is never read into it, and the secret's rest is
    // not shown (UnixOdbcSecretsTest has every secret key and shape).
    TEST_F(UnixOdbcConnectTest, APartWithoutEqualsIsRefusedNamingTheKeyBeforeIt)
    {
        // Includes the closing ";", so text added behind it becomes a part of its own. After
        // DRIVER, AwsRegion, UID and PWD that is part 5; text added at the end of the string,
        // after LogPath as part 9, is part 10.
        const std::string secret = std::string("PWD=") + VireoTest::EmulatorSecret + ";";
        const struct
        {
            const char* m_name;
            std::string m_text;
        } cases[] = {
            { "in the middle", [&] {
                 std::string text = TestString();
                 text.replace(text.find(secret), secret.size(), secret + "zq7x;");
                 return text;
             }() },
            { "at the end", TestString() + "zq7x" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            SQLHDBC dbc = SQL_NULL_HDBC;
            EXPECT_EQ("HY000", Connect(c.m_text, dbc)) << m_lastMessage;
            EXPECT_NE(std::string::npos, m_lastMessage.find(c.m_name == std::string("at the end")
                                                                ? "(643) The connection string is not valid: part 10 "
                                                                  "of it, the part after the value of LogPath,"
                                                                : "(643) The connection string is not valid: part 5 "
                                                                  "of it, the part after the value of PWD,"))
                << m_lastMessage;
            // The stray part may be the tail of a secret, so the message may name its place but
            // not repeat it. The word "required" would mean that the connect went on to look for
            // missing settings instead of stopping at the malformed part.
            EXPECT_EQ(std::string::npos, m_lastMessage.find("zq7x")) << m_lastMessage;
            EXPECT_EQ(std::string::npos, m_lastMessage.find("required")) << m_lastMessage;
        }
        // Braced, a secret with a ";" signs the connect's request.
        VireoTest::PostControl(VozoroEmulator(), "/keys", R"({"AKIDSEMICOLON":"sec;zq7x"})");
        std::string braced = TestString();
        const std::string key = std::string("UID=") + VireoTest::EmulatorKeyId + ";" + secret;
        braced.replace(braced.find(key), key.size(), "UID=AKIDSEMICOLON;PWD={sec;zq7x};");
        SQLHDBC dbc = SQL_NULL_HDBC;
        EXPECT_EQ("", Connect(braced + "MetadataRetrievalMethod=Glue;", dbc)) << m_lastMessage;
    }

    // A string the driver cannot take is refused in the driver's words,
    // naming the limit or the part at fault, where a narrow string over
    // 32,767 bytes failed in a checked narrowing's words, a brace in a key
    // named no part, and the missing settings came as "{[PWD] [UID]}". Every
    // record of the connect, in order; the secret never shows.
    TEST_F(UnixOdbcConnectTest, ARefusedStringNamesItsLimitOrPartInTheDriversWords)
    {
        const std::string base = TestString() + "ConnectionTest=0;MetadataRetrievalMethod=Glue;";
        // Removes whole parts. For ";UID=x;PWD=y;" the erase starts behind the first ";" and takes
        // "UID=x;", leaving ";PWD=y;". The leading ";" in the search keeps a key from matching the
        // tail of a longer one, and it means a key must be present and must not be the first part
        // of the string.
        const auto without = [&](const std::vector<std::string>& in_keys) {
            std::string text = base;
            for (const std::string& key : in_keys)
            {
                const std::string::size_type at = text.find(";" + key + "=");
                text.erase(at + 1, text.find(';', at + 1) - at);
            }
            return text;
        };
        // The new value goes to the end of the string, so the key moves from its usual place. That
        // does not matter for the rows using it, which are refused for their length.
        const auto replaced = [&](const std::string& in_key, const std::string& in_value) {
            std::string text = without({ in_key });
            return text + in_key + "=" + in_value + ";";
        };
        // The length is taken from the string itself, because the test string varies with the
        // driver path, the ports and the log directory.
        const auto tooLong = [](const std::string& in_text) {
            return "HY090: [Vireo][ODBC] (660) The text of argument InConnectionString is " +
                   std::to_string(in_text.size()) + " characters long, more than the 32767 characters the driver "
                                                    "takes there.";
        };
        // The keys are short but add 88,890 bytes together (10 of 6, 90 of 7, 900 of 8 and 9,000
        // of 9), so this row meets the limit by number of parts and not by one long value.
        std::string manyKeys = base;
        for (int i = 0; i < 10000; ++i)
        {
            manyKeys += "Zk" + std::to_string(i) + "=v;";
        }
        // The 6 stands for "Zpad=" and the closing ";", which brings the total to exactly 32767.
        // One more space gives 32768, the shortest string that is refused.
        const std::string longest = base + "Zpad=" + std::string(32767 - base.size() - 6, 'p') + ";";
        const std::string justOver = longest + " ";
        const std::string bigUid = replaced("UID", std::string(1 << 20, 'u'));
        const std::string bigPwd = replaced("PWD", std::string(1 << 20, 'p'));
        const std::string unknown = base + "Zunknown=" + std::string(10 << 20, 'z') + ";";
        // Records are compared as a full list, so an additional or reordered diagnostic fails. The
        // braced key is part 12 because base adds two parts to the nine of TestString(). A missing
        // PWD or UID yields two records, the credential's 28000 before the general 08001, while a
        // missing AwsRegion yields the second kind alone.
        const struct
        {
            const char* m_name;
            std::string m_text;
            // None: the string connects.
            std::vector<std::string> m_records;
        } rows[] = {
            { "32,767 bytes", longest, {} },
            { "32,768 bytes", justOver, { tooLong(justOver) } },
            { "a 1 MB UID", bigUid, { tooLong(bigUid) } },
            { "a 1 MB PWD", bigPwd, { tooLong(bigPwd) } },
            { "10 MB of an unknown key", unknown, { tooLong(unknown) } },
            { "10,000 keys", manyKeys, { tooLong(manyKeys) } },
            { "a key in braces", base + "{Schema}=x;",
              { "HY000: [Vireo][Support] (659) The connection string is not valid: the key of part 12 of it holds "
                "\"{\" or \"}\", which a key cannot hold. Braces enclose a value only, as KEY={value}." } },
            { "without AwsRegion", without({ "AwsRegion" }),
              { "08001: [Vireo][ODBC] (340) Unable to establish a connection: the required setting AwsRegion is "
                "missing." } },
            { "without PWD", without({ "PWD" }),
              { "28000: [Vireo][ODBC] (341) The credential PWD is missing.",
                "08001: [Vireo][ODBC] (340) Unable to establish a connection: the required setting PWD is "
                "missing." } },
            { "without UID and PWD", without({ "UID", "PWD" }),
              { "28000: [Vireo][ODBC] (341) These credentials are missing: PWD, UID.",
                "08001: [Vireo][ODBC] (340) Unable to establish a connection: these required settings are missing: "
                "PWD, UID." } },
        };
        // Checks the padding arithmetic first; the two rows at the limit mean nothing if the
        // string is not exactly this long.
        ASSERT_EQ(32767u, longest.size());
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            SQLHDBC dbc = SQL_NULL_HDBC;
            const std::string state = Connect(row.m_text, dbc);
            if (row.m_records.empty())
            {
                EXPECT_EQ("", state) << m_lastMessage;
                continue;
            }
            std::vector<std::string> records;
            // Diagnostic records are numbered from 1, and SQLGetDiagRec stops succeeding behind
            // the last one. Connect() has already read record 1, but reading does not consume it,
            // so the loop sees the complete list.
            for (SQLSMALLINT record = 1;; ++record)
            {
                SQLCHAR state[6] = {};
                SQLINTEGER native = 0;
                SQLCHAR message[1024] = {};
                if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_DBC, dbc, record, state, &native, message,
                                                 sizeof(message), nullptr)))
                {
                    break;
                }
                records.push_back(std::string(reinterpret_cast<char*>(state)) + ": " +
                                  reinterpret_cast<char*>(message));
            }
            EXPECT_EQ(row.m_records, records);
            for (const std::string& record : records)
            {
                EXPECT_EQ(std::string::npos, record.find(VireoTest::EmulatorSecret)) << record;
            }
        }
    }

    // A profile that names a role: the role is assumed at the connection's
    // STS endpoint and signed for its region, while the process's own STS
    // variable points nowhere and its default region is one the service
    // refuses. The service then sees the assumed role's key.
    TEST_F(UnixOdbcConnectTest, ProfileRoleIsAssumedAtTheConnectionsStsEndpointInItsRegion)
    {
        const std::string config = m_logs + "/aws-config";
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before the driver reads it. Profile A holds no keys of its own and refers to B,
        // whose key signs the AssumeRole request.
        std::ofstream(config) << "[profile A]\nrole_arn = arn:aws:iam::123456789012:role/reader\nsource_profile = B\n"
                              << "[profile B]\naws_access_key_id = " << VireoTest::EmulatorKeyId
                              << "\naws_secret_access_key = " << VireoTest::EmulatorSecret << "\n";
        // Nothing is written to this path. Pointing the variable at it keeps a credentials file of
        // the user running the test from supplying keys.
        const std::string credentials = m_logs + "/aws-credentials";
        const VireoTest::ScopedEnvironment environment({
            { "AWS_CONFIG_FILE", config.c_str() },
            { "AWS_SHARED_CREDENTIALS_FILE", credentials.c_str() },
            { "AWS_ENDPOINT_URL_STS", "https://127.0.0.1:1" },
            { "AWS_ENDPOINT_URL", nullptr },
            { "AWS_DEFAULT_REGION", "ap-south-2" },
            { "AWS_REGION", nullptr },
            { "AWS_PROFILE", nullptr },
            { "AWS_DEFAULT_PROFILE", nullptr },
        });
        std::string text = TestString();
        // Cuts UID and PWD out together and keeps the ";" in front of EndpointOverride as the
        // separator, so the profile is what supplies the credentials. The leading ";" in the
        // search also avoids a match inside GlueEndpointOverride.
        text.erase(text.find(";UID="), text.find(";EndpointOverride=") - text.find(";UID="));
        text += "AuthenticationType=IAM Profile;AwsProfile=A;STSEndpointOverride=127.0.0.1:" +
                std::to_string(VozoroEmulator().Port("sts")) + ";UseResultsetStreaming=0;";
        SQLHDBC dbc = SQL_NULL_HDBC;
        ASSERT_EQ("", Connect(text, dbc)) << m_lastMessage;

        const rapidjson::Document roles = VireoTest::Journal(VozoroEmulator(), "STS.AssumeRole");
        ASSERT_EQ(1U, roles["entries"].Size());
        const std::string authorization = VireoTest::Header(roles["entries"][0], "Authorization");
        // A Signature Version 4 header carries its scope as key/date/region/service/aws4_request.
        // Finding the connection's region before "/sts" shows that the default region from the
        // environment was not used for signing.
        EXPECT_NE(std::string::npos,
                  authorization.find(std::string("/") + VireoTest::EmulatorRegion + "/sts/aws4_request"))
            << authorization;
        // The AssumeRole request itself is signed with the key of source profile B; the role's key
        // exists only once this request is answered.
        EXPECT_STREQ(VireoTest::EmulatorKeyId, roles["entries"][0]["accessKey"].GetString());
        const rapidjson::Document detection = VireoTest::Journal(VozoroEmulator(), "Glue.GetCatalogImportStatus");
        ASSERT_EQ(1U, detection["entries"].Size());
        // Position 0 means that the key starts with "ASIA", the prefix of temporary AWS keys; a
        // key without it gives npos or a later position and fails.
        EXPECT_EQ(0U, std::string(detection["entries"][0]["accessKey"].GetString()).find("ASIA"))
            << "signed with the assumed role's key";
    }
}
