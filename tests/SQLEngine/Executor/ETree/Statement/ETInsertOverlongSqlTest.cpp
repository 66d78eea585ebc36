#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using Vireo::Support::Variant;

// INSERT stores a character or binary value into its bounded column whole
// or not at all: a longer one fails the statement (or its parameter set)
// with 22001 and leaves no row, as an UPDATE's SET value does; only CAST
// cuts a value.
namespace
{
    typedef std::vector<std::string> OverlongLines;

    TestColumnSpec OverlongColumn(const std::string& in_name, vireo_int16 in_sqlType, vireo_uint64 in_length)
    {
        TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
        spec.m_length = in_length;
        return spec;
    }

    class ETInsertOverlongSqlTest
        : public EngineTestHelpers::MaterializerSqlTestT<Vireo::SQLEngine::ETVireoMaterializer>
    {
    protected:
        // A fresh engine on the default materializer over ovl(k INTEGER,
        // c <type>(3)), holding (0, 'old' or 0x0a0b0c), and
        // ovl_src(v <type>(10)), holding in_source.
        std::unique_ptr<TestExecutionDoubles::ExecutionEngine> NewOverlongEngine(vireo_int16 in_type,
                                                                                 const std::string& in_source)
        {
            std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine(new TestExecutionDoubles::ExecutionEngine());
            engine->m_scripted = false;
            engine->m_materializerMaker = m_engine.m_materializerMaker;
            m_target = RowTablePtr(new TestRowTable(
                "ovl", { OverlongColumn("k", SQL_INTEGER, 10), OverlongColumn("c", in_type, 3) },
                { { IntCell(0), TextCell(SQL_VARBINARY == in_type ? std::string("\x0a\x0b\x0c", 3) : "old") } },
                true));
            engine->AddTable(m_target);
            engine->AddTable(RowTablePtr(new TestRowTable("ovl_src", { OverlongColumn("v", in_type, 10) },
                                                          { { TextCell(in_source) } }, false)));
            return engine;
        }

        // The lines Run gives, ", " between them; for an error its SQLSTATE
        // and, with parameter sets, "set <n>" of the set it names.
        static std::string OverlongOutcome(TestExecutionDoubles::ExecutionEngine& io_engine, const std::string& in_sql,
                                           const std::vector<std::vector<Variant>>& in_sets = {})
        {
            try
            {
                const OverlongLines lines = io_engine.Run(in_sql, in_sets);
                std::string joined;
                for (const std::string& line : lines)
                {
                    joined += (joined.empty() ? "" : ", ") + line;
                }
                return joined;
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                const std::string state = Vireo::Support::SQLState(e.GetStateKey()).c_str();
                return in_sets.empty() ? state : state + " set " + std::to_string(e.GetRowNumber());
            }
        }

        RowTablePtr m_target;
    };
}

// VALUES, SELECT and a parameter array into VARCHAR(3), CHAR(3) and
// VARBINARY(3): what fits is stored; one octet more fails with 22001 and
// leaves the table as it was, and in a parameter array only that set
// fails; a text whose excess is blanks is stored cut to the column, without
// a warning. The same engine then takes a value that fits.
TEST_F(ETInsertOverlongSqlTest, AnOverlongValueFailsWithNothingStored)
{
    const std::string bytes3("\x01\x02\x03", 3);
    const struct
    {
        vireo_int16 m_type;
        const char* m_literal;
        std::string m_stored;
        const char* m_parameter;
        bool m_fits;
        std::string m_storedAs;
    } cases[] = {
        { SQL_VARCHAR, "'abc'", "abc", "abc", true, "abc" },
        { SQL_VARCHAR, "'abcd'", "abcd", "abcd", false, "" },
        { SQL_VARCHAR, "'abc  '", "abc  ", "abc  ", true, "abc" },
        { SQL_VARCHAR, "'ab  d'", "ab  d", "ab  d", false, "" },
        { SQL_CHAR, "'abc'", "abc", "abc", true, "abc" },
        { SQL_CHAR, "'abcd'", "abcd", "abcd", false, "" },
        { SQL_CHAR, "'abc '", "abc ", "abc ", true, "abc" },
        { SQL_VARBINARY, "0x010203", bytes3, "010203", true, bytes3 },
        { SQL_VARBINARY, "0x01020304", bytes3 + "\x04", "01020304", false, "" },
        // Bytes are no text: a trailing 0x20 is a byte like any other.
        { SQL_VARBINARY, "0x01020320", bytes3 + " ", "01020320", false, "" },
    };
    for (const auto& c : cases)
    {
        const bool binary = (SQL_VARBINARY == c.m_type);
        const std::string kept = binary ? std::string("\x0a\x0b\x0c", 3) : "old";
        const std::string fitting = binary ? std::string("\x0a\x0b", 2) : "ab";
        const std::string fittingParameter = binary ? "0a0b" : "ab";
        for (int shape = 0; shape < 3; ++shape)
        {
            const bool parameters = (2 == shape);
            const std::string sql = (0 == shape)   ? std::string("INSERT INTO ovl (k, c) VALUES (1, ") + c.m_literal + ")"
                                    : (1 == shape) ? std::string("INSERT INTO ovl (k, c) SELECT 1, v FROM ovl_src")
                                                   : std::string("INSERT INTO ovl (k, c) VALUES (1, ?)");
            SCOPED_TRACE(sql + " of " + c.m_literal + " into type " + std::to_string(c.m_type));
            std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewOverlongEngine(c.m_type, c.m_stored);
            std::vector<std::vector<Variant>> sets;
            if (parameters)
            {
                sets = { { Variant(fittingParameter) }, { Variant(std::string(c.m_parameter)) },
                         { Variant(fittingParameter) } };
            }
            OverlongLines rows{ "0|" + kept };
            if (parameters)
            {
                rows.push_back("1|" + fitting);
            }
            if (c.m_fits)
            {
                rows.push_back("1|" + c.m_storedAs);
            }
            if (parameters)
            {
                rows.push_back("1|" + fitting);
            }
            const std::string expected = !c.m_fits    ? (parameters ? "22001 set 2" : "22001")
                                         : parameters ? "set 1, count 1, set 2, count 1, set 3, count 1"
                                                      : "count 1";
            EXPECT_EQ(expected, OverlongOutcome(*engine, sql, sets));
            EXPECT_EQ(rows, m_target->LiveRows());
            if (c.m_fits)
            {
                EXPECT_EQ(OverlongLines{}, engine->GetRunWarnings());
            }

            EXPECT_EQ("count 1", OverlongOutcome(*engine, binary ? "INSERT INTO ovl (k, c) VALUES (2, 0x0a0b)"
                                                                  : "INSERT INTO ovl (k, c) VALUES (2, 'ab')"));
            EXPECT_EQ("2|" + fitting, m_target->LiveRows().back());
        }
    }
}

// CAST is no assignment: it cuts to its own length with a warning, and the
// cut value fits.
TEST_F(ETInsertOverlongSqlTest, ACastStillCutsWithAWarning)
{
    std::unique_ptr<TestExecutionDoubles::ExecutionEngine> engine = NewOverlongEngine(SQL_VARCHAR, "abcd");
    EXPECT_EQ("count 1", OverlongOutcome(*engine, "INSERT INTO ovl (k, c) VALUES (1, CAST('abcd' AS VARCHAR(3)))"));
    EXPECT_EQ((OverlongLines{ "0|old", "1|abc" }), m_target->LiveRows());
    ASSERT_EQ(1u, engine->GetRunWarnings().size());
    EXPECT_EQ(0u, engine->GetRunWarnings()[0].find("01004"));
}
