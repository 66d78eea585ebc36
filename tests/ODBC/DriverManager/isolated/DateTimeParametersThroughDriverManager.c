/* Date and timestamp parameters through the unixODBC driver manager over the
 * scripted test driver: the structures and the escape text reach the data
 * store as SQL date-time values, and an impossible date is refused before
 * the data store sees anything. */

#include "support/DriverManagerHarness.h"

static const char SCRIPT[] =
    "{\"queries\": {"
    "  \"INSERT INTO T VALUES (?, ?, ?)\": {\"results\": [{\"count\": 1}]}}}";

static const char INSERT[] = "INSERT INTO T VALUES (?, ?, ?)";

/* The values as the data store holds them, in the host's byte order (these
 * builds are little-endian): a date is three 16-bit fields, a timestamp six
 * 16-bit fields and a 32-bit fraction in nanoseconds. */
static void RunValueChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQL_DATE_STRUCT date;
    SQL_TIMESTAMP_STRUCT stamp;
    SQLCHAR text[] = "{ts '2020-01-02 03:04:05.5'}";
    SQLLEN dateLength = sizeof(date);
    SQLLEN stampLength = sizeof(stamp);
    SQLLEN textLength = SQL_NTS;
    date.year = 2024;
    date.month = 2;
    date.day = 29;
    stamp.year = 2020;
    stamp.month = 1;
    stamp.day = 2;
    stamp.hour = 3;
    stamp.minute = 4;
    stamp.second = 5;
    stamp.fraction = 123000000;
    CHECK(Succeeded(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &date, 0,
                                     &dateLength),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                     &stamp, 0, &stampLength),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLBindParameter(statement, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 23, 3, text,
                                     sizeof(text), &textLength),
                    SQL_HANDLE_STMT, statement));
    ClearRecord();
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)INSERT, SQL_NTS), SQL_HANDLE_STMT, statement));
    CHECK(RecordHasLine("{\"call\":\"execute\",\"text\":\"INSERT INTO T VALUES (?, ?, ?)\","
                        "\"sets\":[[{\"hex\":\"e80702001d00\"},"
                        "{\"hex\":\"e40701000200030004000500c0d45407\"},"
                        "{\"hex\":\"e407010002000300040005000065cd1d\"}]]}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Whether an execution reached the data store since the record was cleared. */
static int Executed(void)
{
    char* record = ReadHarnessFile("record.jsonl");
    const int executed = (NULL != strstr(record, "\"call\":\"execute\""));
    free(record);
    return executed;
}

/* A date, the text with the given indicator, and the text as NULL, all
 * bound as dates. */
static void BindDateAndText(SQLHSTMT in_statement, SQL_DATE_STRUCT* in_date, SQLLEN* in_dateLength,
                            SQLCHAR* in_text, SQLLEN in_textSize, SQLLEN* in_textIndicator)
{
    static SQLLEN s_null = SQL_NULL_DATA;
    CHECK(Succeeded(SQLBindParameter(in_statement, 1, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0,
                                     in_date, 0, in_dateLength),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_DATE, 10, 0, in_text,
                                     in_textSize, in_textIndicator),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLBindParameter(in_statement, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_DATE, 10, 0, in_text,
                                     in_textSize, &s_null),
                    SQL_HANDLE_STMT, in_statement));
}

/* 2023 has no February 29 (22007), and a time of day does not fit a date
 * (22008): each is refused and nothing is executed. */
static void RunRefusalChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQL_DATE_STRUCT date;
    SQLCHAR text[] = "2020-01-02 03:04:05";
    SQLLEN dateLength = sizeof(date);
    SQLLEN textLength = SQL_NTS;
    SQLLEN nothing = SQL_NULL_DATA;
    date.year = 2023;
    date.month = 2;
    date.day = 29;
    BindDateAndText(statement, &date, &dateLength, text, sizeof(text), &nothing);
    ClearRecord();
    CHECK(FailedWith(SQLExecDirect(statement, (SQLCHAR*)INSERT, SQL_NTS), SQL_HANDLE_STMT, statement, "22007"));
    CHECK(!Executed());
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    statement = NewStatement(in_connection);
    date.year = 2024;
    BindDateAndText(statement, &date, &dateLength, text, sizeof(text), &textLength);
    ClearRecord();
    CHECK(FailedWith(SQLExecDirect(statement, (SQLCHAR*)INSERT, SQL_NTS), SQL_HANDLE_STMT, statement, "22008"));
    CHECK(!Executed());
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"values", RunValueChecks},
        {"refusals", RunRefusalChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
