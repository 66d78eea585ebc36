// SQLConnect, SQLDriverConnect and SQLBrowseConnect over the test double's
// connection, with DSN entries read through the driver manager's real
// installer library from odbc.ini files the test writes.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/RURDriverPropertyKey.h"

using namespace ConnectionTestFixture;

namespace
{
    // Each marker is a distinct text, so a hit in the final search of the secrets test tells which
    // input leaked: a password, a DSN entry, the ODBC section, a rejected answer, a token, or the
    // name or value of an unread key.
    const char* const PWD_MARKER = "pwd-Marker-4711";
    const char* const DSN_SECRET_MARKER = "dsnsecret-Marker-4712";
    const char* const ODBC_SECTION_MARKER = "odbcsection-Marker-4713";
    const char* const REJECTED_MARKER = "rejected-Marker-4714";
    const char* const TOKEN_MARKER = "token-Marker-4715";
    const char* const UNKNOWN_KEY_MARKER = "unknownkey-Marker-4716";
    const char* const UNKNOWN_VALUE_MARKER = "unknownvalue-Marker-4717";

    // The user's and the system's odbc.ini in a folder of their own, named
    // to the installer library through its environment variables before it
    // is first loaded.
    class IniFiles : public testing::Environment
    {
    public:
        void SetUp() override
        {
            // mkdtemp replaces the six X characters in place, so this has to be a writable array
            // that ends in them, not a pointer to a literal.
            char folder[] = "/tmp/vireo-connect-XXXXXX";
            ASSERT_NE(nullptr, mkdtemp(folder));
            // Write and the environment variables below build their paths from m_folder, so it is
            // set before either is used.
            m_folder = folder;
            Write("odbc.ini", "[sysdsn]\nHost = system host\n");
            Write("odbcinst.ini", "");
            // The entry gives UID, Host and PWD, so a test can tell a value typed in the
            // connection string from one that came from the DSN. Token stands in the separate ODBC
            // section and must not turn up among the settings. The first literal is made a
            // std::string because two character pointers cannot be added.
            Write("user.ini", std::string("[mydsn]\n"
                                          "Driver = Test Driver\n"
                                          "UID = dsn user\n"
                                          "Host = dsn host\n"
                                          "PWD = ") +
                                  DSN_SECRET_MARKER +
                                  "\n"
                                  "[ODBC]\n"
                                  "Trace = No\n"
                                  "Token = " +
                                  ODBC_SECTION_MARKER + "\n");
            // The last argument makes setenv replace a value inherited from the shell, so the
            // tests do not read the machine's own DSN entries. setenv copies its text, which lets
            // the next line pass a temporary string.
            setenv("ODBCSYSINI", m_folder.c_str(), 1);
            setenv("ODBCINI", (m_folder + "/user.ini").c_str(), 1);
        }

        void TearDown() override
        {
            // rmdir removes an empty folder only, so the files go first. A file added in SetUp has
            // to be added to this list too, or the folder stays behind.
            for (const char* file : { "odbc.ini", "odbcinst.ini", "user.ini" })
            {
                std::remove((m_folder + "/" + file).c_str());
            }
            rmdir(m_folder.c_str());
        }

    private:
        void Write(const char* in_name, const std::string& in_text)
        {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before anything can read it.
            std::ofstream(m_folder + "/" + in_name) << in_text;
        }

        std::string m_folder;
    };

    // The initializer registers the environment during static initialization, before the tests
    // run. GoogleTest takes ownership of the object and deletes it, so nothing here may delete it
    // through this pointer.
    const testing::Environment* const g_iniFiles = testing::AddGlobalTestEnvironment(new IniFiles);

    // UID and PWD required ("User ID", "Password"), Workgroup optional from
    // a closed list.
    void Credentials(TestRURConnection& io_connection)
    {
        // Each entry holds the key, the label shown to the user, whether it is required, and the
        // allowed values, where an empty list accepts any value. BROWSE_STRING is the text that
        // these three entries must produce, so change the two together.
        io_connection.m_declared = { { "PWD", "Password", true, {} },
                                     { "UID", "User ID", true, {} },
                                     { "Workgroup", "", false, { "primary", "test" } } };
    }

    // A required key is written as key:label=? and an optional one starts with an asterisk.
    // Workgroup has an empty label, so the colon is left out as well, and its closed list replaces
    // the question mark.
    const char* const BROWSE_STRING = "PWD:Password=?;UID:User ID=?;*Workgroup={primary,test};";

    struct Record
    {
        std::string m_state;
        std::string m_message;
    };

    std::vector<Record> Records(Connection& in_connection)
    {
        std::vector<Record> records;
        const SQLINTEGER count = DiagTestDoubles::CountOf(in_connection.GetDiagManager());
        // Diagnostic records are numbered from 1, so record 1 ends up at index 0 of the vector.
        // The result is a copy and does not change when a later call on the connection replaces
        // its records.
        for (SQLSMALLINT i = 1; i <= count; ++i)
        {
            const DiagTestDoubles::ReadRecord record =
                DiagTestDoubles::ReadRec(in_connection.GetDiagManager(), i);
            records.push_back({ record.m_sqlState, record.m_message });
        }
        return records;
    }

    // Joins the states in record order with single blanks, so one comparison checks the number,
    // the order and the kind of the records: three records may give "28000 08001 IM008", and none
    // gives an empty string.
    std::string States(const std::vector<Record>& in_records)
    {
        std::string states;
        for (const Record& record : in_records)
        {
            states += (states.empty() ? "" : " ") + record.m_state;
        }
        return states;
    }

    // The output of one call, with sentinels after the room given.
    struct Output
    {
        static constexpr SQLWCHAR SENTINEL = 0xBEEF;

        // The buffer holds eight units more than the room told to the driver, and all of it starts
        // as the sentinel. With a room of 8 the vector has 16 units, and units 8 to 15 must keep
        // their value. m_room is declared before m_buffer and so is set first.
        explicit Output(SQLSMALLINT in_room = 512) : m_room(in_room), m_buffer(in_room + 8, SENTINEL) {}

        std::string Text() const
        {
            std::string text;
            // Stops at the terminator or at the end of the room, so a buffer that was never
            // terminated is not read past its room. Narrowing each unit to a char is enough
            // because the expected texts are ASCII.
            for (SQLSMALLINT i = 0; (i < m_room) && (0 != m_buffer[i]); ++i)
            {
                text.push_back(static_cast<char>(m_buffer[i]));
            }
            return text;
        }

        // The first unit is enough to tell: even an empty result would write a terminator there
        // and replace the sentinel.
        bool Untouched() const { return SENTINEL == m_buffer[0]; }

        void ExpectNoOverrun() const
        {
            for (std::size_t i = static_cast<std::size_t>(m_room); i < m_buffer.size(); ++i)
            {
                ASSERT_EQ(SENTINEL, m_buffer[i]) << i;
            }
        }

        SQLSMALLINT m_room;
        std::vector<SQLWCHAR> m_buffer;
        // Starts at -1, which no returned length can be, so a test can see that a call left it
        // alone.
        SQLSMALLINT m_length = -1;
    };

    class ConnectTest : public ConnectionFixture
    {
    protected:
        static SQLRETURN DriverConnect(Connection& in_connection, const std::string& in_text,
                                       SQLUSMALLINT in_completion, Output& io_output,
                                       SQLHWND in_window = nullptr)
        {
            // The entry points take non-const text, so the string is first converted into a local
            // buffer. It is passed with SQL_NTS, so W has to end it with a null.
            std::vector<SQLWCHAR> text = W(in_text);
            return in_connection.SQLDriverConnectW(in_window, text.data(), SQL_NTS,
                                                   io_output.m_buffer.data(), io_output.m_room,
                                                   &io_output.m_length, in_completion);
        }

        static SQLRETURN Browse(Connection& in_connection, const std::string& in_text, Output& io_output)
        {
            std::vector<SQLWCHAR> text = W(in_text);
            return in_connection.SQLBrowseConnectW(text.data(), SQL_NTS, io_output.m_buffer.data(),
                                                   io_output.m_room, &io_output.m_length);
        }

        // The length of the user name can be chosen so that a test can pass an invalid one; the
        // DSN and the password are passed as null-terminated.
        static SQLRETURN Connect(Connection& in_connection, const std::string& in_dsn,
                                 const std::string& in_uid, const std::string& in_pwd,
                                 SQLSMALLINT in_uidLength = SQL_NTS)
        {
            std::vector<SQLWCHAR> dsn = W(in_dsn);
            std::vector<SQLWCHAR> uid = W(in_uid);
            std::vector<SQLWCHAR> pwd = W(in_pwd);
            return in_connection.SQLConnectW(dsn.data(), SQL_NTS, uid.data(), in_uidLength, pwd.data(),
                                             SQL_NTS);
        }

        // Reads the string the connection keeps as a property after a successful connect. After a
        // refused connect the property is null, which tests below check directly with IsNull.
        std::string ConnectionString() const
        {
            return m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().GetAsUTF8();
        }
    };

    // Throws 28000 at the next connect only.
    std::function<void()> RefuseCredentialsOnce()
    {
        // std::function copies its target, so the flag is shared through a pointer: every copy
        // sees that the refusal has already happened. A plain captured bool would be separate in
        // each copy and could refuse again.
        auto refused = std::make_shared<bool>(false);
        return [refused] {
            if (!*refused)
            {
                *refused = true;
                throw ErrorException(DIAG_INVALID_AUTH_SPEC, ODBC_ERROR, vireo_wstring(L"BadLogin"));
            }
        };
    }
}

TEST_F(ConnectTest, TheStringWinsOverTheDSNEntryWhichIsReadOnlyWhenDSNComesFirst)
{
    // In the second row the first DSN wins over the later one, its key matches in any case and
    // keeps its spelling, and it moves to the front of the output. In the fourth row DRIVER comes
    // first, so DSN stays in the string but its entry is not read and Host is absent. In the last
    // row the output keeps the braces as typed, while the setting Host is the bare value "a b".
    const struct
    {
        const char* m_input;
        const char* m_output;
        const char* m_host;
        const char* m_uid;
    } rows[] = {
        { "DSN=mydsn;UID=given", "DSN=mydsn;UID=given;", "dsn host", "given" },
        { "UID=given;dsn=mydsn;DSN=other", "dsn=mydsn;UID=given;", "dsn host", "given" },
        { "DSN=mydsn", "DSN=mydsn;", "dsn host", "dsn user" },
        { "DRIVER={Test Driver};DSN=mydsn;UID=u", "DRIVER={Test Driver};DSN=mydsn;UID=u;", "<absent>", "u" },
        { "Driver={x;y}}z};Host={a b}", "Driver={x;y}}z};Host={a b};", "a b", "<absent>" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_input);
        Connection& connection = NewConnection();
        Output output;
        ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection, row.m_input, SQL_DRIVER_NOPROMPT, output));
        EXPECT_EQ(row.m_output, output.Text());
        // The reported length counts characters without the terminator.
        EXPECT_EQ(static_cast<SQLSMALLINT>(output.Text().size()), output.m_length);
        // The string is recorded at the moment of connecting, so this shows that the connection
        // already had its final string then, not just after the call returned.
        EXPECT_EQ(row.m_output, m_rur->m_connectionStringAtConnect);
        const auto& settings = m_rur->m_settingsAtConnect;
        auto value = [&](const char* in_key) {
            const auto entry = settings.find(in_key);
            // Uses find because a key that is absent is an expected result in some rows;
            // operator[] would also not be possible on the const reference.
            return (settings.end() == entry) ? std::string("<absent>") : entry->second;
        };
        EXPECT_EQ(row.m_host, value("Host"));
        EXPECT_EQ(row.m_uid, value("UID"));
        // The "ODBC" section reaches the connection beside the settings only.
        EXPECT_EQ(ODBC_SECTION_MARKER, m_rur->m_odbcSectionAtConnect["Token"]);
        EXPECT_EQ("<absent>", value("Token"));
        FreeConnection(connection);
    }
}

TEST_F(ConnectTest, ConnectionStringsWithoutDSNOrDriverAreRefused)
{
    Connection& connection = NewConnection();
    Output output;
    EXPECT_EQ(SQL_ERROR, DriverConnect(connection, "UID=u;PWD=p", SQL_DRIVER_NOPROMPT, output));
    EXPECT_EQ("HY000", States(Records(connection)));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":InvalidConnStr"));
    // A null string gives the same message as one without DSN or DRIVER, whereas the negative
    // length below is refused with HY090 even though its text would be valid.
    EXPECT_EQ(SQL_ERROR, connection.SQLDriverConnectW(nullptr, nullptr, SQL_NTS, output.m_buffer.data(),
                                                      10, &output.m_length, SQL_DRIVER_NOPROMPT));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":InvalidConnStr"));
    std::vector<SQLWCHAR> text = W("DSN=mydsn");
    EXPECT_EQ(SQL_ERROR, connection.SQLDriverConnectW(nullptr, text.data(), -5, output.m_buffer.data(),
                                                      10, &output.m_length, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ("HY090", States(Records(connection)));
    // The count covers all three calls: each has to fail before the data source is contacted.
    EXPECT_EQ(0, m_rur->m_connects);
}

TEST_F(ConnectTest, SQLConnectReadsTheEntryAndNamesTheMissingSettings)
{
    Connection& connection = NewConnection(Credentials);
    // An empty DSN fails before the user name is looked at (its length
    // would be refused).
    EXPECT_EQ(SQL_ERROR, Connect(connection, "", "u", "p", -7));
    ASSERT_EQ("IM002", States(Records(connection)));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":InvalidDSN"));

    // Role is added before Area, but the message lists "Area, Role": the missing names are
    // reported in sorted order. Neither is in the DSN entry, and SQLConnect has no argument that
    // could give them.
    m_rur->m_declared.push_back({ "Role", "", true, {} });
    m_rur->m_declared.push_back({ "Area", "", true, {} });
    EXPECT_EQ(SQL_ERROR, Connect(connection, "mydsn", "u", "p"));
    ASSERT_EQ("08001", States(Records(connection)));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":UnableToEstConn(Area, Role)"))
        << Records(connection)[0].m_message;

    // Drops Role and Area and keeps the three entries from Credentials. The same connection is
    // then used again, which shows that the two failures left it able to connect.
    m_rur->m_declared.resize(3);
    EXPECT_EQ(SQL_SUCCESS, Connect(connection, "mydsn", "u", "p"));
    // The numbers follow the connection states of ODBC: 2 is allocated, 3 is in the middle of a
    // browse conversation and 4 is connected.
    EXPECT_EQ(4, StateOf(connection));
    const auto& settings = m_rur->m_settingsAtConnect;
    // The argument wins over the "dsn user" of the entry, while Host, which has no argument, comes
    // from the entry. The string below still names just the DSN and the two arguments, so values
    // taken from the entry are not copied into it.
    EXPECT_EQ("u", settings.at("UID"));
    EXPECT_EQ("dsn host", settings.at("Host"));
    EXPECT_EQ("DSN=mydsn;PWD=p;UID=u;", ConnectionString());
}

TEST_F(ConnectTest, TheNegotiationSwitchDecidesWhetherSQLConnectAsks)
{
    // The property has to be changed while a driver starts, so the plan is set first, the running
    // environment is freed, and a new one is started further down.
    GetTestDriverPlan().m_configure = [](TestRURDriver& io_driver) {
        io_driver.SetProperty(RUR_DRIVER_CALL_UPDATE_CONNECTION_SETTINGS,
                              AttributeData::MakeNewUInt32AttributeData(0));
    };
    // A driver of its own; its start-up forgets the settings of the last one.
    Free(m_environment);
    Set("DRIVERMANAGERENCODING", "UTF-16");
    Set("ODBCInstLib", "libodbcinst.so.2");
    m_environment = Start();
    // The entry has no Role and neither call gives one. With the switch at 0 the setting is not
    // asked for, so SQLConnect and the SQLDriverConnect without a prompt both succeed.
    Connection& connection = NewConnection([](TestRURConnection& c) { c.m_requiredSetting = "Role"; });
    EXPECT_EQ(SQL_SUCCESS, Connect(connection, "mydsn", "u", "p"));
    Connection& noPrompt = NewConnection([](TestRURConnection& c) { c.m_requiredSetting = "Role"; });
    Output output;
    EXPECT_EQ(SQL_SUCCESS, DriverConnect(noPrompt, "DSN=mydsn", SQL_DRIVER_NOPROMPT, output));
}

TEST_F(ConnectTest, CompletionModesAgainstDialogs)
{
    const char* const complete = "DRIVER={T};UID=u;PWD=p";
    const char* const incomplete = "DRIVER={T};UID=u";
    // The pattern behind the rows: SQL_DRIVER_PROMPT opens a dialog even for a complete string,
    // the completing modes do so only if a setting is missing, and SQL_DRIVER_NOPROMPT never does.
    // A dialog that cannot be shown is an error only if something is missing; IM008 then follows
    // the two records about the missing password. With SQL_DRIVER_NOPROMPT no dialog was wanted,
    // so IM008 is not added.
    const struct
    {
        SQLUSMALLINT m_completion;
        const char* m_input;
        bool m_canPrompt;
        SQLRETURN m_result;
        const char* m_states;
        int m_dialogs;
    } rows[] = {
        { SQL_DRIVER_NOPROMPT, complete, true, SQL_SUCCESS, "", 0 },
        { SQL_DRIVER_NOPROMPT, incomplete, true, SQL_ERROR, "28000 08001", 0 },
        { SQL_DRIVER_NOPROMPT, incomplete, false, SQL_ERROR, "28000 08001", 0 },
        { SQL_DRIVER_PROMPT, complete, true, SQL_SUCCESS, "", 1 },
        { SQL_DRIVER_PROMPT, complete, false, SQL_SUCCESS, "", 0 },
        { SQL_DRIVER_PROMPT, incomplete, true, SQL_SUCCESS, "", 1 },
        { SQL_DRIVER_PROMPT, incomplete, false, SQL_ERROR, "28000 08001 IM008", 0 },
        { SQL_DRIVER_COMPLETE, complete, true, SQL_SUCCESS, "", 0 },
        { SQL_DRIVER_COMPLETE, complete, false, SQL_SUCCESS, "", 0 },
        { SQL_DRIVER_COMPLETE, incomplete, true, SQL_SUCCESS, "", 1 },
        { SQL_DRIVER_COMPLETE, incomplete, false, SQL_ERROR, "28000 08001 IM008", 0 },
        { SQL_DRIVER_COMPLETE_REQUIRED, incomplete, true, SQL_SUCCESS, "", 1 },
        { SQL_DRIVER_COMPLETE_REQUIRED, incomplete, false, SQL_ERROR, "28000 08001 IM008", 0 },
        // Unknown modes behave as SQL_DRIVER_COMPLETE.
        { 99, incomplete, true, SQL_SUCCESS, "", 1 },
        { 99, incomplete, false, SQL_ERROR, "28000 08001 IM008", 0 },
    };
    // Just the address of this variable matters: it serves as a window handle that can be
    // recognized when the connection receives it.
    int window = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_completion) + " " + row.m_input + " " +
                     (row.m_canPrompt ? "can prompt" : "cannot prompt"));
        Connection& connection = NewConnection([&](TestRURConnection& c) {
            c.m_declared = { { "PWD", "Password", true, {} }, { "UID", "User ID", true, {} } };
            c.m_canPrompt = row.m_canPrompt;
            // Plays a user who types the password and confirms with true. That supplies the one
            // setting the incomplete string lacks, so the connect can go on.
            c.m_dialog = [](Vireo::RUR::ConnectionSettingsRequest& io_request) {
                io_request.AddOrUpdateConnectionSetting(vireo_wstring(L"PWD"),
                                                        Variant(vireo_wstring(L"typed")));
                return true;
            };
        });
        Output output;
        EXPECT_EQ(row.m_result, DriverConnect(connection, row.m_input, row.m_completion, output, &window));
        const std::vector<Record> records = Records(connection);
        EXPECT_EQ(row.m_states, States(records));
        EXPECT_EQ(row.m_dialogs, static_cast<int>(m_rur->m_promptTypes.size()));
        // The connection is told whether a dialog is allowed, and by which window, in every row,
        // even when none is opened. For SQL_DRIVER_NOPROMPT the flag is false but the window is
        // still handed over.
        ASSERT_FALSE(m_rur->m_dialogInfo.empty());
        EXPECT_EQ(std::make_pair(SQL_DRIVER_NOPROMPT != row.m_completion, static_cast<void*>(&window)),
                  m_rur->m_dialogInfo.front());
        if (SQL_SUCCESS == row.m_result)
        {
            EXPECT_EQ(4, StateOf(connection));
            // Holds for a typed password as well: in the incomplete rows PWD can have come only
            // from the dialog, so its answers have to be merged into the output string.
            EXPECT_NE(std::string::npos, output.Text().find("PWD="));
        }
        else
        {
            EXPECT_EQ(2, StateOf(connection));
            EXPECT_EQ(0, m_rur->m_connects);
            EXPECT_NE(std::string::npos, records[0].m_message.find(":CredentialMissing(PWD)"))
                << records[0].m_message;
            EXPECT_NE(std::string::npos, records[1].m_message.find(":UnableToEstConnSetting(PWD)"))
                << records[1].m_message;
        }
        // The type can be checked only where a dialog was opened. SQL_DRIVER_COMPLETE_REQUIRED
        // asks for the required settings alone; the other modes, the unknown one included, use the
        // normal prompt.
        if (!m_rur->m_promptTypes.empty())
        {
            EXPECT_EQ((SQL_DRIVER_COMPLETE_REQUIRED == row.m_completion) ? Vireo::RUR::PROMPT_TYPE_REQUIRED
                                                                         : Vireo::RUR::PROMPT_TYPE_NORMAL,
                      m_rur->m_promptTypes.front());
        }
        FreeConnection(connection);
    }
}

TEST_F(ConnectTest, ACancelledDialogConnectsNothingAndWritesNothing)
{
    // No m_dialog is assigned here, so nobody fills in the password and the dialog counts as
    // cancelled. That is SQL_NO_DATA without a diagnostic record, not an error, and the connection
    // goes back to state 2.
    Connection& connection = NewConnection([](TestRURConnection& c) {
        c.m_declared = { { "PWD", "Password", true, {} } };
    });
    Output output;
    EXPECT_EQ(SQL_NO_DATA, DriverConnect(connection, "DRIVER={T}", SQL_DRIVER_COMPLETE, output));
    EXPECT_TRUE(output.Untouched());
    EXPECT_EQ(-1, output.m_length);
    EXPECT_EQ(0, m_rur->m_connects);
    EXPECT_EQ("", States(Records(connection)));
    EXPECT_EQ(2, StateOf(connection));
}

TEST_F(ConnectTest, ADialogThatIsAskedAgainForWhatItGaveFails)
{
    Connection& connection = NewConnection([](TestRURConnection& c) {
        c.m_declared = { { "PWD", "Password", true, {} } };
        c.m_dialog = [&c](Vireo::RUR::ConnectionSettingsRequest& io_request) {
            io_request.AddOrUpdateConnectionSetting(vireo_wstring(L"PWD"), Variant(vireo_wstring(L"x")));
            // From here on the connection asks for PWD although the dialog has just supplied it.
            // The call has to end with an error; opening the dialog again for the same setting
            // could go on forever.
            c.m_askAgain = true;
            return true;
        };
    });
    Output output;
    EXPECT_EQ(SQL_ERROR, DriverConnect(connection, "DRIVER={T}", SQL_DRIVER_COMPLETE, output));
    ASSERT_EQ("HY000", States(Records(connection)));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":DataSourceDidNotGiveProperResp"));

    // The same without a dialog: both keys are in the string, but the connection still asks for
    // them, so the call fails and the message names the two.
    Connection& again = NewConnection([](TestRURConnection& c) {
        c.m_declared = { { "PWD", "", true, {} }, { "UID", "", true, {} } };
        c.m_askAgain = true;
    });
    EXPECT_EQ(SQL_ERROR, DriverConnect(again, "DRIVER={T};UID=u;PWD=p", SQL_DRIVER_NOPROMPT, output));
    ASSERT_EQ("08001", States(Records(again)));
    EXPECT_NE(std::string::npos, Records(again)[0].m_message.find(":UnableToEstConn(PWD, UID)"))
        << Records(again)[0].m_message;
}

TEST_F(ConnectTest, AnAnswerWithAnEmptyKeyIsRefused)
{
    // The connection itself asks for a setting whose key is empty. No connection string could
    // answer that, so the call fails before connecting.
    Connection& connection = NewConnection([](TestRURConnection& c) { c.m_declared = { { "", "", true, {} } }; });
    Output output;
    EXPECT_EQ(SQL_ERROR, DriverConnect(connection, "DRIVER={T}", SQL_DRIVER_NOPROMPT, output));
    ASSERT_EQ("HY000", States(Records(connection)));
    EXPECT_NE(std::string::npos, Records(connection)[0].m_message.find(":EmptyKeyNameInSettings"));
    EXPECT_EQ(0, m_rur->m_connects);
}

TEST_F(ConnectTest, ProcessedValuesWinAndAreBracedInTheOutput)
{
    // The connection replaces the typed Mode with its own value. The output braces a value that
    // needs it and doubles a closing brace inside: "c}d" becomes {c}}d}. The settings at connect
    // carry the bare value "c}d", so the bracing belongs to the string alone.
    const struct
    {
        std::vector<std::string> m_values;
        const char* m_output;
    } rows[] = {
        { { "plain" }, "DRIVER={T};Mode=plain;UID=u;" },
        { { "a;b" }, "DRIVER={T};Mode={a;b};UID=u;" },
        { { "c}d" }, "DRIVER={T};Mode={c}}d};UID=u;" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_output);
        Connection& connection = NewConnection([&](TestRURConnection& c) { c.m_processed["Mode"] = row.m_values; });
        Output output;
        ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection, "DRIVER={T};UID=u;Mode=typed", SQL_DRIVER_COMPLETE, output));
        EXPECT_EQ(row.m_output, output.Text());
        EXPECT_EQ(row.m_values.front(),
                  m_rur->m_settingsAtConnect.at("Mode"));
        FreeConnection(connection);
    }
    // A processed setting must have exactly one value. Two are refused with a general error, and
    // the log tells which key had how many.
    Connection& twoValues = NewConnection([](TestRURConnection& c) { c.m_processed["Mode"] = { "a", "b" }; });
    Output output;
    EXPECT_EQ(SQL_ERROR, DriverConnect(twoValues, "DRIVER={T}", SQL_DRIVER_COMPLETE, output));
    EXPECT_EQ("HY000", States(Records(twoValues)));
    EXPECT_TRUE(Logged("Processed setting \"Mode\" has 2 values, expected 1."));
}

TEST_F(ConnectTest, OutputBuffersAreCutAndTheStringIsWrittenBeforeConnecting)
{
    Connection& connection = NewConnection();
    // A room of 8 takes seven characters and the terminator, hence "DRIVER=". The length still
    // reports all 23 characters of the full string, so the caller can see how large a buffer it
    // needs. Cutting is a warning, and the connection is made all the same.
    Output shortOutput(8);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              DriverConnect(connection, "DRIVER={T};UID=u;PWD=p", SQL_DRIVER_NOPROMPT, shortOutput));
    EXPECT_EQ("DRIVER=", shortOutput.Text());
    shortOutput.ExpectNoOverrun();
    EXPECT_EQ(static_cast<SQLSMALLINT>(std::string("DRIVER={T};PWD=p;UID=u;").size()), shortOutput.m_length);
    EXPECT_EQ("01004", States(Records(connection)));
    EXPECT_EQ(4, StateOf(connection));

    Connection& failing = NewConnection([](TestRURConnection& c) {
        c.m_onConnect = [] { throw ErrorException(DIAG_CLIENT_CANT_CONNECT, ODBC_ERROR, vireo_wstring(L"Refused")); };
    });
    Output output;
    // The connect throws, yet the output holds the complete string: it is written before the
    // attempt. The connection's own property is set only on success and so stays null.
    EXPECT_EQ(SQL_ERROR, DriverConnect(failing, "DRIVER={T};UID=u;PWD=p", SQL_DRIVER_NOPROMPT, output));
    EXPECT_EQ("DRIVER={T};PWD=p;UID=u;", output.Text());
    EXPECT_EQ("08001", States(Records(failing)));
    EXPECT_TRUE(m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().IsNull());
}

TEST_F(ConnectTest, ABrowseConversation)
{
    struct Step
    {
        const char* m_input;
        std::function<void(TestRURConnection&)> m_before;
        SQLRETURN m_result;
        const char* m_output;
        const char* m_states;
        const char* m_message;
        int m_state;
    };
    // All steps run on one connection, so each starts in the state the last one left. Incomplete
    // or refused answers are not kept: after "UID=u" alone the next request still lists UID.
    // DRIVER from the first step does stay, which is why a later "driver" is refused as already
    // present, whatever its case.
    const Step steps[] = {
        { "DRIVER={T}", {}, SQL_NEED_DATA, BROWSE_STRING, "", "", 3 },
        { "UID=u;PWD=p;Workgroup=bogus", {}, SQL_NEED_DATA, BROWSE_STRING, "", "", 3 },
        { "UID=u", {}, SQL_NEED_DATA, BROWSE_STRING, "", "", 3 },
        { "UID=u;PWD=p;Extra=1", {}, SQL_ERROR, nullptr, "HY000", ":NonRequestedConnAttr(Extra)", 3 },
        { "UID=u;PWD=p;driver=x", {}, SQL_ERROR, nullptr, "HY000", ":ConnAttrAlreadyPresent(driver)", 3 },
        // A key the driver does not read may be the rest of a secret: it is
        // not named.
        { "UID=u;PWD=p;Kq9Marker=1", [](TestRURConnection& c) { c.m_unknownKeys = { "kq9marker" }; }, SQL_ERROR,
          nullptr, "HY000", ":NonRequestedUnknownConnAttr", 3 },
        { "UID=u;PWD=bad",
          [](TestRURConnection& c) { c.m_onConnect = RefuseCredentialsOnce(); },
          SQL_NEED_DATA, BROWSE_STRING, "28000", ":BadLogin", 3 },
        { "UID=u;PWD=good;Workgroup=test", {}, SQL_SUCCESS, "DRIVER={T};PWD=good;UID=u;Workgroup=test;", "", "", 4 },
    };
    Connection& connection = NewConnection(Credentials);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.m_input);
        // Runs before this step's call and changes the connection for the later steps too. The
        // refusal is therefore made to work once, so that the last step can connect.
        if (step.m_before)
        {
            step.m_before(*m_rur);
        }
        Output output;
        EXPECT_EQ(step.m_result, Browse(connection, step.m_input, output));
        // The steps that end in SQL_ERROR have no expected output, so their buffer is not checked.
        if (nullptr != step.m_output)
        {
            EXPECT_EQ(step.m_output, output.Text());
        }
        const std::vector<Record> records = Records(connection);
        EXPECT_EQ(step.m_states, States(records));
        if (!records.empty())
        {
            EXPECT_NE(std::string::npos, records[0].m_message.find(step.m_message)) << records[0].m_message;
            EXPECT_EQ(std::string::npos, records[0].m_message.find("Kq9")) << records[0].m_message;
        }
        EXPECT_EQ(step.m_state, StateOf(connection));
    }
    // Two attempts reached the data source: the one with refused credentials and the last one. The
    // steps with a wrong, incomplete or unrequested answer must not try to connect.
    EXPECT_EQ(2, m_rur->m_connects);
    EXPECT_EQ("DRIVER={T};PWD=good;UID=u;Workgroup=test;", ConnectionString());
}

TEST_F(ConnectTest, FirstBrowseStepsThatRestartOrAskAgain)
{
    // A refused attribute: the string is dropped but for DSN or DRIVER, and
    // the record stays.
    Connection& rejected = NewConnection([](TestRURConnection& c) {
        Credentials(c);
        c.m_rejectAnAttribute = true;
    });
    Output output;
    // UID was given but is asked for again, since the restart dropped it together with the refused
    // attribute. The next step answers with "v", and the final string must hold that value and no
    // trace of "u".
    EXPECT_EQ(SQL_NEED_DATA, Browse(rejected, "DRIVER={T};UID=u;Bogus=1", output));
    EXPECT_EQ(BROWSE_STRING, output.Text());
    EXPECT_EQ("01S00", States(Records(rejected)));
    EXPECT_EQ(3, StateOf(rejected));
    EXPECT_EQ(SQL_SUCCESS, Browse(rejected, "UID=v;PWD=p", output));
    EXPECT_EQ("DRIVER={T};PWD=p;UID=v;", output.Text());

    // Refused credentials on a complete first string ask for them again.
    Connection& refused = NewConnection([](TestRURConnection& c) {
        Credentials(c);
        c.m_onConnect = RefuseCredentialsOnce();
    });
    EXPECT_EQ(SQL_NEED_DATA, Browse(refused, "DRIVER={T};UID=u;PWD=bad", output));
    EXPECT_EQ("28000", States(Records(refused)));
    EXPECT_EQ(BROWSE_STRING, output.Text());
    EXPECT_EQ(3, StateOf(refused));
    // The refused string must not remain as the connection's own, or a later reader would take it
    // for the string of a live connection.
    EXPECT_TRUE(m_rur->GetProperty(RUR_CONN_CONNECTION_STRING)->GetWStringValue().IsNull());
}

TEST_F(ConnectTest, ShortBrowseBuffersConnectOnlyOnALaterStep)
{
    Connection& complete = NewConnection();
    Output shortOutput(8);
    // The string is complete, but its 23 characters do not fit in the room of 8. On the first step
    // that stops short of connecting and returns SQL_NEED_DATA with 01004.
    EXPECT_EQ(SQL_NEED_DATA, Browse(complete, "DRIVER={T};UID=u;PWD=p", shortOutput));
    EXPECT_EQ("01004", States(Records(complete)));
    EXPECT_EQ(0, m_rur->m_connects);
    EXPECT_EQ(3, StateOf(complete));

    Connection& later = NewConnection(Credentials);
    Output output;
    ASSERT_EQ(SQL_NEED_DATA, Browse(later, "DRIVER={T}", output));
    // The same lack of room on a later step is just a warning: the connection is made and the
    // result is SQL_SUCCESS_WITH_INFO. shortOutput is reused, so the overrun check covers both
    // calls.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Browse(later, "UID=u;PWD=p", shortOutput));
    shortOutput.ExpectNoOverrun();
    EXPECT_EQ("01004", States(Records(later)));
    EXPECT_EQ(1, m_rur->m_connects);
    EXPECT_EQ(4, StateOf(later));
}

TEST_F(ConnectTest, SecretsNeverReachTheLogOrTheTrace)
{
    const int savedTrace = Vireo::vireo_trace_mode;
    Vireo::vireo_trace_mode = 9;
    testing::internal::CaptureStderr();

    const std::string token = std::string("TOKEN=") + TOKEN_MARKER;
    // The DSN entry gives the password; the conversation is about Secret.
    Connection& connection = NewConnection([](TestRURConnection& c) {
        Credentials(c);
        c.m_declared.push_back({ "Secret", "", true, { "a", "b" } });
        c.m_extraSensitiveKeys = { "TOKEN", "Secret" };
    });
    Output output;
    ASSERT_EQ(SQL_NEED_DATA, Browse(connection, "DSN=mydsn;UID=u;" + token, output));
    // The marker is not one of the allowed values "a" and "b", so the step asks again. The log
    // then has to report the mismatch without showing the rejected value, which is checked at the
    // end.
    EXPECT_EQ(SQL_NEED_DATA, Browse(connection, std::string("Secret=") + REJECTED_MARKER, output));
    EXPECT_EQ(SQL_SUCCESS, Browse(connection, "Secret=a", output));
    FreeConnection(connection);

    // A key the driver does not read is logged neither by name nor value:
    // the tail of a password whose ";" was not braced reads as one.
    Connection& driverConnect = NewConnection([](TestRURConnection& c) {
        c.m_extraSensitiveKeys = { "TOKEN" };
        c.m_unknownKeys = { UNKNOWN_KEY_MARKER };
    });
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(driverConnect,
                                         std::string("DSN=mydsn;UID=u;PWD=") + PWD_MARKER + ";" + token + ";" +
                                             UNKNOWN_KEY_MARKER + "=" + UNKNOWN_VALUE_MARKER,
                                         SQL_DRIVER_NOPROMPT, output));
    // The caller's own output is not masked: the application needs the real password and token to
    // connect again with this string. Masking applies to the log, the trace and the attribute read
    // below.
    EXPECT_NE(std::string::npos, output.Text().find(PWD_MARKER));
    EXPECT_NE(std::string::npos, output.Text().find(TOKEN_MARKER));
    SQLWCHAR buffer[256] = {};
    SQLINTEGER length = 0;
    ASSERT_EQ(SQL_SUCCESS, driverConnect.SQLGetConnectAttr(122, buffer, sizeof(buffer), &length));
    // The attribute's length is in bytes, so it is divided by the size of a character before the
    // text is narrowed.
    const std::string masked = Narrow(buffer, static_cast<std::size_t>(length) / sizeof(SQLWCHAR));
    EXPECT_NE(std::string::npos, masked.find("PWD={***}")) << masked;
    EXPECT_NE(std::string::npos, masked.find("TOKEN={***}")) << masked;
    EXPECT_EQ(std::string::npos, masked.find(UNKNOWN_VALUE_MARKER)) << masked;

    // SQLConnect takes the password as an argument and not in a string, so it is run as a third
    // way by which the secret could reach the log.
    Connection& connect = NewConnection([](TestRURConnection& c) { c.m_extraSensitiveKeys = { "TOKEN" }; });
    ASSERT_EQ(SQL_SUCCESS, Connect(connect, "mydsn", "u", PWD_MARKER));

    // The capture ends before the checks, so that their own failure messages go to the real stderr
    // and do not become part of the text searched.
    const std::string traced = testing::internal::GetCapturedStderr();
    Vireo::vireo_trace_mode = savedTrace;
    // Log calls, the texts of logged exceptions and the captured trace go into one list, so each
    // marker is searched for in all three.
    std::vector<std::string> lines = RURDriver().m_log.m_calls;
    for (const ErrorException& e : RURDriver().m_log.m_exceptions)
    {
        lines.push_back(e.ToString().GetAsUTF8());
    }
    lines.push_back(traced);
    for (const char* marker : { PWD_MARKER, DSN_SECRET_MARKER, ODBC_SECTION_MARKER, REJECTED_MARKER, TOKEN_MARKER,
                                UNKNOWN_KEY_MARKER, UNKNOWN_VALUE_MARKER })
    {
        SCOPED_TRACE(marker);
        for (const std::string& line : lines)
        {
            EXPECT_EQ(std::string::npos, line.find(marker)) << line.substr(0, 2000);
        }
    }
    // These lines must be present: without them the search above would also succeed on a log that
    // recorded nothing. They show that each setting was logged with its value replaced by
    // asterisks, and that the unread key was merely counted.
    EXPECT_TRUE(Contains(lines, "PWD specified."));
    EXPECT_TRUE(Contains(lines, "= \"***\""));
    EXPECT_TRUE(Contains(lines, "Could not find match for \"***\" in allowed values for required setting: \"Secret\""));
    EXPECT_TRUE(Contains(lines, "ODBC setting: \"Token\" = \"***\""));
    EXPECT_TRUE(Contains(lines, "mydsn setting: \"PWD\" = \"***\""));
    EXPECT_TRUE(Contains(lines, "ConnString settings: 1 more, of keys the driver does not read, not shown"));
}

// The connection-string reader takes a key with a line break or another
// control character; a driver that reads such a key had each setting's log
// line show it raw, so that "A\nFORGED=1" started a line of its own. Every
// line that names a key shows it escaped, as a value is.
TEST_F(ConnectTest, AKeysControlCharactersStayOnItsLogLine)
{
    Connection& connection = NewConnection();
    Output output;
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection, "DRIVER={T};UID=u;PWD=p;A\nFORGED=1;B\r\nFORGED\x1b=2",
                                         SQL_DRIVER_NOPROMPT, output));
    // Each element is the text of one log call, so a raw line break would still be inside the
    // element that names the key, where the search for control characters finds it.
    const std::vector<std::string>& lines = RURDriver().m_log.m_calls;
    for (const std::string& line : lines)
    {
        if (std::string::npos != line.find("FORGED"))
        {
            EXPECT_EQ(std::string::npos, line.find_first_of("\r\n\x1b")) << line;
        }
    }
    // A control character is shown as a backslash, an x and two hexadecimal digits: a line feed
    // becomes \x0a and an escape character \x1b. The keys stay readable and each keeps to one
    // line.
    EXPECT_TRUE(Contains(lines, "ConnString setting: \"A\\x0aFORGED\" = \"1\""));
    EXPECT_TRUE(Contains(lines, "ConnString setting: \"B\\x0d\\x0aFORGED\\x1b\" = \"2\""));
}
