/*
 * Checks what the ODBC exports answer before a driver exists, after its last environment is freed
 * and after it is marked destroyed. This state belongs to the whole process, so each scenario runs
 * in a child process of its own through EXPECT_EXIT and reports by exit code: 0 for success,
 * otherwise a count of failures, or 90 and 91 when the set-up goes wrong. Tables of Refusal rows
 * pair a call with its result and its exact standard-error text, which CheckRows captures and
 * compares. HandleChecks works on a live driver instead and looks at output handles, log entries
 * and diagnostics.
 */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Driver.h"
#include "ODBC/DriverState.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

// Not an ODBC function, so sql.h does not declare it. The declaration needs C linkage to match the
// name of the export.
extern "C" SQLRETURN SQL_API SQLDriverLoad();

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    // Standard error of one stretch of a child, read back as text.
    class CapturedStderr
    {
    public:
        // The old descriptor is saved before descriptor 2 is redirected, and pending text is
        // flushed in between, so that it does not turn up in the capture.
        CapturedStderr() : m_file(tmpfile()), m_saved(dup(2))
        {
            fflush(stderr);
            dup2(fileno(m_file), 2);
        }

        ~CapturedStderr()
        {
            // Does nothing after Take(). Without a Take() it puts standard error back before the
            // file is closed.
            Restore();
            fclose(m_file);
        }

        // Ends the capture and returns its text. Restore() comes first, because its flush still
        // has to go to the file. The rewind is needed because the redirected descriptor shares its
        // file position with m_file, so the writes have left it at the end.
        std::string Take()
        {
            Restore();
            std::string text;
            rewind(m_file);
            // The character stays an int until it has been compared with EOF, so that no byte
            // value can be taken for the end.
            for (int c = fgetc(m_file); EOF != c; c = fgetc(m_file))
            {
                text.push_back(static_cast<char>(c));
            }
            return text;
        }

    private:
        void Restore()
        {
            // -1 means already restored, which lets both Take() and the destructor call this.
            if (-1 != m_saved)
            {
                fflush(stderr);
                dup2(m_saved, 2);
                close(m_saved);
                m_saved = -1;
            }
        }

        FILE* const m_file;
        int m_saved;
    };

    // One call of a table: what it returns and the exact standard-error text.
    struct Refusal
    {
        const char* m_name;
        // A plain function pointer without arguments, which is why each call of the tables has a
        // small wrapper below.
        SQLRETURN (*m_call)();
        SQLRETURN m_result;
        // Only borrowed: the string behind it has to outlive the row. The scenarios keep their
        // expected texts in local strings for this reason.
        const char* m_stderr;
    };

    // A non-null value that no allocation returned. In the tables the driver's state alone decides
    // the answer; HandleChecks presents it to a live driver as a handle only with validation on.
    const SQLHANDLE SOME_HANDLE = reinterpret_cast<SQLHANDLE>(0x1000);

    SQLRETURN FreeStmtClose()
    {
        return SQLFreeStmt(SOME_HANDLE, SQL_CLOSE);
    }

    SQLRETURN FreeStmtDrop()
    {
        // A drop is answered by the release code: its row expects the text of SQLFreeHandle_IMPL,
        // while SQL_CLOSE is reported under SQLFreeStmt.
        return SQLFreeStmt(SOME_HANDLE, SQL_DROP);
    }

    SQLRETURN FreeStatement()
    {
        return SQLFreeHandle(SQL_HANDLE_STMT, SOME_HANDLE);
    }

    SQLRETURN FreeEnvironment()
    {
        return SQLFreeHandle(SQL_HANDLE_ENV, SOME_HANDLE);
    }

    SQLRETURN Disconnect()
    {
        return SQLDisconnect(SOME_HANDLE);
    }

    SQLRETURN Execute()
    {
        return SQLExecute(SOME_HANDLE);
    }

    SQLRETURN Fetch()
    {
        return SQLFetch(SOME_HANDLE);
    }

    // The output slot for refused allocations, preset before each call so that a write to it can
    // be noticed.
    SQLHANDLE g_untouched = SOME_HANDLE;

    SQLRETURN AllocConnection()
    {
        g_untouched = SOME_HANDLE;
        const SQLRETURN result = SQLAllocHandle(SQL_HANDLE_DBC, SOME_HANDLE, &g_untouched);
        // No row expects 99, so a refusal that wrote to the output handle fails its row even when
        // the return code was right.
        return (SOME_HANDLE == g_untouched) ? result : 99;
    }

    SQLRETURN AllocEnvironment()
    {
        g_untouched = SOME_HANDLE;
        const SQLRETURN result = SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &g_untouched);
        return (SOME_HANDLE == g_untouched) ? result : 99;
    }

    SQLRETURN DriverLoad()
    {
        // Comes first in each table with SQL_SUCCESS and no text: this call is accepted in each of
        // the states tested.
        return SQLDriverLoad();
    }

    // The newline belongs to the text, because the rows compare the whole output exactly.
    const char* const NOT_INIT = "Driver not yet initialized!\n";
    const char* const DESTROYED = "Driver already destroyed!\n";

    // Builds one expected report, for example "CInterface/CInterface.cpp:SQLFetch:2131: Driver
    // already destroyed!" and its newline. The number is compared with the rest, so a report
    // carrying another one fails its row.
    std::string Line(const char* in_name, int in_line, const char* in_text)
    {
        return std::string("CInterface/CInterface.cpp:") + in_name + ":" + std::to_string(in_line) +
               ": " + in_text;
    }

    // Runs each call with standard error captured; the exit code tells the
    // parent how many rows failed, the rows themselves go to standard error.
    int CheckRows(const Refusal* in_rows, size_t in_count)
    {
        int failures = 0;
        for (size_t i = 0; i < in_count; ++i)
        {
            // One capture per row. Take() has already put standard error back when a mismatch is
            // printed, so the message reaches the real output.
            CapturedStderr captured;
            const SQLRETURN result = in_rows[i].m_call();
            const std::string text = captured.Take();
            if ((result != in_rows[i].m_result) || (text != in_rows[i].m_stderr))
            {
                ++failures;
                fprintf(stderr, "%s: result %d, standard error \"%s\"\n", in_rows[i].m_name, result,
                        text.c_str());
            }
        }
        return failures;
    }

    SQLHANDLE AllocateEnvironmentOrDie()
    {
        SQLHANDLE environment = nullptr;
        if (SQL_SUCCESS != SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment))
        {
            fprintf(stderr, "environment allocation failed\n");
            // Leaves at once without running exit handlers. 90 is far above the number of rows in
            // a table, so it cannot be read as a count of failed rows.
            _exit(90);
        }
        return environment;
    }

    void BeforeAnyAllocation()
    {
        // These strings own the texts that the rows point to through c_str(), so they must live
        // until CheckRows has returned.
        const std::string notInit1010 = Line("SQLFreeHandle_IMPL", 1010, NOT_INIT);
        const std::string stmt = Line("SQLFreeStmt", 2233, NOT_INIT);
        const std::string alloc = Line("SQLAllocHandle", 1029, NOT_INIT);
        const std::string disconnect = Line("SQLDisconnect", 1931, NOT_INIT);
        const std::string execute = Line("SQLExecute", 2079, NOT_INIT);
        const Refusal rows[] = {
            { "SQLDriverLoad", &DriverLoad, SQL_SUCCESS, "" },
            { "SQLFreeStmt close", &FreeStmtClose, SQL_ERROR, stmt.c_str() },
            { "SQLFreeStmt drop", &FreeStmtDrop, SQL_ERROR, notInit1010.c_str() },
            { "SQLFreeHandle", &FreeStatement, SQL_ERROR, notInit1010.c_str() },
            { "SQLAllocHandle connection", &AllocConnection, SQL_ERROR, alloc.c_str() },
            { "SQLDisconnect", &Disconnect, SQL_ERROR, disconnect.c_str() },
            { "SQLExecute", &Execute, SQL_ERROR, execute.c_str() },
        };
        _exit(CheckRows(rows, sizeof(rows) / sizeof(rows[0])));
    }

    // After the last environment is released every call but an environment
    // allocation fails again, and a new allocation builds a new driver.
    void AfterTheLastEnvironment(bool in_relaxed)
    {
        // Set before the first allocation, so that the setting is there when the driver is built.
        if (in_relaxed)
        {
            VireoSettingReader::SetSetting("RelaxedErrorReportingDuringUnload", "1", true);
        }
        // Two environments show that the driver hangs on the last one: the state is still ready
        // after the first release and falls back to not initialized only with the second.
        SQLHANDLE first = AllocateEnvironmentOrDie();
        SQLHANDLE second = AllocateEnvironmentOrDie();
        if ((DRIVER_READY != GetDriverState()) ||
            (SQL_SUCCESS != SQLFreeHandle(SQL_HANDLE_ENV, first)) ||
            (DRIVER_READY != GetDriverState()) ||
            (SQL_SUCCESS != SQLFreeHandle(SQL_HANDLE_ENV, second)) ||
            (DRIVER_NOT_INITIALIZED != GetDriverState()))
        {
            _exit(91);
        }
        const std::string notInit1010 = Line("SQLFreeHandle_IMPL", 1010, NOT_INIT);
        const std::string stmt = Line("SQLFreeStmt", 2233, NOT_INIT);
        const std::string alloc = Line("SQLAllocHandle", 1029, NOT_INIT);
        const Refusal strict[] = {
            { "SQLDriverLoad", &DriverLoad, SQL_SUCCESS, "" },
            { "SQLFreeStmt close", &FreeStmtClose, SQL_ERROR, stmt.c_str() },
            { "SQLFreeStmt drop", &FreeStmtDrop, SQL_ERROR, notInit1010.c_str() },
            { "SQLFreeHandle", &FreeEnvironment, SQL_ERROR, notInit1010.c_str() },
            { "SQLAllocHandle connection", &AllocConnection, SQL_ERROR, alloc.c_str() },
        };
        // Differs from the strict table in the two releases, the drop and the freed environment,
        // which now succeed silently. Closing a statement and allocating a connection are refused
        // as before.
        const Refusal relaxed[] = {
            { "SQLDriverLoad", &DriverLoad, SQL_SUCCESS, "" },
            { "SQLFreeStmt close", &FreeStmtClose, SQL_ERROR, stmt.c_str() },
            { "SQLFreeStmt drop", &FreeStmtDrop, SQL_SUCCESS, "" },
            { "SQLFreeHandle", &FreeEnvironment, SQL_SUCCESS, "" },
            { "SQLAllocHandle connection", &AllocConnection, SQL_ERROR, alloc.c_str() },
        };
        // The 5 is the number of rows in both tables and has to change along with them.
        int failures = in_relaxed ? CheckRows(relaxed, 5) : CheckRows(strict, 5);
        // Taken before the new allocation, which must add exactly one driver: an old driver used
        // again would leave the count as it was.
        const int driversBefore = Vireo::TestDriver::GetTestDriverRecord().m_driversCreated;
        SQLHANDLE again = AllocateEnvironmentOrDie();
        if ((DRIVER_READY != GetDriverState()) ||
            (driversBefore + 1 != Vireo::TestDriver::GetTestDriverRecord().m_driversCreated) ||
            (SQL_SUCCESS != SQLFreeHandle(SQL_HANDLE_ENV, again)))
        {
            ++failures;
        }
        _exit(failures);
    }

    void AfterMarkDriverDestroyed(bool in_relaxed)
    {
        if (in_relaxed)
        {
            VireoSettingReader::SetSetting("RelaxedErrorReportingDuringUnload", "1", true);
        }
        // The handle is dropped on purpose: the driver is marked destroyed while an environment
        // still exists.
        AllocateEnvironmentOrDie();
        MarkDriverDestroyed();
        const std::string destroyed1010 = Line("SQLFreeHandle_IMPL", 1010, DESTROYED);
        const std::string stmt = Line("SQLFreeStmt", 2233, DESTROYED);
        const std::string alloc = Line("SQLAllocHandle", 1029, DESTROYED);
        const std::string disconnect = Line("SQLDisconnect", 1931, DESTROYED);
        const std::string fetch = Line("SQLFetch", 2131, DESTROYED);
        // Unlike the not initialized state, this one is final: even allocating an environment is
        // refused, and the text says destroyed.
        const Refusal strict[] = {
            { "SQLDriverLoad", &DriverLoad, SQL_SUCCESS, "" },
            { "SQLFreeStmt close", &FreeStmtClose, SQL_ERROR, stmt.c_str() },
            { "SQLFreeHandle", &FreeEnvironment, SQL_ERROR, destroyed1010.c_str() },
            { "SQLAllocHandle environment", &AllocEnvironment, SQL_ERROR, alloc.c_str() },
            { "SQLAllocHandle connection", &AllocConnection, SQL_ERROR, alloc.c_str() },
            { "SQLDisconnect", &Disconnect, SQL_ERROR, disconnect.c_str() },
            { "SQLFetch", &Fetch, SQL_ERROR, fetch.c_str() },
        };
        // A disconnect during unload passes silently, like a release.
        const Refusal relaxed[] = {
            { "SQLDriverLoad", &DriverLoad, SQL_SUCCESS, "" },
            { "SQLFreeStmt close", &FreeStmtClose, SQL_ERROR, stmt.c_str() },
            { "SQLFreeHandle", &FreeEnvironment, SQL_SUCCESS, "" },
            { "SQLAllocHandle environment", &AllocEnvironment, SQL_ERROR, alloc.c_str() },
            { "SQLDisconnect", &Disconnect, SQL_SUCCESS, "" },
            { "SQLFetch", &Fetch, SQL_ERROR, fetch.c_str() },
        };
        _exit(in_relaxed ? CheckRows(relaxed, sizeof(relaxed) / sizeof(relaxed[0]))
                         : CheckRows(strict, sizeof(strict) / sizeof(strict[0])));
    }

    void CallFromExitHandler()
    {
        const SQLRETURN result = SQLFreeStmt(SOME_HANDLE, SQL_CLOSE);
        fprintf(stderr, "exit handler result %d\n", result);
        // Sends the text out before the process ends, since the parent matches it.
        fflush(stderr);
    }

    // The child's own hook is registered before the driver's, so it runs
    // after the driver was marked destroyed.
    void ExitHandlerAfterTheDriversHook()
    {
        // Exit handlers run in the reverse order of their registration, so this has to come before
        // the allocation that brings in the driver's hook.
        atexit(&CallFromExitHandler);
        AllocateEnvironmentOrDie();
        // Here exit() is needed, because _exit() would skip the very handlers under test.
        exit(0);
    }
}

namespace
{
    int g_failures = 0;

    // Counts instead of using gtest's EXPECT, whose failures in the child would not reach the
    // parent. The count becomes the child's exit code, and the text on standard error names the
    // check.
    void Expect(bool in_condition, const char* in_what)
    {
        if (!in_condition)
        {
            ++g_failures;
            fprintf(stderr, "failed: %s\n", in_what);
        }
    }

    std::vector<std::string>& LogCalls()
    {
        // The cast holds because the driver linked into the test is the double. A driver has to
        // exist, so this may be called only between an environment's allocation and the last
        // release.
        return static_cast<Vireo::TestDriver::TestRURDriver*>(
                   Vireo::RUR::RURDriverSingleton::GetRURDriver())
            ->m_log.m_calls;
    }

    bool Logged(const std::string& in_call)
    {
        // Looks for the whole entry, level prefix included, among the calls logged since the list
        // was last cleared.
        for (const std::string& call : LogCalls())
        {
            if (call == in_call)
            {
                return true;
            }
        }
        return false;
    }

    // The refusals of SQLAllocHandle: output handle, result, records, and
    // no handle's diagnostics touched.
    void HandleChecks(bool in_validation)
    {
        VireoSettingReader::SetSetting("EnableODBCHandleValidation", in_validation ? "1" : "0",
                                       true);
        // A non-null input on the very first allocation: the driver made
        // for it is given up again.
        SQLHANDLE output = SOME_HANDLE;
        // An environment has no parent handle, so the input must be null. This refusal sets the
        // output to null, whereas the refusals on driver state in the tables leave it untouched.
        Expect(SQL_INVALID_HANDLE == SQLAllocHandle(SQL_HANDLE_ENV, SOME_HANDLE, &output),
               "non-null input");
        Expect(nullptr == output, "non-null input leaves a null output");
        Expect(DRIVER_NOT_INITIALIZED == GetDriverState(), "state stays 0");
        const Vireo::TestDriver::TestDriverRecord& record =
            Vireo::TestDriver::GetTestDriverRecord();
        // One driver created and one deleted: the failed allocation built a driver and did not
        // keep it.
        Expect((1 == record.m_driversCreated) && (1 == record.m_driversDeleted),
               "driver given up");

        // The teardown of the driver given up forgot the settings.
        VireoSettingReader::SetSetting("EnableODBCHandleValidation", in_validation ? "1" : "0",
                                       true);
        SQLHANDLE environment = AllocateEnvironmentOrDie();
        Expect(Logged("LogInfo:Allocating environment handle."), "environment record");
        // Kept for the look at the diagnostics near the end, so it is used only while the
        // environment is still allocated.
        Environment* const object = Driver::GetDriverUnchecked()->GetEnvironment(environment);
        Expect(nullptr != object, "environment registered");

        output = SOME_HANDLE;
        // ODBC's handle types run from 1 to 4, so 5 is the first value beyond them. The
        // environment itself is valid, hence SQL_ERROR and not SQL_INVALID_HANDLE.
        Expect(SQL_ERROR == SQLAllocHandle(5, environment, &output), "type 5");
        Expect(nullptr == output, "type 5 output");

        // Emptied so that the entries found below were written by the calls that follow.
        LogCalls().clear();
        output = SOME_HANDLE;
        Expect(SQL_INVALID_HANDLE == SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &output),
               "statement on a null connection");
        Expect(nullptr == output, "null connection output");
        Expect(Logged("LogInfo:Allocating statement handle."), "statement record");
        Expect(Logged("LogError:Invalid connection handle."), "invalid connection record");

        output = SOME_HANDLE;
        Expect(SQL_INVALID_HANDLE == SQLAllocHandle(SQL_HANDLE_DBC, nullptr, &output),
               "connection on a null environment");
        Expect(Logged("LogError:Invalid environment handle."), "invalid environment record");
        // Handles of the wrong kind or of unknown origin are tried only with validation on. Null
        // is refused in both modes and is therefore checked outside this block.
        if (in_validation)
        {
            // An environment is no connection, and a value never handed out
            // is no environment.
            output = SOME_HANDLE;
            Expect(SQL_INVALID_HANDLE == SQLAllocHandle(SQL_HANDLE_STMT, environment, &output),
                   "statement on an environment");
            Expect(nullptr == output, "statement on an environment output");
            output = SOME_HANDLE;
            Expect(SQL_INVALID_HANDLE == SQLAllocHandle(SQL_HANDLE_DBC, SOME_HANDLE, &output),
                   "connection on an unknown environment");
            Expect(SQL_INVALID_HANDLE == SQLFreeHandle(SQL_HANDLE_DBC, SOME_HANDLE),
                   "freeing an unknown connection");
            Expect(SQL_INVALID_HANDLE == SQLFreeHandle(SQL_HANDLE_ENV, SOME_HANDLE),
                   "freeing an unknown environment");
        }
        Expect(SQL_INVALID_HANDLE == SQLFreeStmt(nullptr, SQL_CLOSE), "null statement");
        Expect(SQL_INVALID_HANDLE == SQLFreeHandle(SQL_HANDLE_STMT, nullptr), "null release");
        // Covers the refusals since the environment was allocated, type 5 among them: they show in
        // the return code, and some in the log, but leave no record on the environment.
        Expect(0 == DiagTestDoubles::CountOf(object->GetDiagManager()),
               "the environment's diagnostics are untouched");

        LogCalls().clear();
        // Frees the only environment, so the driver goes with it and the state returns to not
        // initialized.
        Expect(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, environment), "release");
        Expect(DRIVER_NOT_INITIALIZED == GetDriverState(), "released");
        _exit(g_failures);
    }
}

TEST(DriverState, HandleChecksWithValidationOffAndOn)
{
    for (bool validation : { false, true })
    {
        SCOPED_TRACE(validation ? "validation on" : "validation off");
        // Each round gets a child of its own, so g_failures, the settings and the driver state
        // start afresh for the second mode.
        EXPECT_EXIT(HandleChecks(validation), testing::ExitedWithCode(0), "");
    }
}

TEST(DriverState, BeforeAnyAllocation)
{
    EXPECT_EXIT(BeforeAnyAllocation(), testing::ExitedWithCode(0), "");
}

TEST(DriverState, AfterTheLastEnvironmentIsFreed)
{
    for (bool relaxed : { false, true })
    {
        SCOPED_TRACE(relaxed ? "relaxed" : "strict");
        EXPECT_EXIT(AfterTheLastEnvironment(relaxed), testing::ExitedWithCode(0), "");
    }
}

TEST(DriverState, AfterMarkDriverDestroyed)
{
    for (bool relaxed : { false, true })
    {
        SCOPED_TRACE(relaxed ? "relaxed" : "strict");
        EXPECT_EXIT(AfterMarkDriverDestroyed(relaxed), testing::ExitedWithCode(0), "");
    }
}

TEST(DriverState, AnExportCalledAtExitFindsTheDriverDestroyed)
{
    // The two texts must appear in this order: the export's refusal first, then the handler's own
    // message, where -1 is SQL_ERROR. The exit code stays 0 although the call failed.
    EXPECT_EXIT(ExitHandlerAfterTheDriversHook(), testing::ExitedWithCode(0),
                "CInterface/CInterface.cpp:SQLFreeStmt:2233: Driver already destroyed!\n"
                "exit handler result -1\n");
}
