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

/* Whether the execution recorded sent a value that begins with in_prefix:
 * a value record's padding bytes hold whatever they held. */
static int ExecutedValueBegins(const char* in_prefix)
{
    char line[1024];
    char* record = ReadHarnessFile("record.jsonl");
    int found;
    snprintf(line, sizeof(line), "{\"call\":\"execute\",\"text\":\"%s\",\"sets\":[[%s", INSERT, in_prefix);
    found = (NULL != strstr(record, line));
    if (!found)
    {
        fprintf(stderr, "  record lacks %s...; it holds:\n%s", line, record);
    }
    free(record);
    return found;
}

/* Executes the insert with the parameter bound. With a state, the execution
 * must fail with it and reach nothing; without one, in_sent is the value
 * as the record shows it, or how it begins when it ends in "*". */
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
        if ('*' == in_sent[strlen(in_sent) - 1])
        {
            snprintf(line, sizeof(line), "%.*s", (int)(strlen(in_sent) - 1), in_sent);
            CHECK_AT(ExecutedValueBegins(line), io_parameter->m_name);
        }
        else
        {
            snprintf(line, sizeof(line), "{\"call\":\"execute\",\"text\":\"%s\",\"sets\":[[%s]]}", INSERT,
                     in_sent);
            CHECK_AT(RecordHasLine(line), io_parameter->m_name);
        }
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
    ExpectOutcome(in_connection, &parameter, NULL, "{\"hex\":\"010000000200000000*");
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

/* A double bound as SQL_C_DOUBLE. */
static struct Parameter Double(const char* in_name, double* in_value, SQLSMALLINT in_sqlType,
                               SQLULEN in_columnSize)
{
    struct Parameter parameter = {in_name, SQL_C_DOUBLE, in_sqlType, in_columnSize, 0, in_value, 0,
                                  (SQLLEN)sizeof(double), -1};
    return parameter;
}

/* Doubles into numbers and text: an integer takes the whole part when it
 * fits and refuses a fraction, and text is sent whole or refused. */
static void RunApproximateChecks(SQLHDBC in_connection)
{
    static double s_halfPastMax = 2147483647.5;
    static double s_pastMax = 2147483648.0;
    static double s_beyondReal = 1e39;
    static double s_twoAndAHalf = 2.5;
    static double s_tenBillion = 1e10;
    static float s_floatTenBillion = 1e10f;
    static double s_fraction = 123.456;
    struct Parameter parameter = Double("2147483647.5 into INTEGER", &s_halfPastMax, SQL_INTEGER, 0);
    ExpectOutcome(in_connection, &parameter, "22001", NULL);
    parameter = Double("2147483648 into INTEGER", &s_pastMax, SQL_INTEGER, 0);
    ExpectOutcome(in_connection, &parameter, "22003", NULL);
    parameter = Double("1e39 into REAL", &s_beyondReal, SQL_REAL, 0);
    ExpectOutcome(in_connection, &parameter, "22003", NULL);
    parameter = Double("2.5 into DOUBLE", &s_twoAndAHalf, SQL_DOUBLE, 0);
    ExpectOutcome(in_connection, &parameter, NULL, "2.5");
    parameter = Double("1e10 into VARCHAR(3)", &s_tenBillion, SQL_VARCHAR, 3);
    ExpectOutcome(in_connection, &parameter, "22003", NULL);
    /* A float's «1e+010» is all integral: it fits whole or not at all. */
    parameter = Double("float 1e10 into VARCHAR(6)", &s_tenBillion, SQL_VARCHAR, 6);
    parameter.m_cType = SQL_C_FLOAT;
    parameter.m_value = &s_floatTenBillion;
    ExpectOutcome(in_connection, &parameter, NULL, "\"1e+010\"");
    parameter.m_name = "float 1e10 into VARCHAR(5)";
    parameter.m_columnSize = 5;
    ExpectOutcome(in_connection, &parameter, "22003", NULL);
    parameter = Double("123.456 into VARCHAR(5)", &s_fraction, SQL_VARCHAR, 5);
    ExpectOutcome(in_connection, &parameter, "22001", NULL);
}

/* A timestamp structure into text at the application's precision: a
 * fraction the text cannot show refuses the value. */
static void RunTimestampChecks(SQLHDBC in_connection)
{
    static SQL_TIMESTAMP_STRUCT s_stamp = {2020, 2, 29, 12, 30, 45, 500000000};
    struct Parameter parameter = {"precision 0", SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 30, 0, &s_stamp, 0,
                                  (SQLLEN)sizeof(s_stamp), 0};
    ExpectOutcome(in_connection, &parameter, "22001", NULL);
    parameter.m_name = "precision 1";
    parameter.m_appPrecision = 1;
    ExpectOutcome(in_connection, &parameter, NULL, "\"2020-02-29 12:30:45.5\"");
}

/* An interval structure bound as in_cType into in_sqlType. */
static struct Parameter Interval(const char* in_name, SQL_INTERVAL_STRUCT* in_value, SQLSMALLINT in_cType,
                                 SQLSMALLINT in_sqlType, SQLULEN in_columnSize, SQLSMALLINT in_digits)
{
    struct Parameter parameter = {in_name, in_cType, in_sqlType, in_columnSize, in_digits, in_value, 0,
                                  (SQLLEN)sizeof(*in_value), -1};
    return parameter;
}

/* Interval structures into intervals and exact numbers: the sign taken from
 * interval_sign, fields out of range and leading fields too wide refused,
 * and seconds kept exactly as far as a DECIMAL holds them. */
static void RunIntervalChecks(SQLHDBC in_connection)
{
    static SQL_INTERVAL_STRUCT s_dayToSecond;
    static SQL_INTERVAL_STRUCT s_days;
    static SQL_INTERVAL_STRUCT s_seconds;
    struct Parameter parameter;
    memset(&s_dayToSecond, 0, sizeof(s_dayToSecond));
    s_dayToSecond.interval_type = SQL_IS_DAY_TO_SECOND;
    s_dayToSecond.interval_sign = SQL_TRUE;
    s_dayToSecond.intval.day_second.day = 3;
    s_dayToSecond.intval.day_second.hour = 4;
    s_dayToSecond.intval.day_second.minute = 5;
    s_dayToSecond.intval.day_second.second = 6;
    /* Days, hours, minutes, seconds and fraction, then the negative flag. */
    parameter = Interval("negative day to second", &s_dayToSecond, SQL_C_INTERVAL_DAY_TO_SECOND,
                         SQL_INTERVAL_DAY_TO_SECOND, 0, 6);
    ExpectOutcome(in_connection, &parameter, NULL, "{\"hex\":\"0300000004000000050000000600000000000000" "01*");
    s_dayToSecond.intval.day_second.hour = 25;
    parameter.m_name = "an hour of 25";
    ExpectOutcome(in_connection, &parameter, "22015", NULL);

    /* The leading precision stays at its default of 2. */
    memset(&s_days, 0, sizeof(s_days));
    s_days.interval_type = SQL_IS_DAY;
    s_days.intval.day_second.day = 123;
    parameter = Interval("123 days into DAY(2)", &s_days, SQL_C_INTERVAL_DAY, SQL_INTERVAL_DAY, 0, 0);
    ExpectOutcome(in_connection, &parameter, "22015", NULL);

    /* 12.34 at scale 2: exponent -2, magnitude 1234 in one word. */
    memset(&s_seconds, 0, sizeof(s_seconds));
    s_seconds.interval_type = SQL_IS_SECOND;
    s_seconds.intval.day_second.second = 12;
    s_seconds.intval.day_second.fraction = 340000;
    parameter = Interval("12.34 seconds into DECIMAL(10,2)", &s_seconds, SQL_C_INTERVAL_SECOND, SQL_DECIMAL, 10, 2);
    parameter.m_appPrecision = 6;
    ExpectOutcome(in_connection, &parameter, NULL,
                  "{\"hex\":\"feffffffd2040000"
                  "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "00000000000000000100*");
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"text", RunTextChecks},
        {"approximate", RunApproximateChecks},
        {"timestamp", RunTimestampChecks},
        {"interval", RunIntervalChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
