// The cost of looking values up through the engine test driver and its
// store, beside the twin that gives the same answer and beside SQLite over
// the same rows: an IN list of integer literals, of a few dozen and of many
// items, the same list of markers, NOT IN, and a list of character literals
// with trailing blanks, each beside IN (SELECT ...) over a table of the
// list's values; and a join on integer arithmetic (t1.id = t2.id + 1,
// compared in DOUBLE) beside the same join on its CAST to INTEGER. Each at
// two sizes of rows four times apart (the NOT IN and character lists at the
// first only), within three times its twin's CPU time, the least of three
// runs, and growing from the first size to the second at most 1.6 times as
// fast as its twin (EngineBenchRatio.h). "<program> <driver library>
// [vireo.ini Key=Value ...]"; the first size from
// VIREO_ENGINE_KEY_BENCH_ROWS (16,384 by default), the long lists' items
// from VIREO_ENGINE_KEY_BENCH_ITEMS (5,000 by default). It prints its
// figures and checks that each statement found SQLite's answer: its CTest
// entry runs a few rows and items, so that the program keeps working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EngineTwinBench.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 16384;
    const std::int32_t DEFAULT_ITEMS = 5000;
    // "A few dozen" items.
    const std::int32_t SHORT_LIST_ITEMS = 48;
    const std::int32_t INSERT_BATCH = 500;

    std::int32_t Setting(const char* in_name, std::int32_t in_default)
    {
        const char* value = getenv(in_name);
        return ((nullptr != value) && ('\0' != *value)) ? static_cast<std::int32_t>(std::atol(value)) : in_default;
    }

    std::int32_t BenchRows()
    {
        return Setting("VIREO_ENGINE_KEY_BENCH_ROWS", DEFAULT_ROWS);
    }

    std::int32_t BenchItems()
    {
        return Setting("VIREO_ENGINE_KEY_BENCH_ITEMS", DEFAULT_ITEMS);
    }

    // The item i of a list: every seventh number, as the text of a literal.
    std::string IntegerItem(std::int32_t in_index)
    {
        return std::to_string(7 * in_index);
    }

    // A character item, with a trailing blank on every third; the column
    // holds the same texts without it, and others.
    std::string TextItem(std::int32_t in_index)
    {
        return "k" + std::to_string(7 * in_index) + ((0 == in_index % 3) ? " " : "");
    }

    class EngineKeyBench : public EngineDriverTests::EngineTwinBench
    {
    protected:
        // in_rows of (values...) into the table on both sides, in batches.
        void Fill(const std::string& in_table, std::int32_t in_rows,
                  const std::function<std::string(std::int32_t)>& in_row)
        {
            std::string values;
            for (std::int32_t i = 0; i < in_rows; ++i)
            {
                values += (values.empty() ? "(" : ", (") + in_row(i) + ")";
                if ((0 == (i + 1) % INSERT_BATCH) || (i + 1 == in_rows))
                {
                    RunBoth("INSERT INTO " + in_table + " VALUES " + values);
                    values.clear();
                }
            }
        }

        // t<rows> (v INTEGER, s VARCHAR(12)): v over twice the long list's
        // range, a fourteenth of the rows IN it, every 50th NULL.
        std::string ValueTable(std::int32_t in_rows, std::int32_t in_items)
        {
            const std::string table = "t" + std::to_string(in_rows);
            RunBoth("CREATE TABLE " + table + " (v INTEGER, s VARCHAR(12))");
            Fill(table, in_rows, [&](std::int32_t in_row) {
                if (0 == in_row % 50)
                {
                    return std::string("NULL, NULL");
                }
                const std::int64_t v = (static_cast<std::int64_t>(in_row) * 13) % (14 * in_items);
                return std::to_string(v) + ", 'k" + std::to_string(v) + "'";
            });
            return table;
        }

        // The list of in_items items as literals, and l<items> (v, s) holding
        // them, for the twins.
        std::string ItemTable(std::int32_t in_items)
        {
            const std::string table = "l" + std::to_string(in_items);
            RunBoth("CREATE TABLE " + table + " (v INTEGER, s VARCHAR(12))");
            Fill(table, in_items,
                 [](std::int32_t in_item) { return IntegerItem(in_item) + ", '" + TextItem(in_item) + "'"; });
            return table;
        }

        static std::string List(std::int32_t in_items, const std::function<std::string(std::int32_t)>& in_item)
        {
            std::string list;
            for (std::int32_t i = 0; i < in_items; ++i)
            {
                list += (list.empty() ? "" : ", ") + in_item(i);
            }
            return list;
        }

        // A statement of its own with the IN list of in_items markers, bound
        // to the items' values; the caller frees it after the last run.
        SQLHSTMT BoundMarkers(std::int32_t in_items, std::vector<SQLINTEGER>& out_values)
        {
            out_values.assign(static_cast<size_t>(in_items), 0);
            SQLHSTMT statement = NewStatement();
            for (std::int32_t i = 0; i < in_items; ++i)
            {
                out_values[static_cast<size_t>(i)] = 7 * i;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1),
                                                           SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                           &out_values[static_cast<size_t>(i)], 0, nullptr)));
            }
            return statement;
        }
    };

    // An IN list of integer literals over two sizes of rows, of a few dozen
    // items and of many, and of markers, each beside IN (SELECT v FROM ...)
    // over a table of its items; at the first size NOT IN and a list of
    // character literals too. Each went through one equality per item.
    TEST_F(EngineKeyBench, InListsBesideTheirSubQueryTwins)
    {
        const std::int32_t rows = BenchRows();
        const std::int32_t items = BenchItems();
        const std::int32_t shortItems = std::min(SHORT_LIST_ITEMS, items);
        const std::string longItems = ItemTable(items);
        const std::string fewItems = ItemTable(shortItems);
        const char* const labels[] = { "IN (48 literals)", "IN (many literals)", "IN (many markers)" };
        Costs small[3] = {};
        Costs large[3] = {};
        for (const std::int32_t size : { rows, 4 * rows })
        {
            const std::string table = ValueTable(size, items);
            const std::string count = "SELECT COUNT(*) FROM " + table + " WHERE ";
            const std::string over = " over " + std::to_string(size);
            printf("%s %d rows, lists of %d and %d items\n", table.c_str(), size, shortItems, items);
            const std::string few = count + "v IN (" + List(shortItems, IntegerItem) + ")";
            const std::string many = count + "v IN (" + List(items, IntegerItem) + ")";
            const std::string markers = count + "v IN (" + List(items, [](std::int32_t) { return std::string("?"); }) + ")";
            std::vector<SQLINTEGER> values;
            SQLHSTMT bound = BoundMarkers(items, values);
            Costs costs[3] = {};
            costs[0] = Timed((labels[0] + over).c_str(), few, count + "v IN (SELECT v FROM " + fewItems + ")", few,
                             true);
            // The literals and the markers beside one twin.
            const std::vector<Costs> manyCosts = TimedForms(
                { Form{ labels[1] + over, many, [&] { return EngineRow(many); } },
                  Form{ labels[2] + over, markers, [&] { return EngineRow(markers, bound); } } },
                [&] { return EngineRow(count + "v IN (SELECT v FROM " + longItems + ")"); }, many, true);
            SQLFreeHandle(SQL_HANDLE_STMT, bound);
            costs[1] = manyCosts[0];
            costs[2] = manyCosts[1];
            if (size == rows)
            {
                const std::string notIn = count + "v NOT IN (" + List(items, IntegerItem) + ")";
                Timed(("NOT IN (many literals)" + over).c_str(), notIn,
                      count + "v NOT IN (SELECT v FROM " + longItems + ")", notIn, true);
                // SQLite keeps trailing blanks: its twin holds the trimmed texts.
                Timed(("IN (many character literals)" + over).c_str(),
                      count + "s IN (" + List(items, [](std::int32_t in_item) { return "'" + TextItem(in_item) + "'"; }) +
                          ")",
                      count + "s IN (SELECT s FROM " + longItems + ")",
                      count + "s IN (SELECT RTRIM(s) FROM " + longItems + ")", true);
            }
            std::copy(costs, costs + 3, (size == rows) ? small : large);
            RunBoth("DROP TABLE " + table);
        }
        for (std::size_t i = 0; i < 3; ++i)
        {
            ExpectGrowthWithinTwins(labels[i], small[i], large[i]);
        }
        RunBoth("DROP TABLE " + fewItems);
        RunBoth("DROP TABLE " + longItems);
    }

    // t1.id = t2.id + 1 over INTEGER ids is compared in DOUBLE; it went
    // block by block (quadratic) where its twin on the CAST to INTEGER was
    // hashed. Two sizes four times apart.
    TEST_F(EngineKeyBench, AJoinOnIntegerArithmeticBesideItsCastTwin)
    {
        const std::int32_t rows = BenchRows();
        const char* const label = "JOIN ON t1.id = t2.id + 1";
        Costs costs[2] = {};
        for (const std::int32_t size : { rows, 4 * rows })
        {
            const std::string suffix = std::to_string(size);
            for (const char* side : { "a", "b" })
            {
                const std::string table = std::string("j") + side + suffix;
                RunBoth("CREATE TABLE " + table + " (id INTEGER, g INTEGER)");
                // Every id once, in a shuffled order; a NULL now and then.
                Fill(table, size, [&](std::int32_t in_row) {
                    const std::int64_t id = (static_cast<std::int64_t>(in_row) * 7919) % size;
                    return ((0 == in_row % 97) ? std::string("NULL") : std::to_string(id)) + ", " +
                           std::to_string(in_row % 10);
                });
            }
            const std::string join = "SELECT COUNT(*), SUM(t1.id), SUM(t2.g) FROM ja" + suffix + " t1 JOIN jb" + suffix +
                                     " t2 ON t1.id = ";
            printf("ja%s, jb%s %d rows\n", suffix.c_str(), suffix.c_str(), size);
            costs[(size == rows) ? 0 : 1] = Timed((std::string(label) + " over " + suffix).c_str(), join + "t2.id + 1",
                                                  join + "CAST(t2.id + 1 AS INTEGER)", join + "t2.id + 1", true);
            RunBoth("DROP TABLE jb" + suffix);
            RunBoth("DROP TABLE ja" + suffix);
        }
        ExpectGrowthWithinTwins(label, costs[0], costs[1]);
    }
}
int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
