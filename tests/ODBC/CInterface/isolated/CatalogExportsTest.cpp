// The catalog functions: the argument lists their tasks hand to the
// connection, the null-catalog rule, asynchronous runs and the error roads,
// over the driver's own statement with a recording double of its
// connection's catalog entry; then the exports themselves over the driver's
// own objects. Its own process: the driver state and the pool are
// process-wide.

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

#include "ODBC/CatalogTask.h"
#include "ODBC/Connection.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/Statement.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURPropertyUtilities.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ThreadTestUtils.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "Support/Variant.h"
#include "Support/VireoSettingReader.h"
#include "TextTestSupport.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace TextTestSupport;
using namespace Vireo::ODBC;
using namespace Vireo::Support;

// The doubles: the driver's own statement behind a statement whose
// connection records the catalog calls, can block on a latch and answers
// the ODBC version of the application.
namespace CatalogDoubles
{
    // Declared ahead because the two doubles refer to each other: a recorded call and the
    // connection take a pointer to the statement, while the statement holds a reference to the
    // connection.
    class RecordingStatement;

    // The environment's attribute store, as far as the catalog call reads it.
    class RecordingEnvironment
    {
    public:
        // Returns the object itself, so one class plays both the environment and its attribute
        // store.
        RecordingEnvironment* GetAttributes()
        {
            return this;
        }

        // The returned attribute stays owned by m_version and lives until the next SetVersion, so
        // a test changes the version between calls and not while a task is running. The result is
        // null when the version was set to 0. The check on the attribute is not fatal: a wrong
        // attribute is reported and still gets the version.
        AttributeData* GetAttribute(SQLINTEGER in_attribute)
        {
            EXPECT_EQ(SQL_ATTR_ODBC_VERSION, in_attribute);
            return m_version.Get();
        }

        // A version of 0 leaves the attribute absent.
        void SetVersion(vireo_int32 in_version)
        {
            // Reset drops the previous attribute, so one double can take a new version for each
            // case of a table.
            m_version.Reset((0 == in_version)
                                ? nullptr
                                : AttributeData::MakeNewInt32AttributeData(in_version));
        }

    private:
        AutoPtr<AttributeData> m_version;
    };

    // One catalog call as the connection saw it, kept by value so that a test can read it after
    // the task and its argument list are gone.
    struct RecordedCall
    {
        RecordingStatement* m_statement;
        CatalogFunctionId m_id;
        std::vector<Variant> m_arguments;
        // The capacity of the list as it was passed in. It needs its own field because a copied
        // vector does not keep the capacity of its source.
        size_t m_capacity;
        // Lets a test tell a run on a pool thread from a run on its own thread.
        pthread_t m_thread;
    };

    // The fields are plain and have no lock. A test sets them before it starts a call and reads
    // the recorded calls after the call has returned or its task was collected; on the
    // asynchronous road the catalog entry runs on a pool thread.
    class RecordingConnection
    {
    public:
        RecordingConnection()
        {
            m_environment.SetVersion(SQL_OV_ODBC3);
        }

        // The order of the steps matters: record the call, announce it, wait, run the hook, then
        // answer. By the time a test sees m_entered open, the call is already recorded.
        SQLRETURN ExecuteCatalogFunction(RecordingStatement* in_statement, CatalogFunctionId in_id,
                                         const std::vector<Variant>& in_arguments)
        {
            // Takes the capacity from the parameter itself and not from the copy stored beside it.
            m_calls.push_back(
                { in_statement, in_id, in_arguments, in_arguments.capacity(), pthread_self() });
            // Has to come before the wait below. A test waits for m_entered first and opens
            // m_latch later, so with the two swapped both threads would wait for each other for
            // good.
            if (nullptr != m_entered)
            {
                m_entered->Open();
            }
            if (nullptr != m_latch)
            {
                m_latch->Wait();
            }
            // Runs on the thread that executes the catalog function and before the result is
            // returned, so diagnostics posted by the hook are in place when the application gets
            // its return code.
            if (m_onCall)
            {
                m_onCall();
            }
            return m_result;
        }

        // A null answer stands for a connection without an environment, which is the first thing
        // the version lookup has to assert.
        RecordingEnvironment* GetParentEnvironment()
        {
            return m_hasEnvironment ? &m_environment : nullptr;
        }

        RecordingEnvironment m_environment;
        bool m_hasEnvironment = true;
        // Decides how the bytes of the ANSI form are read: with cp1252 the byte E9 becomes U+00E9,
        // as the first name in ArgumentListsOfEveryFunction expects.
        EncodingType m_encoding = ENC_CP1252;
        std::vector<RecordedCall> m_calls;
        // Both latches belong to the test, and null means no signal and no wait. A test that uses
        // local latches has to set the pointers back to null before the latches go out of scope.
        ThreadTestUtils::Latch* m_entered = nullptr;
        ThreadTestUtils::Latch* m_latch = nullptr;
        std::function<void()> m_onCall;
        SQLRETURN m_result = SQL_SUCCESS;
    };

    // The ANSI forms decode with the connection's cached encoding.
    inline EncodingType GetSqlCCharEncodingOf(RecordingConnection& in_connection)
    {
        // Stands in the namespace of the connection double, so an unqualified call from a template
        // finds it through argument-dependent lookup.
        return in_connection.m_encoding;
    }

    // The base class holds the pending task and the execution mode, so those belong to this
    // double, while attributes and diagnostics belong to the driver's statement it wraps. A test
    // therefore switches asynchronous mode on here but sets the metadata id on the wrapped
    // statement.
    class RecordingStatement : public ODBCTaskContainer
    {
    public:
        RecordingStatement(Statement& in_statement, RecordingConnection& in_connection) :
            m_statement(in_statement),
            m_connection(in_connection)
        {
        }

        // Looks for a task and clears it under a single hold of the container's lock. Doing it
        // here, before the base destructor runs, means the two references below still exist while
        // the task is dropped.
        ~RecordingStatement() override
        {
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            if (nullptr != GetTask())
            {
                SetTask(nullptr);
            }
        }

        // This double has no log. The log lines checked in EveryExportReachesTheConnection come
        // from the driver's own statement, which that test reaches through the real handle.
        ILogger* GetLog() const override
        {
            return nullptr;
        }

        // Where the catalog argument and the diagnostics go.
        operator Statement&()
        {
            return m_statement;
        }

        // Sends the catalog call to the recording double. The wrapped statement still has its real
        // parent connection, which tests reach through m_statement.
        RecordingConnection* GetParentConnection()
        {
            return &m_connection;
        }

        // Neither object is owned, and both have to outlive this one. The fixture's TearDown
        // destroys the double before it frees the statement handle for that reason.
        Statement& m_statement;
        RecordingConnection& m_connection;
    };
}

namespace Vireo
{
namespace ODBC
{
    // Teaches DoTask to treat the recording statement as a handle object. The language requires
    // this specialization to be declared before anything instantiates the template for this type,
    // so it stands ahead of the Call functions and the table that uses them.
    template <>
    struct HandleObjectTraits<CatalogDoubles::RecordingStatement>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid statement handle.";

        static void BeforeLookup(const char*)
        {
        }

        // The handle is simply the address of the double. The cast from void* is right because
        // Call passes a pointer of exactly this type; no table is searched, and any pointer that
        // is not null is taken at its word.
        static CatalogDoubles::RecordingStatement* Lookup(void* in_handle)
        {
            return static_cast<CatalogDoubles::RecordingStatement*>(in_handle);
        }

        // Errors are collected on the driver's own statement, which is where States and
        // OnlyMessage look for them.
        static DiagManager* GetDiagManager(CatalogDoubles::RecordingStatement& in_statement)
        {
            return &in_statement.m_statement.GetDiagManager();
        }

        static void StartFunction(EventHandlerHelper& io_helper,
                                  CatalogDoubles::RecordingStatement& in_statement)
        {
            io_helper.StartStatementFunction(in_statement.m_statement.GetRURStatement());
        }
    };
}
}

using namespace CatalogDoubles;

namespace
{
    // Shared by the whole process: allocated once before the first test, used by each fixture to
    // allocate its connection, and freed after the last test.
    SQLHANDLE s_environment = nullptr;

    // The cast is unchecked and relies on the driver singleton of this process being the test
    // driver.
    Vireo::TestDriver::TestRURDriver& RURDriver()
    {
        return *static_cast<Vireo::TestDriver::TestRURDriver*>(
            Vireo::RUR::RURDriverSingleton::GetRURDriver());
    }

    // The driver started through the exports for an ODBC 3 application,
    // with a pool for the asynchronous calls.
    class PoolEnvironment : public testing::Environment
    {
    public:
        // The reset comes first, and the log level, the encodings and the settings are in place
        // before the first handle is allocated. A failed ASSERT leaves this function early, and
        // then the pool is not created.
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            // Pool threads and the test's threads both run: nothing logs but
            // where a test asks for it.
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_OFF;
            ApplyEncodingSettings();
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
            // ODBC requires the version to be declared before a connection can be allocated on the
            // environment. The value itself is passed in the pointer argument, so the length of 0
            // has no meaning here.
            ASSERT_EQ(SQL_SUCCESS,
                      SQLSetEnvAttr(s_environment, SQL_ATTR_ODBC_VERSION,
                                    reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
            // The pool is a process-wide singleton, so one that already exists is kept and only a
            // missing one is created and started.
            if (nullptr == SingletonWrapperT<ThreadPool>::s_instance)
            {
                SingletonWrapperT<ThreadPool>::SetInstance(new ThreadPool());
                SingletonWrapperT<ThreadPool>::GetInstance()->Start();
            }
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, s_environment);
        }
    };

    // The variable exists for its initializer: it registers the environment during static
    // initialization, before the tests run. GoogleTest takes ownership of the object, so nothing
    // here deletes it.
    const testing::Environment* const s_poolEnvironment =
        testing::AddGlobalTestEnvironment(new PoolEnvironment());

    const char CURRENT_CATALOG[] = "a_b%c\\";

    // The text arguments of one call, in both forms, with what each form
    // should pass on.
    class Names
    {
    public:
        // The two forms keep separate texts and lengths because the same name can need different
        // ones: the ANSI length counts bytes and the wide length counts wide units. The expected
        // texts are also separate, so one table row can give each form its own edge case.
        struct Name
        {
            bool m_isNull;
            std::string m_ansi;
            SQLSMALLINT m_ansiLength;
            std::u32string m_wide;
            SQLSMALLINT m_wideLength;
            // Null, or the text as UTF-8.
            bool m_expectNull;
            std::string m_expectAnsi;
            std::string m_expectWide;
        };

        // Returns the object so that a table can build a list of names in one expression; the
        // position in the chain is the position among the text arguments.
        Names& Given(const std::string& in_ansi, SQLSMALLINT in_ansiLength,
                     const std::u32string& in_wide, SQLSMALLINT in_wideLength,
                     const std::string& in_expectAnsi, const std::string& in_expectWide)
        {
            m_names.push_back({ false, in_ansi, in_ansiLength, in_wide, in_wideLength, false,
                                in_expectAnsi, in_expectWide });
            return *this;
        }

        // The same ASCII text in both forms.
        Names& Given(const std::string& in_text, SQLSMALLINT in_length = SQL_NTS)
        {
            // Widens char by char, which is right for ASCII alone; text such as "c\xe9" has to use
            // the long form above. The expected text is the whole text whatever the length, so a
            // shortened text whose outcome is compared needs the long form too.
            return Given(in_text, in_length, std::u32string(in_text.begin(), in_text.end()),
                         in_length, in_text, in_text);
        }

        // The length still travels with the null pointer, which lets a test show that it has no
        // influence.
        Names& Null(SQLSMALLINT in_length)
        {
            m_names.push_back({ true, "", in_length, U"", in_length, true, "", "" });
            return *this;
        }

        // The parameters of TaskT over buffers of this object; at most six
        // names are used.
        template <class TaskT>
        typename TaskT::TaskParameters For(const std::vector<vireo_int32>& in_numbers)
        {
            // Value-initialized, so a text slot without a name is a null pointer with length 0 and
            // a missing number is 0. With Names().Null(3) and SQLTables, for example, the schema,
            // table and type are null as well.
            typename TaskT::TaskParameters parameters = {};
            // Both lists get their full size before a pointer into them is taken, so the loop does
            // not move the strings. A later call rebuilds them and the earlier pointers die.
            // Collect does exactly that while a task may be running, which works because a task
            // has taken its texts before the first call returns.
            m_ansiBuffers.assign(m_names.size(), std::string());
            m_wideBuffers.assign(m_names.size(), std::vector<wchar_t>());
            for (size_t i = 0; (i < m_names.size()) && (i < TaskT::TEXT_SLOTS); ++i)
            {
                const Name& name = m_names[i];
                // Set before the null check, so a null name keeps its length.
                parameters.m_texts[i].m_length =
                    IsWide<TaskT>() ? name.m_wideLength : name.m_ansiLength;
                if (name.m_isNull)
                {
                    continue;
                }
                m_ansiBuffers[i] = name.m_ansi;
                m_wideBuffers[i] = WideBuffer(name.m_wide);
                // Both branches are compiled for both forms, so they meet in void* before the cast
                // to the character type of the task. For an empty ANSI text the address is that of
                // the terminator: the pointer is not null, and the argument counts as empty
                // instead of null.
                parameters.m_texts[i].m_text = reinterpret_cast<typename TaskT::CharType*>(
                    IsWide<TaskT>() ? static_cast<void*>(m_wideBuffers[i].data())
                                    : static_cast<void*>(&m_ansiBuffers[i][0]));
            }
            for (size_t i = 0; (i < in_numbers.size()) && (i < TaskT::NUMBER_SLOTS); ++i)
            {
                parameters.m_numbers[i] = in_numbers[i];
            }
            return parameters;
        }

        // The application reuses its buffers.
        void Overwrite()
        {
            // Changes the contents in place and keeps the sizes, so pointers already handed out
            // still point at live memory that now holds other text. A task that read its arguments
            // late would show the filler in the recorded call.
            for (std::string& buffer : m_ansiBuffers)
            {
                std::fill(buffer.begin(), buffer.end(), 'X');
            }
            for (std::vector<wchar_t>& buffer : m_wideBuffers)
            {
                std::fill(buffer.begin(), buffer.end(), static_cast<wchar_t>(0x41414141));
            }
        }

        template <class TaskT>
        static bool IsWide()
        {
            // Judges by the size of the character type instead of naming it, because the width of
            // SQLWCHAR depends on the driver manager.
            return sizeof(typename TaskT::CharType) != 1;
        }

        // Public because tests compare against the expected texts and may replace a single name,
        // as TheODBCVersionIsAsserted does with the catalog.
        std::vector<Name> m_names;

    private:
        // Own the memory that the parameters of the latest For call point to, so a Names object
        // has to live at least as long as the call that uses it.
        std::vector<std::string> m_ansiBuffers;
        std::vector<std::vector<wchar_t>> m_wideBuffers;
    };

    // One signature for every task type, so that functions whose parameter types differ can share
    // one table.
    typedef SQLRETURN (*CallFunction)(const char*, RecordingStatement&, Names&,
                                      const std::vector<vireo_int32>&);

    // The parameters are local and gone when this returns, even if the answer is
    // SQL_STILL_EXECUTING. Whatever the task still needs afterwards must have been taken over when
    // it was made.
    template <class TaskT>
    SQLRETURN Call(const char* in_name, RecordingStatement& io_statement, Names& io_names,
                   const std::vector<vireo_int32>& in_numbers)
    {
        typename TaskT::TaskParameters parameters = io_names.For<TaskT>(in_numbers);
        return DoTask<TaskT>(in_name, &io_statement, parameters);
    }

    // Both forms of one catalog function, with its row of the table of
    // argument lists: C the catalog argument, T a text, U an unsigned and I
    // a signed 16-bit number.
    struct Function
    {
        const char* m_name;
        CatalogFunctionId m_id;
        // Its length is also the expected number of arguments and the expected capacity of the
        // list. "UCTTUU", for example, means six elements: a number, the catalog, two texts and
        // two numbers.
        const char* m_layout;
        CallFunction m_ansi;
        CallFunction m_wide;
    };

    // Builds one row from a task template whose first parameter selects the form: false for ANSI,
    // true for wide.
    template <template <bool, class> class TaskT>
    constexpr Function Both(const char* in_name, CatalogFunctionId in_id, const char* in_layout)
    {
        return { in_name, in_id, in_layout, &Call<TaskT<false, RecordingStatement>>,
                 &Call<TaskT<true, RecordingStatement>> };
    }

    // SQLForeignKeys has T where its two catalogs stand, at elements 0 and 3, because the
    // null-catalog rule does not touch them. SQLGetTypeInfo is written out by hand: its task has
    // no form parameter and takes no text, so both columns hold the same function.
    const Function FUNCTIONS[] = {
        Both<SQLTablesTask>("SQLTables", CATALOG_FUNCTION_TABLES, "CTTT"),
        Both<SQLTablePrivilegesTask>("SQLTablePrivileges", CATALOG_FUNCTION_TABLE_PRIVILEGES,
                                     "CTT"),
        Both<SQLColumnsTask>("SQLColumns", CATALOG_FUNCTION_COLUMNS, "CTTT"),
        Both<SQLColumnPrivilegesTask>("SQLColumnPrivileges", CATALOG_FUNCTION_COLUMN_PRIVILEGES,
                                      "CTTT"),
        Both<SQLForeignKeysTask>("SQLForeignKeys", CATALOG_FUNCTION_FOREIGN_KEYS, "TTTTTT"),
        Both<SQLPrimaryKeysTask>("SQLPrimaryKeys", CATALOG_FUNCTION_PRIMARY_KEYS, "CTT"),
        Both<SQLSpecialColumnsTask>("SQLSpecialColumns", CATALOG_FUNCTION_SPECIAL_COLUMNS,
                                    "UCTTUU"),
        Both<SQLStatisticsTask>("SQLStatistics", CATALOG_FUNCTION_STATISTICS, "CTTUU"),
        Both<SQLProceduresTask>("SQLProcedures", CATALOG_FUNCTION_PROCEDURES, "CTT"),
        Both<SQLProcedureColumnsTask>("SQLProcedureColumns", CATALOG_FUNCTION_PROCEDURE_COLUMNS,
                                      "CTTT"),
        { "SQLGetTypeInfo", CATALOG_FUNCTION_GET_TYPE_INFO, "I",
          &Call<SQLGetTypeInfoTask<RecordingStatement>>,
          &Call<SQLGetTypeInfoTask<RecordingStatement>> },
    };

    // An unknown name is reported as a failure that does not stop the test, and the first row is
    // returned so that the caller still has a valid reference.
    const Function& FunctionNamed(const std::string& in_name)
    {
        for (const Function& function : FUNCTIONS)
        {
            if (in_name == function.m_name)
            {
                return function;
            }
        }
        ADD_FAILURE() << in_name;
        return FUNCTIONS[0];
    }

    // The message of the only record, in any driver-manager encoding.
    std::string OnlyMessage(DiagManager& in_manager)
    {
        // Diagnostic records are numbered from 1. The count is checked without stopping, so with
        // several records the message of the first one is returned and the test is marked as
        // failed.
        EXPECT_EQ(1, in_manager.GetNumberOfRecords());
        unsigned char text[2048] = { 0 };
        bool truncated = false;
        SQLSMALLINT length = 0;
        in_manager.GetField(1, SQL_DIAG_MESSAGE_TEXT, sizeof(text), true, text, truncated, &length);
        vireo_wstring decoded;
        Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
            text, length, true, decoded, false);
        return decoded.GetAsUTF8();
    }

    // The quotes keep null and empty apart: null gives <null>, an empty text gives "", and a text
    // that happens to read <null> would appear in quotes.
    std::string Describe(const Variant& in_argument)
    {
        const vireo_wstring& text = in_argument.GetWStringValue();
        return text.IsNull() ? std::string("<null>") : "\"" + text.GetAsUTF8() + "\"";
    }

    // A connected statement of the driver, and the doubles around it.
    class CatalogExportsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection));
            std::vector<wchar_t> dsn = WideBuffer(U"DSN=test");
            ASSERT_EQ(SQL_SUCCESS, SQLDriverConnectW(m_connection, nullptr, AsSqlWChar(dsn),
                                                     SQL_NTS, nullptr, 0, nullptr,
                                                     SQL_DRIVER_NOPROMPT));
            // The record names the connection opened last, so this has to follow the connect above
            // directly. The pointer is borrowed and is good until the disconnect in TearDown.
            m_rur = Vireo::TestDriver::GetTestDriverRecord().m_lastConnection;
            ASSERT_NE(nullptr, m_rur);
            // Catalog support is on by default here, so the null-catalog rule applies unless a
            // test changes one of its conditions.
            Vireo::RUR::RURPropertyUtilities::SetCatalogSupport(m_rur, true);
            SetCurrentCatalog(CURRENT_CATALOG, "\\");
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_handle));
            // The driver's object behind m_handle. It belongs to the driver and lives until the
            // handle is freed.
            m_statement = Driver::GetDriverUnchecked()->GetStatement(m_handle);
            ASSERT_NE(nullptr, m_statement);
            m_recording.reset(new RecordingStatement(*m_statement, m_double));
        }

        void TearDown() override
        {
            // First, because the double refers to the statement that the next line frees. After
            // that the order is the one ODBC asks for: the statement, the disconnect, then the
            // connection handle.
            m_recording.reset();
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_handle));
            EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
        }

        // Sets the two properties together because the pattern form of the catalog depends on
        // both.
        void SetCurrentCatalog(const std::string& in_catalog, const std::string& in_escape)
        {
            SetText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, in_catalog);
            SetText(Vireo::RUR::RUR_CONN_SEARCH_PATTERN_ESCAPE, in_escape);
        }

        void SetText(Vireo::RUR::RURConnPropertyKey in_key, const std::string& in_value)
        {
            m_rur->SetProperty(in_key,
                               AttributeData::MakeNewWStringAttributeData(vireo_wstring(in_value)));
        }

        // The attribute is set on the wrapped statement, where the task reads it. A failed ASSERT
        // leaves this helper and not the test that called it.
        void SetMetadataId(bool in_isOn)
        {
            ASSERT_EQ(SQL_SUCCESS,
                      m_statement->SQLSetStmtAttrW(
                          SQL_ATTR_METADATA_ID,
                          reinterpret_cast<SQLPOINTER>(in_isOn ? SQL_TRUE : SQL_FALSE), 0));
        }

        // Adds the W to the name of the wide form as the real exports are named. For
        // SQLGetTypeInfo that name is the only difference between the two forms.
        SQLRETURN Run(const Function& in_function, bool in_isWide, Names& io_names,
                      const std::vector<vireo_int32>& in_numbers = {})
        {
            const std::string name = std::string(in_function.m_name) + (in_isWide ? "W" : "");
            return (in_isWide ? in_function.m_wide : in_function.m_ansi)(name.c_str(), *m_recording,
                                                                         io_names, in_numbers);
        }

        // Repeats a call until it stops answering SQL_STILL_EXECUTING.
        SQLRETURN Collect(const Function& in_function, bool in_isWide, Names& io_names)
        {
            // Allows 20000 rounds with a pause of 1 ms each, so at least 20 seconds pass before
            // the test gives up. Each round makes the whole call again, so this is for a statement
            // with a pending task: in asynchronous mode with none pending, the first round would
            // start a new one.
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                const SQLRETURN result = Run(in_function, in_isWide, io_names);
                if (SQL_STILL_EXECUTING != result)
                {
                    return result;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ADD_FAILURE() << "the task never finished";
            return SQL_STILL_EXECUTING;
        }

        std::vector<std::string> States()
        {
            return StatesOf(m_statement->GetDiagManager());
        }

        SQLHANDLE m_connection = nullptr;
        SQLHANDLE m_handle = nullptr;
        Vireo::TestDriver::TestRURConnection* m_rur = nullptr;
        Statement* m_statement = nullptr;
        // Declared before m_recording, and members are destroyed in reverse order, so the
        // connection double outlives the statement that refers to it even when TearDown did not
        // reset it.
        RecordingConnection m_double;
        std::unique_ptr<RecordingStatement> m_recording;
    };
}

// Every function in both forms hands the connection its own id and its
// list: the catalog, texts and numbers in the places the statement checks,
// null kept null and empty kept empty, reserved at its final size.
TEST_F(CatalogExportsTest, ArgumentListsOfEveryFunction)
{
    // Without catalog support a null catalog stays null.
    Vireo::RUR::RURPropertyUtilities::SetCatalogSupport(m_rur, false);
    struct Case
    {
        const char* m_name;
        Names m_names;
        // Handed out in order to the U places of a layout. SQLSpecialColumns uses 99, 65535 and 1,
        // SQLStatistics uses the first two. 65535 is the largest unsigned 16-bit value and would
        // come back as -1 if it were treated as signed.
        std::vector<vireo_int32> m_unsigned;
        vireo_int32 m_signed;
    };
    // Six names, enough for SQLForeignKeys; shorter functions use the leading ones. In the first
    // case the ANSI text of three bytes with length 2 must arrive as two characters, and the wide
    // text of length 5 must keep its inner null character. The table is not const because Run
    // fills buffers inside the names.
    Case cases[] = {
        // ANSI text in the connection's cp1252; wide text with all of its
        // length, a null character included.
        { "given", Names()
                       .Given("c\xe9z", 2, U"c\u00e9z", static_cast<SQLSMALLINT>(Units(U"c\u00e9")),
                              "c\u00e9", "c\u00e9")
                       .Given("s1", SQL_NTS, std::u32string(U"ab\0cd", 5), 5, "s1", std::string("ab\0cd", 5))
                       .Given("t2xyz", 2, U"t2xyz", 2, "t2", "t2")
                       .Given("", SQL_NTS, U"", 0, "", "")
                       .Given("p4", 2, U"p4", SQL_NTS, "p4", "p4")
                       .Given("q5"),
          { 99, 65535, 1 }, -9 },
        // A null pointer is null whatever its length; length 0 is empty.
        { "null and empty",
          Names()
              .Null(7)
              .Given("x", 0, U"x", 0, "", "")
              .Null(SQL_NTS)
              .Given("", SQL_NTS)
              .Null(0)
              .Given("y", 0, U"y", 0, "", ""),
          { 0, 1, 2 }, 0 },
    };
    for (Case& c : cases)
    {
        for (const Function& function : FUNCTIONS)
        {
            for (bool isWide : { false, true })
            {
                SCOPED_TRACE(std::string(c.m_name) + " " + function.m_name + (isWide ? "W" : ""));
                const bool isSigned = ('I' == function.m_layout[0]);
                // The double keeps its calls across the loops, so it is emptied for the single
                // call expected below to be the one just made.
                m_double.m_calls.clear();
                ASSERT_EQ(SQL_SUCCESS,
                          Run(function, isWide, c.m_names,
                              isSigned ? std::vector<vireo_int32>{ c.m_signed } : c.m_unsigned));
                ASSERT_EQ(1u, m_double.m_calls.size());
                const RecordedCall& call = m_double.m_calls[0];
                EXPECT_EQ(m_recording.get(), call.m_statement);
                EXPECT_EQ(function.m_id, call.m_id);
                const std::string layout = function.m_layout;
                // Fatal, because the loop below indexes the arguments by the layout.
                ASSERT_EQ(layout.size(), call.m_arguments.size());
                // Equal only if the list was reserved once at exactly this size. A list that grew
                // step by step could end with spare room, for example 8 places for 6 elements. The
                // check relies on a library whose reserve allocates just what was asked for.
                EXPECT_EQ(layout.size(), call.m_capacity);
                // Texts and numbers are counted apart because they sit in separate lists while the
                // layout mixes them. In "UCTTUU" element 1 is text 0 and element 4 is number 1.
                size_t text = 0;
                size_t number = 0;
                for (size_t i = 0; i < layout.size(); ++i)
                {
                    SCOPED_TRACE("element " + std::to_string(i));
                    const Variant& argument = call.m_arguments[i];
                    if (('U' == layout[i]) || ('I' == layout[i]))
                    {
                        const vireo_int32 value =
                            isSigned ? c.m_signed : c.m_unsigned[number++];
                        // The type needs its own check, since the comparison by text below would
                        // accept the same value stored in another integer type.
                        EXPECT_EQ(('U' == layout[i]) ? Variant::TYPE_UINT16 : Variant::TYPE_INT16,
                                  argument.GetValueType());
                        EXPECT_EQ(std::to_string(value), argument.GetWStringValue().GetAsUTF8());
                        continue;
                    }
                    const Names::Name& name = c.m_names.m_names[text++];
                    EXPECT_EQ(Variant::TYPE_WSTRING, argument.GetValueType());
                    EXPECT_EQ(name.m_expectNull
                                  ? std::string("<null>")
                                  : "\"" + (isWide ? name.m_expectWide : name.m_expectAnsi) + "\"",
                              Describe(argument));
                }
            }
        }
    }
}

// A null catalog on a data source with catalogs and with the metadata id
// off becomes the current catalog, a pattern only for SQLTables of an ODBC 3
// application; a given catalog, even empty, is passed unchanged.
TEST_F(CatalogExportsTest, NullCatalogRule)
{
    // One row holds every condition of the rule: the function, the application's version, the
    // metadata id and the properties of the data source. Neighbouring rows differ in few of them,
    // so a failure points at the condition that was missed.
    struct Case
    {
        const char* m_function;
        bool m_isWide;
        vireo_int32 m_version;
        bool m_metadataId;
        // Goes into the RUR_CONN_CATALOG_NAME property. With "N" a null catalog stays null even
        // though a current catalog is set.
        const char* m_catalogName;
        const char* m_currentCatalog;
        const char* m_escape;
        Names m_names;
        // The catalog elements: 0, and 3 for SQLForeignKeys.
        std::vector<std::string> m_expected;
    };
    const std::string escaped = "\"a\\_b\\%c\\\\\"";
    const std::string current = "\"a_b%c\\\"";
    // The first three rows differ in version and form: 3 and 3.80 get the pattern, 2 gets the
    // plain name. An empty current catalog is still used and gives an empty text, not null.
    Case cases[] = {
        { "SQLTables", false, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\", Names().Null(3),
          { escaped } },
        { "SQLTables", true, SQL_OV_ODBC3_80, false, "Y", CURRENT_CATALOG, "\\", Names().Null(0),
          { escaped } },
        { "SQLTables", false, SQL_OV_ODBC2, false, "Y", CURRENT_CATALOG, "\\", Names().Null(3),
          { current } },
        { "SQLTables", false, SQL_OV_ODBC3, false, "Y", "my_db%", "E", Names().Null(3),
          { "\"myE_dbE%\"" } },
        { "SQLTables", false, SQL_OV_ODBC3, false, "Y", "", "\\", Names().Null(3), { "\"\"" } },
        { "SQLPrimaryKeys", false, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\",
          Names().Null(3), { current } },
        { "SQLProcedureColumns", true, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\",
          Names().Null(3), { current } },
        { "SQLTables", false, SQL_OV_ODBC3, true, "Y", CURRENT_CATALOG, "\\", Names().Null(3),
          { "<null>" } },
        { "SQLTables", false, SQL_OV_ODBC3, false, "N", CURRENT_CATALOG, "\\", Names().Null(3),
          { "<null>" } },
        { "SQLForeignKeys", false, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\",
          Names().Null(3).Given("s").Given("t").Null(3), { "<null>", "<null>" } },
        { "SQLTables", false, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\",
          Names().Given("", 0), { "\"\"" } },
        { "SQLTables", true, SQL_OV_ODBC3, false, "Y", CURRENT_CATALOG, "\\", Names().Given(""),
          { "\"\"" } },
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_function) + (c.m_isWide ? "W" : "") + " version " +
                     std::to_string(c.m_version) +
                     (c.m_metadataId ? " metadata id" : "") + " catalog name " + c.m_catalogName +
                     " current " + c.m_currentCatalog);
        // Each case sets all of its conditions again, so none depends on what the case before it
        // left behind.
        m_double.m_environment.SetVersion(c.m_version);
        SetMetadataId(c.m_metadataId);
        SetText(Vireo::RUR::RUR_CONN_CATALOG_NAME, c.m_catalogName);
        SetCurrentCatalog(c.m_currentCatalog, c.m_escape);
        m_double.m_calls.clear();
        ASSERT_EQ(SQL_SUCCESS, Run(FunctionNamed(c.m_function), c.m_isWide, c.m_names));
        ASSERT_EQ(1u, m_double.m_calls.size());
        const std::vector<Variant>& arguments = m_double.m_calls[0].m_arguments;
        EXPECT_EQ(c.m_expected[0], Describe(arguments.at(0)));
        // A second expected value belongs to SQLForeignKeys, whose foreign-key catalog is element
        // 3, after the catalog, schema and table of the primary key.
        if (2 == c.m_expected.size())
        {
            EXPECT_EQ(c.m_expected[1], Describe(arguments.at(3)));
        }
    }
}

// On a statement in asynchronous mode the other form collects the pending
// task without reading its own arguments, another function is refused
// without a record, and the buffers of the first call may be reused at once.
TEST_F(CatalogExportsTest, AsynchronousCallsCollectAcrossForms)
{
    m_recording->SetExecutionModeAtomic(true);
    // SQLColumns is missing here because it serves below as the other function, the one refused
    // while a task is pending.
    const char* const functions[] = { "SQLTables", "SQLPrimaryKeys", "SQLProcedures",
                                      "SQLGetTypeInfo" };
    for (const char* name : functions)
    {
        SCOPED_TRACE(name);
        const Function& function = FunctionNamed(name);
        const Function& other = FunctionNamed("SQLColumns");
        // New latches for each round, so that an opened latch from the last round cannot let this
        // one through.
        ThreadTestUtils::Latch entered;
        ThreadTestUtils::Latch latch;
        m_double.m_entered = &entered;
        m_double.m_latch = &latch;
        // Different from the plain success used for the follow-up call, so collecting this value
        // shows that it came from the blocked task.
        m_double.m_result = SQL_SUCCESS_WITH_INFO;
        m_double.m_calls.clear();
        Names names;
        // The wide and expected fields are left empty because this list is used for the ANSI call
        // alone and compared by hand below.
        names.Given("c\xe9", SQL_NTS, U"", 0, "", "").Given("s").Given("t").Given("y");
        ASSERT_EQ(SQL_STILL_EXECUTING, Run(function, false, names, { SQL_ALL_TYPES }));
        // Done before waiting for the catalog call, so the buffers can change before the pool
        // thread has even begun. A task that kept pointers into them would record the filler.
        names.Overwrite();
        // From here on the task is inside the catalog entry and held by the latch, so the next two
        // calls are sure to meet a pending task.
        entered.Wait();

        Names ignored;
        // A length of -5 is refused with HY090 when it is read. Getting SQL_STILL_EXECUTING and no
        // record back therefore shows that the collecting call did not look at it.
        ignored.Given("other", -5).Given("other", -5);
        EXPECT_EQ(SQL_STILL_EXECUTING, Run(function, true, ignored));
        EXPECT_EQ(SQL_ERROR, Run(other, false, ignored));
        EXPECT_EQ(0, m_statement->GetDiagManager().GetNumberOfRecords());

        latch.Open();
        // Collected with the wide form although the ANSI form started the task: what counts is the
        // function, not the form.
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Collect(function, true, ignored));
        ASSERT_EQ(1u, m_double.m_calls.size());
        const RecordedCall& call = m_double.m_calls[0];
        EXPECT_FALSE(pthread_equal(pthread_self(), call.m_thread));
        EXPECT_EQ(function.m_id, call.m_id);
        if (std::string("SQLGetTypeInfo") == name)
        {
            EXPECT_EQ("0", call.m_arguments.at(0).GetWStringValue().GetAsUTF8());
        }
        else
        {
            EXPECT_EQ("\"c\u00e9\"", Describe(call.m_arguments.at(0)));
            EXPECT_EQ("\"s\"", Describe(call.m_arguments.at(1)));
            EXPECT_EQ("\"t\"", Describe(call.m_arguments.at(2)));
        }

        // Collected: the next call starts anew.
        m_double.m_entered = nullptr;
        // The task has been collected, so no pool thread is using the latches any more; the
        // pointers are cleared before the latches go out of scope at the end of the round.
        m_double.m_latch = nullptr;
        m_double.m_result = SQL_SUCCESS;
        Names again;
        again.Given("c2");
        // The same function that was refused a moment ago now starts, so the refusal left nothing
        // behind. It is collected with the other form and the bad names.
        EXPECT_EQ(SQL_STILL_EXECUTING, Run(other, true, again));
        EXPECT_EQ(SQL_SUCCESS, Collect(other, false, ignored));
        // One call for each task that was started. The refused call and the collecting calls did
        // not reach the connection.
        EXPECT_EQ(2u, m_double.m_calls.size());
    }
}

// A bad length fails while the task is made, before it is installed: the
// call answers at once, and nothing is left pending.
TEST_F(CatalogExportsTest, ABadLengthOnTheAsynchronousRoadLeavesNoTask)
{
    m_recording->SetExecutionModeAtomic(true);
    Names names;
    names.Given("c").Given("s", -5).Given("p");
    // Answers SQL_ERROR and not SQL_STILL_EXECUTING, because the lengths are checked on the
    // calling thread and the pool is not involved.
    EXPECT_EQ(SQL_ERROR, Run(FunctionNamed("SQLProcedures"), false, names));
    EXPECT_EQ(std::vector<std::string>{ "HY090" }, States());
    EXPECT_EQ(nullptr, m_recording->GetTask());
    EXPECT_TRUE(m_double.m_calls.empty());

    // A proper call with another function follows. It would be refused if the failed one had left
    // a task in the container.
    Names good;
    good.Given("c");
    EXPECT_EQ(SQL_STILL_EXECUTING, Run(FunctionNamed("SQLColumns"), false, good));
    EXPECT_EQ(SQL_SUCCESS, Collect(FunctionNamed("SQLColumns"), false, good));
    EXPECT_EQ(1u, m_double.m_calls.size());
}

// A negative length other than SQL_NTS in any place and either form: one
// HY090 record and no catalog call.
TEST_F(CatalogExportsTest, ANegativeLengthIsRefusedBeforeTheCatalogCall)
{
    // SQLColumns takes four texts, so the places 0 to 3 cover each of its arguments, the catalog
    // included.
    for (size_t place = 0; place < 4; ++place)
    {
        for (bool isWide : { false, true })
        {
            SCOPED_TRACE("place " + std::to_string(place) + (isWide ? " wide" : " ANSI"));
            Names names;
            for (size_t i = 0; i < 4; ++i)
            {
                names.Given("n", (i == place) ? -5 : SQL_NTS);
            }
            EXPECT_EQ(SQL_ERROR, Run(FunctionNamed("SQLColumns"), isWide, names));
            // The diagnostics are not cleared between the rounds, so finding exactly one record
            // also shows that each call drops the records of the one before.
            EXPECT_EQ(std::vector<std::string>{ "HY090" }, States());
            const std::string message = OnlyMessage(m_statement->GetDiagManager());
            EXPECT_NE(std::string::npos, message.find("InvalidStrOrBuffLen")) << message;
            EXPECT_TRUE(m_double.m_calls.empty());
        }
    }
}

// A null-catalog SQLTables needs the application's ODBC version: without
// the environment or its attribute the assertion ends as HY000 "GenErr1",
// on the calling thread and on the pool alike.
TEST_F(CatalogExportsTest, TheODBCVersionIsAsserted)
{
    struct Case
    {
        const char* m_name;
        bool m_hasEnvironment;
        bool m_isAsync;
        // The name of the failed check that the message has to contain. It tells a missing
        // environment from a missing version, which share the state HY000 and the "GenErr1" text.
        const char* m_assertion;
    };
    const Case cases[] = {
        { "no environment", false, false, "environment" },
        { "no version", true, false, "attrData" },
        { "no version, asynchronous", true, true, "attrData" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        m_double.m_hasEnvironment = c.m_hasEnvironment;
        // The version is absent in every case, and the flag above alone decides whether the lookup
        // fails at the environment or one step later at the attribute.
        m_double.m_environment.SetVersion(0);
        m_recording->SetExecutionModeAtomic(c.m_isAsync);
        Names names;
        // The catalog has to be null, since that is the case in which SQLTables chooses between a
        // pattern and a plain name by the version.
        names.Null(SQL_NTS).Given("s").Given("t").Given("TABLE");
        const Function& tables = FunctionNamed("SQLTables");
        SQLRETURN result = Run(tables, false, names);
        // The version is read while the task runs and not while it is made. The first asynchronous
        // call therefore still answers SQL_STILL_EXECUTING and the error arrives with the
        // collection, unlike a bad length, which fails at once.
        if (c.m_isAsync)
        {
            EXPECT_EQ(SQL_STILL_EXECUTING, result);
            result = Collect(tables, false, names);
        }
        EXPECT_EQ(SQL_ERROR, result);
        EXPECT_EQ(std::vector<std::string>{ "HY000" }, States());
        const std::string message = OnlyMessage(m_statement->GetDiagManager());
        EXPECT_NE(std::string::npos, message.find("GenErr1")) << message;
        EXPECT_NE(std::string::npos, message.find(c.m_assertion)) << message;
        EXPECT_TRUE(m_double.m_calls.empty());

        // A given catalog does not read the version.
        names.m_names[0] = Names().Given("c").m_names[0];
        // The environment or version is still missing here, so success shows that a given catalog
        // needs neither. The earlier task has been collected, so this call starts a new one.
        result = Run(tables, false, names);
        EXPECT_EQ(SQL_SUCCESS, c.m_isAsync ? Collect(tables, false, names) : result);
        EXPECT_EQ(1u, m_double.m_calls.size());
        m_double.m_calls.clear();
    }
    m_double.m_hasEnvironment = true;
    m_double.m_environment.SetVersion(SQL_OV_ODBC3);
}

// What the catalog entry returns and posts reaches the application as it is,
// on the statement or on the connection.
TEST_F(CatalogExportsTest, TheCatalogEntrysOutcomeIsPassedThrough)
{
    // The real parent of the wrapped statement, not the recording double, since the double has no
    // diagnostics of its own.
    Connection& connection = *m_statement->GetParentConnection();
    struct Case
    {
        const char* m_name;
        bool m_isAsync;
        SQLRETURN m_result;
        // Where the hook posts its error. Null means that it posts nothing, and then the state and
        // the key of the row are not used.
        DiagManager* m_target;
        DiagState m_state;
        const char* m_key;
        // Empty for the connection error as well: a record posted on the connection is not copied
        // to the statement.
        std::vector<std::string> m_statementStates;
    };
    const Case cases[] = {
        { "statement error", false, SQL_ERROR, &m_statement->GetDiagManager(),
          DIAG_INVALID_NULL_PTR, "InvalidNullTableName", { "HY009" } },
        { "statement error, asynchronous", true, SQL_ERROR, &m_statement->GetDiagManager(),
          DIAG_OPTL_FEAT_NOT_IMPLD, "BookmarkNotSupportedForCursorType", { "HYC00" } },
        { "connection error", false, SQL_ERROR, &connection.GetDiagManager(),
          DIAG_FUNC_SQNCE_ERR, "FuncSeqErr", {} },
        { "warning", false, SQL_SUCCESS_WITH_INFO, nullptr, DIAG_GENERAL_ERROR, nullptr, {} },
        { "no data", true, SQL_NO_DATA, nullptr, DIAG_GENERAL_ERROR, nullptr, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Both are cleared so that a record from the case before cannot be mistaken for one of
        // this case.
        connection.GetDiagManager().Clear();
        m_statement->GetDiagManager().Clear();
        m_recording->SetExecutionModeAtomic(c.m_isAsync);
        m_double.m_result = c.m_result;
        // Captures the loop's case by reference and may run on a pool thread. That holds because
        // the asynchronous cases are collected before the round ends, so the case is still alive
        // when the hook reads it.
        m_double.m_onCall = [&] {
            if (nullptr != c.m_target)
            {
                c.m_target->PostError(
                    ErrorException(c.m_state, ODBC_ERROR, vireo_wstring(c.m_key), -1, -1));
            }
        };
        Names names;
        names.Given("c").Given("s").Null(SQL_NTS).Given("col");
        const Function& function = FunctionNamed("SQLColumnPrivileges");
        SQLRETURN result = Run(function, true, names);
        if (c.m_isAsync)
        {
            EXPECT_EQ(SQL_STILL_EXECUTING, result);
            result = Collect(function, true, names);
        }
        EXPECT_EQ(c.m_result, result);
        EXPECT_EQ(c.m_statementStates, States());
        if (&connection.GetDiagManager() == c.m_target)
        {
            EXPECT_EQ(std::vector<std::string>{ "HY010" }, StatesOf(connection.GetDiagManager()));
        }
    }
    // Removes the hook, whose captured reference belongs to a loop that has ended.
    m_double.m_onCall = nullptr;
    m_double.m_result = SQL_SUCCESS;
}

// The exports over the driver's own objects: each runs under its own name
// and hands its list to the connection, which logs it.
TEST_F(CatalogExportsTest, EveryExportReachesTheConnection)
{
    SQLCHAR c[] = "c";
    SQLCHAR s[] = "s";
    SQLCHAR t[] = "t";
    SQLCHAR x[] = "x";
    std::vector<wchar_t> wc = WideBuffer(U"c");
    std::vector<wchar_t> ws = WideBuffer(U"s");
    std::vector<wchar_t> wt = WideBuffer(U"t");
    std::vector<wchar_t> wx = WideBuffer(U"x");
    // Point into the vectors above, which must not be resized while the table is in use.
    SQLWCHAR* const C = AsSqlWChar(wc);
    SQLWCHAR* const S = AsSqlWChar(ws);
    SQLWCHAR* const T = AsSqlWChar(wt);
    SQLWCHAR* const X = AsSqlWChar(wx);
    const SQLSMALLINT N = SQL_NTS;
    SQLHSTMT h = m_handle;
    // The null catalog of an ODBC 3 application's SQLTables.
    const std::string pattern = "\"a\\_b\\%c\\\\\"";
    struct Case
    {
        const char* m_name;
        std::function<SQLRETURN()> m_call;
        // The call as the connection logs it, under the base name without the W, with quoted texts
        // and NULL for a null one. Both forms of a function thus log the same name, and only the
        // entrance line tells them apart.
        std::string m_logged;
    };
    // Most rows pass plain names; the others carry a rule. SQLTables with a null catalog logs the
    // pattern, SQLPrimaryKeys the current catalog unescaped, and SQLForeignKeys NULL twice.
    // SQLColumnsW passes "x" with length 0 and logs an empty text. The 77 given to
    // SQLSpecialColumnsW arrives unchanged, so the export does not judge that number.
    const Case cases[] = {
        { "SQLTables", [&] { return SQLTables(h, nullptr, 0, s, N, t, N, x, N); },
          "SQLTables(" + pattern + ", \"s\", \"t\", \"x\")" },
        { "SQLTablesW", [&] { return SQLTablesW(h, C, N, S, N, T, N, X, N); },
          "SQLTables(\"c\", \"s\", \"t\", \"x\")" },
        { "SQLTablePrivileges", [&] { return SQLTablePrivileges(h, c, N, s, N, t, N); },
          "SQLTablePrivileges(\"c\", \"s\", \"t\")" },
        { "SQLTablePrivilegesW", [&] { return SQLTablePrivilegesW(h, C, N, S, N, T, N); },
          "SQLTablePrivileges(\"c\", \"s\", \"t\")" },
        { "SQLColumns", [&] { return SQLColumns(h, c, N, s, N, t, 1, x, N); },
          "SQLColumns(\"c\", \"s\", \"t\", \"x\")" },
        { "SQLColumnsW", [&] { return SQLColumnsW(h, C, N, S, N, T, N, X, 0); },
          "SQLColumns(\"c\", \"s\", \"t\", \"\")" },
        { "SQLColumnPrivileges", [&] { return SQLColumnPrivileges(h, c, N, s, N, t, N, x, N); },
          "SQLColumnPrivileges(\"c\", \"s\", \"t\", \"x\")" },
        { "SQLColumnPrivilegesW",
          [&] { return SQLColumnPrivilegesW(h, C, N, S, N, T, N, X, N); },
          "SQLColumnPrivileges(\"c\", \"s\", \"t\", \"x\")" },
        { "SQLForeignKeys",
          [&] { return SQLForeignKeys(h, nullptr, 0, s, N, t, N, nullptr, 0, s, N, x, N); },
          "SQLForeignKeys(NULL, \"s\", \"t\", NULL, \"s\", \"x\")" },
        { "SQLForeignKeysW", [&] { return SQLForeignKeysW(h, C, N, S, N, T, N, C, N, S, N, X, N); },
          "SQLForeignKeys(\"c\", \"s\", \"t\", \"c\", \"s\", \"x\")" },
        { "SQLPrimaryKeys", [&] { return SQLPrimaryKeys(h, nullptr, 0, s, N, t, N); },
          "SQLPrimaryKeys(\"a_b%c\\\", \"s\", \"t\")" },
        { "SQLPrimaryKeysW", [&] { return SQLPrimaryKeysW(h, C, N, S, N, T, N); },
          "SQLPrimaryKeys(\"c\", \"s\", \"t\")" },
        { "SQLSpecialColumns",
          [&] { return SQLSpecialColumns(h, SQL_BEST_ROWID, c, N, s, N, t, N, 2, 1); },
          "SQLSpecialColumns(1, \"c\", \"s\", \"t\", 2, 1)" },
        { "SQLSpecialColumnsW",
          [&] { return SQLSpecialColumnsW(h, 77, C, N, S, N, T, N, 0, 0); },
          "SQLSpecialColumns(77, \"c\", \"s\", \"t\", 0, 0)" },
        { "SQLStatistics", [&] { return SQLStatistics(h, c, N, s, N, t, N, 0, 1); },
          "SQLStatistics(\"c\", \"s\", \"t\", 0, 1)" },
        { "SQLStatisticsW", [&] { return SQLStatisticsW(h, C, N, S, N, T, N, 1, 0); },
          "SQLStatistics(\"c\", \"s\", \"t\", 1, 0)" },
        { "SQLProcedures", [&] { return SQLProcedures(h, c, N, s, N, x, N); },
          "SQLProcedures(\"c\", \"s\", \"x\")" },
        { "SQLProceduresW", [&] { return SQLProceduresW(h, C, N, S, N, X, N); },
          "SQLProcedures(\"c\", \"s\", \"x\")" },
        { "SQLProcedureColumns", [&] { return SQLProcedureColumns(h, c, N, s, N, x, N, t, N); },
          "SQLProcedureColumns(\"c\", \"s\", \"x\", \"t\")" },
        { "SQLProcedureColumnsW",
          [&] { return SQLProcedureColumnsW(h, C, N, S, N, X, N, T, N); },
          "SQLProcedureColumns(\"c\", \"s\", \"x\", \"t\")" },
        { "SQLGetTypeInfo", [&] { return SQLGetTypeInfo(h, SQL_ALL_TYPES); },
          "SQLGetTypeInfo(0)" },
        { "SQLGetTypeInfoW", [&] { return SQLGetTypeInfoW(h, SQL_WVARCHAR); },
          "SQLGetTypeInfo(-9)" },
    };
    std::vector<std::string>& log = RURDriver().m_log.m_calls;
    // The environment turned logging off, and the lines checked below appear only with it on. The
    // driver is shared by the whole process, so the level is put back after the loop; the checks
    // inside do not stop the test, so that line is reached.
    RURDriver().m_log.SetLogLevel(LOG_TRACE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Also drops what SQLCloseCursor logged at the end of the previous round.
        log.clear();
        EXPECT_EQ(SQL_SUCCESS, c.m_call());
        const std::string entrance = std::string("LogFunctionEntrance:") + c.m_name;
        EXPECT_NE(log.end(), std::find(log.begin(), log.end(), entrance));
        EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "LogInfo:" + c.m_logged))
            << ::testing::PrintToString(log);
        // A successful catalog function leaves a cursor open on the statement. Without closing it,
        // the next call on the same handle would be refused with an invalid cursor state. Success
        // here also confirms that there was a cursor to close.
        EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(h));
    }
    RURDriver().m_log.SetLogLevel(LOG_OFF);
    // A null handle is answered by the return code alone, as there is no statement to hold a
    // record. One export with text arguments and one without stand for the rest.
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLTables(nullptr, c, N, s, N, t, N, x, N));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetTypeInfoW(nullptr, 0));
}
