/* The shared fixture of the C programs that drive the scripted test driver
 * through the real unixODBC driver manager: checks that count failures, a
 * temporary folder with the driver registered in its odbcinst.ini, the
 * driver's script written there and its record file read back.
 *
 * The driver reads its script once per process, so each program writes one
 * script for all its cases before it makes its first connection. */

#ifndef VIREO_TESTS_DRIVERMANAGERHARNESS_H
#define VIREO_TESTS_DRIVERMANAGERHARNESS_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

static int s_failures = 0;
static char s_folder[] = "/tmp/vireo-dm-scripted-XXXXXX";

#define CHECK(condition) HarnessCheck((condition), #condition, __LINE__, "")
#define CHECK_AT(condition, where) HarnessCheck((condition), #condition, __LINE__, (where))

static inline void HarnessCheck(int in_condition, const char* in_text, int in_line, const char* in_where)
{
    if (!in_condition)
    {
        fprintf(stderr, "line %d%s%s: failed: %s\n", in_line, (*in_where ? ", " : ""), in_where, in_text);
        ++s_failures;
    }
}

/* The SQLSTATE of the handle's record, "" when there is none. */
static inline const char* StateOf(SQLSMALLINT in_type, SQLHANDLE in_handle, SQLSMALLINT in_record)
{
    static SQLCHAR state[6];
    SQLCHAR message[512];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    state[0] = '\0';
    if (SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, in_record, state, &native, message, sizeof(message),
                                    &length)))
    {
        fprintf(stderr, "  (%s: %s)\n", (const char*)state, (const char*)message);
    }
    return (const char*)state;
}

static inline int Succeeded(SQLRETURN in_result, SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    if (!SQL_SUCCEEDED(in_result))
    {
        StateOf(in_type, in_handle, 1);
    }
    return SQL_SUCCEEDED(in_result);
}

/* The call failed with exactly that SQLSTATE as its first record. */
static inline int FailedWith(SQLRETURN in_result, SQLSMALLINT in_type, SQLHANDLE in_handle, const char* in_state)
{
    return (SQL_ERROR == in_result) && (0 == strcmp(in_state, StateOf(in_type, in_handle, 1)));
}

/* The number of the handle's diagnostic records; -1 when it cannot be read.
 * The header field is an SQLINTEGER: a narrower buffer is overrun. */
static inline SQLINTEGER RecordCount(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    SQLINTEGER records = -1;
    if (!Succeeded(SQLGetDiagField(in_type, in_handle, 0, SQL_DIAG_NUMBER, &records, 0, NULL), in_type, in_handle))
    {
        return -1;
    }
    return records;
}

static inline void HarnessPath(char* out_path, size_t in_size, const char* in_name)
{
    snprintf(out_path, in_size, "%s/%s", s_folder, in_name);
}

static inline int WriteFile(const char* in_name, const char* in_text)
{
    char path[4096];
    FILE* file;
    HarnessPath(path, sizeof(path), in_name);
    file = fopen(path, "w");
    if (NULL == file)
    {
        return 0;
    }
    fputs(in_text, file);
    fclose(file);
    return 1;
}

/* Makes the folder, registers the driver (threading 0, so that the driver
 * manager lets a cancel through), writes the script and names it and the
 * record file to the driver. The script is a format whose one "%s" stands
 * for the folder, where the driver may write its log ("%%" for a "%"). */
static inline int SetUpHarness(const char* in_library, const char* in_script)
{
    char text[4096];
    char path[4096];
    char* script;
    int written;
    if (NULL == mkdtemp(s_folder))
    {
        return 0;
    }
    script = (char*)malloc(strlen(in_script) + strlen(s_folder) + 1);
    if (NULL == script)
    {
        return 0;
    }
    sprintf(script, in_script, s_folder);
    snprintf(text, sizeof(text), "[VireoTestDriver]\nDescription=Test driver\nDriver=%s\nThreading=0\n",
             in_library);
    written = WriteFile("odbcinst.ini", text) && WriteFile("odbc.ini", "") && WriteFile("script.json", script) &&
              WriteFile("record.jsonl", "");
    free(script);
    if (!written)
    {
        return 0;
    }
    setenv("ODBCSYSINI", s_folder, 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    HarnessPath(path, sizeof(path), "odbc.ini");
    setenv("ODBCINI", path, 1);
    HarnessPath(path, sizeof(path), "script.json");
    setenv("VIREO_TEST_SCRIPT", path, 1);
    HarnessPath(path, sizeof(path), "record.jsonl");
    setenv("VIREO_TEST_RECORD", path, 1);
    return 1;
}

/* The whole of a file of the folder, owned by the caller ("" when absent). */
static inline char* ReadHarnessFile(const char* in_name)
{
    char path[4096];
    FILE* file;
    long size;
    char* text;
    HarnessPath(path, sizeof(path), in_name);
    file = fopen(path, "rb");
    if ((NULL == file) || (0 != fseek(file, 0, SEEK_END)) || ((size = ftell(file)) < 0))
    {
        if (NULL != file)
        {
            fclose(file);
        }
        text = (char*)calloc(1, 1);
        return text;
    }
    rewind(file);
    text = (char*)calloc((size_t)size + 1, 1);
    if ((NULL != text) && ((size_t)size != fread(text, 1, (size_t)size, file)))
    {
        text[0] = '\0';
    }
    fclose(file);
    return text;
}

/* Empties the record file, so that a case reads only its own lines. */
static inline void ClearRecord(void)
{
    WriteFile("record.jsonl", "");
}

/* Whether the record holds the line exactly. */
static inline int RecordHasLine(const char* in_line)
{
    char* record = ReadHarnessFile("record.jsonl");
    size_t length = strlen(in_line);
    const char* at = record;
    int found = 0;
    while (!found && (NULL != (at = strstr(at, in_line))))
    {
        found = ((at == record) || ('\n' == at[-1])) && ('\n' == at[length]);
        ++at;
    }
    if (!found)
    {
        fprintf(stderr, "  record lacks %s; it holds:\n%s", in_line, record);
    }
    free(record);
    return found;
}

/* Nothing reached the data store since the record was cleared. */
static inline int RecordHasNoLines(void)
{
    char* record = ReadHarnessFile("record.jsonl");
    int empty = ('\0' == record[0]);
    if (!empty)
    {
        fprintf(stderr, "  the record should be empty; it holds:\n%s", record);
    }
    free(record);
    return empty;
}

static inline void TearDownHarness(void)
{
    const char* names[] = {"odbcinst.ini", "odbc.ini", "script.json", "record.jsonl", "driver.log"};
    char path[4096];
    size_t i;
    for (i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
    {
        HarnessPath(path, sizeof(path), names[i]);
        unlink(path);
    }
    rmdir(s_folder);
}

/* An environment of the ODBC version and a connection to the test driver. */
static inline int Connect(SQLINTEGER in_version, SQLHENV* out_environment, SQLHDBC* out_connection)
{
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    *out_environment = SQL_NULL_HENV;
    *out_connection = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, out_environment)) ||
        !Succeeded(SQLSetEnvAttr(*out_environment, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)(SQLLEN)in_version, 0),
                   SQL_HANDLE_ENV, *out_environment) ||
        !Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, *out_environment, out_connection), SQL_HANDLE_ENV,
                   *out_environment))
    {
        return 0;
    }
    return Succeeded(SQLDriverConnect(*out_connection, NULL, (SQLCHAR*)"DRIVER={VireoTestDriver};", SQL_NTS, out,
                                      sizeof(out), &outLength, SQL_DRIVER_NOPROMPT),
                     SQL_HANDLE_DBC, *out_connection);
}

static inline void Disconnect(SQLHENV in_environment, SQLHDBC in_connection)
{
    CHECK(Succeeded(SQLDisconnect(in_connection), SQL_HANDLE_DBC, in_connection));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_DBC, in_connection));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, in_environment));
}

static inline SQLHSTMT NewStatement(SQLHDBC in_connection)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    CHECK(Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, in_connection, &statement), SQL_HANDLE_DBC, in_connection));
    return statement;
}

/* A case of a program: its name on the command line and its checks over an
 * ODBC 3 connection. */
struct HarnessCase
{
    const char* m_name;
    void (*m_run)(SQLHDBC in_connection);
};

/* The main program: "<program> <driver library> <case>" runs that one case,
 * so that each case has a process (and a script reading) of its own. Returns
 * the exit code after the closing line. */
static inline int RunHarness(int argc, char** argv, const char* in_script, const struct HarnessCase* in_cases,
                             size_t in_caseCount)
{
    const struct HarnessCase* chosen = NULL;
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    size_t i;
    for (i = 0; (argc >= 3) && (i < in_caseCount); ++i)
    {
        if (0 == strcmp(in_cases[i].m_name, argv[2]))
        {
            chosen = &in_cases[i];
        }
    }
    if ((NULL == chosen) || !SetUpHarness(argv[1], in_script))
    {
        fprintf(stderr, "usage: %s <driver library> <case>; the cases:", argv[0]);
        for (i = 0; i < in_caseCount; ++i)
        {
            fprintf(stderr, " %s", in_cases[i].m_name);
        }
        fprintf(stderr, "\n");
        return 2;
    }
    if (Connect(SQL_OV_ODBC3, &environment, &connection))
    {
        chosen->m_run(connection);
        Disconnect(environment, connection);
    }
    else
    {
        CHECK(!"connected");
    }
    TearDownHarness();
    printf("%s %s: %d failed checks (SQLULEN of %u bytes)\n", argv[0], chosen->m_name, s_failures,
           (unsigned)sizeof(SQLULEN));
    return (0 == s_failures) ? 0 : 1;
}

#endif
