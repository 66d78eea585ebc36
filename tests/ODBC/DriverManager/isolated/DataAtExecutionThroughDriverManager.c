/* Parameters bound as data at execution, through the unixODBC driver manager
 * over the scripted test driver: the SQLParamData / SQLPutData sequence of a
 * query and of a row count, what may and may not be called in the middle of
 * it, what ends it (a refused piece, a cancel), and the values the data store
 * receives when a character is split between two pieces. */

#include "support/DriverManagerHarness.h"

/* The tokens of the two-parameter sequence: the driver hands back the value
 * pointer as bound and never reads through it. */
#define FIRST_TOKEN ((SQLPOINTER)(SQLULEN)0x1234)
#define SECOND_TOKEN ((SQLPOINTER)(SQLULEN)0x5678)

#define PAIR_QUERY "SELECT ? AS v, ? AS w"
#define PAIR_INSERT "INSERT INTO T VALUES (?, ?)"
#define ONE_INSERT "INSERT INTO U VALUES (?)"

static const char SCRIPT[] =
    "{\"queries\": {"
    "  \"" PAIR_QUERY "\": {\"results\": [{\"echo\": true}]},"
    "  \"" PAIR_INSERT "\": {\"results\": [{\"count\": 7}]},"
    "  \"UPDATE T SET X = 1\": {\"results\": [{\"count\": 3}]},"
    "  \"" ONE_INSERT "\": {\"results\": [{\"count\": 1}]}}}";

/* Each parameter a VARCHAR sent as SQL_C_CHAR pieces; the second one's
 * size is 100. */
static void BindPair(SQLHSTMT in_statement, SQLLEN* io_lengths, SQLULEN in_firstSize)
{
    io_lengths[0] = SQL_LEN_DATA_AT_EXEC(0);
    io_lengths[1] = SQL_LEN_DATA_AT_EXEC(0);
    CHECK(Succeeded(SQLBindParameter(in_statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, in_firstSize, 0,
                                     FIRST_TOKEN, 0, &io_lengths[0]),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 100, 0, SECOND_TOKEN,
                                     0, &io_lengths[1]),
                    SQL_HANDLE_STMT, in_statement));
}

/* Binds the pair (after a preparation, which describes the parameters
 * afresh) and executes the text, prepared or direct: whether data is asked
 * for. */
static int StartPair(SQLHSTMT in_statement, SQLLEN* io_lengths, int in_prepared, const char* in_text,
                     SQLULEN in_firstSize)
{
    if (in_prepared)
    {
        if (!Succeeded(SQLPrepare(in_statement, (SQLCHAR*)in_text, SQL_NTS), SQL_HANDLE_STMT, in_statement))
        {
            return 0;
        }
        BindPair(in_statement, io_lengths, in_firstSize);
        return SQL_NEED_DATA == SQLExecute(in_statement);
    }
    BindPair(in_statement, io_lengths, in_firstSize);
    return SQL_NEED_DATA == SQLExecDirect(in_statement, (SQLCHAR*)in_text, SQL_NTS);
}

/* SQLParamData answered SQL_NEED_DATA with the token. */
static int AskedFor(SQLHSTMT in_statement, SQLPOINTER in_token)
{
    SQLPOINTER token = NULL;
    const SQLRETURN result = SQLParamData(in_statement, &token);
    if ((SQL_NEED_DATA != result) || (in_token != token))
    {
        fprintf(stderr, "  SQLParamData gave %d and %p, not %p\n", (int)result, token, in_token);
        StateOf(SQL_HANDLE_STMT, in_statement, 1);
        return 0;
    }
    return 1;
}

static int Put(SQLHSTMT in_statement, const char* in_piece, SQLLEN in_length)
{
    return Succeeded(SQLPutData(in_statement, (SQLPOINTER)in_piece, in_length), SQL_HANDLE_STMT, in_statement);
}

/* "ab" + "cd" for the first parameter, "xyz" for the second; the last
 * SQLParamData's code. */
static SQLRETURN SendPair(SQLHSTMT in_statement)
{
    CHECK(AskedFor(in_statement, FIRST_TOKEN));
    CHECK(Put(in_statement, "ab", 2));
    CHECK(Put(in_statement, "cd", SQL_NTS));
    CHECK(AskedFor(in_statement, SECOND_TOKEN));
    CHECK(Put(in_statement, "xyz", 3));
    return SQLParamData(in_statement, NULL);
}

/* Whether the record file holds the text anywhere. */
static int RecordMentions(const char* in_text)
{
    char* record = ReadHarnessFile("record.jsonl");
    const int found = (NULL != strstr(record, in_text));
    free(record);
    return found;
}

static int SetConnectionTimeout(SQLHDBC in_connection, SQLULEN in_seconds)
{
    return SQLSetConnectAttr(in_connection, SQL_ATTR_CONNECTION_TIMEOUT, (SQLPOINTER)in_seconds, 0);
}

/* The text of a column of the current row; "" when it cannot be read. */
static const char* TextOf(SQLHSTMT in_statement, SQLUSMALLINT in_column)
{
    static char text[64];
    SQLLEN indicator = 0;
    text[0] = '\0';
    if (!Succeeded(SQLGetData(in_statement, in_column, SQL_C_CHAR, text, sizeof(text), &indicator), SQL_HANDLE_STMT,
                   in_statement))
    {
        text[0] = '\0';
    }
    return text;
}

/* A prepared query whose two parameters arrive in pieces answers them as its
 * row; the connection takes no attribute while a statement waits for data. */
static void RunQueryChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLLEN lengths[2];
    CHECK(Succeeded(SQLPrepare(statement, (SQLCHAR*)PAIR_QUERY, SQL_NTS), SQL_HANDLE_STMT, statement));
    BindPair(statement, lengths, 100);
    ClearRecord();
    CHECK(SQL_NEED_DATA == SQLExecute(statement));
    CHECK(FailedWith(SetConnectionTimeout(in_connection, 5), SQL_HANDLE_DBC, in_connection, "HY010"));
    CHECK(SQL_SUCCESS == SendPair(statement));
    CHECK(RecordHasLine("{\"call\":\"push\",\"set\":1,\"parameter\":1,\"value\":\"ab\"}"));
    CHECK(RecordHasLine("{\"call\":\"push\",\"set\":1,\"parameter\":1,\"value\":\"cd\"}"));
    CHECK(RecordHasLine("{\"call\":\"push\",\"set\":1,\"parameter\":2,\"value\":\"xyz\"}"));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"" PAIR_QUERY "\",\"sets\":[[\"abcd\",\"xyz\"]]}"));
    CHECK(SQL_SUCCESS == SQLFetch(statement));
    CHECK(0 == strcmp("abcd", TextOf(statement, 1)));
    CHECK(0 == strcmp("xyz", TextOf(statement, 2)));
    CHECK(SQL_NO_DATA == SQLFetch(statement));
    CHECK(Succeeded(SetConnectionTimeout(in_connection, 5), SQL_HANDLE_DBC, in_connection));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* A direct row count whose parameters arrive in pieces: the count reported,
 * through the statement and through the diagnostic header, is this
 * execution's and not the one before it. */
static void RunRowCountChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLLEN lengths[2];
    SQLLEN count = -1;
    SQLLEN diagnosticCount = -1;
    SQLSMALLINT columns = -1;
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"UPDATE T SET X = 1", SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLRowCount(statement, &count), SQL_HANDLE_STMT, statement));
    CHECK(3 == count);
    BindPair(statement, lengths, 100);
    ClearRecord();
    CHECK(SQL_NEED_DATA == SQLExecDirect(statement, (SQLCHAR*)PAIR_INSERT, SQL_NTS));
    CHECK(SQL_SUCCESS == SendPair(statement));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"" PAIR_INSERT "\",\"sets\":[[\"abcd\",\"xyz\"]]}"));
    CHECK(Succeeded(SQLRowCount(statement, &count), SQL_HANDLE_STMT, statement));
    CHECK(7 == count);
    CHECK(Succeeded(SQLGetDiagField(SQL_HANDLE_STMT, statement, 0, SQL_DIAG_ROW_COUNT, &diagnosticCount, 0, NULL),
                    SQL_HANDLE_STMT, statement));
    CHECK(7 == diagnosticCount);
    CHECK(Succeeded(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement));
    CHECK(0 == columns);
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Calls refused in the middle of the sequence leave it where it was: the
 * application goes on with the right call and the execution completes. The
 * cursor type is refused as unsettable on a prepared statement (HY011) and
 * as out of sequence on a direct one (HY010). unixODBC answers these itself,
 * SQLGetCursorName included, which the driver would answer: what reaches the
 * driver is that the sequence goes on unharmed. */
static void RunRefusalChecks(SQLHDBC in_connection)
{
    int prepared;
    for (prepared = 0; prepared < 2; ++prepared)
    {
        const char* where = prepared ? "prepared" : "direct";
        SQLHSTMT statement = NewStatement(in_connection);
        SQLLEN lengths[2];
        SQLCHAR name[64];
        SQLSMALLINT nameLength = 0;
        SQLULEN timeout = 0;
        CHECK_AT(StartPair(statement, lengths, prepared, PAIR_INSERT, 100), where);
        CHECK_AT(FailedWith(SQLPutData(statement, (SQLPOINTER) "ab", 2), SQL_HANDLE_STMT, statement, "HY010"), where);
        CHECK_AT(AskedFor(statement, FIRST_TOKEN), where);
        CHECK_AT(FailedWith(SQLParamData(statement, NULL), SQL_HANDLE_STMT, statement, "HY010"), where);
        CHECK_AT(FailedWith(SQLSetStmtAttr(statement, SQL_ATTR_CURSOR_TYPE, (SQLPOINTER)SQL_CURSOR_STATIC, 0),
                            SQL_HANDLE_STMT, statement, prepared ? "HY011" : "HY010"),
                 where);
        CHECK_AT(FailedWith(SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, (SQLPOINTER)5, 0), SQL_HANDLE_STMT,
                            statement, "HY010"),
                 where);
        CHECK_AT(FailedWith(SQLGetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, &timeout, 0, NULL), SQL_HANDLE_STMT,
                            statement, "HY010"),
                 where);
        CHECK_AT(FailedWith(SQLGetCursorName(statement, name, sizeof(name), &nameLength), SQL_HANDLE_STMT, statement,
                            "HY010"),
                 where);
        CHECK_AT(Put(statement, "ab", 2), where);
        CHECK_AT(Put(statement, "cd", 2), where);
        CHECK_AT(AskedFor(statement, SECOND_TOKEN), where);
        CHECK_AT(Put(statement, "xyz", SQL_NTS), where);
        ClearRecord();
        CHECK_AT(SQL_SUCCESS == SQLParamData(statement, NULL), where);
        CHECK_AT(RecordHasLine("{\"call\":\"execute\",\"text\":\"" PAIR_INSERT "\",\"sets\":[[\"abcd\",\"xyz\"]]}"),
                 where);
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

/* A piece the driver refuses ends the sequence: the execution is discarded,
 * the next piece is out of sequence, and a prepared statement runs again at
 * once. A piece past the column size (one character, four bytes of UTF-8
 * at most) is delivered before it is refused. */
static void RunRefusedPieceChecks(SQLHDBC in_connection)
{
    static const struct
    {
        const char* m_name;
        SQLULEN m_columnSize;
        const char* m_piece;
        SQLLEN m_length;
        const char* m_state;
        int m_delivered;
    } REFUSALS[] = {{"length -4", 100, "cd", -4, "HY090", 0}, {"past the column size", 1, "cde", 3, "22001", 1}};
    size_t i;
    int prepared;
    for (i = 0; i < sizeof(REFUSALS) / sizeof(REFUSALS[0]); ++i)
    {
        for (prepared = 0; prepared < 2; ++prepared)
        {
            char where[64];
            SQLHSTMT statement = NewStatement(in_connection);
            SQLLEN lengths[2];
            snprintf(where, sizeof(where), "%s, %s", REFUSALS[i].m_name, prepared ? "prepared" : "direct");
            CHECK_AT(StartPair(statement, lengths, prepared, PAIR_INSERT, REFUSALS[i].m_columnSize), where);
            CHECK_AT(AskedFor(statement, FIRST_TOKEN), where);
            CHECK_AT(Put(statement, "ab", 2), where);
            ClearRecord();
            CHECK_AT(FailedWith(SQLPutData(statement, (SQLPOINTER)REFUSALS[i].m_piece, REFUSALS[i].m_length),
                                SQL_HANDLE_STMT, statement, REFUSALS[i].m_state),
                     where);
            CHECK_AT(1 == RecordCount(SQL_HANDLE_STMT, statement), where);
            CHECK_AT(FailedWith(SQLPutData(statement, (SQLPOINTER) "cd", 2), SQL_HANDLE_STMT, statement, "HY010"),
                     where);
            CHECK_AT(FailedWith(SQLParamData(statement, NULL), SQL_HANDLE_STMT, statement, "HY010"), where);
            if (REFUSALS[i].m_delivered)
            {
                CHECK_AT(RecordHasLine("{\"call\":\"push\",\"set\":1,\"parameter\":1,\"value\":\"cde\"}"), where);
                CHECK_AT(!RecordMentions("\"execute\""), where);
            }
            else
            {
                CHECK_AT(RecordHasNoLines(), where);
            }
            CHECK_AT(Succeeded(SetConnectionTimeout(in_connection, 5), SQL_HANDLE_DBC, in_connection), where);
            BindPair(statement, lengths, 100);
            if (prepared)
            {
                CHECK_AT(SQL_NEED_DATA == SQLExecute(statement), where);
            }
            else
            {
                CHECK_AT(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, "HY010"), where);
                CHECK_AT(SQL_NEED_DATA == SQLExecDirect(statement, (SQLCHAR*)PAIR_INSERT, SQL_NTS), where);
            }
            CHECK_AT(SQL_SUCCESS == SendPair(statement), where);
            CHECK_AT(RecordHasLine(
                         "{\"call\":\"execute\",\"text\":\"" PAIR_INSERT "\",\"sets\":[[\"abcd\",\"xyz\"]]}"),
                     where);
            CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
        }
    }
}

/* An idle SQLCancel once a parameter is named ends the sequence without a
 * warning, whatever the application's ODBC version: the prepared query runs
 * again, the direct one is gone. */
static void CheckCancel(SQLHDBC in_connection, const char* in_version, const char* in_sequenceError)
{
    int prepared;
    for (prepared = 0; prepared < 2; ++prepared)
    {
        char where[32];
        SQLHSTMT statement = NewStatement(in_connection);
        SQLLEN lengths[2];
        snprintf(where, sizeof(where), "%s, %s", in_version, prepared ? "prepared" : "direct");
        ClearRecord();
        CHECK_AT(StartPair(statement, lengths, prepared, PAIR_QUERY, 100), where);
        CHECK_AT(AskedFor(statement, FIRST_TOKEN), where);
        CHECK_AT(SQL_SUCCESS == SQLCancel(statement), where);
        CHECK_AT(0 == RecordCount(SQL_HANDLE_STMT, statement), where);
        CHECK_AT(FailedWith(SQLPutData(statement, (SQLPOINTER) "ab", 2), SQL_HANDLE_STMT, statement,
                            in_sequenceError),
                 where);
        CHECK_AT(Succeeded(SetConnectionTimeout(in_connection, 5), SQL_HANDLE_DBC, in_connection), where);
        CHECK_AT(!RecordMentions("\"execute\""), where);
        if (prepared)
        {
            CHECK_AT(SQL_NEED_DATA == SQLExecute(statement), where);
            CHECK_AT(SQL_SUCCESS == SendPair(statement), where);
            CHECK_AT(SQL_SUCCESS == SQLFetch(statement), where);
            CHECK_AT(0 == strcmp("abcd", TextOf(statement, 1)), where);
        }
        else
        {
            CHECK_AT(FailedWith(SQLExecute(statement), SQL_HANDLE_STMT, statement, in_sequenceError), where);
        }
        CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
    }
}

static void RunCancelChecks(SQLHDBC in_connection)
{
    SQLHENV environment;
    SQLHDBC connection;
    CheckCancel(in_connection, "ODBC 3", "HY010");
    if (Connect(SQL_OV_ODBC2, &environment, &connection))
    {
        CheckCancel(connection, "ODBC 2", "S1010");
        Disconnect(environment, connection);
    }
    else
    {
        CHECK(!"connected");
    }
}

/* Binds the one parameter of ONE_INSERT as a VARCHAR(100) at execution,
 * runs the text directly and asks for the parameter: whether it came with
 * the bound buffer as its token. The record starts empty. */
static int StartOne(SQLHSTMT in_statement, SQLSMALLINT in_cType, char* in_buffer, SQLLEN* in_length)
{
    ClearRecord();
    return Succeeded(SQLBindParameter(in_statement, 1, SQL_PARAM_INPUT, in_cType, SQL_VARCHAR, 100, 0, in_buffer, 0,
                                      in_length),
                     SQL_HANDLE_STMT, in_statement) &&
           (SQL_NEED_DATA == SQLExecDirect(in_statement, (SQLCHAR*)ONE_INSERT, SQL_NTS)) &&
           AskedFor(in_statement, in_buffer);
}

/* One VARCHAR parameter sent in pieces that split a character: the data
 * store receives the value whole, from narrow and from wide pieces. */
static void RunSplitCharacterChecks(SQLHDBC in_connection)
{
    /* U+1D11E between its two UTF-16 halves, then "!". */
    static const SQLWCHAR HIGH_HALF[] = {0xD834};
    static const SQLWCHAR LOW_HALF[] = {0xDD1E, '!', 0};
    SQLHSTMT statement = NewStatement(in_connection);
    char buffer[8];
    SQLLEN length = SQL_LEN_DATA_AT_EXEC(0);
    CHECK(StartOne(statement, SQL_C_CHAR, buffer, &length));
    CHECK(Put(statement, "caf\xC3", 4));
    CHECK(Put(statement, "\xA9 ok", SQL_NTS));
    CHECK(SQL_SUCCESS == SQLParamData(statement, NULL));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"" ONE_INSERT "\",\"sets\":[[\"caf\xC3\xA9 ok\"]]}"));

    /* The length in the bound indicator is only a hint. */
    length = SQL_LEN_DATA_AT_EXEC(2);
    CHECK(StartOne(statement, SQL_C_WCHAR, buffer, &length));
    CHECK(Succeeded(SQLPutData(statement, (SQLPOINTER)HIGH_HALF, sizeof(HIGH_HALF)), SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLPutData(statement, (SQLPOINTER)LOW_HALF, SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(SQL_SUCCESS == SQLParamData(statement, NULL));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"" ONE_INSERT "\",\"sets\":[[\"\xF0\x9D\x84\x9E!\"]]}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* After a NULL piece the value is closed: a further piece is refused with
 * HY020, which ends the sequence, and the statement takes the next
 * execution. */
static void RunPieceAfterNullChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    char buffer[8];
    SQLLEN length = SQL_DATA_AT_EXEC;
    CHECK(StartOne(statement, SQL_C_CHAR, buffer, &length));
    CHECK(Put(statement, NULL, SQL_NULL_DATA));
    CHECK(FailedWith(SQLPutData(statement, (SQLPOINTER) "late", 4), SQL_HANDLE_STMT, statement, "HY020"));
    CHECK(!RecordMentions("\"execute\""));

    CHECK(StartOne(statement, SQL_C_CHAR, buffer, &length));
    CHECK(Put(statement, NULL, SQL_NULL_DATA));
    CHECK(SQL_SUCCESS == SQLParamData(statement, NULL));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"" ONE_INSERT "\",\"sets\":[[null]]}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"query", RunQueryChecks},
        {"row-count", RunRowCountChecks},
        {"refusals", RunRefusalChecks},
        {"refused-piece", RunRefusedPieceChecks},
        {"cancel", RunCancelChecks},
        {"split-character", RunSplitCharacterChecks},
        {"piece-after-null", RunPieceAfterNullChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
