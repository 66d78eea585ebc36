// Character columns of CREATE TABLE compare by their bytes, trailing blanks
// aside, in every operator: grouping, sorting, comparison and MIN/MAX.

#include <gtest/gtest.h>

#include <string>

#include "EngineDriverTest.h"

namespace
{
    class EngineCharacterColumnsTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineCharacterColumnsTest, CreatedColumnsCompareByTheirBytes)
    {
        Run("CREATE TABLE bytes_t (name VARCHAR(10))");
        for (const char* name : { "alpha", "Bravo", "Alpha", "alpha  " })
        {
            Run(std::string("INSERT INTO bytes_t VALUES ('") + name + "')");
        }
        // Equal values ("alpha" and "alpha  ") come in no fixed order, so
        // the checks keep them apart.
        EXPECT_EQ("Bravo,Alpha", Rows("SELECT name FROM bytes_t WHERE name < 'alpha' ORDER BY name DESC"));
        EXPECT_EQ("1,1,2", Rows("SELECT COUNT(*) FROM bytes_t GROUP BY name ORDER BY 1"));
        EXPECT_EQ("Alpha|Bravo", Rows("SELECT MIN(name), MAX(name) FROM bytes_t WHERE name <> 'alpha'"));
        EXPECT_EQ("2", Rows("SELECT COUNT(*) FROM bytes_t WHERE name < 'a'"));
        EXPECT_EQ("0", Rows("SELECT COUNT(*) FROM bytes_t WHERE name = 'ALPHA'"));
        EXPECT_EQ("2", Rows("SELECT COUNT(*) FROM bytes_t WHERE name = 'alpha'"));
        Run("DROP TABLE bytes_t");
    }
}
