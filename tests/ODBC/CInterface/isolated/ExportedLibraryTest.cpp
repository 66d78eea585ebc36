/*
 * Checks the built driver library from outside, as a loader sees it. One test loads it in a child
 * process and calls an export before anything is allocated; the other compares its dynamic
 * symbols, listed by nm, with the export table.
 */
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <set>
#include <string>

#include <sql.h>

#include <gtest/gtest.h>

#include "ODBC/ExportLines.h"

namespace
{
    // The test driver library sits beside the test program.
    std::string LibraryPath()
    {
        // readlink adds no terminator, so the string is built from the returned length.
        char self[PATH_MAX] = { 0 };
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        EXPECT_LT(0, length);
        std::string path(self, (length > 0) ? static_cast<size_t>(length) : 0u);
        // "/build/tests" gives "/build/" plus the library name. An empty path gives the bare name,
        // as npos + 1 is 0.
        return path.substr(0, path.rfind('/') + 1) + "libvireo_odbc_test_driver.so";
    }

    typedef SQLRETURN (*FreeStmtFunction)(SQLHSTMT, SQLUSMALLINT);

    // In the child: the library is loaded fresh, so its driver is not yet
    // initialised.
    void CallBeforeAnyAllocation()
    {
        // RTLD_NOW makes an unresolved symbol fail here, with exit code 2, and not at the call.
        void* const library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (nullptr == library)
        {
            fprintf(stderr, "dlopen: %s\n", dlerror());
            _exit(2);
        }
        const FreeStmtFunction freeStmt =
            reinterpret_cast<FreeStmtFunction>(dlsym(library, "SQLFreeStmt"));
        if (nullptr == freeStmt)
        {
            _exit(3);
        }
        const SQLRETURN result = freeStmt(reinterpret_cast<SQLHSTMT>(0x10), SQL_CLOSE);
        fprintf(stderr, "result %d\n", result);
        fflush(stderr);
        _exit(0);
    }
}

TEST(ExportedLibrary, ACallBeforeAnyAllocationIsRefusedWithItsLine)
{
    // The anchors make any further output on stderr fail the test.
    EXPECT_EXIT(CallBeforeAnyAllocation(), testing::ExitedWithCode(0),
                "^CInterface/CInterface.cpp:SQLFreeStmt:2233: Driver not yet initialized!\n"
                "result -1\n$");
}

// Nothing but the ODBC functions of the table and SQLDriverLoad is visible to
// a driver manager.
TEST(ExportedLibrary, ExportsOnlyTheODBCFunctions)
{
    FILE* const listing = popen(("nm -D --defined-only " + LibraryPath()).c_str(), "r");
    ASSERT_NE(nullptr, listing);
    std::set<std::string> allowed = { "SQLDriverLoad" };
    for (const Vireo::ODBC::ExportLine& entry : Vireo::ODBC::EXPORT_LINES)
    {
        allowed.insert(entry.m_exportName);
    }
    std::set<std::string> exported;
    char line[1024];
    while (nullptr != fgets(line, sizeof(line), listing))
    {
        char type = 0;
        char name[900] = { 0 };
        // "0000000000001139 T SQLFetch" yields T and SQLFetch; the skipped address does not count
        // towards the 2.
        if ((2 == sscanf(line, "%*s %c %899s", &type, name)) && ('A' != type))
        {
            exported.insert(name);
        }
    }
    // A failed nm shows up here, since popen itself only starts a shell.
    ASSERT_EQ(0, pclose(listing));
    for (const std::string& name : exported)
    {
        EXPECT_TRUE(allowed.count(name)) << name;
    }
    // Without this, an empty listing would pass the loop above.
    for (const char* name : { "SQLAllocHandle", "SQLFreeHandle", "SQLFreeStmt", "SQLDriverLoad" })
    {
        EXPECT_TRUE(exported.count(name)) << name;
    }
}
