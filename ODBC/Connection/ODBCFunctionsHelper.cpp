/*
 * Answers which ODBC functions the driver offers, in the three shapes SQLGetFunctions needs: an
 * array of flags for ODBC 2, a bitmap for ODBC 3 and a single yes or no. The two whole answers are
 * built once from the tables into g_functionAnswers and then copied out. The single answer
 * searches the same tables at each call and, for an id found only in the ODBC 2 table, also
 * depends on the application's ODBC version. A separate helper fills a caller's table with catalog
 * function names.
 */
#include "ODBC/ODBCFunctionsHelper.h"

#include <cstring>

#include <sql.h>
#include <sqlext.h>

#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Both whole answers and FunctionIsSupported read this table, so adding or removing an id
        // here changes them together. An id must stay below 16 times NUM_ODBC3_WORDS, as the
        // bitmap write has no range test.
        const unsigned short supportedFunctions[] = {
            SQL_API_SQLALLOCHANDLE,       SQL_API_SQLBINDCOL,         SQL_API_SQLBINDPARAMETER,
            SQL_API_SQLBROWSECONNECT,     SQL_API_SQLCANCEL,          SQL_API_SQLCANCELHANDLE,
            SQL_API_SQLCLOSECURSOR,       SQL_API_SQLCOLATTRIBUTE,    SQL_API_SQLCOLUMNPRIVILEGES,
            SQL_API_SQLCOLUMNS,           SQL_API_SQLCONNECT,         SQL_API_SQLCOPYDESC,
            SQL_API_SQLDATASOURCES,       SQL_API_SQLDESCRIBECOL,     SQL_API_SQLDESCRIBEPARAM,
            SQL_API_SQLDISCONNECT,        SQL_API_SQLDRIVERCONNECT,   SQL_API_SQLDRIVERS,
            SQL_API_SQLENDTRAN,           SQL_API_SQLEXECDIRECT,      SQL_API_SQLEXECUTE,
            SQL_API_SQLEXTENDEDFETCH,     SQL_API_SQLFETCH,           SQL_API_SQLFETCHSCROLL,
            SQL_API_SQLFOREIGNKEYS,       SQL_API_SQLFREEHANDLE,      SQL_API_SQLFREESTMT,
            SQL_API_SQLGETCONNECTATTR,    SQL_API_SQLGETCURSORNAME,   SQL_API_SQLGETDATA,
            SQL_API_SQLGETDESCFIELD,      SQL_API_SQLGETDESCREC,      SQL_API_SQLGETDIAGFIELD,
            SQL_API_SQLGETDIAGREC,        SQL_API_SQLGETENVATTR,      SQL_API_SQLGETFUNCTIONS,
            SQL_API_SQLGETINFO,           SQL_API_SQLGETSTMTATTR,     SQL_API_SQLGETTYPEINFO,
            SQL_API_SQLMORERESULTS,       SQL_API_SQLNATIVESQL,       SQL_API_SQLNUMPARAMS,
            SQL_API_SQLNUMRESULTCOLS,     SQL_API_SQLPARAMDATA,       SQL_API_SQLPREPARE,
            SQL_API_SQLPRIMARYKEYS,       SQL_API_SQLPROCEDURECOLUMNS, SQL_API_SQLPROCEDURES,
            SQL_API_SQLPUTDATA,           SQL_API_SQLROWCOUNT,        SQL_API_SQLSETCONNECTATTR,
            SQL_API_SQLSETCURSORNAME,     SQL_API_SQLSETDESCFIELD,    SQL_API_SQLSETDESCREC,
            SQL_API_SQLSETENVATTR,        SQL_API_SQLSETSTMTATTR,     SQL_API_SQLSPECIALCOLUMNS,
            SQL_API_SQLSTATISTICS,        SQL_API_SQLTABLEPRIVILEGES, SQL_API_SQLTABLES,
        };
        const vireo_int32 numSupportedFunctions =
            sizeof(supportedFunctions) / sizeof(supportedFunctions[0]);

        // ODBC 2 functions an ODBC 2 application may call; the driver manager
        // maps them onto their ODBC 3 replacements.
        const unsigned short ODBC2xOnlySupportedFunctions[] = {
            SQL_API_SQLALLOCCONNECT,      SQL_API_SQLALLOCENV,        SQL_API_SQLALLOCSTMT,
            SQL_API_SQLBINDPARAMETER,     SQL_API_SQLCOLATTRIBUTES,   SQL_API_SQLERROR,
            SQL_API_SQLFREECONNECT,       SQL_API_SQLFREEENV,         SQL_API_SQLFREESTMT,
            SQL_API_SQLSETPARAM,          SQL_API_SQLTRANSACT,        SQL_API_SQLGETCONNECTOPTION,
            SQL_API_SQLGETSTMTOPTION,     SQL_API_SQLSETCONNECTOPTION, SQL_API_SQLSETSTMTOPTION,
            SQL_API_SQLPARAMOPTIONS,
        };
        const vireo_int32 numODBC2xOnlySupportedFunctions =
            sizeof(ODBC2xOnlySupportedFunctions) / sizeof(ODBC2xOnlySupportedFunctions[0]);

        // Ties an ODBC 2 function to the ODBC 3 function that does its work.
        struct FunctionPair
        {
            unsigned short m_odbc2xId;
            unsigned short m_odbc3xId;
        };

        // Consulted only for ids that are missing from supportedFunctions, when the application is
        // not an ODBC 2 one. An id of the ODBC 2 table that has no pair here is then reported as
        // unsupported.
        const FunctionPair ODBC2xTo3xFunctionMap[] = {
            { SQL_API_SQLALLOCCONNECT, SQL_API_SQLALLOCHANDLE },
            { SQL_API_SQLALLOCENV, SQL_API_SQLALLOCHANDLE },
            { SQL_API_SQLALLOCSTMT, SQL_API_SQLALLOCHANDLE },
            { SQL_API_SQLCOLATTRIBUTES, SQL_API_SQLCOLATTRIBUTE },
            { SQL_API_SQLERROR, SQL_API_SQLGETDIAGREC },
            { SQL_API_SQLFREECONNECT, SQL_API_SQLFREEHANDLE },
            { SQL_API_SQLFREEENV, SQL_API_SQLFREEHANDLE },
            { SQL_API_SQLFREESTMT, SQL_API_SQLFREEHANDLE },
            { SQL_API_SQLSETPARAM, SQL_API_SQLBINDPARAMETER },
            { SQL_API_SQLTRANSACT, SQL_API_SQLENDTRAN },
            { SQL_API_SQLGETCONNECTOPTION, SQL_API_SQLGETCONNECTATTR },
            { SQL_API_SQLGETSTMTOPTION, SQL_API_SQLGETSTMTATTR },
            { SQL_API_SQLSETCONNECTOPTION, SQL_API_SQLSETCONNECTATTR },
            { SQL_API_SQLSETSTMTOPTION, SQL_API_SQLSETSTMTATTR },
            { SQL_API_SQLPARAMOPTIONS, SQL_API_SQLSETSTMTATTR },
        };
        const vireo_int32 ODBC2xTo3xMapSize =
            sizeof(ODBC2xTo3xFunctionMap) / sizeof(ODBC2xTo3xFunctionMap[0]);

        // GetFunctionsODBC3 copies the whole bitmap into the caller's array, which an application
        // sizes by the ODBC constant; a larger bitmap would overrun it.
        static_assert(ODBCFunctionsHelper::NUM_ODBC3_WORDS == SQL_API_ODBC3_ALL_FUNCTIONS_SIZE,
                      "the bitmap has the size the ODBC headers give it");

        // A plain scan from the front, so the tables need no particular order.
        bool IsIn(const unsigned short* in_table, vireo_int32 in_size, unsigned short in_id)
        {
            for (vireo_int32 i = 0; i < in_size; ++i)
            {
                if (in_id == in_table[i])
                {
                    return true;
                }
            }
            return false;
        }

        // Both answers, built when the library loads and read-only afterwards.
        struct FunctionAnswers
        {
            unsigned short m_odbc2x[ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS];
            unsigned short m_odbc3x[ODBCFunctionsHelper::NUM_ODBC3_WORDS];

            FunctionAnswers()
            {
                // Zero is SQL_FALSE, so an id that no table lists is answered as unsupported in
                // both forms.
                std::memset(m_odbc2x, 0, sizeof(m_odbc2x));
                std::memset(m_odbc3x, 0, sizeof(m_odbc3x));
                for (vireo_int32 i = 0; i < numSupportedFunctions; ++i)
                {
                    const unsigned short id = supportedFunctions[i];
                    // ODBC 3 ids such as 1001 for SQLAllocHandle lie beyond the ODBC 2 array and
                    // go into the bitmap alone; without this test the write would run past
                    // m_odbc2x.
                    if (id < ODBCFunctionsHelper::NUM_ODBC2_FUNCTIONS)
                    {
                        m_odbc2x[id] = SQL_TRUE;
                    }
                    // The upper bits of the id choose the word and the low four the bit. For
                    // SQLAllocHandle, 1001 >> 4 is 62 and 1001 & 0xF is 9, so bit 9 of word 62 is
                    // set.
                    m_odbc3x[id >> 4] |= static_cast<unsigned short>(1U << (id & 0xF));
                }
                // The ODBC 2-only ids stay out of the ODBC 3 bitmap.
                for (vireo_int32 i = 0; i < numODBC2xOnlySupportedFunctions; ++i)
                {
                    // There is no range test here, so the ODBC 2 table may hold only ids below
                    // NUM_ODBC2_FUNCTIONS. Ids that stand in both tables, such as SQLFreeStmt,
                    // already have their bitmap bit from the first loop.
                    m_odbc2x[ODBC2xOnlySupportedFunctions[i]] = SQL_TRUE;
                }
            }
        };

        // The tables and their sizes are constants, ready before this constructor runs. Being
        // const afterwards, the answers can be read from several threads without a lock.
        const FunctionAnswers g_functionAnswers;
    }

    // Fills the caller's table, which must have room for NUM_CATALOG_FUNCTIONS pointers. The
    // strings are literals, so the caller must not free them and they stay valid while the library
    // is loaded.
    void InitializeCatalogFunctionIdToString(const char** in_table)
    {
        VIREO_ASSERT_MSG(nullptr != in_table, "in_table");
        // The position in this list is the catalog function's id, so the order must follow the
        // ids; a name left out would shift those after it and leave a null at the end.
        static const char* const names[NUM_CATALOG_FUNCTIONS] = {
            "SQLTables",
            "SQLTables (catalogs)",
            "SQLTables (schemas)",
            "SQLTables (table types)",
            "SQLTablePrivileges",
            "SQLColumns",
            "SQLColumnPrivileges",
            "SQLForeignKeys",
            "SQLPrimaryKeys",
            "SQLSpecialColumns",
            "SQLStatistics",
            "SQLProcedures",
            "SQLProcedureColumns",
            "SQLGetTypeInfo",
        };
        for (int i = 0; i < NUM_CATALOG_FUNCTIONS; ++i)
        {
            in_table[i] = names[i];
        }
    }

    // Overwrites NUM_ODBC2_FUNCTIONS elements of the caller's array, one flag per id; nothing the
    // caller had in them survives.
    void ODBCFunctionsHelper::GetFunctionsODBC2(unsigned short* io_supported)
    {
        VIREO_ASSERT_MSG(nullptr != io_supported, "io_supported");
        std::memcpy(io_supported, g_functionAnswers.m_odbc2x, sizeof(g_functionAnswers.m_odbc2x));
    }

    // Overwrites NUM_ODBC3_WORDS elements. The layout is the one the SQL_FUNC_EXISTS macro of the
    // ODBC headers reads.
    void ODBCFunctionsHelper::GetFunctionsODBC3(unsigned short* io_supported)
    {
        VIREO_ASSERT_MSG(nullptr != io_supported, "io_supported");
        std::memcpy(io_supported, g_functionAnswers.m_odbc3x, sizeof(g_functionAnswers.m_odbc3x));
    }

    // Decides in order: a function the driver has itself is supported for either version, an id in
    // neither table is not, and an ODBC 2-only one depends on in_odbcVersion.
    void ODBCFunctionsHelper::FunctionIsSupported(unsigned short in_functionId,
                                                  unsigned short* io_supported,
                                                  int in_odbcVersion)
    {
        VIREO_ASSERT_MSG(nullptr != io_supported, "io_supported");
        if (IsIn(supportedFunctions, numSupportedFunctions, in_functionId))
        {
            *io_supported = SQL_TRUE;
            return;
        }
        if (!IsIn(ODBC2xOnlySupportedFunctions, numODBC2xOnlySupportedFunctions, in_functionId))
        {
            *io_supported = SQL_FALSE;
            return;
        }
        if (SQL_OV_ODBC2 == in_odbcVersion)
        {
            *io_supported = SQL_TRUE;
            return;
        }
        *io_supported = SQL_FALSE;
        // For other versions an old function counts as supported if its replacement is.
        // SQLTransact, for instance, maps to SQLEndTran, which supportedFunctions lists, so the
        // answer is SQL_TRUE. Each old id stands in the map once, so the first match settles it.
        for (vireo_int32 i = 0; i < ODBC2xTo3xMapSize; ++i)
        {
            if (in_functionId == ODBC2xTo3xFunctionMap[i].m_odbc2xId)
            {
                if (IsIn(supportedFunctions, numSupportedFunctions,
                         ODBC2xTo3xFunctionMap[i].m_odbc3xId))
                {
                    *io_supported = SQL_TRUE;
                }
                return;
            }
        }
    }
}
}
