/* Bulk fetch through the unixODBC driver manager over the scripted test
 * driver: each result is scripted twice, once fetched row by row ("<name>")
 * and once handed over in column segments ("<name> BULK"), and both fetches
 * must leave the same buffers, lengths, indicators, row statuses, rows
 * fetched and diagnostic records (compared as sets of row, column and
 * SQLSTATE, since the two roads post in different orders). Then the bulk
 * fetch is checked against what the application must see. Every buffer is
 * pre-filled, so a write of the wrong width or past the end shows. */

#include "support/DriverManagerHarness.h"

/* Sizes shared by every capture. A scenario's rowset must not exceed ROWSET_MAX, since the driver
   writes one status per row of the rowset into an array of that length, and its data must end
   before LENGTHS_OFFSET. The largest here, two text buffers of 37 bytes, takes 74 of those 1024
   bytes. */
#define ROWSET_MAX 4
#define RECORDS_MAX 16
#define AREA_SIZE 2048
#define LENGTHS_OFFSET 1024
#define INDICATORS_OFFSET 1536
/* As an 8-byte length this fill reads as a large positive number, so an untouched slot cannot pass
   for SQL_NULL_DATA, which is -1. */
#define SENTINEL 0x5A

/* The results, each under its name; "%s" of the harness's folder unused. */
static const char* const QUERIES[][4] = {
    /* name, columns, rows, bulk */
    {"INTEGERS", "[{\"name\": \"V\", \"type\": 4}]", "[[7], [null], [-3], [2147483647]]",
     "{\"kind\": 1, \"segments\": [3, 1]}"},
    {"BIGINTS", "[{\"name\": \"V\", \"type\": -5}]", "[[1], [3000000000], [2]]", "{\"kind\": 2, \"segments\": [2]}"},
    {"TEXT NUMBERS", "[{\"name\": \"V\", \"type\": 12, \"size\": 10}]", "[[\"12.5\"], [\"abc\"], [\" 42 \"]]",
     "{\"kind\": 2, \"segments\": [1]}"},
    {"HELLO", "[{\"name\": \"V\", \"type\": 12, \"size\": 10}]", "[[\"hello\"], [null]]", "{\"kind\": 1}"},
    {"WIDE HELLO", "[{\"name\": \"V\", \"type\": 12, \"size\": 10}]", "[[\"h\\u00e9llo\"]]", "{\"kind\": 2}"},
    {"ABC", "[{\"name\": \"V\", \"type\": 12, \"size\": 10}]", "[[\"abc\"], [null], [\"de\"]]",
     "{\"kind\": 1, \"segments\": [2, 1]}"},
    {"NUMERIC", "[{\"name\": \"V\", \"type\": 2, \"size\": 10, \"scale\": 2}]", "[[\"123.45\"]]", "{\"kind\": 1}"},
    {"TIMESTAMPS", "[{\"name\": \"V\", \"type\": 93, \"precision\": 3}]", "[[\"2024-02-29 12:34:56.789\"], [null]]",
     "{\"kind\": 2}"},
    {"DOUBLES", "[{\"name\": \"V\", \"type\": 8}]", "[[2.5]]", "{\"kind\": 1}"},
    {"TIMES", "[{\"name\": \"V\", \"type\": 92, \"precision\": 3}]", "[[\"12:34:56.000\"]]", "{\"kind\": 1}"},
    {"DAYS", "[{\"name\": \"V\", \"type\": 103, \"leading\": 5}]", "[[\"3\"]]", "{\"kind\": 2}"},
    {"GUIDS", "[{\"name\": \"V\", \"type\": -11}]", "[[\"12345678-9abc-def0-0123-456789abcdef\"]]",
     "{\"kind\": 1}"},
    {"SECONDS", "[{\"name\": \"V\", \"type\": 106, \"leading\": 2, \"precision\": 3}]", "[[\"1.123\"]]",
     "{\"kind\": 2}"},
    {"CUSTOM KIND", "[{\"name\": \"V\", \"type\": 4}]", "[[1], [2]]", "{\"kind\": 32768}"},
    {"INVALID KIND", "[{\"name\": \"V\", \"type\": 4}]", "[[1], [2]]", "{\"kind\": 3}"},
};

/* How the column is bound. */
enum Layout
{
    /* Values lie m_bufferLength apart, and the lengths form an array of their own at
       LENGTHS_OFFSET. */
    COLUMN_WISE,
    /* Each row holds its value and its length side by side, RowSize bytes from row to row. */
    ROW_WISE,
    /* Column-wise, with the indicators apart from the octet lengths. */
    SEPARATE_INDICATORS,
    /* Column-wise, without indicators. */
    NO_INDICATORS
};

/* Also the form of the expected lists, which are filled by position, so the order of the fields
   matters. */
struct Record
{
    /* Row of the rowset, counted from 1 as ODBC reports it, while the row parameters of the
       helpers below count from 0. */
    SQLLEN m_row;
    SQLINTEGER m_column;
    /* The five characters of an SQLSTATE and the terminating zero that strcmp relies on. */
    char m_state[6];
};

/* What one fetch left: the return code, the rows fetched, the statuses, the
 * application's whole buffer area and the records. */
struct Capture
{
    /* Kept rather than checked by the fetch itself, because some scenarios expect SQL_ERROR. */
    SQLRETURN m_result;
    SQLULEN m_fetched;
    /* Pre-filled with 0xEE bytes, so entries past the scenario's rowset must still hold that fill
       in both captures. */
    SQLUSMALLINT m_statuses[ROWSET_MAX];
    union
    {
        /* The first two members are there for alignment: they let the byte area be addressed as
           SQLLEN values or hold a double at its start. */
        SQLLEN m_align;
        double m_alignDouble;
        unsigned char m_bytes[AREA_SIZE];
    } m_area;
    /* Sorted by CompareRecords once read, so an index here says nothing about the order of
       posting. */
    struct Record m_records[RECORDS_MAX];
    int m_recordCount;
    /* Message of the record that was first before the sort. */
    char m_message[512];
};

/* One fetch to run both ways. The scenarios are initialised by position, so a new field belongs at
   the end or needs every initialiser changed. */
struct Scenario
{
    const char* m_query;
    SQLSMALLINT m_cType;
    /* Bytes per value as passed to SQLBindCol, and also the distance between values when binding
       by column. Zero is allowed and puts every row at the same address. */
    SQLLEN m_bufferLength;
    SQLULEN m_rowset;
    enum Layout m_layout;
    /* Set on the ARD record when m_precision is not 0. */
    SQLSMALLINT m_precision;
    /* Applied together with m_precision, so it has no effect while that is 0. */
    SQLSMALLINT m_scale;
    /* The rows (bit 0 the first) where the two roads differ by design: a
     * row in error keeps its length or indicator untouched row by row, where
     * the bulk road leaves there the length its conversion reported before
     * it failed. */
    unsigned m_lengthOnlyInBulk;
};

static SQLLEN RoundUp(SQLLEN in_value, SQLLEN in_unit)
{
    /* Integer division drops the remainder: 5 with a unit of 8 gives 12 / 8 * 8 = 8, and 8 stays
       8. The value must not be negative and the unit must be positive. */
    return (in_value + in_unit - 1) / in_unit * in_unit;
}

/* A row-wise row: the value, then its indicator on its own alignment. */
static SQLLEN RowSize(const struct Scenario* in_scenario)
{
    /* With an 8-byte SQLLEN, a 4-byte integer and a 5-byte text both give 8 + 8 = 16. Bind passes
       this same size as the row bind type, so the addresses worked out here and those the fetch
       writes to agree. */
    return RoundUp(in_scenario->m_bufferLength, (SQLLEN)sizeof(SQLLEN)) + (SQLLEN)sizeof(SQLLEN);
}

static unsigned char* DataAt(unsigned char* in_area, const struct Scenario* in_scenario, int in_row)
{
    /* For a 5-byte buffer, row 1 starts at byte 5 by column but at byte 16 by row. A column-wise
       value may therefore be unaligned for wider types, which is why values are read back through
       memcpy. */
    const SQLLEN stride = (ROW_WISE == in_scenario->m_layout) ? RowSize(in_scenario) : in_scenario->m_bufferLength;
    return in_area + in_row * stride;
}

/* The octet length (and, but for SEPARATE_INDICATORS, the indicator). */
static SQLLEN* LengthAt(unsigned char* in_area, const struct Scenario* in_scenario, int in_row)
{
    if (ROW_WISE == in_scenario->m_layout)
    {
        /* The last SQLLEN of the row: with a row size of 16, row 1 has its indicator at byte 16 +
           16 - 8 = 24. */
        return (SQLLEN*)(DataAt(in_area, in_scenario, in_row) + RowSize(in_scenario) - (SQLLEN)sizeof(SQLLEN));
    }
    return (SQLLEN*)(in_area + LENGTHS_OFFSET) + in_row;
}

static SQLLEN* IndicatorAt(unsigned char* in_area, const struct Scenario* in_scenario, int in_row)
{
    /* Just this layout has a second array. In the others the indicator shares the slot of the
       octet length, so a NULL row shows SQL_NULL_DATA there. Under NO_INDICATORS the slot is never
       bound and should keep its fill. */
    if (SEPARATE_INDICATORS == in_scenario->m_layout)
    {
        return (SQLLEN*)(in_area + INDICATORS_OFFSET) + in_row;
    }
    return LengthAt(in_area, in_scenario, in_row);
}

/* Serves both as the order for qsort and, when it answers 0, as the test for equal records. Rows
   come first, then columns, then the SQLSTATE as text. */
static int CompareRecords(const void* in_first, const void* in_second)
{
    const struct Record* first = (const struct Record*)in_first;
    const struct Record* second = (const struct Record*)in_second;
    if (first->m_row != second->m_row)
    {
        return (first->m_row < second->m_row) ? -1 : 1;
    }
    if (first->m_column != second->m_column)
    {
        return (first->m_column < second->m_column) ? -1 : 1;
    }
    return strcmp(first->m_state, second->m_state);
}

/* Reads the statement's diagnostics into the capture. It has to run before the next ordinary call
   on that statement, because such a call discards the records of the previous one. */
static void ReadRecords(SQLHSTMT in_statement, struct Capture* io_capture)
{
    SQLINTEGER count = RecordCount(SQL_HANDLE_STMT, in_statement);
    SQLSMALLINT i;
    io_capture->m_recordCount = 0;
    /* ODBC numbers records from 1. Reading stops at RECORDS_MAX, so the array cannot overflow. */
    for (i = 1; (i <= count) && (io_capture->m_recordCount < RECORDS_MAX); ++i)
    {
        struct Record* record = &io_capture->m_records[io_capture->m_recordCount++];
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLCHAR message[512];
        /* Clears the fields first, so one that a diagnostic call does not fill reads as zero
           instead of as a value left by an earlier execution. */
        memset(record, 0, sizeof(*record));
        SQLGetDiagRec(SQL_HANDLE_STMT, in_statement, i, (SQLCHAR*)record->m_state, &native, message,
                      sizeof(message), &length);
        /* The message has to be taken here, since the sort below moves the records but not their
           texts. */
        if (1 == i)
        {
            snprintf(io_capture->m_message, sizeof(io_capture->m_message), "%s", (const char*)message);
        }
        SQLGetDiagField(SQL_HANDLE_STMT, in_statement, i, SQL_DIAG_ROW_NUMBER, &record->m_row, 0, NULL);
        SQLGetDiagField(SQL_HANDLE_STMT, in_statement, i, SQL_DIAG_COLUMN_NUMBER, &record->m_column, 0, NULL);
    }
    /* Row by row and bulk post in different orders, so without the sort equal sets would fail the
       comparison index by index. */
    qsort(io_capture->m_records, (size_t)io_capture->m_recordCount, sizeof(struct Record), CompareRecords);
}

/* Binds the scenario's one column over the capture's area. */
static void Bind(SQLHSTMT in_statement, const struct Scenario* in_scenario, struct Capture* io_capture)
{
    /* The statement keeps these addresses, not copies of the data, so the capture must stay in
       place until the last fetch on the statement is done. */
    unsigned char* area = io_capture->m_area.m_bytes;
    /* A null pointer leaves the driver nowhere to report NULL, which CheckIndicatorArrays relies
       on to get SQLSTATE 22002. */
    SQLLEN* lengths = (NO_INDICATORS == in_scenario->m_layout) ? NULL : LengthAt(area, in_scenario, 0);
    /* This size sets how many rows one SQLFetch covers. It may exceed the rows of the result:
       asking for 2 of a one-row result fetches 1. */
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)in_scenario->m_rowset, 0),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_ROW_STATUS_PTR, io_capture->m_statuses, 0),
                    SQL_HANDLE_STMT, in_statement));
    CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_ROWS_FETCHED_PTR, &io_capture->m_fetched, 0),
                    SQL_HANDLE_STMT, in_statement));
    /* Binding by column is the default on a new statement, so just the row-wise layout sets the
       attribute. */
    if (ROW_WISE == in_scenario->m_layout)
    {
        /* The driver adds this size once per row to both the data and the length address, which is
           why Bind passes the addresses of row 0 alone. */
        CHECK(Succeeded(SQLSetStmtAttr(in_statement, SQL_ATTR_ROW_BIND_TYPE, (SQLPOINTER)RowSize(in_scenario), 0),
                        SQL_HANDLE_STMT, in_statement));
    }
    CHECK(Succeeded(SQLBindCol(in_statement, 1, in_scenario->m_cType, area, in_scenario->m_bufferLength, lengths),
                    SQL_HANDLE_STMT, in_statement));
    /* SQLBindCol can express neither a separate indicator array nor a precision and scale, so
       these cases go on to the application row descriptor. */
    if ((SEPARATE_INDICATORS == in_scenario->m_layout) || (0 != in_scenario->m_precision))
    {
        SQLHDESC ard = SQL_NULL_HDESC;
        CHECK(Succeeded(SQLGetStmtAttr(in_statement, SQL_ATTR_APP_ROW_DESC, &ard, 0, NULL), SQL_HANDLE_STMT,
                        in_statement));
        if (SEPARATE_INDICATORS == in_scenario->m_layout)
        {
            /* SQLBindCol has pointed octet length and indicator at the same array. This moves the
               indicator alone to INDICATORS_OFFSET. */
            CHECK(Succeeded(SQLSetDescField(ard, 1, SQL_DESC_INDICATOR_PTR, IndicatorAt(area, in_scenario, 0), 0),
                            SQL_HANDLE_DESC, ard));
        }
        if (0 != in_scenario->m_precision)
        {
            /* Changing a field such as the precision unbinds the record in ODBC by clearing its
               data pointer, so the pointer has to be set again after both fields or the column
               would not be fetched. */
            CHECK(Succeeded(SQLSetDescField(ard, 1, SQL_DESC_PRECISION,
                                            (SQLPOINTER)(SQLLEN)in_scenario->m_precision, 0),
                            SQL_HANDLE_DESC, ard));
            CHECK(Succeeded(SQLSetDescField(ard, 1, SQL_DESC_SCALE, (SQLPOINTER)(SQLLEN)in_scenario->m_scale, 0),
                            SQL_HANDLE_DESC, ard));
            /* The data pointer last: setting it checks the record. */
            CHECK(Succeeded(SQLSetDescField(ard, 1, SQL_DESC_DATA_PTR, area, 0), SQL_HANDLE_DESC, ard));
        }
    }
}

/* One fetch of the text on a new statement of the connection. */
static void FetchOnce(SQLHDBC in_connection, const char* in_text, const struct Scenario* in_scenario,
                      struct Capture* out_capture)
{
    /* A new statement for each fetch, so no binding, attribute or record carries over from the
       other road. */
    SQLHSTMT statement = NewStatement(in_connection);
    /* The order matters: zero everything first, then lay the fills over the area and the statuses.
       The reverse would wipe the fills, and untouched bytes could no longer be told from written
       ones. */
    memset(out_capture, 0, sizeof(*out_capture));
    memset(out_capture->m_area.m_bytes, SENTINEL, sizeof(out_capture->m_area.m_bytes));
    memset(out_capture->m_statuses, 0xEE, sizeof(out_capture->m_statuses));
    Bind(statement, in_scenario, out_capture);
    CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)in_text, SQL_NTS), SQL_HANDLE_STMT, statement));
    /* The result is stored before any other call, and the records are read next, while the
       statement that holds them still exists. */
    out_capture->m_result = SQLFetch(statement);
    ReadRecords(statement, out_capture);
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

/* Declared ahead because FetchBothWays calls it before its definition. */
static int IsSentinel(const unsigned char* in_bytes, size_t in_count);

/* Prints where two captures differ, for the failure's record. */
static void ShowDifferences(const struct Capture* in_rowByRow, const struct Capture* in_bulk)
{
    size_t i;
    /* Goes through all ROWSET_MAX entries, including those past the rowset, where a difference
       means that one road wrote a status too many. */
    for (i = 0; i < ROWSET_MAX; ++i)
    {
        if (in_rowByRow->m_statuses[i] != in_bulk->m_statuses[i])
        {
            fprintf(stderr, "  status %u: row by row %u, bulk %u\n", (unsigned)(i + 1),
                    (unsigned)in_rowByRow->m_statuses[i], (unsigned)in_bulk->m_statuses[i]);
        }
    }
    /* Runs after FetchBothWays has copied over the lengths that may differ by design, so the bytes
       listed are the ones that failed the comparison. The offset tells the part: from 1024 the
       lengths, from 1536 the separate indicators. */
    for (i = 0; i < AREA_SIZE; ++i)
    {
        if (in_rowByRow->m_area.m_bytes[i] != in_bulk->m_area.m_bytes[i])
        {
            fprintf(stderr, "  byte %u: row by row %02X, bulk %02X\n", (unsigned)i,
                    (unsigned)in_rowByRow->m_area.m_bytes[i], (unsigned)in_bulk->m_area.m_bytes[i]);
        }
    }
    for (i = 0; i < (size_t)in_rowByRow->m_recordCount; ++i)
    {
        fprintf(stderr, "  row by row record (%ld, %ld, %s)\n", (long)in_rowByRow->m_records[i].m_row,
                (long)in_rowByRow->m_records[i].m_column, in_rowByRow->m_records[i].m_state);
    }
    for (i = 0; i < (size_t)in_bulk->m_recordCount; ++i)
    {
        fprintf(stderr, "  bulk record (%ld, %ld, %s)\n", (long)in_bulk->m_records[i].m_row,
                (long)in_bulk->m_records[i].m_column, in_bulk->m_records[i].m_state);
    }
}

/* Whether the driver handed over a column segment since the record was
 * cleared. */
static int RecordHasSegments(void)
{
    /* The text is searched literally, so the test holds just as long as the driver writes the call
       in this spelling, without spaces. The buffer belongs to this function and is freed once
       searched. */
    char* record = ReadHarnessFile("record.jsonl");
    const int found = (NULL != strstr(record, "{\"call\":\"segment\""));
    free(record);
    return found;
}

/* The scenario row by row and in bulk; both fetches must agree. Answers the
 * bulk one. */
static void FetchBothWays(SQLHDBC in_connection, const struct Scenario* in_scenario, struct Capture* out_bulk)
{
    /* Static to keep a capture of over 2 KB off the stack. FetchOnce resets it, so nothing lasts
       from one scenario to the next. */
    static struct Capture rowByRow;
    /* Remembered so that the differences are printed for a failure in this scenario and not for an
       earlier one. */
    const int failures = s_failures;
    char bulkText[128];
    int i;
    /* Must match the name MakeScript gives the bulk twin: INTEGERS becomes INTEGERS BULK. */
    snprintf(bulkText, sizeof(bulkText), "%s BULK", in_scenario->m_query);
    /* Only the second fetch hands over segments. */
    ClearRecord();
    /* Row by row has to go first. The record is cleared once for both fetches, so segments from an
       earlier bulk fetch would make the check after this one fail. */
    FetchOnce(in_connection, in_scenario->m_query, in_scenario, &rowByRow);
    CHECK_AT(!RecordHasSegments(), in_scenario->m_query);
    FetchOnce(in_connection, bulkText, in_scenario, out_bulk);
    CHECK_AT(RecordHasSegments(), bulkText);
    for (i = 0; i < (int)in_scenario->m_rowset; ++i)
    {
        /* Bit i stands for row i counted from 0: a mask of 2 exempts the second row, a mask of 1
           the first. */
        if (0 != (in_scenario->m_lengthOnlyInBulk & (1U << i)))
        {
            SQLLEN* kept = LengthAt(rowByRow.m_area.m_bytes, in_scenario, i);
            const SQLLEN* written = LengthAt(out_bulk->m_area.m_bytes, in_scenario, i);
            /* The exemption is narrow: the row-by-row length must be untouched and the bulk one
               not negative. The bulk length is then copied over, so the comparison of the whole
               area below can stay exact for all other bytes. */
            CHECK_AT(IsSentinel((const unsigned char*)kept, sizeof(SQLLEN)) && (0 <= *written), in_scenario->m_query);
            memcpy(kept, written, sizeof(SQLLEN));
        }
    }
    CHECK_AT(rowByRow.m_result == out_bulk->m_result, in_scenario->m_query);
    CHECK_AT(rowByRow.m_fetched == out_bulk->m_fetched, in_scenario->m_query);
    CHECK_AT(0 == memcmp(rowByRow.m_statuses, out_bulk->m_statuses, sizeof(rowByRow.m_statuses)),
             in_scenario->m_query);
    /* Compares gaps and unused space as well as values, so a stray write by just one of the roads
       shows even where no check looks. */
    CHECK_AT(0 == memcmp(rowByRow.m_area.m_bytes, out_bulk->m_area.m_bytes, AREA_SIZE), in_scenario->m_query);
    CHECK_AT(rowByRow.m_recordCount == out_bulk->m_recordCount, in_scenario->m_query);
    /* Bounded by both counts, since they may differ when the check above has failed. */
    for (i = 0; (i < rowByRow.m_recordCount) && (i < out_bulk->m_recordCount); ++i)
    {
        CHECK_AT(0 == CompareRecords(&rowByRow.m_records[i], &out_bulk->m_records[i]), in_scenario->m_query);
    }
    if (s_failures != failures)
    {
        ShowDifferences(&rowByRow, out_bulk);
    }
}

/* The records are exactly these (row, column, SQLSTATE), in that order. */
static int HasRecords(const struct Capture* in_capture, const struct Record* in_expected, int in_count)
{
    /* The captured records are sorted, so the expected list must be in CompareRecords order too:
       row 1 with 01S07 comes before row 2 with 22018. */
    int i;
    if (in_count != in_capture->m_recordCount)
    {
        fprintf(stderr, "  %d records, not %d\n", in_capture->m_recordCount, in_count);
        return 0;
    }
    for (i = 0; i < in_count; ++i)
    {
        if (0 != CompareRecords(&in_expected[i], &in_capture->m_records[i]))
        {
            fprintf(stderr, "  record %d is (%ld, %ld, %s)\n", i + 1, (long)in_capture->m_records[i].m_row,
                    (long)in_capture->m_records[i].m_column, in_capture->m_records[i].m_state);
            return 0;
        }
    }
    return 1;
}

static int IsSentinel(const unsigned char* in_bytes, size_t in_count)
{
    size_t i;
    /* Answers 1 for a count of zero, as there is no byte that could have been changed. */
    for (i = 0; i < in_count; ++i)
    {
        if (SENTINEL != in_bytes[i])
        {
            return 0;
        }
    }
    return 1;
}

static SQLINTEGER IntegerAt(struct Capture* in_capture, const struct Scenario* in_scenario, int in_row)
{
    SQLINTEGER value;
    /* Copied out, so the read depends neither on the alignment of the row nor on the type of the
       area. */
    memcpy(&value, DataAt(in_capture->m_area.m_bytes, in_scenario, in_row), sizeof(value));
    return value;
}

static SQLLEN Indicator(struct Capture* in_capture, const struct Scenario* in_scenario, int in_row)
{
    /* Except under SEPARATE_INDICATORS this is the octet length for a value and SQL_NULL_DATA for
       NULL. */
    return *IndicatorAt(in_capture->m_area.m_bytes, in_scenario, in_row);
}

/* INTEGER {7, NULL, -3, 2147483647} into SLONG. */
static void CheckIntegers(SQLHDBC in_connection, enum Layout in_layout)
{
    /* The rowset of 4 takes in the whole result, which the script splits into segments of 3 and 1,
       so a single fetch has to join both. */
    const struct Scenario scenario = {"INTEGERS", SQL_C_SLONG, sizeof(SQLINTEGER), 4, in_layout, 0, 0, 0};
    static struct Capture bulk;
    unsigned char allOnes[sizeof(SQLLEN)];
    int row;
    /* SQL_NULL_DATA is -1, so all its bytes are 0xFF. Comparing the full width shows an indicator
       written in fewer bytes, whose remaining ones would still be 0x5A. */
    memset(allOnes, 0xFF, sizeof(allOnes));
    FetchBothWays(in_connection, &scenario, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    CHECK(4 == bulk.m_fetched);
    for (row = 0; row < 4; ++row)
    {
        CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[row]);
    }
    CHECK(7 == IntegerAt(&bulk, &scenario, 0));
    /* NULL is reported through the indicator alone, and the value's bytes keep their fill. */
    CHECK(IsSentinel(DataAt(bulk.m_area.m_bytes, &scenario, 1), sizeof(SQLINTEGER)));
    CHECK(-3 == IntegerAt(&bulk, &scenario, 2));
    /* The largest value the C type holds, which must pass without a range error. */
    CHECK(2147483647 == IntegerAt(&bulk, &scenario, 3));
    /* The size of the C integer, not the number of digits. */
    CHECK(4 == Indicator(&bulk, &scenario, 0));
    CHECK(SQL_NULL_DATA == Indicator(&bulk, &scenario, 1));
    CHECK(0 == memcmp(allOnes, IndicatorAt(bulk.m_area.m_bytes, &scenario, 1), sizeof(SQLLEN)));
    CHECK(4 == Indicator(&bulk, &scenario, 2));
    CHECK(4 == Indicator(&bulk, &scenario, 3));
    CHECK(0 == bulk.m_recordCount);
}

/* BIGINT {1, 3000000000, 2} into SLONG: the middle row is out of range. */
static void CheckBigints(SQLHDBC in_connection, enum Layout in_layout)
{
    /* The closing 2 is the mask for the second row, where 3000000000 exceeds the limit of
       2147483647 and just the bulk road leaves a length. */
    const struct Scenario scenario = {"BIGINTS", SQL_C_SLONG, sizeof(SQLINTEGER), 3, in_layout, 0, 0, 2};
    static const struct Record records[] = {{2, 1, "22003"}};
    static struct Capture bulk;
    FetchBothWays(in_connection, &scenario, &bulk);
    /* One bad row among good ones gives a warning for the call as a whole. The error itself shows
       in that row's status. */
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    CHECK(3 == bulk.m_fetched);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[0]);
    CHECK(SQL_ROW_ERROR == bulk.m_statuses[1]);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[2]);
    CHECK(1 == IntegerAt(&bulk, &scenario, 0));
    CHECK(IsSentinel(DataAt(bulk.m_area.m_bytes, &scenario, 1), sizeof(SQLINTEGER)));
    CHECK(2 == IntegerAt(&bulk, &scenario, 2));
    CHECK(HasRecords(&bulk, records, 1));
}

/* VARCHAR {"12.5", "abc", " 42 "} into SLONG. */
static void CheckTextNumbers(SQLHDBC in_connection, enum Layout in_layout)
{
    /* The mask 2 exempts the second row, since "abc" is not a number and fails. */
    const struct Scenario scenario = {"TEXT NUMBERS", SQL_C_SLONG, sizeof(SQLINTEGER), 3, in_layout, 0, 0, 2};
    static const struct Record records[] = {{1, 1, "01S07"}, {2, 1, "22018"}};
    static struct Capture bulk;
    FetchBothWays(in_connection, &scenario, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    /* "12.5" loses its fraction and still yields 12, so the row carries a warning, 01S07, while
       "abc" is an error with 22018. The blanks around 42 cost nothing. */
    CHECK(SQL_ROW_SUCCESS_WITH_INFO == bulk.m_statuses[0]);
    CHECK(SQL_ROW_ERROR == bulk.m_statuses[1]);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[2]);
    CHECK(12 == IntegerAt(&bulk, &scenario, 0));
    CHECK(42 == IntegerAt(&bulk, &scenario, 2));
    CHECK(HasRecords(&bulk, records, 2));
}

/* VARCHAR "hello" into CHAR of 5, then of 0 bytes. */
static void CheckTruncatedText(SQLHDBC in_connection, enum Layout in_layout)
{
    /* Five bytes hold "hell" and its zero, one character short of the whole text. */
    const struct Scenario cut = {"HELLO", SQL_C_CHAR, 5, 2, in_layout, 0, 0, 0};
    const struct Scenario none = {"HELLO", SQL_C_CHAR, 0, 2, COLUMN_WISE, 0, 0, 0};
    static const struct Record records[] = {{1, 1, "01004"}};
    static struct Capture bulk;
    FetchBothWays(in_connection, &cut, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    CHECK(SQL_ROW_SUCCESS_WITH_INFO == bulk.m_statuses[0]);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[1]);
    /* Five bytes are compared so that the terminating zero is included. */
    CHECK(0 == memcmp("hell", DataAt(bulk.m_area.m_bytes, &cut, 0), 5));
    /* By column, bytes 5 to 7 belong to the second row, which is NULL and leaves them alone. By
       row, they are the padding before the indicator at byte 8. Either way the fill must survive. */
    CHECK(IsSentinel(DataAt(bulk.m_area.m_bytes, &cut, 0) + 5, 3));
    /* The length of the whole text, not of the part that fitted, so the application can tell how
       much it needs. */
    CHECK(5 == Indicator(&bulk, &cut, 0));
    CHECK(SQL_NULL_DATA == Indicator(&bulk, &cut, 1));
    CHECK(HasRecords(&bulk, records, 1));
    /* The zero-length scenario is always bound by column, so a row-wise run would merely repeat
       it. */
    if (ROW_WISE == in_layout)
    {
        return;
    }
    FetchBothWays(in_connection, &none, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    /* With no room even for a terminating zero nothing is written, yet the length of 5 and the
       01004 warning still come. */
    CHECK(IsSentinel(bulk.m_area.m_bytes, 64));
    CHECK(5 == Indicator(&bulk, &none, 0));
    CHECK(HasRecords(&bulk, records, 1));
}

/* VARCHAR "héllo" into WCHAR of 8 bytes: three UTF-16LE units and a zero. */
static void CheckTruncatedWideText(SQLHDBC in_connection)
{
    const struct Scenario scenario = {"WIDE HELLO", SQL_C_WCHAR, 8, 2, COLUMN_WISE, 0, 0, 0};
    /* Low byte first: 0xE9, 0 is the accented letter. The last pair is the terminator, which takes
       the room of a fourth letter. */
    static const unsigned char expected[] = {'h', 0, 0xE9, 0, 'l', 0, 0, 0};
    static const struct Record records[] = {{1, 1, "01004"}};
    static struct Capture bulk;
    FetchBothWays(in_connection, &scenario, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    CHECK(0 == memcmp(expected, bulk.m_area.m_bytes, sizeof(expected)));
    /* Counted in bytes and for the whole text: five units of two bytes. */
    CHECK(10 == Indicator(&bulk, &scenario, 0));
    CHECK(HasRecords(&bulk, records, 1));
}

/* Octet lengths and indicators apart; then no indicators at all. */
static void CheckIndicatorArrays(SQLHDBC in_connection)
{
    /* With the arrays apart, a value puts 0 in the indicator and its length in the other array,
       while NULL puts SQL_NULL_DATA in the indicator and 0 as the length. */
    const struct Scenario separate = {"ABC", SQL_C_CHAR, 8, 3, SEPARATE_INDICATORS, 0, 0, 0};
    const struct Scenario without = {"ABC", SQL_C_CHAR, 8, 3, NO_INDICATORS, 0, 0, 0};
    static const struct Record records[] = {{2, 1, "22002"}};
    static struct Capture bulk;
    FetchBothWays(in_connection, &separate, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    CHECK(0 == Indicator(&bulk, &separate, 0));
    CHECK(3 == *LengthAt(bulk.m_area.m_bytes, &separate, 0));
    CHECK(SQL_NULL_DATA == Indicator(&bulk, &separate, 1));
    CHECK(0 == *LengthAt(bulk.m_area.m_bytes, &separate, 1));
    CHECK(0 == Indicator(&bulk, &separate, 2));
    CHECK(2 == *LengthAt(bulk.m_area.m_bytes, &separate, 2));
    CHECK(0 == strcmp("abc", (const char*)DataAt(bulk.m_area.m_bytes, &separate, 0)));

    FetchBothWays(in_connection, &without, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[0]);
    /* The NULL row fails with 22002 for want of an indicator, but the row after it is still
       converted, as "de" below shows. */
    CHECK(SQL_ROW_ERROR == bulk.m_statuses[1]);
    CHECK(SQL_ROW_SUCCESS == bulk.m_statuses[2]);
    CHECK(0 == strcmp("de", (const char*)DataAt(bulk.m_area.m_bytes, &without, 2)));
    CHECK(HasRecords(&bulk, records, 1));
}

/* NUMERIC(10,2) 123.45 into C NUMERIC of precision 10 and scale 2. */
static void CheckNumeric(SQLHDBC in_connection)
{
    /* Precision and scale go to the descriptor, because SQLBindCol has no argument for them and
       ODBC's default scale of 0 would not keep the .45. */
    const struct Scenario scenario = {"NUMERIC", SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT), 2, COLUMN_WISE, 10, 2, 0};
    static struct Capture bulk;
    SQL_NUMERIC_STRUCT numeric;
    FetchBothWays(in_connection, &scenario, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    /* The rowset is 2 but the result has one row. */
    CHECK(1 == bulk.m_fetched);
    memcpy(&numeric, bulk.m_area.m_bytes, sizeof(numeric));
    CHECK(10 == numeric.precision);
    CHECK(2 == numeric.scale);
    /* In this structure 1 means positive and 0 negative. */
    CHECK(1 == numeric.sign);
    /* The number is stored as an integer scaled by 100: 12345 is 0x3039, low byte first, so 0x39
       and then 0x30. */
    CHECK(0x39 == numeric.val[0]);
    CHECK(0x30 == numeric.val[1]);
    CHECK(0 == numeric.val[2]);
    /* The size of the structure: three single bytes and 16 bytes of value. */
    CHECK(19 == Indicator(&bulk, &scenario, 0));
}

static void RunLowerRange(SQLHDBC in_connection)
{
    CheckIntegers(in_connection, COLUMN_WISE);
    CheckBigints(in_connection, COLUMN_WISE);
    CheckTextNumbers(in_connection, COLUMN_WISE);
    CheckTruncatedText(in_connection, COLUMN_WISE);
    CheckTruncatedWideText(in_connection);
    CheckIndicatorArrays(in_connection);
    CheckNumeric(in_connection);
}

/* Repeats just the checks that take a layout. The others fix their own column-wise binding. */
static void RunLowerRangeByRow(SQLHDBC in_connection)
{
    CheckIntegers(in_connection, ROW_WISE);
    CheckBigints(in_connection, ROW_WISE);
    CheckTextNumbers(in_connection, ROW_WISE);
    CheckTruncatedText(in_connection, ROW_WISE);
}

/* Text of a time and of a day interval: with the script's flags off, or the
 * zero fraction kept and the leading field padded. */
static void CheckFlaggedText(SQLHDBC in_connection, int in_flagsOn)
{
    /* Thirteen bytes are exactly "12:34:56.000" with its zero, so the longer form fits without a
       warning. */
    const struct Scenario time = {"TIMES", SQL_C_CHAR, 13, 2, COLUMN_WISE, 0, 0, 0};
    const struct Scenario day = {"DAYS", SQL_C_CHAR, 8, 2, COLUMN_WISE, 0, 0, 0};
    static struct Capture bulk;
    const char* expectedTime = in_flagsOn ? "12:34:56.000" : "12:34:56";
    /* Padded to the column's leading precision of 5, the 3 becomes 00003. */
    const char* expectedDay = in_flagsOn ? "00003" : "3";
    FetchBothWays(in_connection, &time, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    CHECK(0 == strcmp(expectedTime, (const char*)bulk.m_area.m_bytes));
    CHECK((SQLLEN)strlen(expectedTime) == Indicator(&bulk, &time, 0));
    FetchBothWays(in_connection, &day, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    CHECK(0 == strcmp(expectedDay, (const char*)bulk.m_area.m_bytes));
    CHECK((SQLLEN)strlen(expectedDay) == Indicator(&bulk, &day, 0));
}

static void RunUpperRange(SQLHDBC in_connection)
{
    const struct Scenario timestamp = {"TIMESTAMPS", SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), 2,
                                       COLUMN_WISE, 0, 0, 0};
    /* SQL_C_DEFAULT leaves the C type to the column, here an 8-byte double. */
    const struct Scenario byDefault = {"DOUBLES", SQL_C_DEFAULT, 8, 2, COLUMN_WISE, 0, 0, 0};
    /* A GUID's text has 36 characters and needs 37 bytes with its zero, so this buffer is one
       short. The mask 1 exempts the first row, the one that fails. */
    const struct Scenario guidShort = {"GUIDS", SQL_C_CHAR, 36, 2, COLUMN_WISE, 0, 0, 1};
    const struct Scenario guid = {"GUIDS", SQL_C_CHAR, 37, 2, COLUMN_WISE, 0, 0, 0};
    /* Precision 2 keeps two digits of the seconds' fraction, so 1.123 is cut to 1.12. */
    const struct Scenario second = {"SECONDS", SQL_C_INTERVAL_SECOND, sizeof(SQL_INTERVAL_STRUCT), 2, COLUMN_WISE,
                                    2, 0, 0};
    static const struct Record refused[] = {{1, 1, "22003"}};
    static const struct Record cut[] = {{1, 1, "01S07"}};
    static struct Capture bulk;
    SQL_TIMESTAMP_STRUCT stamp;
    SQL_INTERVAL_STRUCT interval;
    double value = 0;

    FetchBothWays(in_connection, &timestamp, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    memcpy(&stamp, bulk.m_area.m_bytes, sizeof(stamp));
    CHECK((2024 == stamp.year) && (2 == stamp.month) && (29 == stamp.day));
    CHECK((12 == stamp.hour) && (34 == stamp.minute) && (56 == stamp.second));
    /* ODBC counts this fraction in billionths of a second, so .789 is 789000000. */
    CHECK(789000000 == stamp.fraction);
    CHECK(16 == Indicator(&bulk, &timestamp, 0));
    CHECK(SQL_NULL_DATA == Indicator(&bulk, &timestamp, 1));

    FetchBothWays(in_connection, &byDefault, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    memcpy(&value, bulk.m_area.m_bytes, sizeof(value));
    CHECK(2.5 == value);
    CHECK(8 == Indicator(&bulk, &byDefault, 0));

    CheckFlaggedText(in_connection, 0);

    FetchBothWays(in_connection, &guidShort, &bulk);
    /* A short buffer is refused for a GUID, not cut as text is. The call itself fails because the
       one row fetched is in error, unlike the mixed rowset in CheckBigints. */
    CHECK(SQL_ERROR == bulk.m_result);
    CHECK(SQL_ROW_ERROR == bulk.m_statuses[0]);
    CHECK(HasRecords(&bulk, refused, 1));
    FetchBothWays(in_connection, &guid, &bulk);
    CHECK(SQL_SUCCESS == bulk.m_result);
    CHECK(36 == strlen((const char*)bulk.m_area.m_bytes));
    CHECK(0 == strncmp("12345678-", (const char*)bulk.m_area.m_bytes, 9));
    CHECK(36 == Indicator(&bulk, &guid, 0));

    FetchBothWays(in_connection, &second, &bulk);
    CHECK(SQL_SUCCESS_WITH_INFO == bulk.m_result);
    CHECK(SQL_ROW_SUCCESS_WITH_INFO == bulk.m_statuses[0]);
    memcpy(&interval, bulk.m_area.m_bytes, sizeof(interval));
    CHECK(1 == interval.intval.day_second.second);
    /* The fraction is in units of the precision asked for: 12 hundredths. The dropped 3 is what
       the 01S07 warning reports. */
    CHECK(12 == interval.intval.day_second.fraction);
    CHECK(HasRecords(&bulk, cut, 1));
}

static void RunUpperRangeFlags(SQLHDBC in_connection)
{
    /* Holds just with the connection flags that main puts into the script for this case. Under
       another case's script the shorter texts would come back. */
    CheckFlaggedText(in_connection, 1);
}

/* A refused segment kind: an error for the fetch with the message of its
 * key, the application's buffers untouched, and the statement still good
 * for a second execution. */
static void CheckRefusedKind(SQLHDBC in_connection, const char* in_text, const char* in_message)
{
    /* The text already carries the BULK suffix. FetchOnce is not used, as it frees its statement
       after one fetch and this check needs a second execution on the same one. */
    const struct Scenario scenario = {in_text, SQL_C_SLONG, sizeof(SQLINTEGER), 2, COLUMN_WISE, 0, 0, 0};
    static struct Capture capture;
    SQLHSTMT statement = NewStatement(in_connection);
    int execution;
    memset(&capture, 0, sizeof(capture));
    memset(capture.m_area.m_bytes, SENTINEL, sizeof(capture.m_area.m_bytes));
    /* Bound once for both passes, since closing the cursor keeps the bindings. */
    Bind(statement, &scenario, &capture);
    for (execution = 1; execution <= 2; ++execution)
    {
        CHECK(Succeeded(SQLExecDirect(statement, (SQLCHAR*)in_text, SQL_NTS), SQL_HANDLE_STMT, statement));
        capture.m_result = SQLFetch(statement);
        /* Read before the cursor is closed, because that call replaces the diagnostics. The count
           starts again from 0 on each pass. */
        ReadRecords(statement, &capture);
        CHECK_AT(SQL_ERROR == capture.m_result, in_text);
        CHECK_AT(1 == capture.m_recordCount, in_text);
        CHECK_AT(0 == strcmp("HY000", capture.m_records[0].m_state), in_text);
        CHECK_AT(NULL != strstr(capture.m_message, in_message), capture.m_message);
        /* The area is not filled again between the passes, so the second check covers the writes
           of both executions. */
        CHECK_AT(IsSentinel(capture.m_area.m_bytes, AREA_SIZE), in_text);
        /* The cursor must be closed after the failed fetch before the statement can be executed
           again. */
        CHECK(Succeeded(SQLFreeStmt(statement, SQL_CLOSE), SQL_HANDLE_STMT, statement));
    }
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

static void RunRefusedKinds(SQLHDBC in_connection)
{
    /* The test driver's message source shows the key and the parameters. */
    CheckRefusedKind(in_connection, "CUSTOM KIND BULK",
                     "InvalidOperation(SqlToCBulkConverter::ConvertCustom|"
                     "../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter|369)");
    /* The expected text is searched as a plain substring, so the key and its parameters must match
       character for character. */
    CheckRefusedKind(in_connection, "INVALID KIND BULK",
                     "InvalidArgument(../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter|114)");
}

/* The script: every result twice, the second time fetched in bulk; the
 * connection's flags for the case. */
static char* MakeScript(const char* in_connection)
{
    /* An upper bound for the whole text: 256 bytes for the frame, and the connection's JSON as
       given. The caller frees the result and must be ready for NULL. */
    size_t size = 256 + strlen(in_connection);
    size_t i;
    char* script;
    for (i = 0; i < sizeof(QUERIES) / sizeof(QUERIES[0]); ++i)
    {
        /* Name, columns and rows appear twice, the bulk part once. The fixed text of such a pair
           is about 100 characters, within the 2 * 96 set aside. Longer format strings below need
           this allowance raised. */
        size += 2 * (strlen(QUERIES[i][0]) + strlen(QUERIES[i][1]) + strlen(QUERIES[i][2]) + 96) +
                strlen(QUERIES[i][3]);
    }
    script = (char*)malloc(size);
    if (NULL == script)
    {
        return NULL;
    }
    snprintf(script, size, "{\"connection\": %s, \"queries\": {", in_connection);
    for (i = 0; i < sizeof(QUERIES) / sizeof(QUERIES[0]); ++i)
    {
        /* Each pair is appended at the present end, with the rest of the buffer as the limit. */
        size_t used = strlen(script);
        snprintf(script + used, size - used,
                 "%s\"%s\": {\"results\": [{\"columns\": %s, \"rows\": %s}]},"
                 "\"%s BULK\": {\"results\": [{\"columns\": %s, \"rows\": %s, \"bulk\": %s}]}",
                 (0 == i) ? "" : ",", QUERIES[i][0], QUERIES[i][1], QUERIES[i][2], QUERIES[i][0], QUERIES[i][1],
                 QUERIES[i][2], QUERIES[i][3]);
    }
    /* The limit leaves one byte for the terminating zero, which strncat adds beyond its count. */
    strncat(script, "}}", size - strlen(script) - 1);
    return script;
}

int main(int argc, char** argv)
{
    /* The name "upper-flags" is also compared below, so the two spellings must change together, or
       the case would run without its flags. */
    static const struct HarnessCase CASES[] = {
        {"lower", RunLowerRange},
        {"lower-by-row", RunLowerRangeByRow},
        {"upper", RunUpperRange},
        {"upper-flags", RunUpperRangeFlags},
        {"refused", RunRefusedKinds},
    };
    /* Pad the leading interval field (180) and keep a time's zero fraction
     * (182) in the one case that asks for them. */
    const int flags = (argc >= 3) && (0 == strcmp("upper-flags", argv[2]));
    char* script = MakeScript(flags ? "{\"180\": 1, \"182\": 1}" : "{}");
    int result;
    if (NULL == script)
    {
        /* Without a script there is nothing to run, so the program ends before the harness starts. */
        return 2;
    }
    /* The script is lent to the harness for the run and freed here afterwards. */
    result = RunHarness(argc, argv, script, CASES, sizeof(CASES) / sizeof(CASES[0]));
    free(script);
    return result;
}
