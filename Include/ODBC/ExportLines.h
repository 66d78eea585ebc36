#ifndef VIREO_ODBC_EXPORTLINES_H
#define VIREO_ODBC_EXPORTLINES_H

#include <cstddef>

namespace Vireo
{
namespace ODBC
{
    // One exported ODBC function: the name its refusal line reports and the
    // line number in it. These lines are what support staff match against, so
    // they stay fixed however the entry file changes.
    struct ExportLine
    {
        const char* m_exportName;
        const char* m_reportedName;
        int m_line;
    };

    // Every ODBC function the library exports, by name; SQLDriverLoad, which
    // runs outside the frame, is the only other exported symbol.
    constexpr ExportLine EXPORT_LINES[] = {
        { "SQLAllocHandle", "SQLAllocHandle", 1029 },
        { "SQLBindCol", "SQLBindCol", 1324 },
        { "SQLBindParameter", "SQLBindParameter", 1371 },
        { "SQLBrowseConnect", "SQLBrowseConnect", 1445 },
        { "SQLBrowseConnectW", "SQLBrowseConnectW", 1465 },
        { "SQLCancel", "SQLCancel", 1479 },
        { "SQLCancelHandle", "SQLCancelHandle", 1512 },
        { "SQLCloseCursor", "SQLCloseCursor", 1559 },
        { "SQLColAttribute", "SQLColAttribute", 1612 },
        { "SQLColAttributeW", "SQLColAttributeW", 1647 },
        { "SQLColumnPrivileges", "SQLColumnPrivileges", 1671 },
        { "SQLColumnPrivilegesW", "SQLColumnPrivilegesW", 1700 },
        { "SQLColumns", "SQLColumns", 1729 },
        { "SQLColumnsW", "SQLColumnsW", 1755 },
        { "SQLConnect", "SQLConnect", 1779 },
        { "SQLConnectW", "SQLConnectW", 1801 },
        { "SQLCopyDesc", "SQLCopyDesc", 1818 },
        { "SQLDescribeCol", "SQLDescribeCol", 1868 },
        { "SQLDescribeColW", "SQLDescribeColW", 1894 },
        { "SQLDescribeParam", "SQLDescribeParam", 1917 },
        { "SQLDisconnect", "SQLDisconnect", 1931 },
        { "SQLDriverConnect", "SQLDriverConnect", 1948 },
        { "SQLDriverConnectW", "SQLDriverConnectW", 1972 },
        { "SQLEndTran", "SQLEndTran", 1988 },
        { "SQLExecDirect", "SQLExecDirect", 2058 },
        { "SQLExecDirectW", "SQLExecDirectW", 2070 },
        { "SQLExecute", "SQLExecute", 2079 },
        { "SQLExtendedFetch", "SQLExtendedFetch", 2093 },
        { "SQLFetch", "SQLFetch", 2131 },
        { "SQLFetchScroll", "SQLFetchScroll", 2143 },
        { "SQLForeignKeys", "SQLForeignKeys", 2165 },
        { "SQLForeignKeysW", "SQLForeignKeysW", 2199 },
        { "SQLFreeHandle", "SQLFreeHandle_IMPL", 1010 },
        { "SQLFreeStmt", "SQLFreeStmt", 2233 },
        { "SQLGetConnectAttr", "SQLGetConnectAttr", 2269 },
        { "SQLGetConnectAttrW", "SQLGetConnectAttrW", 2434 },
        { "SQLGetCursorName", "SQLGetCursorName", 2476 },
        { "SQLGetCursorNameW", "SQLGetCursorNameW", 2595 },
        { "SQLGetData", "SQLGetData", 2634 },
        { "SQLGetDescField", "SQLGetDescField", 2713 },
        { "SQLGetDescFieldW", "SQLGetDescFieldW", 2858 },
        { "SQLGetDescRec", "SQLGetDescRec", 2911 },
        { "SQLGetDescRecW", "SQLGetDescRecW", 3049 },
        { "SQLGetDiagField", "SQLGetDiagField", 3109 },
        { "SQLGetDiagFieldW", "SQLGetDiagFieldW", 3293 },
        { "SQLGetDiagRec", "SQLGetDiagRec", 3363 },
        { "SQLGetDiagRecW", "SQLGetDiagRecW", 3554 },
        { "SQLGetEnvAttr", "SQLGetEnvAttr", 3619 },
        { "SQLGetFunctions", "SQLGetFunctions", 3656 },
        { "SQLGetInfo", "SQLGetInfo", 3696 },
        { "SQLGetInfoW", "SQLGetInfoW", 3830 },
        { "SQLGetStmtAttr", "SQLGetStmtAttr", 3869 },
        { "SQLGetStmtAttrW", "SQLGetStmtAttrW", 4029 },
        { "SQLGetTypeInfo", "SQLGetTypeInfo", 4061 },
        { "SQLGetTypeInfoW", "SQLGetTypeInfoW", 4070 },
        { "SQLMoreResults", "SQLMoreResults", 4081 },
        { "SQLNativeSql", "SQLNativeSql", 4096 },
        { "SQLNativeSqlW", "SQLNativeSqlW", 4253 },
        { "SQLNumParams", "SQLNumParams", 4290 },
        { "SQLNumResultCols", "SQLNumResultCols", 4299 },
        { "SQLParamData", "SQLParamData", 4308 },
        { "SQLPrepare", "SQLPrepare", 4320 },
        { "SQLPrepareW", "SQLPrepareW", 4332 },
        { "SQLPrimaryKeys", "SQLPrimaryKeys", 4348 },
        { "SQLPrimaryKeysW", "SQLPrimaryKeysW", 4370 },
        { "SQLProcedureColumns", "SQLProcedureColumns", 4394 },
        { "SQLProcedureColumnsW", "SQLProcedureColumnsW", 4423 },
        { "SQLProcedures", "SQLProcedures", 4450 },
        { "SQLProceduresW", "SQLProceduresW", 4472 },
        { "SQLPutData", "SQLPutData", 4490 },
        { "SQLRowCount", "SQLRowCount", 4499 },
        { "SQLSetConnectAttr", "SQLSetConnectAttr", 4536 },
        { "SQLSetConnectAttrW", "SQLSetConnectAttrW", 4549 },
        { "SQLSetCursorName", "SQLSetCursorName", 4561 },
        { "SQLSetCursorNameW", "SQLSetCursorNameW", 4647 },
        { "SQLSetDescField", "SQLSetDescField", 4684 },
        { "SQLSetDescFieldW", "SQLSetDescFieldW", 4784 },
        { "SQLSetDescRec", "SQLSetDescRec", 4829 },
        { "SQLSetEnvAttr", "SQLSetEnvAttr", 4877 },
        { "SQLSetPos", "SQLSetPos", 4913 },
        { "SQLSetStmtAttr", "SQLSetStmtAttr", 4926 },
        { "SQLSetStmtAttrW", "SQLSetStmtAttrW", 5038 },
        { "SQLSetStmtOption", "SQLSetStmtOption", 5091 },
        { "SQLSpecialColumns", "SQLSpecialColumns", 5171 },
        { "SQLSpecialColumnsW", "SQLSpecialColumnsW", 5199 },
        { "SQLStatistics", "SQLStatistics", 5226 },
        { "SQLStatisticsW", "SQLStatisticsW", 5252 },
        { "SQLTablePrivileges", "SQLTablePrivileges", 5276 },
        { "SQLTablePrivilegesW", "SQLTablePrivilegesW", 5301 },
        { "SQLTables", "SQLTables", 5328 },
        { "SQLTablesW", "SQLTablesW", 5354 },
    };

    constexpr std::size_t EXPORT_COUNT = sizeof(EXPORT_LINES) / sizeof(EXPORT_LINES[0]);
    static_assert(91 == EXPORT_COUNT, "the driver exports 91 ODBC functions");

    namespace Impl
    {
        constexpr bool SameName(const char* in_left, const char* in_right)
        {
            while ((*in_left == *in_right) && ('\0' != *in_left))
            {
                ++in_left;
                ++in_right;
            }
            return *in_left == *in_right;
        }
    }

    // The table's index of an export; used in constant expressions (as a
    // template argument it is found while compiling), so a name missing from
    // the table fails the build.
    constexpr std::size_t GetExportIndex(const char* in_exportName)
    {
        for (std::size_t index = 0; index < EXPORT_COUNT; ++index)
        {
            if (Impl::SameName(EXPORT_LINES[index].m_exportName, in_exportName))
            {
                return index;
            }
        }
        throw "not an exported ODBC function";
    }

    // The table's row of an export.
    constexpr const ExportLine& GetExportLine(const char* in_exportName)
    {
        return EXPORT_LINES[GetExportIndex(in_exportName)];
    }

    // The row at an index of GetExportIndex, for the frames: given the index
    // as a template argument, a call finds its row without searching.
    template <std::size_t INDEX>
    constexpr const ExportLine& EXPORT_LINE = EXPORT_LINES[INDEX];
}
}

#endif
