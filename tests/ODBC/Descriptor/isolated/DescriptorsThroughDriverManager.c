/* Explicit descriptors of a connected connection, through the unixODBC
 * driver manager as an application sees them. The driver library to load is
 * the first argument; the program registers it in an odbcinst.ini of a folder
 * of its own, so that nothing installed on the machine takes part.
 *
 * Field reads go into a value pre-filled with 0xFF and followed by a guard:
 * exactly the field's ODBC width may change, on either pointer width. */

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

static int s_failures = 0;
/* Whether the driver can report its own diagnostics: without a diagnostic
 * export the driver manager answers with a record of its own. */
static int s_driverReportsDiagnostics = 0;

#define CHECK(condition) Check((condition), #condition, __LINE__, "")
#define CHECK_AT(condition, where) Check((condition), #condition, __LINE__, (where))

static void Check(int in_condition, const char* in_text, int in_line, const char* in_where)
{
    if (!in_condition)
    {
        fprintf(stderr, "line %d%s%s: failed: %s\n", in_line, (*in_where ? ", " : ""), in_where, in_text);
        ++s_failures;
    }
}

/* The SQLSTATE of the handle's first diagnostic record, "" when none. */
static const char* FirstState(SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    static SQLCHAR state[6];
    SQLCHAR message[512];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    state[0] = '\0';
    if (SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &native, message, sizeof(message), &length)))
    {
        fprintf(stderr, "  (%s: %s)\n", (const char*)state, (const char*)message);
    }
    return (const char*)state;
}

static int Succeeded(SQLRETURN in_result, SQLSMALLINT in_type, SQLHANDLE in_handle)
{
    if (!SQL_SUCCEEDED(in_result))
    {
        FirstState(in_type, in_handle);
    }
    return SQL_SUCCEEDED(in_result);
}

/* A header field read narrow or wide: the bytes written and the length
 * reported must be the field's own width; the value is the default of an
 * explicit descriptor. */
struct HeaderRead
{
    const char* m_name;
    SQLSMALLINT m_field;
    size_t m_width;
    SQLULEN m_value;
};

static void CheckHeaderRead(SQLHDESC in_descriptor, const struct HeaderRead* in_read, int in_wide)
{
    union
    {
        unsigned char m_bytes[2 * sizeof(SQLULEN) + 8];
        SQLULEN m_ulen;
        SQLUINTEGER m_uinteger;
        SQLSMALLINT m_smallint;
    } value;
    SQLINTEGER length = -99;
    SQLRETURN result;
    SQLULEN read = 0;
    char where[96];
    size_t i;
    snprintf(where, sizeof(where), "%s %s", in_read->m_name, in_wide ? "wide" : "narrow");
    memset(&value, 0xFF, sizeof(value));
    result = in_wide ? SQLGetDescFieldW(in_descriptor, 0, in_read->m_field, &value, sizeof(value), &length)
                     : SQLGetDescField(in_descriptor, 0, in_read->m_field, &value, sizeof(value), &length);
    CHECK_AT(Succeeded(result, SQL_HANDLE_DESC, in_descriptor), where);
    CHECK_AT((SQLINTEGER)in_read->m_width == length, where);
    for (i = in_read->m_width; i < sizeof(value.m_bytes); ++i)
    {
        CHECK_AT(0xFF == value.m_bytes[i], where);
    }
    if (sizeof(SQLULEN) == in_read->m_width)
    {
        read = value.m_ulen;
    }
    else if (sizeof(SQLUINTEGER) == in_read->m_width)
    {
        read = value.m_uinteger;
    }
    else
    {
        read = (SQLULEN)value.m_smallint;
    }
    CHECK_AT(in_read->m_value == read, where);
}

static SQLSMALLINT GetSmallField(SQLHDESC in_descriptor, SQLSMALLINT in_record, SQLSMALLINT in_field)
{
    SQLSMALLINT value = -99;
    CHECK(Succeeded(SQLGetDescField(in_descriptor, in_record, in_field, &value, sizeof(value), NULL),
                    SQL_HANDLE_DESC, in_descriptor));
    return value;
}

static SQLPOINTER GetPointerField(SQLHDESC in_descriptor, SQLSMALLINT in_record, SQLSMALLINT in_field)
{
    SQLPOINTER value = NULL;
    CHECK(Succeeded(SQLGetDescField(in_descriptor, in_record, in_field, &value, sizeof(value), NULL),
                    SQL_HANDLE_DESC, in_descriptor));
    return value;
}

/* Writes the driver's entry into <folder>/odbcinst.ini and an empty
 * odbc.ini, and points the driver manager at them. */
static int RegisterDriver(const char* in_folder, const char* in_library)
{
    char path[4096];
    FILE* file;
    snprintf(path, sizeof(path), "%s/odbcinst.ini", in_folder);
    file = fopen(path, "w");
    if (NULL == file)
    {
        return 0;
    }
    fprintf(file, "[VireoTestDriver]\nDescription=Test driver\nDriver=%s\n", in_library);
    fclose(file);
    snprintf(path, sizeof(path), "%s/odbc.ini", in_folder);
    file = fopen(path, "w");
    if (NULL == file)
    {
        return 0;
    }
    fclose(file);
    setenv("ODBCSYSINI", in_folder, 1);
    setenv("ODBCINSTINI", "odbcinst.ini", 1);
    setenv("ODBCINI", path, 1);
    return 1;
}

static void RemoveFolder(const char* in_folder)
{
    char path[4096];
    snprintf(path, sizeof(path), "%s/odbcinst.ini", in_folder);
    unlink(path);
    snprintf(path, sizeof(path), "%s/odbc.ini", in_folder);
    unlink(path);
    rmdir(in_folder);
}

static void RunDescriptorChecks(SQLHDBC in_connection)
{
    SQLHDESC first = SQL_NULL_HDESC;
    SQLHDESC second = SQL_NULL_HDESC;
    const struct HeaderRead reads[] = {
        {"SQL_DESC_ARRAY_SIZE", SQL_DESC_ARRAY_SIZE, sizeof(SQLULEN), 1},
        {"SQL_DESC_ARRAY_STATUS_PTR", SQL_DESC_ARRAY_STATUS_PTR, sizeof(SQLPOINTER), 0},
        {"SQL_DESC_BIND_OFFSET_PTR", SQL_DESC_BIND_OFFSET_PTR, sizeof(SQLPOINTER), 0},
        {"SQL_DESC_BIND_TYPE", SQL_DESC_BIND_TYPE, sizeof(SQLINTEGER), SQL_BIND_BY_COLUMN},
        {"SQL_DESC_ALLOC_TYPE", SQL_DESC_ALLOC_TYPE, sizeof(SQLSMALLINT), SQL_DESC_ALLOC_USER},
        {"SQL_DESC_COUNT", SQL_DESC_COUNT, sizeof(SQLSMALLINT), 0},
    };
    const struct HeaderRead rowWise = {"SQL_DESC_BIND_TYPE set", SQL_DESC_BIND_TYPE, sizeof(SQLINTEGER), 24};
    SQLINTEGER number = 0;
    SQLLEN numberLength = 0;
    SQLLEN numberIndicator = 0;
    SQL_TIMESTAMP_STRUCT stamp;
    SQLLEN stampIndicator = 0;
    SQLCHAR name[32];
    SQLSMALLINT nameLength = -1;
    SQLSMALLINT type = 0;
    SQLSMALLINT subType = -1;
    SQLLEN length = 0;
    SQLSMALLINT precision = -1;
    SQLSMALLINT scale = -1;
    SQLSMALLINT nullable = -1;
    size_t i;
    int wide;

    CHECK(Succeeded(SQLAllocHandle(SQL_HANDLE_DESC, in_connection, &first), SQL_HANDLE_DBC, in_connection));
    CHECK(Succeeded(SQLAllocHandle(SQL_HANDLE_DESC, in_connection, &second), SQL_HANDLE_DBC, in_connection));
    if ((SQL_NULL_HDESC == first) || (SQL_NULL_HDESC == second))
    {
        return;
    }

    for (wide = 0; wide < 2; ++wide)
    {
        for (i = 0; i < sizeof(reads) / sizeof(reads[0]); ++i)
        {
            CheckHeaderRead(first, &reads[i], wide);
        }
    }

    /* The bind type is 32 bits both ways, whatever length comes with it. */
    CHECK(Succeeded(SQLSetDescFieldW(first, 0, SQL_DESC_BIND_TYPE, (SQLPOINTER)(SQLULEN)24, 2),
                    SQL_HANDLE_DESC, first));
    CheckHeaderRead(first, &rowWise, 1);
    CheckHeaderRead(first, &rowWise, 0);
    CHECK(Succeeded(SQLSetDescField(first, 0, SQL_DESC_BIND_TYPE, (SQLPOINTER)(SQLULEN)SQL_BIND_BY_COLUMN, 0),
                    SQL_HANDLE_DESC, first));
    CheckHeaderRead(first, &reads[3], 1);

    /* The allocation type can be read but not set. */
    CHECK(SQL_ERROR == SQLSetDescField(first, 0, SQL_DESC_ALLOC_TYPE, (SQLPOINTER)(SQLULEN)SQL_DESC_ALLOC_AUTO, 0));
    if (s_driverReportsDiagnostics)
    {
        CHECK(0 == strcmp("HY091", FirstState(SQL_HANDLE_DESC, first)));
    }
    else
    {
        printf("note: the driver exports no diagnostic function; the SQLSTATE is not checked\n");
    }
    CHECK(SQL_DESC_ALLOC_USER == GetSmallField(first, 0, SQL_DESC_ALLOC_TYPE));

    /* Two records, one by its concise type and one by the datetime pair; the
     * copy carries both with the data pointers, and nothing more. */
    CHECK(Succeeded(SQLSetDescRec(first, 1, SQL_C_SLONG, 0, sizeof(number), 0, 0, &number, &numberLength,
                                  &numberIndicator),
                    SQL_HANDLE_DESC, first));
    CHECK(Succeeded(SQLSetDescRec(first, 2, SQL_DATETIME, SQL_CODE_TIMESTAMP, sizeof(stamp), 3, 0, &stamp, NULL,
                                  &stampIndicator),
                    SQL_HANDLE_DESC, first));
    CHECK(Succeeded(SQLSetDescRec(second, 5, SQL_C_CHAR, 0, 10, 0, 0, name, NULL, NULL), SQL_HANDLE_DESC, second));
    CHECK(5 == GetSmallField(second, 0, SQL_DESC_COUNT));
    CHECK(Succeeded(SQLCopyDesc(first, second), SQL_HANDLE_DESC, second));

    /* An application record has no name: it reads as empty text. */
    CHECK(2 == GetSmallField(second, 0, SQL_DESC_COUNT));
    memset(name, 'X', sizeof(name));
    CHECK(Succeeded(SQLGetDescRec(second, 1, name, sizeof(name), &nameLength, &type, &subType, &length, &precision,
                                  &scale, &nullable),
                    SQL_HANDLE_DESC, second));
    CHECK('\0' == name[0]);
    CHECK(0 == nameLength);
    CHECK(SQL_C_SLONG == type);
    CHECK((SQLLEN)sizeof(number) == length);
    CHECK((void*)&number == GetPointerField(second, 1, SQL_DESC_DATA_PTR));
    CHECK((void*)&numberLength == GetPointerField(second, 1, SQL_DESC_OCTET_LENGTH_PTR));
    CHECK((void*)&numberIndicator == GetPointerField(second, 1, SQL_DESC_INDICATOR_PTR));

    CHECK(Succeeded(SQLGetDescRec(second, 2, name, sizeof(name), &nameLength, &type, &subType, &length, &precision,
                                  &scale, &nullable),
                    SQL_HANDLE_DESC, second));
    CHECK(SQL_DATETIME == type);
    CHECK(SQL_CODE_TIMESTAMP == subType);
    CHECK(3 == precision);
    CHECK(SQL_C_TYPE_TIMESTAMP == GetSmallField(second, 2, SQL_DESC_CONCISE_TYPE));
    CHECK((void*)&stamp == GetPointerField(second, 2, SQL_DESC_DATA_PTR));
    CHECK((void*)&stampIndicator == GetPointerField(second, 2, SQL_DESC_INDICATOR_PTR));

    CHECK(SQL_NO_DATA == SQLGetDescRec(second, 3, name, sizeof(name), &nameLength, &type, &subType, &length,
                                       &precision, &scale, &nullable));

    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_DESC, second));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_DESC, first));
}

int main(int argc, char** argv)
{
    char folder[] = "/tmp/vireo-dm-descriptors-XXXXXX";
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;

    void* library = NULL;

    if ((argc < 2) || (NULL == mkdtemp(folder)) || !RegisterDriver(folder, argv[1]))
    {
        fprintf(stderr, "usage: %s <driver library>\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
    if (NULL == library)
    {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    s_driverReportsDiagnostics = (NULL != dlsym(library, "SQLGetDiagRecW")) ||
                                 (NULL != dlsym(library, "SQLGetDiagRec")) || (NULL != dlsym(library, "SQLError"));

    CHECK(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)));
    CHECK(Succeeded(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0),
                    SQL_HANDLE_ENV, environment));
    CHECK(Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection), SQL_HANDLE_ENV, environment));
    if (Succeeded(SQLDriverConnect(connection, NULL, (SQLCHAR*)"DRIVER={VireoTestDriver};", SQL_NTS, out,
                                   sizeof(out), &outLength, SQL_DRIVER_NOPROMPT),
                  SQL_HANDLE_DBC, connection))
    {
        RunDescriptorChecks(connection);
        CHECK(Succeeded(SQLDisconnect(connection), SQL_HANDLE_DBC, connection));
    }
    else
    {
        CHECK(!"connected");
    }
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_DBC, connection));
    CHECK(SQL_SUCCESS == SQLFreeHandle(SQL_HANDLE_ENV, environment));
    RemoveFolder(folder);
    dlclose(library);

    printf("%s: %d failed checks (SQLULEN of %u bytes)\n", argv[0], s_failures, (unsigned)sizeof(SQLULEN));
    return (0 == s_failures) ? 0 : 1;
}
