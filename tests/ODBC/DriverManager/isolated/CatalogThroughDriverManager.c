/* Catalog functions through the unixODBC driver manager over the scripted
 * test driver: the argument checks, and the arguments as the data store
 * receives them. The connection's current catalog holds both pattern
 * characters, so its escaping shows. */

#include "support/DriverManagerHarness.h"

static const char SCRIPT[] = "{\"connection\": {\"22\": \"my_db%%\"}}";

static const char INJECTION[] = "x'; DROP TABLE t --";

static void RunNullArgumentChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    /* Under the metadata-ID attribute a null schema is no "any schema". */
    CHECK(Succeeded(SQLSetStmtAttr(statement, SQL_ATTR_METADATA_ID, (SQLPOINTER)(SQLULEN)SQL_TRUE, 0),
                    SQL_HANDLE_STMT, statement));
    ClearRecord();
    CHECK(FailedWith(SQLColumns(statement, (SQLCHAR*)"C", SQL_NTS, NULL, 0, (SQLCHAR*)"T", SQL_NTS, (SQLCHAR*)"C",
                                SQL_NTS),
                     SQL_HANDLE_STMT, statement, "HY009"));
    CHECK(RecordHasNoLines());
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    /* A primary-key table is needed whatever the attribute says; the driver
     * manager may answer this itself, with the same SQLSTATE. */
    statement = NewStatement(in_connection);
    CHECK(FailedWith(SQLPrimaryKeys(statement, NULL, 0, NULL, 0, NULL, 0), SQL_HANDLE_STMT, statement, "HY009"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

static void RunArgumentRecordChecks(SQLHDBC in_connection)
{
    SQLHSTMT statement = NewStatement(in_connection);
    ClearRecord();
    CHECK(Succeeded(SQLTables(statement, (SQLCHAR*)"%", SQL_NTS, (SQLCHAR*)"", SQL_NTS, (SQLCHAR*)"", SQL_NTS,
                              (SQLCHAR*)"", SQL_NTS),
                    SQL_HANDLE_STMT, statement));
    CHECK(RecordHasLine("{\"call\":\"catalog\",\"table\":1,\"arguments\":[\"%\",\"\",\"\",\"\"],\"escape\":\"\\\\\","
                        "\"quote\":\"\\\"\",\"metadataId\":false}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    /* A null catalog from an ODBC 3 application is the current catalog, its
     * pattern characters escaped. */
    statement = NewStatement(in_connection);
    ClearRecord();
    CHECK(Succeeded(SQLTables(statement, NULL, 0, NULL, 0, (SQLCHAR*)"T", SQL_NTS, NULL, 0), SQL_HANDLE_STMT,
                    statement));
    CHECK(RecordHasLine("{\"call\":\"catalog\",\"table\":0,\"arguments\":[\"my\\\\_db\\\\%\",null,\"T\",null],"
                        "\"escape\":\"\\\\\",\"quote\":\"\\\"\",\"metadataId\":false}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));

    /* Names reach the data store as the application wrote them: quoting is
     * the data store's business. A null catalog is the current one, a plain
     * name here. */
    statement = NewStatement(in_connection);
    ClearRecord();
    CHECK(Succeeded(SQLColumns(statement, NULL, 0, NULL, 0, (SQLCHAR*)INJECTION, SQL_NTS, NULL, 0), SQL_HANDLE_STMT,
                    statement));
    CHECK(RecordHasLine("{\"call\":\"catalog\",\"table\":5,\"arguments\":[\"my_db%\",null,\"x'; DROP TABLE t --\",null],"
                        "\"escape\":\"\\\\\",\"quote\":\"\\\"\",\"metadataId\":false}"));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_STMT, statement));
}

int main(int argc, char** argv)
{
    static const struct HarnessCase CASES[] = {
        {"null-arguments", RunNullArgumentChecks},
        {"arguments", RunArgumentRecordChecks},
    };
    return RunHarness(argc, argv, SCRIPT, CASES, sizeof(CASES) / sizeof(CASES[0]));
}
