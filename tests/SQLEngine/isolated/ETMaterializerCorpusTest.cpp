// The statement corpus of the default materializer against a plain C++
// reference over generated tables, under the driver's memory settings, which
// the memory manager reads once per process: one process per setting, named
// by VIREO_CORPUS_TEST_MEMORY: "roomy" (limit 1024 MB), "tight" (limit 8 MB)
// or "memory" (strategy 1, nothing swapped). VIREO_CORPUS_TEST_PUSH_DOWN "Y"
// has the engine push filters into the tables, which then read the indexes
// the corpus makes.

#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/isolated/MaterializerCorpusTables.h"
#include "SQLEngine/isolated/MemorySettingTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/ZUZDate.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::RUR::MemoryManager;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // Environment variables that choose the setting of this process; the fixture and the settings
    // environment read them, so they have to be set before the program starts.
    const char* const CORPUS_MEMORY_VARIABLE = "VIREO_CORPUS_TEST_MEMORY";
    const char* const CORPUS_PUSH_DOWN_VARIABLE = "VIREO_CORPUS_TEST_PUSH_DOWN";
    // The data engine's property of push-down into tables, which its
    // context reads once.
    const vireo_uint16 PUSH_DOWN_PROPERTY = 9;

    ::testing::Environment* const g_corpusSettings = ::testing::AddGlobalTestEnvironment(
        new EngineTestHelpers::MemorySettingEnvironment(CORPUS_MEMORY_VARIABLE, "/tmp/vireo-corpus-test-XXXXXX"));

    // One string per row, its cells joined by a bar. Expected and actual rows are compared as
    // these texts, so both sides must format every value alike.
    typedef std::vector<std::string> CorpusRows;

    using namespace MaterializerCorpusTables;

    // The text of a value the generated tables hold: a DOUBLE in all its
    // digits, a DECIMAL(10,2) with its two, a DATE as YYYY-MM-DD.
    std::string DoubleValueText(double in_value)
    {
        // Seventeen significant digits are enough for any double to read back unchanged, so the
        // table holds exactly the value the reference computes with. The longest finite text has
        // 24 characters and fits the buffer.
        char text[40];
        std::snprintf(text, sizeof(text), "%.17g", in_value);
        return text;
    }

    // The sign is written apart from the digits, because a small negative amount has a whole part
    // of 0 that would lose it: -5 gives "-0.05", and -1234 gives "-12.34".
    std::string DecimalValueText(long long in_hundredths)
    {
        const long long magnitude = (in_hundredths < 0) ? -in_hundredths : in_hundredths;
        char text[40];
        std::snprintf(text, sizeof(text), "%s%lld.%02lld", (in_hundredths < 0) ? "-" : "", magnitude / 100,
                      magnitude % 100);
        return text;
    }

    // Dates are kept as day offsets from the start of 2020, so they compare as plain integers: 0
    // is 2020-01-01 and 31 is 2020-02-01.
    std::string DateValueText(int in_days)
    {
        return Vireo::Support::ZUZDate(2020, 1, 1).AddDays(in_days).ToString();
    }

    // Cells as the harness's Run writes them: NULL as NULL, characters in
    // single quotes.
    const char* const CORPUS_NULL = "NULL";

    std::string IntText(const std::optional<int>& in_value)
    {
        return in_value ? std::to_string(*in_value) : CORPUS_NULL;
    }

    // A DOUBLE in the fewest significant digits that read back the same.
    std::string DoubleText(const std::optional<double>& in_value)
    {
        if (!in_value)
        {
            return CORPUS_NULL;
        }
        // This is the form expected in a result; DoubleValueText is the form the tables are filled
        // from. The two may differ for one value, so they must not be swapped.
        return RunDoubleText(*in_value);
    }

    std::string DecimalText(const std::optional<long long>& in_hundredths)
    {
        return in_hundredths ? DecimalValueText(*in_hundredths) : CORPUS_NULL;
    }

    std::string DateText(const std::optional<int>& in_days)
    {
        return in_days ? DateValueText(*in_days) : CORPUS_NULL;
    }

    // Puts the quotes around the text as it is; a quote inside the value would not be doubled.
    std::string CharText(const std::string& in_value)
    {
        return "'" + in_value + "'";
    }

    std::string Joined(const std::vector<std::string>& in_cells)
    {
        std::string row;
        for (size_t i = 0; i < in_cells.size(); ++i)
        {
            // The bar goes before each cell but the first, so { "7", "NULL" } gives "7|NULL" with
            // no bar at the end.
            row += ((0 == i) ? "" : "|") + in_cells[i];
        }
        return row;
    }

    // An order of optional values with NULL below every value, as the
    // harness's null collation places it.
    template <typename T>
    int NullLowCompare(const std::optional<T>& in_left, const std::optional<T>& in_right)
    {
        if (!in_left || !in_right)
        {
            // Two NULLs give 0 and tie, a NULL on the left alone gives -1, and a NULL on the right
            // alone gives 1.
            return (in_left ? 1 : 0) - (in_right ? 1 : 0);
        }
        return (*in_left < *in_right) ? -1 : ((*in_right < *in_left) ? 1 : 0);
    }

    // The rows of cs joined with cu on the condition (true, false or
    // unknown as an optional), kept as the join type asks.
    CorpusRows JoinReference(const std::function<std::optional<bool>(const CsRow&, const CuRow&)>& in_on,
                             bool in_keepLeft, bool in_keepRight)
    {
        const std::vector<CsRow> cs = CsRows();
        const std::vector<CuRow> cu = CuRows();
        // One flag per row of cu. A right row counts as unmatched only after every left row has
        // been tried, so its NULL-extended row has to wait for the second loop.
        std::vector<bool> rightMatched(cu.size(), false);
        CorpusRows rows;
        for (const CsRow& left : cs)
        {
            bool matched = false;
            for (size_t r = 0; r < cu.size(); ++r)
            {
                const std::optional<bool> on = in_on(left, cu[r]);
                // An unknown condition joins nothing, just like a false one. The optional must be
                // tested for a value first, since a bare test of it would take a known false for a
                // match.
                if (on && *on)
                {
                    matched = true;
                    rightMatched[r] = true;
                    rows.push_back(Joined({ std::to_string(left.m_id), std::to_string(cu[r].m_v) }));
                }
            }
            // A left row without a partner appears once, with NULL for v, when the join keeps the
            // left side.
            if (!matched && in_keepLeft)
            {
                rows.push_back(Joined({ std::to_string(left.m_id), CORPUS_NULL }));
            }
        }
        // The flag in the loop condition skips the whole pass for inner and left joins; for right
        // and full joins it adds each unmatched row of cu once.
        for (size_t r = 0; in_keepRight && (r < cu.size()); ++r)
        {
            if (!rightMatched[r])
            {
                rows.push_back(Joined({ CORPUS_NULL, std::to_string(cu[r].m_v) }));
            }
        }
        return rows;
    }

    // A NULL on either side makes the comparison unknown, so two NULL keys do not join with each
    // other.
    std::optional<bool> EquiOn(const CsRow& in_l, const CuRow& in_r)
    {
        if (!in_l.m_a || !in_r.m_k)
        {
            return std::nullopt;
        }
        return *in_l.m_a == *in_r.m_k;
    }

    std::optional<bool> NonEquiOn(const CsRow& in_l, const CuRow& in_r)
    {
        if (!in_l.m_a || !in_r.m_k)
        {
            return std::nullopt;
        }
        // Each a falls between k and k + 1, so a = 5 matches the keys 4 and 5. A left row can thus
        // match different keys, which an equality join cannot give.
        return (*in_r.m_k <= *in_l.m_a) && (*in_l.m_a <= *in_r.m_k + 1);
    }

    // a = k AND b < w, three-valued.
    std::optional<bool> MixedOn(const CsRow& in_l, const CuRow& in_r)
    {
        const std::optional<bool> equal = EquiOn(in_l, in_r);
        const std::optional<bool> less = (in_l.m_b && in_r.m_w) ? std::optional<bool>(*in_l.m_b < *in_r.m_w)
                                                                : std::nullopt;
        // A known false decides the AND even when the other side is unknown, so this test has to
        // come before the one for unknown: a = 1, k = 2 and w NULL is false. JoinReference drops
        // both outcomes alike, but the condition stays true to SQL.
        if ((equal && !*equal) || (less && !*less))
        {
            return false;
        }
        if (!equal || !less)
        {
            return std::nullopt;
        }
        return true;
    }

    // The ct rows that pass the predicate, as the cells the callback gives.
    CorpusRows CtWhere(const std::function<bool(const CtRow&)>& in_where,
                       const std::function<std::vector<std::string>(const CtRow&)>& in_cells)
    {
        CorpusRows rows;
        for (const CtRow& row : CtRows())
        {
            // The cells are asked for just for rows that passed, so a cell callback may
            // dereference an optional its predicate has checked, as like_escape does with the
            // text.
            if (in_where(row))
            {
                rows.push_back(Joined(in_cells(row)));
            }
        }
        return rows;
    }

    std::vector<std::string> IdOnly(const CtRow& in_row)
    {
        return { std::to_string(in_row.m_id) };
    }

    // The w of cu rows whose v lies in [1, 8]: none of them is NULL.
    std::vector<double> AnyAllValues()
    {
        std::vector<double> values;
        for (const CuRow& row : CuRows())
        {
            if ((1 <= row.m_v) && (row.m_v <= 8))
            {
                // Dereferenced without a test, which relies on the generated rows in this range
                // having a w. A NULL among them would also change what the ALL comparison means.
                values.push_back(*row.m_w);
            }
        }
        return values;
    }

    // Per group of g (NULL one group): the rows of the group.
    std::map<std::optional<int>, std::vector<CtRow>> CtGroups()
    {
        // An empty optional equals another empty one and sorts before every value, so the NULL
        // rows collect under one key, as GROUP BY puts them in one group.
        std::map<std::optional<int>, std::vector<CtRow>> groups;
        for (const CtRow& row : CtRows())
        {
            groups[row.m_g].push_back(row);
        }
        return groups;
    }

    template <typename T, typename Get>
    std::optional<T> ExtremeOf(const std::vector<CtRow>& in_rows, Get in_get, bool in_max)
    {
        std::optional<T> best;
        for (const CtRow& row : in_rows)
        {
            const std::optional<T> value = in_get(row);
            // NULLs are skipped, and the first value present becomes the start. If the group has
            // no value the result stays empty, which is SQL's NULL for MIN and MAX.
            if (value && (!best || (in_max ? (*best < *value) : (*value < *best))))
            {
                best = value;
            }
        }
        return best;
    }

    // Stays empty when no row has an x, because SUM over nothing but NULLs is NULL and not 0.
    // Results are compared as text that reads back to the same double, so the sum must agree with
    // the engine's to the last bit.
    std::optional<double> SumOfX(const std::vector<CtRow>& in_rows)
    {
        std::optional<double> sum;
        for (const CtRow& row : in_rows)
        {
            if (row.m_x)
            {
                sum = sum.value_or(0.0) + *row.m_x;
            }
        }
        return sum;
    }

    // Adds hundredths as integers, so the decimal sum is exact and does not depend on the order of
    // the rows. It is empty when no row has a value.
    std::optional<long long> SumOfD(const std::vector<CtRow>& in_rows)
    {
        std::optional<long long> sum;
        for (const CtRow& row : in_rows)
        {
            if (row.m_d)
            {
                sum = sum.value_or(0) + *row.m_d;
            }
        }
        return sum;
    }

    int CountOf(const std::vector<CtRow>& in_rows, const std::function<bool(const CtRow&)>& in_counts)
    {
        return static_cast<int>(std::count_if(in_rows.begin(), in_rows.end(), in_counts));
    }

    // ORDER BY x DESC, id: NULL is low, so it comes last on the descending
    // key.
    std::vector<CtRow> CtByXDescending()
    {
        std::vector<CtRow> rows = CtRows();
        std::sort(rows.begin(), rows.end(), [](const CtRow& in_l, const CtRow& in_r) {
            const int order = NullLowCompare(in_l.m_x, in_r.m_x);
            // Rows that tie on x fall back to the id in ascending order. Without that the sequence
            // would not be fixed, and the statements that keep the first rows could choose others.
            return (0 != order) ? (order > 0) : (in_l.m_id < in_r.m_id);
        });
        return rows;
    }

    std::vector<CtRow> CtById()
    {
        std::vector<CtRow> rows = CtRows();
        std::sort(rows.begin(), rows.end(), [](const CtRow& in_l, const CtRow& in_r) { return in_l.m_id < in_r.m_id; });
        return rows;
    }

    // The reference of every corpus statement whose rows it computes, by
    // name.
    std::map<std::string, std::function<CorpusRows()>> CorpusReference()
    {
        // The entries are functions and not finished rows, so a reference is computed when its
        // statement comes up and an unused one costs nothing.
        std::map<std::string, std::function<CorpusRows()>> reference;
        reference["where_case"] = [] {
            return CtWhere([](const CtRow& in_row) { return in_row.m_x && (*in_row.m_x > 10); },
                           [](const CtRow& in_row) -> std::vector<std::string> {
                               // A CASE with three outcomes: NULL gives -1, a g below 10 gives 0,
                               // and the rest keep their value, so 7 gives 0 and 12 gives 12.
                               const int value = !in_row.m_g ? -1 : ((*in_row.m_g < 10) ? 0 : *in_row.m_g);
                               return { std::to_string(in_row.m_id), std::to_string(value) };
                           });
        };
        reference["projection_arithmetic"] = [] {
            // A NULL g passes this filter on purpose of the explicit test; a plain g <> 7 would be
            // unknown for it and drop the row.
            return CtWhere(
                [](const CtRow& in_row) { return (in_row.m_id < 200) && (!in_row.m_g || (7 != *in_row.m_g)); },
                // g + 1 comes back as a floating number.
                [](const CtRow& in_row) -> std::vector<std::string> {
                    return { std::to_string(in_row.m_id),
                             DoubleText(in_row.m_g ? std::optional<double>(*in_row.m_g + 1) : std::nullopt),
                             DecimalText(in_row.m_d), DateText(in_row.m_dt) };
                });
        };
        reference["like_escape"] = [] {
            // The underscore is a literal character here and not the wildcard, so "a_b" passes and
            // "abc" does not. A text shorter than two characters compares unequal.
            return CtWhere([](const CtRow& in_row) { return in_row.m_s && (0 == in_row.m_s->compare(0, 2, "a_")); },
                           [](const CtRow& in_row) -> std::vector<std::string> {
                               return { std::to_string(in_row.m_id), CharText(*in_row.m_s) };
                           });
        };
        reference["in_list"] = [] {
            return CtWhere(
                [](const CtRow& in_row) {
                    // A NULL g is unknown against every element of the list, so the row is left
                    // out.
                    return in_row.m_g && ((1 == *in_row.m_g) || (2 == *in_row.m_g) || (3 == *in_row.m_g) ||
                                          (46 == *in_row.m_g));
                },
                IdOnly);
        };
        reference["in_subquery"] = [] {
            // Repeated keys collapse and NULL keys are left out. For IN that loses nothing: a NULL
            // in the list turns a miss from false into unknown, and the filter drops the row
            // either way.
            std::set<int> keys;
            for (const CuRow& row : CuRows())
            {
                if ((row.m_v < 50) && row.m_k)
                {
                    keys.insert(*row.m_k);
                }
            }
            return CtWhere([keys](const CtRow& in_row) { return in_row.m_g && (0 != keys.count(*in_row.m_g)); },
                           IdOnly);
        };
        reference["any_subquery"] = [] {
            const std::vector<double> values = AnyAllValues();
            // Being greater than ANY of the values is the same as being greater than the least
            // one. min_element needs a non-empty list to be dereferenced, so cu must have a row
            // with v from 1 to 8.
            const double least = *std::min_element(values.begin(), values.end());
            return CtWhere([least](const CtRow& in_row) { return in_row.m_x && (*in_row.m_x > least); }, IdOnly);
        };
        reference["all_subquery"] = [] {
            const std::vector<double> values = AnyAllValues();
            // Being greater than ALL of the values is the same as being greater than the largest,
            // which holds because the list is not empty and has no NULL in it.
            const double most = *std::max_element(values.begin(), values.end());
            return CtWhere([most](const CtRow& in_row) { return in_row.m_x && (*in_row.m_x > most); }, IdOnly);
        };
        reference["exists_correlated"] = [] {
            const std::vector<CuRow> cu = CuRows();
            return CtWhere(
                [cu](const CtRow& in_row) {
                    // The row is kept once however many rows of cu match it, as EXISTS asks; a
                    // join would repeat it.
                    return std::any_of(cu.begin(), cu.end(), [&in_row](const CuRow& in_u) {
                        return in_row.m_g && in_u.m_k && (*in_u.m_k == *in_row.m_g) && (in_u.m_v > 100);
                    });
                },
                IdOnly);
        };
        reference["scalar_correlated"] = [] {
            const std::vector<CuRow> cu = CuRows();
            return CtWhere([](const CtRow& in_row) { return in_row.m_id < 300; },
                           [cu](const CtRow& in_row) -> std::vector<std::string> {
                               // Both sub-queries are computed in one pass. With no match the
                               // count is 0 while the maximum stays NULL, so a row without
                               // partners ends in "|0|NULL".
                               int count = 0;
                               std::optional<int> most;
                               for (const CuRow& u : cu)
                               {
                                   if (in_row.m_g && u.m_k && (*u.m_k == *in_row.m_g))
                                   {
                                       ++count;
                                       // The first match seeds the maximum with its own v, so no
                                       // start value is needed that could win over negative ones.
                                       most = std::max(most.value_or(u.m_v), u.m_v);
                                   }
                               }
                               return { std::to_string(in_row.m_id), std::to_string(count), IntText(most) };
                           });
        };
        // Each of the three conditions is combined with four join types, which gives twelve
        // references with names such as "left_mixed". A new condition here needs four statements
        // in the corpus, or the test reports its references as unused.
        const std::map<std::string, std::function<std::optional<bool>(const CsRow&, const CuRow&)>> conditions = {
            { "equi", EquiOn }, { "nonequi", NonEquiOn }, { "mixed", MixedOn }
        };
        for (const auto& condition : conditions)
        {
            // Copied so that the functions below can capture it by value; they are called after
            // this loop and the map of conditions are gone.
            const auto on = condition.second;
            reference["inner_" + condition.first] = [on] { return JoinReference(on, false, false); };
            reference["left_" + condition.first] = [on] { return JoinReference(on, true, false); };
            reference["right_" + condition.first] = [on] { return JoinReference(on, false, true); };
            reference["full_" + condition.first] = [on] { return JoinReference(on, true, true); };
        }
        reference["group_by"] = [] {
            CorpusRows rows;
            for (const auto& group : CtGroups())
            {
                const std::vector<CtRow>& members = group.second;
                // The cells are the key, the row count, the count of non-NULL x, the sum of d, the
                // least date and the greatest x. The row count includes rows whose other columns
                // are NULL.
                rows.push_back(Joined(
                    { IntText(group.first), std::to_string(members.size()),
                      std::to_string(CountOf(members, [](const CtRow& in_row) { return bool(in_row.m_x); })),
                      DecimalText(SumOfD(members)),
                      DateText(ExtremeOf<int>(members, [](const CtRow& in_row) { return in_row.m_dt; }, false)),
                      DoubleText(ExtremeOf<double>(members, [](const CtRow& in_row) { return in_row.m_x; }, true)) }));
            }
            return rows;
        };
        reference["group_by_double_key"] = [] {
            // Maps each x to its row count and its least id. The key is the double itself and not
            // its text, with NULL as a single group.
            std::map<std::optional<double>, std::pair<int, int>> groups;
            for (const CtRow& row : CtRows())
            {
                auto found = groups.find(row.m_x);
                if (groups.end() == found)
                {
                    groups[row.m_x] = { 1, row.m_id };
                }
                else
                {
                    ++found->second.first;
                    found->second.second = std::min(found->second.second, row.m_id);
                }
            }
            CorpusRows rows;
            for (const auto& group : groups)
            {
                rows.push_back(Joined({ DoubleText(group.first), std::to_string(group.second.first),
                                        std::to_string(group.second.second) }));
            }
            return rows;
        };
        reference["group_by_distinct"] = [] {
            CorpusRows rows;
            for (const auto& group : CtGroups())
            {
                // The sets remove duplicates within one group, and NULLs stay out of both. A group
                // with no text counts 0, but its sum of no x is NULL.
                std::set<std::string> texts;
                std::set<double> xs;
                for (const CtRow& row : group.second)
                {
                    if (row.m_s)
                    {
                        texts.insert(*row.m_s);
                    }
                    if (row.m_x)
                    {
                        xs.insert(*row.m_x);
                    }
                }
                std::optional<double> sum;
                // Each distinct x is added once, in ascending order: x values 2, 2 and 3 give 5
                // and not 7.
                for (double x : xs)
                {
                    sum = sum.value_or(0.0) + x;
                }
                rows.push_back(Joined({ IntText(group.first), std::to_string(texts.size()), DoubleText(sum),
                                        std::to_string(group.second.size()) }));
            }
            return rows;
        };
        reference["group_by_having"] = [] {
            CorpusRows rows;
            for (const auto& group : CtGroups())
            {
                // HAVING looks at the finished group, so the count takes in every row of it: 64
                // rows are dropped and 65 are kept.
                if (group.second.size() > 64)
                {
                    rows.push_back(Joined({ IntText(group.first), std::to_string(group.second.size()),
                                            DoubleText(SumOfX(group.second)) }));
                }
            }
            return rows;
        };
        reference["aggregate_without_group"] = [] {
            const std::vector<CtRow> all = CtRows();
            // Without GROUP BY the whole table is one group, so the result is a single row.
            return CorpusRows{ Joined(
                { std::to_string(all.size()),
                  std::to_string(CountOf(all, [](const CtRow& in_row) { return bool(in_row.m_d); })),
                  DecimalText(SumOfD(all)),
                  DoubleText(ExtremeOf<double>(all, [](const CtRow& in_row) { return in_row.m_x; }, false)),
                  DateText(ExtremeOf<int>(all, [](const CtRow& in_row) { return in_row.m_dt; }, true)) }) };
        };
        reference["order_desc_nulls"] = [] {
            CorpusRows rows;
            for (const CtRow& row : CtByXDescending())
            {
                rows.push_back(Joined({ std::to_string(row.m_id), DoubleText(row.m_x) }));
            }
            return rows;
        };
        reference["order_mixed_keys"] = [] {
            std::vector<CtRow> sorted;
            for (const CtRow& row : CtRows())
            {
                if (row.m_id < 1000)
                {
                    sorted.push_back(row);
                }
            }
            std::sort(sorted.begin(), sorted.end(), [](const CtRow& in_l, const CtRow& in_r) {
                const int byG = NullLowCompare(in_l.m_g, in_r.m_g);
                const int byDate = NullLowCompare(in_l.m_dt, in_r.m_dt);
                // The keys run in mixed directions: g ascending with NULL first, then the date
                // descending with NULL last, then the id ascending to settle ties.
                return (0 != byG) ? (byG < 0) : ((0 != byDate) ? (byDate > 0) : (in_l.m_id < in_r.m_id));
            });
            CorpusRows rows;
            for (const CtRow& row : sorted)
            {
                rows.push_back(Joined({ IntText(row.m_g), DateText(row.m_dt), std::to_string(row.m_id) }));
            }
            return rows;
        };
        reference["distinct"] = [] {
            // Rows are made distinct by their text, which works because equal values give equal
            // texts here and two NULLs both read NULL, as DISTINCT treats them as equal.
            std::set<std::string> distinct;
            for (const CtRow& row : CtRows())
            {
                if (row.m_id < 1500)
                {
                    distinct.insert(Joined({ IntText(row.m_g), DecimalText(row.m_d) }));
                }
            }
            return CorpusRows(distinct.begin(), distinct.end());
        };
        reference["union"] = [] {
            // One set takes both inputs, so a value found in both, or twice in one, appears once,
            // and the NULLs of g and k merge into a single row.
            std::set<std::string> distinct;
            for (const CtRow& row : CtRows())
            {
                distinct.insert(IntText(row.m_g));
            }
            for (const CuRow& row : CuRows())
            {
                distinct.insert(IntText(row.m_k));
            }
            return CorpusRows(distinct.begin(), distinct.end());
        };
        reference["union_all"] = [] {
            // Nothing is made distinct: an id below 100 that is also a v in cu appears twice. The
            // v is pushed without Joined because a row of one cell has no bar.
            CorpusRows rows = CtWhere([](const CtRow& in_row) { return in_row.m_id < 100; }, IdOnly);
            for (const CuRow& row : CuRows())
            {
                rows.push_back(std::to_string(row.m_v));
            }
            return rows;
        };
        reference["top"] = [] {
            const std::vector<CtRow> sorted = CtByXDescending();
            CorpusRows rows;
            // The index is not checked against the size, so the generated table must have at least
            // ten rows.
            for (size_t i = 0; i < 10; ++i)
            {
                rows.push_back(Joined({ std::to_string(sorted[i].m_id), DoubleText(sorted[i].m_x) }));
            }
            return rows;
        };
        reference["limit"] = [] {
            const std::vector<CtRow> sorted = CtById();
            CorpusRows rows;
            for (size_t i = 0; i < 5; ++i)
            {
                rows.push_back(std::to_string(sorted[i].m_id));
            }
            return rows;
        };
        reference["limit_skip"] = [] {
            std::vector<CtRow> sorted = CtRows();
            std::sort(sorted.begin(), sorted.end(), [](const CtRow& in_l, const CtRow& in_r) {
                const int byG = NullLowCompare(in_l.m_g, in_r.m_g);
                // Here g runs in descending order, which puts the NULLs last, and equal g are
                // ordered by ascending id.
                return (0 != byG) ? (byG > 0) : (in_l.m_id < in_r.m_id);
            });
            CorpusRows rows;
            // Skips ten rows and takes five, which are the positions 10 to 14 counted from 0.
            for (size_t i = 10; i < 15; ++i)
            {
                rows.push_back(Joined({ std::to_string(sorted[i].m_id), IntText(sorted[i].m_g) }));
            }
            return rows;
        };
        // Both variants share this code: the plain one drops a pair whose value is NULL, the other
        // keeps it.
        for (const bool includeNulls : { false, true })
        {
            reference[includeNulls ? "unpivot_include_nulls" : "unpivot"] = [includeNulls] {
                CorpusRows rows;
                for (const CtRow& row : CtRows())
                {
                    if (row.m_id >= 400)
                    {
                        continue;
                    }
                    // Each source row gives up to two rows, one for x and one for gd. With x NULL
                    // and g = 4 the plain form gives one row and the including form two.
                    if (includeNulls || row.m_x)
                    {
                        rows.push_back(Joined({ std::to_string(row.m_id), CharText("x"), DoubleText(row.m_x) }));
                    }
                    if (includeNulls || row.m_g)
                    {
                        // The integer is widened because both sources end up in the same value
                        // column, which is written as a double.
                        const std::optional<double> gd = row.m_g ? std::optional<double>(*row.m_g) : std::nullopt;
                        rows.push_back(Joined({ std::to_string(row.m_id), CharText("gd"), DoubleText(gd) }));
                    }
                }
                return rows;
            };
        }
        reference["scalar_self_correlated"] = [] {
            const std::vector<CsRow> cs = CsRows();
            CorpusRows rows;
            for (const CsRow& outer : cs)
            {
                const long count = std::count_if(cs.begin(), cs.end(), [&outer](const CsRow& in_inner) {
                    // The row itself is excluded by its id. An outer row whose a is NULL equals
                    // nothing, so its count is 0.
                    return outer.m_a && in_inner.m_a && (*in_inner.m_a == *outer.m_a) && (in_inner.m_id != outer.m_id);
                });
                rows.push_back(Joined({ std::to_string(outer.m_id), std::to_string(count) }));
            }
            return rows;
        };
        return reference;
    }

    // One block of the corpus file.
    struct CorpusStatement
    {
        // Also the key under which CorpusReference holds the computed rows, so it has to be unique
        // and to match exactly.
        std::string m_name;
        std::string m_sql;
        // When false, both sides are sorted before they are compared, so row order is ignored but
        // duplicates still count.
        bool m_ordered = false;
        // The rows come from CorpusReference and not from the file; such a statement may not list
        // rows as well.
        bool m_byReference = false;
        // For a data change this holds its row count in the form the harness reports it.
        CorpusRows m_rows;
        // The SQLSTATE the statement fails with, empty when it runs.
        std::string m_fails;
    };

    bool CorpusStartsWith(const std::string& in_line, const std::string& in_prefix)
    {
        // A line shorter than the prefix compares unequal, so no length test is needed, and an
        // empty line is harmless.
        return 0 == in_line.compare(0, in_prefix.size(), in_prefix);
    }

    // The corpus file, found from the test program's folder.
    std::string CorpusFile()
    {
        char self[4096];
        // readlink adds no terminator, so the string is built from the returned length. If the
        // link cannot be read, the path falls back to the working directory.
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        const std::string path = (length > 0) ? std::string(self, static_cast<size_t>(length)) : std::string("./");
        // Keeps the folder with its slash: "/a/b/test" becomes "/a/b/", and the relative path of
        // the corpus is appended.
        return path.substr(0, path.rfind('/') + 1) + VIREO_MATERIALIZER_CORPUS_FROM_TESTS;
    }

    // Reads line by line: a name line opens a statement, and what follows belongs to it until the
    // next name. Text before the first name is skipped, and comment lines it does not know are
    // ignored.
    std::vector<CorpusStatement> ReadCorpus(const std::string& in_path)
    {
        std::ifstream file(in_path);
        // Not an ASSERT, which cannot be used in a function that returns a value. An unreadable
        // file gives an empty list, which the caller's check on the number of statements then
        // stops.
        EXPECT_TRUE(file.good()) << in_path;
        std::vector<CorpusStatement> statements;
        bool inSql = false;
        for (std::string line; std::getline(file, line);)
        {
            if (CorpusStartsWith(line, "-- name: "))
            {
                statements.emplace_back();
                // The offsets here and below are the lengths of the prefixes, 9, 10 and 8, and
                // have to change along with them.
                statements.back().m_name = line.substr(9);
                inSql = true;
            }
            else if (statements.empty())
            {
                continue;
            }
            else if ("-- order: sequence" == line)
            {
                statements.back().m_ordered = true;
            }
            else if (CorpusStartsWith(line, "-- fails: "))
            {
                statements.back().m_fails = line.substr(10);
            }
            else if ("-- rows: reference" == line)
            {
                statements.back().m_byReference = true;
            }
            else if (CorpusStartsWith(line, "-- row: "))
            {
                statements.back().m_rows.push_back(line.substr(8));
            }
            else if (inSql && !line.empty() && !CorpusStartsWith(line, "--"))
            {
                // A statement may span lines, which are joined by a blank: "SELECT id" and "FROM
                // ct;" become "SELECT id FROM ct". The first semicolon ends it, even one inside a
                // literal, and is not kept.
                std::string& sql = statements.back().m_sql;
                const size_t end = line.find(';');
                sql += (sql.empty() ? "" : " ") + line.substr(0, end);
                // After the semicolon further plain lines are ignored, while the comment lines
                // that carry the expected rows are still read.
                inSql = (std::string::npos == end);
            }
        }
        return statements;
    }

    // The harness engine with the memory manager made from its driver's
    // settings, as a driver makes it, and the corpus tables.
    class ETMaterializerCorpusTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETMaterializerCorpusTest()
        {
            // Drops any instance made earlier, so the next use builds one from this process's
            // memory settings; otherwise they would have no effect on the tests.
            MemoryManager::SetInstance(nullptr);
            // The data changes make tables of their own, as the driver's
            // connection lets them.
            m_engine.m_acceptsDdl = true;
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, SQL_CT_CREATE_TABLE);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, SQL_DI_CREATE_INDEX | SQL_DI_DROP_INDEX);
            const char* const pushDown = getenv(CORPUS_PUSH_DOWN_VARIABLE);
            // Set in the constructor, before any statement runs, because a later change would come
            // after the single read of the property. Any value but "Y" leaves the engine's
            // default.
            if ((nullptr != pushDown) && (std::string("Y") == pushDown))
            {
                m_engine.SetDataEngineProperty(PUSH_DOWN_PROPERTY, "Y");
            }
            // Precision and scale have to match the two decimals that DecimalValueText writes.
            TestColumnSpec decimal = TypedColumn("d", SQL_DECIMAL);
            decimal.m_precision = 10;
            decimal.m_scale = 2;
            TestColumnSpec text = TypedColumn("s", SQL_VARCHAR);
            text.m_length = 16;
            std::vector<std::vector<TestCell>> ct;
            // The table and the reference each call CtRows for themselves, so it must give the
            // same rows on every call, or the two sides would be compared over different data.
            for (const CtRow& row : CtRows())
            {
                // The cells follow the order of the column list given to the table below. Integers
                // go in as numbers; the decimal, double and date go in as text.
                ct.push_back({ IntCell(row.m_id), row.m_g ? IntCell(*row.m_g) : NullCell(),
                               row.m_d ? TextCell(DecimalValueText(*row.m_d)) : NullCell(),
                               row.m_x ? TextCell(DoubleValueText(*row.m_x)) : NullCell(),
                               row.m_dt ? TextCell(DateValueText(*row.m_dt)) : NullCell(),
                               row.m_s ? TextCell(*row.m_s) : NullCell() });
            }
            // Kept in a member as well as in the engine, because the TOP PERCENT test changes a
            // property of this table afterwards.
            m_ct = RowTablePtr(new TestRowTable("ct",
                                                { TypedColumn("id", SQL_INTEGER), TypedColumn("g", SQL_INTEGER),
                                                  decimal, TypedColumn("x", SQL_DOUBLE),
                                                  TypedColumn("dt", SQL_TYPE_DATE), text },
                                                ct, false));
            m_engine.AddTable(m_ct);
            std::vector<std::vector<TestCell>> cs;
            for (const CsRow& row : CsRows())
            {
                cs.push_back({ IntCell(row.m_id), row.m_a ? IntCell(*row.m_a) : NullCell(),
                               row.m_b ? TextCell(DoubleValueText(*row.m_b)) : NullCell() });
            }
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "cs", { TypedColumn("id", SQL_INTEGER), TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_DOUBLE) },
                cs, false)));
            std::vector<std::vector<TestCell>> cu;
            for (const CuRow& row : CuRows())
            {
                cu.push_back({ IntCell(row.m_v), row.m_k ? IntCell(*row.m_k) : NullCell(),
                               row.m_w ? TextCell(DoubleValueText(*row.m_w)) : NullCell() });
            }
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "cu", { TypedColumn("v", SQL_INTEGER), TypedColumn("k", SQL_INTEGER), TypedColumn("w", SQL_DOUBLE) },
                cu, false)));
        }

        void ExpectTheSetting()
        {
            // Fails if the memory manager did not take up the named setting, so a run cannot pass
            // under limits other than those it claims to cover.
            EngineTestHelpers::ExpectMemorySetting(EngineTestHelpers::MemorySettingOf(CORPUS_MEMORY_VARIABLE));
        }

        // The rows of the statement, which posts no record; every memory
        // token is back once it is read.
        CorpusRows RunCorpusStatement(const std::string& in_sql)
        {
            // Taken right before the run and compared right after it, so what the manager already
            // held does not matter. A statement that throws skips both checks below.
            const vireo_uint64 allocatedBefore = MemoryManager::GetInstance()->GetAllocatedMemorySize();
            CorpusRows rows = m_engine.Run(in_sql);
            EXPECT_EQ(std::vector<std::string>(), m_engine.GetRunWarnings());
            EXPECT_EQ(allocatedBefore, MemoryManager::GetInstance()->GetAllocatedMemorySize());
            return rows;
        }

        RowTablePtr m_ct;
    };
}

// Every statement of the corpus gives the rows written beside it or those
// the reference computes (a data change its row count): as a sequence where
// its ORDER BY fixes the order, else as a multiset; one that is written to
// fail fails with its SQLSTATE. Every reference has its statement.
TEST_F(ETMaterializerCorpusTest, EveryStatementGivesTheReferenceRows)
{
    ExpectTheSetting();
    const std::vector<CorpusStatement> statements = ReadCorpus(CorpusFile());
    // Guards against a corpus that was not found or was cut short, which would otherwise pass with
    // few or no statements run.
    ASSERT_LT(30u, statements.size());
    // A modifiable copy, since entries are removed as statements use them and the rest is reported
    // at the end.
    std::map<std::string, std::function<CorpusRows()>> reference = CorpusReference();
    std::set<std::string> names;
    // The statements share one engine and run in file order, so a data change is seen by those
    // after it; moving a statement in the corpus can change its result.
    for (const CorpusStatement& statement : statements)
    {
        SCOPED_TRACE(statement.m_name + ": " + statement.m_sql);
        EXPECT_TRUE(names.insert(statement.m_name).second) << "named twice";
        EXPECT_FALSE(statement.m_byReference && !statement.m_rows.empty()) << "rows both written and computed";
        CorpusRows expected = statement.m_rows;
        if (statement.m_byReference)
        {
            // Stops before the lookup below, which would insert an empty function under an unknown
            // name and then throw when it is called.
            ASSERT_EQ(1u, reference.count(statement.m_name)) << "no reference";
            expected = reference[statement.m_name]();
            // What is left in the map after the loop are references that no statement asked for.
            reference.erase(statement.m_name);
        }
        CorpusRows actual;
        try
        {
            actual = RunCorpusStatement(statement.m_sql);
            // Reached when nothing was thrown, so a statement that is marked to fail but runs is
            // reported here.
            EXPECT_EQ("", statement.m_fails) << "ran";
        }
        catch (const Vireo::Support::ErrorException& in_error)
        {
            // Covers the unexpected error too: with no failure marked, the empty text differs from
            // the SQLSTATE and the message shows which one came.
            EXPECT_EQ(statement.m_fails, Vireo::Support::SQLState(in_error.GetStateKey()).c_str());
            // There are no rows to compare after an error, and the remaining statements still get
            // their turn.
            continue;
        }
        catch (const std::exception& in_error)
        {
            ADD_FAILURE() << "raised " << in_error.what();
            continue;
        }
        catch (...)
        {
            ADD_FAILURE() << "raised";
            continue;
        }
        // Sorting both sides gives a comparison as multisets, in which a missing or an extra
        // duplicate still shows.
        if (!statement.m_ordered)
        {
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
        }
        // Checked apart from the rows, so a wrong count is plain to see beside a long difference
        // between two lists.
        EXPECT_EQ(expected.size(), actual.size());
        EXPECT_EQ(expected, actual);
    }
    for (const auto& unused : reference)
    {
        ADD_FAILURE() << "reference without a statement: " << unused.first;
    }
}

// TOP p PERCENT, which only a hand-built AETop has (the grammar has none):
// the first p hundredths of the rows of a table that tells its count, each
// a row of the table once.
TEST_F(ETMaterializerCorpusTest, TopPercentKeepsThatShareOfTheRows)
{
    ExpectTheSetting();
    m_ct->m_hasRowCount = true;
    // The counts follow from a table of 3000 rows: 10 percent is 300 and 1 percent is 30. The
    // ends, 0 and 100 percent, give no row and every row.
    const struct
    {
        const char* m_sql;
        size_t m_rows;
    } cases[] = { { "SELECT TOP 10 id FROM ct", 300 }, { "SELECT TOP 1 id FROM ct", 30 },
                  { "SELECT TOP 100 id FROM ct", 3000 }, { "SELECT TOP 0 id FROM ct", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        // The statement is built as a plain TOP n first; the steps below put a percent node in its
        // place and reuse the same number.
        TestStatementBuild build = BuiltAndOptimized(m_engine, c.m_sql);
        AEQuery* query = build.GetStatement()->GetAsQuery();
        ASSERT_TRUE(nullptr != query);
        // Takes the old top node out of the query, and this pointer keeps it alive while its
        // operand and its value are read.
        AutoPtr<AEQueryOperation> operand = query->TakeOperand();
        AETop* plain = dynamic_cast<AETop*>(operand.Get());
        ASSERT_TRUE(nullptr != plain);
        // The operand is moved over to the new node, while the value is cloned because the old
        // node still owns its own. The last argument makes the number a percentage.
        AutoPtr<AETop> percent(
            new AETop(plain->TakeOperand(), SharedPtr<AEValueExpr>(plain->GetTopValueExpr()->Clone()), true));
        // The query must have an operand again before it is materialized; ownership passes from
        // the typed pointer to the one the query takes.
        query->SetOperand(AutoPtr<AEQueryOperation>(percent.Relinquish()));

        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        // Runs the changed tree by hand, without the harness's Run, since that starts from SQL
        // text and would build the plain TOP again.
        ETVireoMaterializer materializer(executor->GetContext());
        SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
        SharedPtr<ETQuery> run(statement->GetAsQuery());
        ETResultSet result(query, false, run);
        result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        const std::vector<std::string> rows = RowsOf(m_engine, result);
        // Closed before the executor and the statement go out of scope at the end of this round;
        // the rows have been copied out by then.
        result.CloseCursor();
        EXPECT_EQ(c.m_rows, rows.size());
        const std::set<std::string> distinct(rows.begin(), rows.end());
        // Equal sizes mean that no id came twice, which the row count alone would not reveal.
        EXPECT_EQ(rows.size(), distinct.size());
        for (const std::string& id : distinct)
        {
            // Together with the check for distinct ids, this shows that the rows are real rows of
            // the table, whichever of them the percentage kept.
            const int value = std::atoi(id.c_str());
            EXPECT_TRUE((0 <= value) && (value < CT_ROWS)) << id;
        }
    }
}
