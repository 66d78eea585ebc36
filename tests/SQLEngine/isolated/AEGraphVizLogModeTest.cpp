#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

// Graphs hold the statement's literals: their files are the owner's alone,
// even when the process mask would let everyone read them.
TEST(AEGraphVizLogMode, TheGraphFileIsOwnerOnlyUnderAnOpenMask)
{
    umask(0);
    TestLogDirectory dir("0", TestLogDirectory::INI_FILE);
    TestTerminal node("x");
    AEGraphVizLog(Vireo::Support::vireo_wstring(L"mode.dot")).DumpToLog(&node);
    struct stat status;
    ASSERT_EQ(0, stat(dir.Path("mode.dot").c_str(), &status));
    EXPECT_EQ(0600u, status.st_mode & 0777u);
}
