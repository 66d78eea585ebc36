/* The statement handle through the unixODBC driver manager over the scripted
 * test driver: output widths, a prepared statement without result columns,
 * the three SQLTables enumerations as the data store receives them, and the
 * driver log. */

#include "support/DriverManagerHarness.h"

/* Above 2^31 - 1: it fits an SQLLEN only on 64-bit builds. */
#define BIG_COUNT 5000000000ULL

/* Prepared texts are logged at the warning level (driver key 40); the
 * transaction behaviours differ from the defaults. */
static const char SCRIPT[] =
    "{\"log\": {\"file\": \"%s/driver.log\", \"level\": 4},"
    " \"driver\": {\"40\": 3},"
    " \"info\": {\"23\": 0, \"24\": 2},"
    " \"queries\": {"
    "  \"SELECT NAME FROM T\": {\"results\": [{\"columns\": [{\"name\": \"NAME\", \"type\": 12, \"size\": 20}],"
    "                                        \"rows\": []}]},"
    "  \"UPDATE T SET X = 1\": {\"results\": [{\"count\": 5000000000}]},"
    "  \"INSERT INTO T VALUES (1)\": {\"results\": [{\"count\": 1}]},"
    "  \"INSERT INTO T VALUES (?, ?, ?)\": {\"results\": [{\"count\": 1}]},"
    "  \"UPDATE T SET X = 2; SELECT X FROM T\": {\"results\": [{\"count\": 3}, {\"count\": null},"
    "      {\"columns\": [{\"name\": \"X\", \"type\": 4}], \"rows\": [[2]]}]},"
    "  \"SELECT 42\": {\"results\": [{\"columns\": [{\"name\": \"X\", \"type\": 4}], \"rows\": [[42]]}]}}}";

/* Exactly the value's width must be written: every byte is pre-filled. */
static void RunWidthChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLLEN length;
    SQLULEN size;
    SQLLEN count;
    SQLCHAR name[32];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;
    SQLRETURN result;

    CHECK(Succeeded(SQLPrepare(statement, (SQLCHAR*)"SELECT NAME FROM T", SQL_NTS), SQL_HANDLE_STMT, statement));
    memset(&length, 0xFF, sizeof(length));
    CHECK(Succeeded(SQLColAttribute(statement, 1, SQL_DESC_LENGTH, NULL, 0, NULL, &length), SQL_HANDLE_STMT,
                    statement));
    CHECK(20 == length);
    memset(&size, 0xFF, sizeof(size));
    CHECK(Succeeded(SQLDescribeCol(statement, 1, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable),
                    SQL_HANDLE_STMT, statement));
    CHECK(20 == size);
    CHECK(SQL_VARCHAR == type);
    CHECK(0 == strcmp("NAME", (const char*)name));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    statement = NewStatement(in_connection);
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"UPDATE T SET X = 1", SQL_NTS), SQL_HANDLE_STMT, statement));
    memset(&count, 0xFF, sizeof(count));
    result = SQLRowCount(statement, &count);
    if (sizeof(SQLLEN) >= 8)
    {
        CHECK(SQL_SUCCESS == result);
        CHECK((SQLLEN)BIG_COUNT == count);
    }
    else
    {
        /* Too big for the 32-bit SQLLEN: unknown, with a warning. */
        CHECK(SQL_SUCCESS_WITH_INFO == result);
        CHECK(-1 == count);
        CHECK(0 == strcmp("01000", StateOf(SQL_HANDLE_STMT, statement, 1)));
    }
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* A prepared statement that is no cursor specification: no columns, and the
 * SQLSTATE for describing one. */
static void CheckPreparedInsert(SQLHDBC in_connection, SQLINTEGER in_version)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLSMALLINT columns = -1;
    SQLLEN count = -1;
    SQLCHAR name[32];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    CHECK(Succeeded(SQLPrepare(statement, (SQLCHAR*)"INSERT INTO T VALUES (1)", SQL_NTS), SQL_HANDLE_STMT,
                    statement));
    CHECK(Succeeded(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement));
    CHECK(0 == columns);
    CHECK(FailedWith(SQLDescribeCol(statement, 1, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable),
                     SQL_HANDLE_STMT, statement, (SQL_OV_ODBC3 == in_version) ? "07005" : "24000"));
    if (SQL_OV_ODBC3 == in_version)
    {
        CHECK(Succeeded(SQLColAttribute(statement, 0, SQL_DESC_COUNT, NULL, 0, NULL, &count), SQL_HANDLE_STMT,
                        statement));
        CHECK(0 == count);
    }
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* For an ODBC 3 application, and for an ODBC 2 one on a connection of its
 * own. */
static void RunPreparedInsertChecks(SQLHDBC in_connection)
{
    SQLHENV environment;
    SQLHDBC connection;
    CheckPreparedInsert(in_connection, SQL_OV_ODBC3);
    if (Connect(SQL_OV_ODBC2, &environment, &connection))
    {
        CheckPreparedInsert(connection, SQL_OV_ODBC2);
        Disconnect(environment, connection);
    }
    else
    {
        CHECK(!"connected");
    }
}

/* The enumerations of catalogs, schemas and table types, as the data store
 * receives them: special forms with the metadata-ID attribute off, and plain
 * SQLTables calls with it on. */
static void RunTablesChecks(SQLHDBC in_connection)
{
    struct Enumeration
    {
        const char* m_catalog;
        const char* m_schema;
        const char* m_types;
        const char* m_recordOff;
        const char* m_recordOn;
    };
    static const struct Enumeration ENUMERATIONS[] = {
        {"%", "", "",
         "{\"call\":\"catalog\",\"table\":1,\"arguments\":[\"%\",\"\",\"\",\"\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":false}",
         "{\"call\":\"catalog\",\"table\":0,\"arguments\":[\"%\",\"\",\"\",\"\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":true}"},
        {"", "%", "",
         "{\"call\":\"catalog\",\"table\":2,\"arguments\":[\"\",\"%\",\"\",\"\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":false}",
         "{\"call\":\"catalog\",\"table\":0,\"arguments\":[\"\",\"%\",\"\",\"\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":true}"},
        {"", "", "%",
         "{\"call\":\"catalog\",\"table\":3,\"arguments\":[\"\",\"\",\"\",\"%\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":false}",
         "{\"call\":\"catalog\",\"table\":0,\"arguments\":[\"\",\"\",\"\",\"%\"],\"escape\":\"\\\\\",\"quote\":\"\\\"\","
         "\"metadataId\":true}"},
    };
    size_t i;
    int metadataId;
    for (metadataId = 0; metadataId < 2; ++metadataId)
    {
        for (i = 0; i < sizeof(ENUMERATIONS) / sizeof(ENUMERATIONS[0]); ++i)
        {
            const struct Enumeration* enumeration = &ENUMERATIONS[i];
            SQLHSTMT statement = NewStatement(in_connection);
            char where[64];
            snprintf(where, sizeof(where), "enumeration %u, metadata ID %d", (unsigned)i, metadataId);
            CHECK_AT(Succeeded(SQLSetStmtAttr(statement, SQL_ATTR_METADATA_ID,
                                              (SQLPOINTER)(SQLULEN)(metadataId ? SQL_TRUE : SQL_FALSE), 0),
                               SQL_HANDLE_STMT, statement),
                     where);
            ClearRecord();
            CHECK_AT(Succeeded(SQLTables(statement, (SQLCHAR*)enumeration->m_catalog, SQL_NTS,
                                         (SQLCHAR*)enumeration->m_schema, SQL_NTS, (SQLCHAR*)"", SQL_NTS,
                                         (SQLCHAR*)enumeration->m_types, SQL_NTS),
                               SQL_HANDLE_STMT, statement),
                     where);
            CHECK_AT(RecordHasLine(metadataId ? enumeration->m_recordOn : enumeration->m_recordOff), where);
            CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
        }
    }
}

/* Bound values reach the data store converted to their SQL types: an
 * integer, a wide text with a non-ASCII letter, and a NULL. */
static void RunParameterChecks(SQLHDBC in_connection)
{
    static const SQLWCHAR TEXT[] = {'i', 't', '\'', 's', ' ', 0xE9, 0};
    SQLHSTMT statement = NewStatement(in_connection);
    SQLINTEGER number = 42;
    SQLLEN numberLength = sizeof(number);
    SQLWCHAR text[8];
    SQLLEN textLength = SQL_NTS;
    SQLINTEGER nothing = 7;
    SQLLEN nothingIndicator = SQL_NULL_DATA;
    memcpy(text, TEXT, sizeof(TEXT));
    CHECK(Succeeded(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &number, 0,
                                     &numberLength),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 20, 0, text,
                                     sizeof(text), &textLength),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLBindParameter(statement, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nothing, 0,
                                     &nothingIndicator),
                    SQL_HANDLE_STMT, statement));
    ClearRecord();
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"INSERT INTO T VALUES (?, ?, ?)", SQL_NTS), SQL_HANDLE_STMT,
                    statement));
    CHECK(RecordHasLine("{\"call\":\"prepare\",\"text\":\"INSERT INTO T VALUES (?, ?, ?)\"}"));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"INSERT INTO T VALUES (?, ?, ?)\","
                        "\"sets\":[[42,\"it's \xC3\xA9\",null]]}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Several results of one execution, walked with SQLMoreResults to the end: a
 * count, an unknown count, then a result set read from its cursor. */
static void RunResultsChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLLEN count = 0;
    SQLSMALLINT columns = -1;
    SQLINTEGER value = -1;
    SQLLEN indicator = 0;
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"UPDATE T SET X = 2; SELECT X FROM T", SQL_NTS),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLRowCount(statement, &count), SQL_HANDLE_STMT, statement));
    CHECK(3 == count);
    CHECK(Succeeded(SQLMoreResults(statement), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLRowCount(statement, &count), SQL_HANDLE_STMT, statement));
    CHECK(-1 == count);
    CHECK(Succeeded(SQLMoreResults(statement), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement));
    CHECK(1 == columns);
    CHECK(SQL_SUCCESS == SQLFetch(statement));
    CHECK(SQL_SUCCESS == SQLGetData(statement, 1, SQL_C_SLONG, &value, sizeof(value), &indicator));
    CHECK(2 == value);
    CHECK(SQL_NO_DATA == SQLFetch(statement));
    CHECK(SQL_NO_DATA == SQLMoreResults(statement));
    /* A direct query is gone at the end. */
    CHECK(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "HY010"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

static void RunInformationChecks(SQLHDBC in_connection)
{
    SQLUSMALLINT behavior = 99;
    CHECK(Succeeded(SQLGetInfo(in_connection, SQL_CURSOR_COMMIT_BEHAVIOR, &behavior, sizeof(behavior), NULL),
                    SQL_HANDLE_DBC, in_connection));
    CHECK(SQL_CB_DELETE == behavior);
    CHECK(Succeeded(SQLGetInfo(in_connection, SQL_CURSOR_ROLLBACK_BEHAVIOR, &behavior, sizeof(behavior), NULL),
                    SQL_HANDLE_DBC, in_connection));
    CHECK(SQL_CB_PRESERVE == behavior);
}

/* Whether the log line that ends with the text also holds the tag. */
static int LogLineHas(const char* in_log, const char* in_text, const char* in_tag)
{
    const char* found = strstr(in_log, in_text);
    const char* start = found;
    if (NULL == found)
    {
        fprintf(stderr, "  the log lacks %s", in_text);
        return 0;
    }
    while ((start > in_log) && ('\n' != start[-1]))
    {
        --start;
    }
    return (NULL != strstr(start, in_tag)) && (strstr(start, in_tag) < found);
}

/* At level 4 the log holds the prepared text, at the level key 40 gives, and
 * the attribute asked for. */
static void RunLogChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLULEN timeout = 99;
    char* log;
    CHECK(Succeeded(SQLPrepare(statement, (SQLCHAR*)"SELECT 42", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLGetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, &timeout, 0, NULL), SQL_HANDLE_STMT,
                    statement));
    CHECK(0 == timeout);
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    log = ReadHarnessFile("driver.log");
    CHECK(LogLineHas(log, "Preparing query: SELECT 42\n", " WARN  "));
    CHECK(NULL != strstr(log, "Attribute: SQL_ATTR_QUERY_TIMEOUT (0)\n"));
    free(log);
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"widths", RunWidthChecks},
        {"insert", RunPreparedInsertChecks},
        {"tables", RunTablesChecks},
        {"parameters", RunParameterChecks},
        {"results", RunResultsChecks},
        {"information", RunInformationChecks},
        {"log", RunLogChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
