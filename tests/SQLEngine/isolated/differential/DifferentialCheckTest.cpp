// The engine against SQLite: the same rows on both sides, then the default
// materializer's corpus, the check's own corpus of data changes and catalog
// statements, a seeded set of generated queries, each run on both and
// compared, and as many generated data changes, each compared by its
// outcome and the table it leaves. The engine is reached only through the driver manager and the
// engine's test driver; one process per setting:
//
//   engine_differential_check <driver library> <setting> <statement count> [<seed> [<first statement>]]
//
// The setting is "roomy" (a memory limit of 1024 MB) or one "Key=value":
// "MemoryManagerMemoryLimit", "MemoryManagerStrategy" and "EncryptSwapFile"
// go into the process's vireo.ini, "PushDown", "CoveringIndexes",
// "NullCollation" and "ETreeLog" into the connection string ("ETreeLog" and
// "CoveringIndexes" with push-down: the index use its plan checks look for,
// the covering indexes push-down admits). The tests run in their order: the
// own corpus gives the generator's tables their indexes before the generated
// statements read them. A difference names the seed and the statement's
// number; a count of 1 from that number runs it alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CharExtremeGenerator.h"
#include "CharKeyGroupingGenerator.h"
#include "CorpusReader.h"
#include "CorrelatedKeyGenerator.h"
#include "CastCutGenerator.h"
#include "DataChangeCheck.h"
#include "DataChangeGenerator.h"
#include "LongValueChangeGenerator.h"
#include "DifferentialData.h"
#include "ExactResultGenerator.h"
#include "LongTextOuterJoinGenerator.h"
#include "LongValueJoinGenerator.h"
#include "OdbcSide.h"
#include "ProcessFolder.h"
#include "QueryGenerator.h"
#include "RowComparison.h"
#include "SeededRandom.h"
#include "SqliteSide.h"
#include "StoreAssignmentGenerator.h"
#include "TypedKeyGenerator.h"
#include "UnsignedSourceGenerator.h"

using namespace Differential;

namespace
{
    const std::uint64_t DEFAULT_SEED = 7919;
    // Mixed into the seed of the store assignments, so that their cases
    // are not those of the data changes of the same numbers.
    const std::uint64_t STORE_ASSIGNMENT_SALT = 0x5A17ED5EEDULL;
    const std::uint64_t LONG_VALUE_CHANGE_SALT = 0x10C6DA7AULL;
    const std::uint64_t LONG_VALUE_JOIN_SALT = 0x10C610175ULL;
    const std::uint64_t CORRELATED_KEY_SALT = 0xC0BBE1A7EDULL;
    // From this many store assignments on, some are refused and some taken.
    const std::uint64_t MIXED_RUN_LENGTH = 50;
    // Where the connection leaves NULLs when no key says otherwise: low.
    const int DEFAULT_NULL_COLLATION = 1;

    struct Arguments
    {
        std::string m_library;
        std::string m_setting;
        std::uint64_t m_count = 0;
        std::uint64_t m_seed = DEFAULT_SEED;
        std::uint64_t m_first = 0;
    };

    // What the setting asks of vireo.ini and of the connection.
    struct Setting
    {
        std::vector<std::pair<std::string, std::string>> m_driverSettings;
        std::string m_connectionKeys;
        int m_nullCollation = DEFAULT_NULL_COLLATION;
        bool m_treeLog = false;
        // The generated data changes run: their tables are too small to
        // spill and nothing orders their rows, so the settings of memory,
        // swap and NULL placement leave them out.
        bool m_runsDataChanges = true;
        // The statements over multi-byte texts run: small tables, whose
        // comparisons, seeks on text keys among them, one setting covers.
        bool m_runsMultibyteTexts = false;
        // The outer joins with long text above them and the groupings of
        // character keys run: the settings of push-down and of the memory
        // limit change the roads they take, those of swap encryption, the
        // memory strategy and NULL placement nothing they meet.
        bool m_runsRoadForms = true;
        // The joins over long values, the correlated keys and the functions
        // over unsigned sources run: the default, the memory limit and
        // push-down, each a road of their own (covering indexes and the tree
        // log add nothing to push-down here).
        bool m_runsOwnTableForms = false;
        // The "MemoryManagerMemoryLimit" asked for, in MB; 0 for none.
        int m_memoryLimit = 0;
    };

    bool ParseSetting(const std::string& in_text, Setting& out_setting)
    {
        if ("roomy" == in_text)
        {
            out_setting.m_driverSettings.push_back({ "MemoryManagerMemoryLimit", "1024" });
            out_setting.m_runsOwnTableForms = true;
            return true;
        }
        const size_t equals = in_text.find('=');
        if (std::string::npos == equals)
        {
            return false;
        }
        const std::string key = in_text.substr(0, equals);
        const std::string value = in_text.substr(equals + 1);
        if (("MemoryManagerMemoryLimit" == key) || ("MemoryManagerStrategy" == key) || ("EncryptSwapFile" == key))
        {
            out_setting.m_driverSettings.push_back({ key, value });
            if ("MemoryManagerMemoryLimit" == key)
            {
                out_setting.m_memoryLimit = std::atoi(value.c_str());
            }
            out_setting.m_runsDataChanges = false;
            out_setting.m_runsRoadForms = ("MemoryManagerMemoryLimit" == key);
            out_setting.m_runsOwnTableForms = out_setting.m_runsRoadForms;
            return true;
        }
        if ("NullCollation" == key)
        {
            out_setting.m_nullCollation = std::atoi(value.c_str());
            out_setting.m_runsDataChanges = false;
            out_setting.m_runsRoadForms = false;
        }
        else if ("ETreeLog" == key)
        {
            out_setting.m_treeLog = ("Y" == value);
            out_setting.m_connectionKeys += "PushDown=Y;";
        }
        else if ("CoveringIndexes" == key)
        {
            // Whether an index holding every column a table read needs
            // serves it without a seek only matters with push-down.
            out_setting.m_connectionKeys += "PushDown=Y;";
        }
        else if ("PushDown" != key)
        {
            return false;
        }
        else
        {
            out_setting.m_runsMultibyteTexts = ("Y" == value);
            out_setting.m_runsOwnTableForms = ("Y" == value);
        }
        out_setting.m_connectionKeys += in_text + ";";
        return true;
    }

    bool ParseArguments(Arguments& out_arguments)
    {
        std::vector<std::string> positional;
        for (const std::string& argument : ::testing::internal::GetArgvs())
        {
            if (0 != argument.compare(0, 7, "--gtest"))
            {
                positional.push_back(argument);
            }
        }
        if (positional.size() < 4)
        {
            return false;
        }
        out_arguments.m_library = positional[1];
        out_arguments.m_setting = positional[2];
        out_arguments.m_count = std::strtoull(positional[3].c_str(), nullptr, 10);
        if (positional.size() > 4)
        {
            out_arguments.m_seed = std::strtoull(positional[4].c_str(), nullptr, 10);
        }
        if (positional.size() > 5)
        {
            out_arguments.m_first = std::strtoull(positional[5].c_str(), nullptr, 10);
        }
        return true;
    }

    // The process's folder, its connection and its SQLite database with the
    // tables loaded on both, made at the first test that needs them.
    class Session
    {
    public:
        static Session& Get()
        {
            static Session session;
            s_made = true;
            return session;
        }

        // Disconnects before the folder with the driver's ini files goes;
        // nothing when no test asked for the session.
        static void Close()
        {
            if (s_made)
            {
                Get().m_odbc.Disconnect();
                Get().m_folder.Remove();
            }
        }

        std::string m_failure;
        Arguments m_arguments;
        Setting m_setting;
        ProcessFolder m_folder;
        OdbcSide m_odbc;
        SqliteSide m_sqlite;

    private:
        static bool s_made;

        Session()
        {
            if (!ParseArguments(m_arguments))
            {
                m_failure = "usage: engine_differential_check <driver library> <setting> <statement count> "
                            "[<seed> [<first statement>]]";
                return;
            }
            if (!ParseSetting(m_arguments.m_setting, m_setting))
            {
                m_failure = "unknown setting " + m_arguments.m_setting;
                return;
            }
            if (!m_sqlite.IsOpen())
            {
                m_failure = "no SQLite database";
                return;
            }
            m_failure = m_folder.Create(m_arguments.m_library, m_setting.m_driverSettings);
            if (m_failure.empty())
            {
                m_failure = m_odbc.Connect(m_setting.m_connectionKeys);
            }
            std::vector<TableData> tables = CorpusTables();
            const std::vector<TableData> generated = GeneratorTables(m_arguments.m_seed);
            tables.insert(tables.end(), generated.begin(), generated.end());
            const std::vector<TableData> typed = TypedTables(m_arguments.m_seed);
            tables.insert(tables.end(), typed.begin(), typed.end());
            const std::vector<TableData> multibyte = MultibyteTables(m_arguments.m_seed);
            tables.insert(tables.end(), multibyte.begin(), multibyte.end());
            const std::vector<TableData> charKeys = CharKeyTables(m_arguments.m_seed);
            tables.insert(tables.end(), charKeys.begin(), charKeys.end());
            const std::vector<TableData> ties = ExtremeTieTables(m_arguments.m_seed);
            tables.insert(tables.end(), ties.begin(), ties.end());
            tables.push_back(ExactEdgeTable(m_arguments.m_seed));
            for (size_t i = 0; m_failure.empty() && (i < tables.size()); ++i)
            {
                m_failure = Load(tables[i]);
            }
        }

        // The table on both sides with its indexes, and the same row count
        // read back.
        std::string Load(const TableData& in_table)
        {
            std::string failure = m_odbc.Load(in_table);
            if (failure.empty())
            {
                failure = m_sqlite.Load(in_table);
            }
            for (size_t i = 0; failure.empty() && (i < in_table.m_indexes.size()); ++i)
            {
                const std::string create = in_table.CreateIndexSql(in_table.m_indexes[i]);
                const ResultRows engine = m_odbc.Run(create);
                const ResultRows sqlite = m_sqlite.Run(create, engine.m_families);
                failure = (engine.m_failed || sqlite.m_failed) ? (create + ": " + engine.m_error + sqlite.m_error)
                                                               : std::string();
            }
            if (!failure.empty())
            {
                return failure;
            }
            const std::string count = "SELECT COUNT(*) FROM " + in_table.m_name;
            const ResultRows engine = m_odbc.Run(count);
            const ResultRows sqlite = m_sqlite.Run(count, engine.m_families);
            const std::string difference = CompareResults(engine, sqlite, RowOrder(), DEFAULT_NULL_COLLATION);
            return (engine.m_failed || !difference.empty()) ? (count + ": " + engine.m_error + difference)
                                                            : std::string();
        }
    };

    bool Session::s_made = false;

    class SessionEnvironment : public ::testing::Environment
    {
    public:
        void TearDown() override
        {
            Session::Close();
        }
    };

    ::testing::Environment* const g_session = ::testing::AddGlobalTestEnvironment(new SessionEnvironment());

    // The statement's report: the texts, both outcomes and the difference.
    std::string Report(const std::string& in_what, const std::string& in_engineSql, const std::string& in_sqliteSql,
                       const ResultRows& in_engine, const ResultRows& in_sqlite, const std::string& in_difference)
    {
        std::ostringstream report;
        report << in_what << "\n  engine: " << in_engineSql << "\n  SQLite: " << in_sqliteSql << "\n  engine "
               << (in_engine.m_failed ? "failed" : (std::to_string(in_engine.m_rows.size()) + " rows")) << ", SQLite "
               << (in_sqlite.m_failed ? "failed" : (std::to_string(in_sqlite.m_rows.size()) + " rows")) << "\n  "
               << in_difference;
        return report.str();
    }

    // Both sides' outcomes of one statement, and whether they agree; a
    // statement the engine refuses is a difference even when SQLite refuses
    // it too, since every statement here is one both should run.
    bool Agree(const std::string& in_what, const std::string& in_engineSql, const std::string& in_sqliteSql,
               const RowOrder& in_order, bool in_outcomeOnly)
    {
        Session& session = Session::Get();
        const ResultRows engine = session.m_odbc.Run(in_engineSql);
        const ResultRows sqlite = session.m_sqlite.Run(in_sqliteSql, ModelFamilies(engine.m_families, in_order));
        std::string difference = CompareResults(engine, sqlite, in_order, session.m_setting.m_nullCollation);
        if (in_outcomeOnly && !engine.m_failed && !sqlite.m_failed)
        {
            difference.clear();
        }
        if (engine.m_failed && difference.empty())
        {
            difference = "both failed: " + engine.m_error + " / " + sqlite.m_error;
        }
        if (!difference.empty())
        {
            ADD_FAILURE() << Report(in_what, in_engineSql, in_sqliteSql, engine, sqlite, difference);
            return false;
        }
        return true;
    }

    bool IsCatalogStatement(const std::string& in_sql)
    {
        return (0 == in_sql.compare(0, 7, "CREATE ")) || (0 == in_sql.compare(0, 5, "DROP "));
    }

    std::string TreeLogPath()
    {
        return Session::Get().m_folder.GetLogPath() + "/ETree.log";
    }

    std::string TreeLogFrom(std::streamoff in_offset)
    {
        std::ifstream file(TreeLogPath().c_str(), std::ios::binary);
        file.seekg(in_offset);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::streamoff TreeLogSize()
    {
        std::ifstream file(TreeLogPath().c_str(), std::ios::binary | std::ios::ate);
        return file ? static_cast<std::streamoff>(file.tellg()) : 0;
    }

    bool IsNameCharacter(char in_character)
    {
        return (('A' <= in_character) && (in_character <= 'Z')) || (('a' <= in_character) && (in_character <= 'z')) ||
               (('0' <= in_character) && (in_character <= '9')) || ('_' == in_character);
    }

    // The node class as a whole word of the tree's dump.
    size_t NodeCount(const std::string& in_log, const std::string& in_nodeClass)
    {
        size_t count = 0;
        for (size_t at = in_log.find(in_nodeClass); std::string::npos != at; at = in_log.find(in_nodeClass, at + 1))
        {
            const size_t end = at + in_nodeClass.size();
            if (((0 == at) || !IsNameCharacter(in_log[at - 1])) && ((end == in_log.size()) || !IsNameCharacter(in_log[end])))
            {
                ++count;
            }
        }
        return count;
    }

    void ExpectPlan(const CorpusStatement& in_statement, const std::string& in_log)
    {
        for (const PlanCheck& plan : in_statement.m_plans)
        {
            const size_t count = NodeCount(in_log, plan.m_nodeClass);
            const bool holds = ("once" == plan.m_rule) ? (1 == count)
                                                       : (("has" == plan.m_rule) ? (count > 0) : (0 == count));
            EXPECT_TRUE(holds) << in_statement.m_name << ": " << plan.m_rule << " " << plan.m_nodeClass << ", found "
                               << count << " in:\n"
                               << in_log;
        }
    }

    // The statements of the generator from the first one asked for, each
    // against SQLite; the number that differ.
    template <typename Generator>
    size_t DifferencesOf(Generator& io_generator, const char* in_what)
    {
        const Arguments& arguments = Session::Get().m_arguments;
        size_t differences = 0;
        for (std::uint64_t number = arguments.m_first; number < arguments.m_first + arguments.m_count; ++number)
        {
            const GeneratedStatement statement = io_generator.Generate(SeededRandom::Mixed(arguments.m_seed, number));
            std::ostringstream what;
            what << "seed " << arguments.m_seed << ", " << in_what << " " << number << " (alone: "
                 << arguments.m_setting << " 1 " << arguments.m_seed << " " << number << ")";
            if (!Agree(what.str(), statement.m_engineSql, statement.m_sqliteSql, statement.m_order, false))
            {
                ++differences;
            }
        }
        return differences;
    }
}

// Every statement of the default materializer's corpus gives SQLite's rows
// (a data change its row count, a catalog statement succeeds on both): as a
// sequence where its ORDER BY lists every output column, else as a multiset.
// The statements the engine refuses and SQLite runs are left out.
TEST(DifferentialCheckTest, MaterializerCorpusAgreesWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    const std::vector<CorpusStatement> statements = ReadCorpus(BesideProgram(VIREO_MATERIALIZER_CORPUS_FROM_TESTS));
    ASSERT_LT(30u, statements.size());
    const int nullCollation = Session::Get().m_setting.m_nullCollation;
    for (const CorpusStatement& statement : statements)
    {
        if (statement.m_engineFails)
        {
            continue;
        }
        RowOrder order;
        order.m_sequence = statement.m_sequence;
        Agree(statement.m_name, statement.m_engineSql, WithNullPlacement(statement.m_sqliteSql, nullCollation), order,
              IsCatalogStatement(statement.m_engineSql));
    }
}

// The check's own corpus in its order: each data change touches the rows
// SQLite's does and leaves the tables as SQLite's, each catalog statement
// succeeds on both; under "ETreeLog" Y the plan-shape statements' trees hold
// the nodes their blocks name.
TEST(DifferentialCheckTest, OwnCorpusAgreesWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    const std::vector<CorpusStatement> statements = ReadCorpus(BesideProgram(VIREO_DIFFERENTIAL_CORPUS_FROM_TESTS));
    ASSERT_LT(20u, statements.size());
    const bool treeLog = Session::Get().m_setting.m_treeLog;
    const int nullCollation = Session::Get().m_setting.m_nullCollation;
    size_t plansChecked = 0;
    for (const CorpusStatement& statement : statements)
    {
        RowOrder order;
        order.m_sequence = statement.m_sequence;
        const std::streamoff logStart = TreeLogSize();
        const bool agreed = Agree(statement.m_name, statement.m_engineSql,
                                  WithNullPlacement(statement.m_sqliteSql, nullCollation), order,
                                  IsCatalogStatement(statement.m_engineSql));
        for (const std::string& check : statement.m_checks)
        {
            Agree(statement.m_name + ", then", check, check, RowOrder(), false);
        }
        if (agreed && treeLog && !statement.m_plans.empty())
        {
            ExpectPlan(statement, TreeLogFrom(logStart));
            ++plansChecked;
        }
    }
    EXPECT_EQ(treeLog ? 5u : 0u, plansChecked);
}

// The generated statements from the first one asked for: each gives SQLite's
// rows, in the engine's ORDER BY key order where it has one.
TEST(DifferentialCheckTest, GeneratedStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    QueryGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "statement")) << "of " << Session::Get().m_arguments.m_count
                                                         << " statements";
}

// Under "PushDown" Y, as many statements over the multi-byte tables, with
// literals longer in bytes than the column they meet and string functions
// whose literal operands hold characters outside the Basic Multilingual
// Plane (so that they run over UTF-16) and the texts cast to wide text
// (UTF-32): each gives SQLite's rows, ordered too (its comparison is binary
// over UTF-8, which orders by code point, as the engine's byte-wise
// collation does in every Unicode form).
TEST(DifferentialCheckTest, MultibyteTextStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsMultibyteTexts)
    {
        GTEST_SKIP() << "one setting runs them";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    QueryGenerator generator(Session::Get().m_setting.m_nullCollation, GeneratorTexts::MULTIBYTE);
    EXPECT_EQ(0u, DifferencesOf(generator, "multi-byte statement"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many statements over the typed tables, whose keys are of every kind the
// store holds, from the same first one: each gives SQLite's rows.
TEST(DifferentialCheckTest, TypedKeyStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    TypedKeyGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "typed-key statement"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many outer joins of the typed tables on a column of any kind, with
// long text above them under DISTINCT, ORDER BY, UNION or GROUP BY, from the
// same first one: each gives SQLite's rows (the NULL-extended ones among
// them), which under push-down the join's inner side reads through an index.
TEST(DifferentialCheckTest, LongTextOverOuterJoinStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsRoadForms)
    {
        GTEST_SKIP() << "the setting changes no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    LongTextOuterJoinGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "long-text outer join"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many groupings and duplicate eliminations of CHAR and VARCHAR values
// that end in blanks, by hash, by sort and spilled as the setting makes
// them, from the same first one: each gives SQLite's values as written.
TEST(DifferentialCheckTest, CharKeyGroupingStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsRoadForms)
    {
        GTEST_SKIP() << "the setting changes no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    CharKeyGroupingGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "character-key grouping"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many MIN and MAX over character values equal but for their trailing
// blanks, narrow and wide, by hash, by sort, over the whole table, with
// DISTINCT inside and grouped by such a key, spilled as the setting makes
// them, from the same first one: each gives the greatest by bytes of the
// values equal to the least or the greatest, as SQLite's form picks it.
TEST(DifferentialCheckTest, CharExtremeStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsRoadForms)
    {
        GTEST_SKIP() << "the setting changes no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    CharExtremeGenerator generator;
    EXPECT_EQ(0u, DifferencesOf(generator, "character extreme"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many exact numeric functions over values at the edge of their
// precision, alone and beside other exact values (UNION ALL, CASE), under
// DISTINCT, GROUP BY, aggregates, conditions and ORDER BY, from the same
// first one: each gives SQLite's values, none fails where its value is one
// its type describes.
TEST(DifferentialCheckTest, ExactResultStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    ExactResultGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "exact result"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many exact numeric functions over counts and literals the engine types
// unsigned, most often negated, grouped, through derived tables and scalar
// sub-queries, from the same first one: each gives SQLite's values, none
// fails where its value is the negative one its type describes. The
// default, the memory limit and push-down run them.
TEST(DifferentialCheckTest, UnsignedSourceStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsOwnTableForms)
    {
        GTEST_SKIP() << "the setting adds no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    UnsignedSourceGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "unsigned source"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// The family's tables made on both sides, then its cases from the first one
// asked for, their seeds mixed with in_salt: each fills the tables on both
// sides and runs its query on both. Each difference is reported with the
// arguments that run it alone; their number.
template <typename Generator>
size_t FilledQueryDifferences(const Generator& in_generator, std::uint64_t in_salt, const char* in_family)
{
    Session& session = Session::Get();
    const Arguments& arguments = session.m_arguments;
    for (const std::string& statement : Generator::TableStatements())
    {
        const ResultRows engine = session.m_odbc.Run(statement);
        const ResultRows sqlite = session.m_sqlite.Run(statement, {});
        if (engine.m_failed || sqlite.m_failed)
        {
            ADD_FAILURE() << statement << ": " << engine.m_error << sqlite.m_error;
            return 1;
        }
    }
    size_t differences = 0;
    for (std::uint64_t number = arguments.m_first; number < arguments.m_first + arguments.m_count; ++number)
    {
        const FilledQuery query = in_generator.Generate(SeededRandom::Mixed(arguments.m_seed ^ in_salt, number));
        std::ostringstream what;
        what << "seed " << arguments.m_seed << ", " << in_family << " " << number << " (alone: " << arguments.m_setting
             << " 1 " << arguments.m_seed << " " << number << ")";
        std::string failure;
        for (size_t i = 0; failure.empty() && (i < query.m_fill.size()); ++i)
        {
            const ResultRows engine = session.m_odbc.Run(query.m_fill[i].m_engine);
            const ResultRows sqlite = session.m_sqlite.Run(query.m_fill[i].m_sqlite, {});
            if (engine.m_failed || sqlite.m_failed)
            {
                failure = query.m_fill[i].m_engine + ": " + engine.m_error + sqlite.m_error;
            }
        }
        if (!failure.empty())
        {
            ADD_FAILURE() << what.str() << ", fill: " << failure;
            ++differences;
            continue;
        }
        if (!Agree(what.str(), query.m_query.m_engineSql, query.m_query.m_sqliteSql, query.m_query.m_order, false))
        {
            ++differences;
        }
    }
    return differences;
}

// As many joins over tables of a few rows whose long values are either side
// of the 256 bytes a kept row holds or of 20,000, in every join kind, on
// conditions that choose every join algorithm, tables and derived tables (a
// projection, a WITH table, a DISTINCT, a GROUP BY, a UNION) on either side:
// each gives SQLite's rows, the long values whole in the select list, the ON
// and a correlated sub-query, every piece holding what it reports
// (OdbcSide). The default, the memory limit and push-down run them.
TEST(DifferentialCheckTest, LongValueJoinStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsOwnTableForms)
    {
        GTEST_SKIP() << "the setting adds no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    EXPECT_EQ(0u, FilledQueryDifferences(LongValueJoinGenerator(), LONG_VALUE_JOIN_SALT, "long-value join"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// As many correlated scalar sub-queries, EXISTS, IN and quantified
// comparisons that read one to three outer columns, over outer rows that
// agree on some of them and meet NULL beside 0 and '', and texts whose
// concatenations agree: each gives SQLite's rows, whatever the engine kept
// for the outer values it read. The
// default, the memory limit (the room of the kept values) and push-down run
// them.
TEST(DifferentialCheckTest, CorrelatedKeyStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsOwnTableForms)
    {
        GTEST_SKIP() << "the setting adds no road they take";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    EXPECT_EQ(0u, FilledQueryDifferences(CorrelatedKeyGenerator(), CORRELATED_KEY_SALT, "correlated key"))
        << "of " << Session::Get().m_arguments.m_count << " statements";
}

// Under a memory limit, correlated sub-queries whose kept values the memory
// manager refuses part way: rk_big's key 1 holds more values than the limit
// holds beside them (20,000 at 1 MB, 120,000 at 8), the other keys one each.
// The first outer row reads key 1, so that its values are refused and those
// of the keys after it meet a refused room; key 1 comes back with a left
// value among its values, one past them and one repeated, beside NULLs on
// both sides and a key with no rows. IN, NOT IN, = ANY, <> ALL, EXISTS and
// the scalar forms, each as a filter and as a value (TRUE, FALSE and
// UNKNOWN apart), and an IN under an EXISTS keyed by two outer columns: each
// gives SQLite's rows.
TEST(DifferentialCheckTest, RefusedKeptValuesAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    const int limit = Session::Get().m_setting.m_memoryLimit;
    if (0 == limit)
    {
        GTEST_SKIP() << "only a memory limit refuses the kept values";
    }
    const int keyOneValues = std::min(20000 * limit, 120000);
    const auto value = [](int in_number) {
        char text[16];
        std::snprintf(text, sizeof(text), "'v%09d", in_number);
        return std::string(text) + std::string(100, 'x') + "'";
    };
    std::vector<std::string> statements = {
        "CREATE TABLE rk_big (k INTEGER, v VARCHAR(110))",
        "CREATE TABLE rk_o (id INTEGER, k INTEGER, x VARCHAR(110))",
        "CREATE TABLE rk_s (k INTEGER, v VARCHAR(110))",
        // Row 4's left value is among key 1's, row 9's is key 2's one value.
        "INSERT INTO rk_o VALUES (1, 1, 'none'), (2, 2, 'none'), (3, 3, NULL), (4, 1, " + value(keyOneValues / 2) +
            "), (5, 60, NULL), (6, NULL, 'none'), (7, 1, 'none'), (8, 1, NULL), (9, 2, " + value(1000002) + ")",
        "INSERT INTO rk_s VALUES (1, " + value(keyOneValues / 3) + "), (1, 'none'), (2, " + value(1000002) +
            "), (3, NULL), (60, 'none')",
    };
    const int chunk = 1000;
    for (int first = 0; first < keyOneValues; first += chunk)
    {
        std::string insert = "INSERT INTO rk_big VALUES ";
        for (int number = first; number < std::min(first + chunk, keyOneValues); ++number)
        {
            insert += ((number == first) ? "(1, " : ", (1, ") + value(number) + ")";
        }
        statements.push_back(insert);
    }
    std::string others = "INSERT INTO rk_big VALUES (3, NULL)";
    for (int key = 2; key < 60; ++key)
    {
        others += ", (" + std::to_string(key) + ", " + value(1000000 + key) + ")";
    }
    statements.push_back(others);
    Session& session = Session::Get();
    for (const std::string& statement : statements)
    {
        const ResultRows engine = session.m_odbc.Run(statement);
        const ResultRows sqlite = session.m_sqlite.Run(statement, {});
        ASSERT_FALSE(engine.m_failed || sqlite.m_failed) << statement.substr(0, 120) << ": " << engine.m_error
                                                         << sqlite.m_error;
    }
    const std::string values = "(SELECT b.v FROM rk_big b WHERE b.k = o.k)";
    // The engine's form, SQLite's, and whether UNKNOWN is among its
    // answers, which only a value tells from FALSE.
    const struct
    {
        std::string m_engine;
        std::string m_sqlite;
        bool m_mayBeUnknown;
    } predicates[] = {
        { "o.x IN " + values, "", true },
        { "o.x NOT IN " + values, "", true },
        { "o.x = ANY " + values, "o.x IN " + values, true },
        { "o.x <> ALL " + values, "o.x NOT IN " + values, true },
        { "EXISTS (SELECT 1 FROM rk_s s WHERE s.k = o.k AND o.x NOT IN (SELECT b.v FROM rk_big b WHERE b.k = s.k))",
          "", false },
        { "EXISTS (SELECT 1 FROM rk_s s WHERE s.k = o.k AND s.v IN "
          "(SELECT b.v FROM rk_big b WHERE b.k = o.k OR b.v = o.x))",
          "", false },
        { "(SELECT COUNT(*) FROM rk_big b WHERE b.k = o.k) > 1", "", false },
        { "(SELECT MAX(b.v) FROM rk_big b WHERE b.k = o.k) > 'v'", "", true },
    };
    for (const auto& predicate : predicates)
    {
        const std::string sqlite = predicate.m_sqlite.empty() ? predicate.m_engine : predicate.m_sqlite;
        const std::string filter = "SELECT COUNT(*) FROM rk_o o WHERE ";
        Agree("refused kept values, a filter", filter + predicate.m_engine, filter + sqlite, RowOrder(), false);
        if (predicate.m_mayBeUnknown)
        {
            const auto asValue = [](const std::string& in_predicate) {
                return "SELECT o.id, CASE WHEN " + in_predicate + " THEN 'T' WHEN NOT (" + in_predicate +
                       ") THEN 'F' ELSE 'U' END FROM rk_o o";
            };
            Agree("refused kept values, a value", asValue(predicate.m_engine), asValue(sqlite), RowOrder(), false);
        }
    }
    for (const char* table : { "rk_big", "rk_o", "rk_s" })
    {
        const std::string drop = std::string("DROP TABLE ") + table;
        session.m_odbc.Run(drop);
        session.m_sqlite.Run(drop, {});
    }
}

// Under a memory limit, a sort over a grouping of an outer join of la (3,000
// rows) whose rows a correlated EXISTS filters (seed 50032's statement 29,
// reduced): the sub-query's kept values, one per outer row, and the join
// take most of what a limit of 1 MB allows, and the ORDER BY's table finds
// the blocks it needs because the grouping's sorted table, read from then
// on, gives back those its sort held. It gives SQLite's rows (it failed
// HY000 (426) "Memory allocation error").
TEST(DifferentialCheckTest, SortsOverCorrelatedSubQueriesAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (0 == Session::Get().m_setting.m_memoryLimit)
    {
        GTEST_SKIP() << "only a memory limit leaves the sorts short of blocks";
    }
    const std::string sql = "SELECT t1.x AS c2, COUNT(*) AS c4 FROM la t1 LEFT OUTER JOIN gd t2 ON t1.k = t2.k "
                            "WHERE EXISTS (SELECT 1 FROM gd s3 WHERE s3.id = t1.id) GROUP BY t1.x ORDER BY c2";
    RowOrder order;
    order.m_sequence = true;
    Agree("a sort over a grouping under a correlated EXISTS", sql,
          WithNullPlacement(sql, Session::Get().m_setting.m_nullCollation), order, false);
}

// The family's changes from the first one asked for, their seeds mixed with
// in_salt: each difference reported with the arguments that run it alone,
// and their number.
template <typename Generator>
size_t DataChangeDifferences(DataChangeCheck& io_check, const Generator& in_generator, std::uint64_t in_salt,
                             const char* in_family)
{
    const Arguments& arguments = Session::Get().m_arguments;
    size_t differences = 0;
    for (std::uint64_t number = arguments.m_first; number < arguments.m_first + arguments.m_count; ++number)
    {
        const std::string difference =
            io_check.Run(in_generator.Generate(SeededRandom::Mixed(arguments.m_seed ^ in_salt, number)));
        if (!difference.empty())
        {
            ADD_FAILURE() << "seed " << arguments.m_seed << ", " << in_family << " " << number << " (alone: "
                          << arguments.m_setting << " 1 " << arguments.m_seed << " " << number << ")" << difference;
            ++differences;
        }
    }
    return differences;
}

// As many casts to narrower lengths and scales over the generator's tables:
// each gives SQLite's rows, where SQLite cuts by hand what the cast must cut.
// The settings that change no road a value takes skip them with the data
// changes.
TEST(DifferentialCheckTest, CastCutStatementsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsDataChanges)
    {
        GTEST_SKIP() << "the setting changes nothing the casts meet";
    }
    ASSERT_LT(0u, Session::Get().m_arguments.m_count);
    CastCutGenerator generator(Session::Get().m_setting.m_nullCollation);
    EXPECT_EQ(0u, DifferencesOf(generator, "cast cut")) << "of " << Session::Get().m_arguments.m_count << " statements";
}

// The generated data changes from the first one asked for: each gives
// SQLite's row count and leaves its table as SQLite's form (which reads the
// table as it was before the change) leaves it; one that leaves a value too
// long for its column fails with 22001 and changes nothing. The settings of
// memory, swap and NULL placement skip them (Setting::m_runsDataChanges).
TEST(DifferentialCheckTest, GeneratedDataChangesAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsDataChanges)
    {
        GTEST_SKIP() << "the setting changes nothing the data changes meet";
    }
    const Arguments& arguments = Session::Get().m_arguments;
    DataChangeCheck check(Session::Get().m_odbc, Session::Get().m_sqlite, Session::Get().m_setting.m_nullCollation);
    ASSERT_EQ("", check.Prepare());
    EXPECT_EQ(0u, DataChangeDifferences(check, DataChangeGenerator(), 0, "data change"))
        << "of " << arguments.m_count << " data changes";
}

// As many changes whose values meet their columns' bounds, from the same
// first one: each gives SQLite's count and table, its texts whose excess is
// spaces cut; one that leaves a value its column does not take (NULL in the
// NOT NULL column, a number beyond its type or precision or beyond the
// precision of a CAST around it, a text of more characters than its length)
// fails with a matching SQLSTATE and changes nothing. Skipped with the other
// data changes.
TEST(DifferentialCheckTest, GeneratedStoreAssignmentsAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsDataChanges)
    {
        GTEST_SKIP() << "the setting changes nothing the data changes meet";
    }
    const Arguments& arguments = Session::Get().m_arguments;
    DataChangeCheck check(Session::Get().m_odbc, Session::Get().m_sqlite, Session::Get().m_setting.m_nullCollation);
    ASSERT_EQ("", check.Prepare(StoreAssignmentGenerator::EngineTableStatements(),
                                StoreAssignmentGenerator::SqliteTableStatements()));
    const StoreAssignmentGenerator generator;
    // Seeds of their own: the numbers of the other families' cases.
    const std::uint64_t seed = arguments.m_seed ^ STORE_ASSIGNMENT_SALT;
    size_t differences = 0;
    size_t refused = 0;
    for (std::uint64_t number = arguments.m_first; number < arguments.m_first + arguments.m_count; ++number)
    {
        const GeneratedDataChange change = generator.Generate(SeededRandom::Mixed(seed, number));
        const std::string difference = check.Run(change);
        if (!difference.empty())
        {
            ADD_FAILURE() << "seed " << arguments.m_seed << ", store assignment " << number << " (alone: "
                          << arguments.m_setting << " 1 " << arguments.m_seed << " " << number << ")" << difference;
            ++differences;
        }
        refused += check.WasRefused() ? 1 : 0;
    }
    EXPECT_EQ(0u, differences) << "of " << arguments.m_count << " store assignments";
    // Both kinds come up in any run of some length.
    if (MIXED_RUN_LENGTH <= arguments.m_count)
    {
        EXPECT_LT(0u, refused);
        EXPECT_GT(arguments.m_count, refused);
    }
}

// As many changes over long values, from the same first one: each gives
// SQLite's count and table, every value read back whole. Skipped with the
// other data changes.
TEST(DifferentialCheckTest, GeneratedLongValueChangesAgreeWithSqlite)
{
    ASSERT_EQ("", Session::Get().m_failure);
    if (!Session::Get().m_setting.m_runsDataChanges)
    {
        GTEST_SKIP() << "the setting changes nothing the data changes meet";
    }
    const Arguments& arguments = Session::Get().m_arguments;
    DataChangeCheck check(Session::Get().m_odbc, Session::Get().m_sqlite, Session::Get().m_setting.m_nullCollation);
    ASSERT_EQ("", check.Prepare(LongValueChangeGenerator::EngineTableStatements(),
                                LongValueChangeGenerator::SqliteTableStatements()));
    EXPECT_EQ(0u, DataChangeDifferences(check, LongValueChangeGenerator(), LONG_VALUE_CHANGE_SALT, "long value change"))
        << "of " << arguments.m_count << " long value changes";
}
