/* Statements and fetch through the unixODBC driver manager over the scripted
 * test driver: a column-wise rowset larger than the result, the IRD before a
 * preparation, and cursor names on two statements. Every output and guard is
 * pre-filled, so a write of the wrong width or past the end shows. */

#include "support/DriverManagerHarness.h"

/* Five slots against the three rows in SCRIPT leave rows 4 and 5 of the first fetch empty, which
   is what lets the checks see SQL_ROW_NOROW. The value checks count on exactly three rows, so a
   change here or in the script has to carry through to EXPECTED_STATUSES and the literal 3s. */
#define ROWSET 5
/* Room for seven characters and the terminator: "abc" fits, while "abcdefghij" is cut to
   "abcdefg". */
#define NAME_SIZE 8
#define GUARD_WORD 0x5A5A5A5AU

/* The three rows give one name that fits, one too long for its buffer and one null. The query key
   is the same text that RunRowsetChecks executes. */
static const char SCRIPT[] =
    "{\"queries\": {\"SELECT ID, NAME FROM T\": {\"results\": [{"
    "\"columns\": [{\"name\": \"ID\", \"type\": 4, \"nullable\": 0},"
    "              {\"name\": \"NAME\", \"type\": 12, \"size\": 20}],"
    "\"rows\": [[1, \"abc\"], [2, \"abcdefghij\"], [3, null]]}]}}}";

/* Each bound array followed by a guard word. */
struct Rowset
{
    SQLINTEGER m_ids[ROWSET];
    SQLUINTEGER m_idsGuard;
    SQLLEN m_idIndicators[ROWSET];
    SQLUINTEGER m_idIndicatorsGuard;
    SQLCHAR m_names[ROWSET][NAME_SIZE];
    SQLUINTEGER m_namesGuard;
    SQLLEN m_nameIndicators[ROWSET];
    SQLUINTEGER m_nameIndicatorsGuard;
    SQLUSMALLINT m_statuses[ROWSET];
    SQLUINTEGER m_statusesGuard;
    SQLULEN m_fetched;
    SQLUINTEGER m_fetchedGuard;
};

/* Called after each of the two fetches, since the bindings stay in force and the second call could
   write through them as well. */
static void CheckGuards(const struct Rowset* in_rowset)
{
    CHECK(GUARD_WORD == in_rowset->m_idsGuard);
    CHECK(GUARD_WORD == in_rowset->m_idIndicatorsGuard);
    CHECK(GUARD_WORD == in_rowset->m_namesGuard);
    CHECK(GUARD_WORD == in_rowset->m_nameIndicatorsGuard);
    CHECK(GUARD_WORD == in_rowset->m_statusesGuard);
    CHECK(GUARD_WORD == in_rowset->m_fetchedGuard);
}

/* Fetches the whole result in one rowset, then checks the counts, statuses, values and
   diagnostics, and finally the end of the data. The statement keeps pointers into the local
   rowset, so it is freed before the function returns. */
static void RunRowsetChecks(SQLHDBC in_connection)
{
    static const SQLUSMALLINT EXPECTED_STATUSES[ROWSET] = {SQL_ROW_SUCCESS, SQL_ROW_SUCCESS_WITH_INFO,
                                                           SQL_ROW_SUCCESS, SQL_ROW_NOROW, SQL_ROW_NOROW};
    struct Rowset rowset;
    SQLHSTMT statement = NewStatement(in_connection);
    SQLRETURN result;
    SQLLEN rowNumber = 0;
    SQLINTEGER columnNumber = 0;
    int i;

    /* The fill covers the guards too, so it has to come before they are set. */
    memset(&rowset, 0xFF, sizeof(rowset));
    rowset.m_idsGuard = rowset.m_idIndicatorsGuard = rowset.m_namesGuard = GUARD_WORD;
    rowset.m_nameIndicatorsGuard = rowset.m_statusesGuard = rowset.m_fetchedGuard = GUARD_WORD;

    /* The size travels in the pointer argument itself, not through an address. */
    CHECK(Succeeded(SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)ROWSET, 0),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, rowset.m_statuses, 0), SQL_HANDLE_STMT,
                    statement));
    CHECK(Succeeded(SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &rowset.m_fetched, 0), SQL_HANDLE_STMT,
                    statement));
    CHECK(Succeeded(SQLBindCol(statement, 1, SQL_C_SLONG, rowset.m_ids, sizeof(SQLINTEGER), rowset.m_idIndicators),
                    SQL_HANDLE_STMT, statement));
    /* With column-wise binding the buffer length is also the step between rows, so the name of row
       2 starts 8 bytes into the array. */
    CHECK(Succeeded(SQLBindCol(statement, 2, SQL_C_CHAR, rowset.m_names, NAME_SIZE, rowset.m_nameIndicators),
                    SQL_HANDLE_STMT, statement));
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)"SELECT ID, NAME FROM T", SQL_NTS), SQL_HANDLE_STMT,
                    statement));

    /* The cut name in row 2 is enough to turn the result of the whole fetch into
       SQL_SUCCESS_WITH_INFO. */
    CHECK(SQL_SUCCESS_WITH_INFO == (result = SQLFetch(statement)));
    if (SQL_SUCCESS_WITH_INFO != result)
    {
        fprintf(stderr, "  SQLFetch: %d\n", (int)result);
        StateOf(SQL_HANDLE_STMT, statement, 1);
    }
    CHECK(3 == rowset.m_fetched);
    /* All five statuses are compared, including those of the two slots that received no row. */
    for (i = 0; i < ROWSET; ++i)
    {
        char where[32];
        snprintf(where, sizeof(where), "row %d", i + 1);
        CHECK_AT(EXPECTED_STATUSES[i] == rowset.m_statuses[i], where);
    }
    /* Stops at 3 because the remaining slots hold no data to compare. */
    for (i = 0; i < 3; ++i)
    {
        CHECK(i + 1 == rowset.m_ids[i]);
        CHECK((SQLLEN)sizeof(SQLINTEGER) == rowset.m_idIndicators[i]);
    }
    CHECK(3 == rowset.m_nameIndicators[0]);
    CHECK(0 == strcmp("abc", (const char*)rowset.m_names[0]));
    /* The whole length is reported, the text cut to the buffer. */
    CHECK(10 == rowset.m_nameIndicators[1]);
    /* Comparing all 8 bytes takes in the literal's terminator, so this proves both the cut at
       seven characters and the null after them. */
    CHECK(0 == memcmp("abcdefg", rowset.m_names[1], NAME_SIZE));
    CHECK(SQL_NULL_DATA == rowset.m_nameIndicators[2]);
    CheckGuards(&rowset);

    /* The diagnostics are read before the next SQLFetch, because a new call on the statement
       discards them. The single record is the truncation, at row 2 and column 2, both counted from
       1. */
    CHECK(1 == RecordCount(SQL_HANDLE_STMT, statement));
    CHECK(0 == strcmp("01004", StateOf(SQL_HANDLE_STMT, statement, 1)));
    CHECK(Succeeded(SQLGetDiagField(SQL_HANDLE_STMT, statement, 1, SQL_DIAG_ROW_NUMBER, &rowNumber, 0, NULL),
                    SQL_HANDLE_STMT, statement));
    CHECK(2 == rowNumber);
    CHECK(Succeeded(SQLGetDiagField(SQL_HANDLE_STMT, statement, 1, SQL_DIAG_COLUMN_NUMBER, &columnNumber, 0, NULL),
                    SQL_HANDLE_STMT, statement));
    CHECK(2 == columnNumber);

    /* The first fetch consumed all three rows, so this one starts past the end and must reset the
       count from 3 to 0. */
    CHECK(SQL_NO_DATA == SQLFetch(statement));
    CHECK(0 == rowset.m_fetched);
    CheckGuards(&rowset);
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* The descriptor belongs to the statement and goes away with it, so it is not freed separately.
   Its errors are read from the descriptor handle, not from the statement. */
static void RunImplRowDescriptorChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    SQLHDESC ird = SQL_NULL_HDESC;
    SQLSMALLINT type = 0;
    CHECK(Succeeded(SQLGetStmtAttr(statement, SQL_ATTR_IMP_ROW_DESC, &ird, 0, NULL), SQL_HANDLE_STMT, statement));
    /* Reading a field needs a prepared or executed statement, and this one is neither. */
    CHECK(FailedWith(SQLGetDescField(ird, 1, SQL_DESC_TYPE, &type, 0, NULL), SQL_HANDLE_DESC, ird, "HY007"));
    /* Type is a field an application may not set in an IRD, hence a different state from the read. */
    CHECK(FailedWith(SQLSetDescField(ird, 1, SQL_DESC_TYPE, (SQLPOINTER)(SQLLEN)SQL_INTEGER, 0), SQL_HANDLE_DESC,
                     ird, "HY016"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Cursor names must be unique within a connection, so both statements are allocated on the same
   one. */
static void RunCursorNameChecks(SQLHDBC in_connection)
{
    SQLHSTMT first = NewStatement(in_connection);
    SQLHSTMT second = NewStatement(in_connection);
    SQLCHAR name[64];
    SQLSMALLINT length = 0;
    char defaultName[64];

    /* A default name is the prefix and the handle's number. */
    CHECK(Succeeded(SQLGetCursorName(second, name, sizeof(name), &length), SQL_HANDLE_STMT, second));
    CHECK(0 == strncmp("SQL_CUR", (const char*)name, 7));
    CHECK(length == (SQLSMALLINT)strlen((const char*)name));
    /* Kept as a copy because later SQLGetCursorName calls overwrite the buffer. */
    snprintf(defaultName, sizeof(defaultName), "%s", (const char*)name);

    CHECK(Succeeded(SQLSetCursorName(first, (SQLCHAR*)"orders_cursor", SQL_NTS), SQL_HANDLE_STMT, first));
    CHECK(FailedWith(SQLSetCursorName(second, (SQLCHAR*)"orders_cursor", SQL_NTS), SQL_HANDLE_STMT, second,
                     "3C000"));
    /* Another statement's default name is taken too. */
    CHECK(FailedWith(SQLSetCursorName(first, (SQLCHAR*)defaultName, SQL_NTS), SQL_HANDLE_STMT, first, "3C000"));
    /* Names beginning with SQLCUR are reserved for the driver, so this is refused as invalid
       (34000) and not as a duplicate (3C000). */
    CHECK(FailedWith(SQLSetCursorName(second, (SQLCHAR*)"SQLCURSOR", SQL_NTS), SQL_HANDLE_STMT, second, "34000"));

    /* The refused calls must leave both names as they were: the first keeps the one it set, the
       second its default. */
    CHECK(Succeeded(SQLGetCursorName(first, name, sizeof(name), &length), SQL_HANDLE_STMT, first));
    CHECK(0 == strcmp("orders_cursor", (const char*)name));
    CHECK(Succeeded(SQLGetCursorName(second, name, sizeof(name), &length), SQL_HANDLE_STMT, second));
    CHECK(0 == strcmp(defaultName, (const char*)name));

    /* A freed statement's name can be taken again. */
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, first));
    /* The same name was refused for this statement while the first one held it. */
    CHECK(Succeeded(SQLSetCursorName(second, (SQLCHAR*)"orders_cursor", SQL_NTS), SQL_HANDLE_STMT, second));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, second));
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"rowset", RunRowsetChecks},
        {"ird", RunImplRowDescriptorChecks},
        {"cursor-names", RunCursorNameChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
