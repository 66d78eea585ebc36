/* Parameter conversions through the unixODBC driver manager over the scripted
 * test driver: one bound parameter per execution, and either the value the
 * data store receives or the SQLSTATE of a refusal that reaches nothing. */

#include "support/DriverManagerHarness.h"

static const char SCRIPT[] =
    "{\"queries\": {"
    "  \"INSERT INTO T VALUES (?)\": {\"results\": [{\"count\": 1}]}}}";

static const char INSERT[] = "INSERT INTO T VALUES (?)";

/* One parameter as the application binds it; an APD precision of -1 leaves
 * the descriptor's. */
struct Parameter
{
    const char* m_name;
    SQLSMALLINT m_cType;
    SQLSMALLINT m_sqlType;
    SQLULEN m_columnSize;
    SQLSMALLINT m_digits;
    SQLPOINTER m_value;
    SQLLEN m_bufferLength;
    SQLLEN m_indicator;
    SQLSMALLINT m_appPrecision;
};

/* Whether an execution reached the data store since the record was cleared. */
static int Executed(void)
{
    char* record = ReadHarnessFile("record.jsonl");
    const int executed = (NULL != strstr(record, "\"call\":\"execute\""));
    free(record);
    return executed;
}

/* Executes the insert with the parameter bound. With a state, the execution
 * must fail with it and reach nothing; without one, in_sent is the value
 * as the record shows it. */
static void ExpectOutcome(SQLHDBC in_connection, struct Parameter* io_parameter, const char* in_state,
                          const char* in_sent)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLHDESC apd = SQL_NULL_HDESC;
    char line[1024];
    CHECK_AT(Succeeded(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, io_parameter->m_cType,
                                        io_parameter->m_sqlType, io_parameter->m_columnSize,
                                        io_parameter->m_digits, io_parameter->m_value,
                                        io_parameter->m_bufferLength, &io_parameter->m_indicator),
                       SQL_HANDLE_STMT, statement),
             io_parameter->m_name);
    if (io_parameter->m_appPrecision >= 0)
    {
        CHECK_AT(Succeeded(SQLGetStmtAttr(statement, SQL_ATTR_APP_PARAM_DESC, &apd, 0, NULL), SQL_HANDLE_STMT,
                           statement),
                 io_parameter->m_name);
        CHECK_AT(Succeeded(SQLSetDescField(apd, 1, SQL_DESC_PRECISION,
                                           (SQLPOINTER)(SQLLEN)io_parameter->m_appPrecision, 0),
                           SQL_HANDLE_DESC, apd),
                 io_parameter->m_name);
        CHECK_AT(Succeeded(SQLSetDescField(apd, 1, SQL_DESC_DATA_PTR, io_parameter->m_value, 0), SQL_HANDLE_DESC,
                           apd),
                 io_parameter->m_name);
    }
    ClearRecord();
    if (NULL != in_state)
    {
        CHECK_AT(FailedWith(SQLExecDirect(statement, (SQLCHAR*)INSERT, SQL_NTS), SQL_HANDLE_STMT, statement,
                            in_state),
                 io_parameter->m_name);
        CHECK_AT(!Executed(), io_parameter->m_name);
    }
    else
    {
        CHECK_AT(Succeeded(SQLExecDirect(statement, (SQLCHAR*)INSERT, SQL_NTS), SQL_HANDLE_STMT, statement),
                 io_parameter->m_name);
        snprintf(line, sizeof(line), "{\"call\":\"execute\",\"text\":\"%s\",\"sets\":[[%s]]}", INSERT, in_sent);
        CHECK_AT(RecordHasLine(line), io_parameter->m_name);
    }
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Text bound as SQL_C_CHAR with its length given by SQL_NTS. */
static struct Parameter Text(const char* in_name, const char* in_text, SQLSMALLINT in_sqlType,
                             SQLULEN in_columnSize)
{
    struct Parameter parameter = {in_name, SQL_C_CHAR, in_sqlType, in_columnSize, 0, (SQLPOINTER)in_text,
                                  (SQLLEN)strlen(in_text) + 1, SQL_NTS, -1};
    return parameter;
}

/* Text into dates, intervals, binary and character columns: escapes are
 * exact, interval literals are range-checked, hexadecimal text is checked
 * whole and never cut, and character text is never cut. */
static void RunTextChecks(SQLHDBC in_connection)
{
    static const char LONG_TEXT[] = "abcdefghijklmnopqrstuvwxy";
    static const char FITTING_TEXT[] = "abcdefghijklmnopqrst";
    struct Parameter parameter = Text("date escape in upper case", "{D '2020-02-29'}", SQL_TYPE_DATE, 10);
    ExpectOutcome(in_connection, &parameter, "22018", NULL);

    /* 1 year, 2 months, not negative. */
    parameter = Text("year-month literal", "INTERVAL '1-2' YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH, 0);
    ExpectOutcome(in_connection, &parameter, NULL, "{\"hex\":\"010000000200000000000000\"}");
    parameter = Text("month 12", "1-12", SQL_INTERVAL_YEAR_TO_MONTH, 0);
    ExpectOutcome(in_connection, &parameter, "22018", NULL);

    parameter = Text("hexadecimal longer than the column", "0A1B2C", SQL_VARBINARY, 2);
    ExpectOutcome(in_connection, &parameter, "22001", NULL);
    parameter = Text("odd hexadecimal digits", "ABC", SQL_VARBINARY, 10);
    ExpectOutcome(in_connection, &parameter, "22018", NULL);
    parameter = Text("hexadecimal that fits", "0x0A1B", SQL_VARBINARY, 2);
    ExpectOutcome(in_connection, &parameter, NULL, "{\"hex\":\"0a1b\"}");

    /* A UTF-8 VARCHAR(5) holds five code points of up to four bytes. */
    parameter = Text("25 characters into VARCHAR(5)", LONG_TEXT, SQL_VARCHAR, 5);
    ExpectOutcome(in_connection, &parameter, "22001", NULL);
    parameter = Text("20 characters into VARCHAR(5)", FITTING_TEXT, SQL_VARCHAR, 5);
    ExpectOutcome(in_connection, &parameter, NULL, "\"abcdefghijklmnopqrst\"");
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"text", RunTextChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
