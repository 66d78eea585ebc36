#include "LongTextOuterJoinGenerator.h"

#include <string>
#include <utility>

#include "DialectSql.h"
#include "GeneratedOrdering.h"
#include "GeneratorDraws.h"
#include "SeededRandom.h"

namespace Differential
{
    namespace
    {
        const char* const OUTER_JOINS[] = { " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN " };
        const char* const TEXT_COLUMNS[] = { "ch", "vc", "wv" };
        const char* const REPLACED[] = { "a", "e", "p", "r" };
        const char* const REPLACEMENTS[] = { "Q", "_", "@@" };
        const char* const SEPARATORS[] = { "-", "|", " " };
        // Counts that take the shortest text (three characters) past 256.
        const int LONG_REPEAT_LEAST = 90;
        const int LONG_REPEAT_MOST = 110;
    }

    class LongTextOuterJoinGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation, const std::vector<TableData>& in_tables) :
            m_random(in_seed), m_nullCollation(in_nullCollation), m_tables(in_tables)
        {
        }

        GeneratedStatement Statement()
        {
            const std::uint32_t form = m_random.Below(100);
            if (form < 25)
            {
                return Distinct();
            }
            if (form < 45)
            {
                return Ordered();
            }
            if (form < 65)
            {
                return United();
            }
            if (form < 85)
            {
                return Grouped();
            }
            return Probed();
        }

    private:
        // The joined tables: ka and kb in a random order as a and b.
        struct Join
        {
            const TableData* m_a;
            const TableData* m_b;
            Sql m_from;
        };

        // Any column but the id, of any kind.
        const DataColumn& TypedColumn(const TableData& in_table)
        {
            return in_table.m_columns[1 + m_random.Below(static_cast<std::uint32_t>(in_table.m_columns.size() - 1))];
        }

        // An outer join on a column both tables have: push-down seeks the
        // inner side through whichever index that column leads.
        Join OuterJoin()
        {
            const bool swapped = m_random.Percent(50);
            Join join{ &m_tables[swapped ? 1 : 0], &m_tables[swapped ? 0 : 1], Sql() };
            const std::string column = TypedColumn(*join.m_a).m_name;
            join.m_from = Same(" FROM " + join.m_a->m_name + " a" + Pick(m_random, OUTER_JOINS) + join.m_b->m_name +
                               " b ON a." + column + " = b." + column);
            return join;
        }

        Sql Text(const std::string& in_alias)
        {
            const std::string column = in_alias + "." + Pick(m_random, TEXT_COLUMNS);
            // Without COALESCE a NULL-extended side makes the whole text NULL.
            return Same(m_random.Percent(80) ? ("COALESCE(" + column + ", '~')") : column);
        }

        std::string AnyAlias()
        {
            return m_random.Percent(50) ? "a" : "b";
        }

        // Long text over the joined row: now and then repeated past the part
        // a table above the join keeps in its row (256 bytes), so that it
        // reads the rest back from the join by bookmark, a NULL-extended row
        // among them.
        Sql LongText()
        {
            const Sql text = "REPLACE(" + Text(AnyAlias()) + ", '" + Pick(m_random, REPLACED) + "', '" +
                             Pick(m_random, REPLACEMENTS) + "') || '" + Pick(m_random, SEPARATORS) + "' || " +
                             Text(AnyAlias());
            if (!m_random.Percent(50))
            {
                return text;
            }
            return Repeated(text, std::to_string(m_random.Between(LONG_REPEAT_LEAST, LONG_REPEAT_MOST)));
        }

        // Long text over a row of the table aliased in_alias, whose
        // correlated EXISTS seeks the other table through an index it has.
        Sql ProbedText(const std::string& in_alias, const TableData& in_other)
        {
            const std::uint32_t indexes = static_cast<std::uint32_t>(in_other.m_indexes.size());
            const std::string column = in_other.m_indexes[m_random.Below(indexes)].m_columns.front();
            const std::string replaced = Pick(m_random, REPLACED);
            return "REPLACE(" + Text(in_alias) + ", '" + replaced + "', CASE WHEN " +
                   (m_random.Percent(30) ? "NOT " : "") + "EXISTS (SELECT 1 FROM " + in_other.m_name +
                   " x WHERE x." + column + " = " + in_alias + "." + column + ") THEN '" +
                   Pick(m_random, REPLACEMENTS) + "' ELSE '" + replaced + "' END)";
        }

        Sql Where()
        {
            const std::uint32_t roll = m_random.Below(100);
            const std::string bound = std::to_string(m_random.Between(5, 40));
            if (roll < 20)
            {
                return Same(" WHERE a.id < " + bound);
            }
            if (roll < 35)
            {
                return Same(" WHERE b.id IS NULL");
            }
            if (roll < 45)
            {
                return Same(" WHERE a.id IS NULL OR b.id > " + bound);
            }
            return Sql();
        }

        // ORDER BY over the given outputs, each with its direction; the
        // SQLite form places NULLs as the engine does.
        Sql OrderBy(const std::vector<size_t>& in_columns, RowOrder& out_order)
        {
            Sql orderBy = Same(" ORDER BY ");
            for (size_t i = 0; i < in_columns.size(); ++i)
            {
                const bool descending = m_random.Percent(50);
                out_order.m_keys.push_back({ in_columns[i], descending });
                const std::string key = std::string((0 == i) ? "" : ", ") + "c" + std::to_string(in_columns[i] + 1) +
                                        (descending ? " DESC" : "");
                orderBy = orderBy + Sql{ key, key + (NullsFirst(m_nullCollation, descending) ? " NULLS FIRST"
                                                                                              : " NULLS LAST") };
            }
            return orderBy;
        }

        // Statement forms --------------------------------------------------

        GeneratedStatement Distinct()
        {
            const Join join = OuterJoin();
            std::vector<Sql> outputs = { LongText() };
            if (m_random.Percent(40))
            {
                outputs.push_back(LongText());
            }
            RowOrder order;
            const GeneratedOrdering ordering = DrawOrdering(m_random, outputs.size(), false, m_nullCollation, order);
            return Generated("SELECT DISTINCT " + AliasedOutputs(outputs) + join.m_from + Where() + ordering.m_orderBy,
                        order);
        }

        // The ids order the rows, so that the long text comes out of a sort.
        GeneratedStatement Ordered()
        {
            const Join join = OuterJoin();
            const std::vector<Sql> outputs = { LongText(), Same("a.id"), Same("b.id") };
            RowOrder order;
            const Sql orderBy = m_random.Percent(50) ? OrderBy({ 1, 2 }, order) : OrderBy({ 2, 1 }, order);
            return Generated("SELECT " + AliasedOutputs(outputs) + join.m_from + Where() + orderBy, order);
        }

        GeneratedStatement United()
        {
            const Join join = OuterJoin();
            const TableData& single = m_tables[m_random.Below(2)];
            const TableData& other = m_tables[(&single == &m_tables[0]) ? 1 : 0];
            const Sql second = "SELECT " + ProbedText("s", other) + " FROM " + single.m_name + " s";
            RowOrder order;
            const GeneratedOrdering ordering = DrawOrdering(m_random, 1, false, m_nullCollation, order);
            return Generated("SELECT " + AliasedOutputs({ LongText() }) + join.m_from + Where() +
                            (m_random.Percent(70) ? " UNION " : " UNION ALL ") + second + ordering.m_orderBy,
                        order);
        }

        GeneratedStatement Grouped()
        {
            const Join join = OuterJoin();
            const Sql text = LongText();
            RowOrder order;
            if (m_random.Percent(50))
            {
                const std::vector<Sql> outputs = { text, Same("COUNT(*)") };
                const GeneratedOrdering ordering =
                    DrawOrdering(m_random, outputs.size(), false, m_nullCollation, order);
                return Generated("SELECT " + AliasedOutputs(outputs) + join.m_from + Where() + " GROUP BY " + text +
                                ordering.m_orderBy,
                            order);
            }
            const std::vector<Sql> outputs = { Same("a.id"), "MAX(" + text + ")", "MIN(" + text + ")" };
            const GeneratedOrdering ordering = DrawOrdering(m_random, outputs.size(), false, m_nullCollation, order);
            return Generated("SELECT " + AliasedOutputs(outputs) + join.m_from + Where() + " GROUP BY a.id" +
                            ordering.m_orderBy,
                        order);
        }

        // The rows read back out of the sort in another order than they
        // went in, each with the EXISTS of its own row.
        GeneratedStatement Probed()
        {
            const Join join = OuterJoin();
            const std::vector<Sql> outputs = { ProbedText("a", *join.m_b), Same("a.id"), Same("b.id") };
            RowOrder order;
            const Sql orderBy = OrderBy({ 1, 2 }, order);
            return Generated("SELECT " + AliasedOutputs(outputs) + join.m_from + Where() + orderBy, order);
        }

        SeededRandom m_random;
        const int m_nullCollation;
        const std::vector<TableData>& m_tables;
    };

    LongTextOuterJoinGenerator::LongTextOuterJoinGenerator(int in_nullCollation) :
        m_nullCollation(in_nullCollation), m_tables(TypedTableShapes())
    {
    }

    LongTextOuterJoinGenerator::~LongTextOuterJoinGenerator()
    {
    }

    GeneratedStatement LongTextOuterJoinGenerator::Generate(std::uint64_t in_seed)
    {
        Builder builder(in_seed, m_nullCollation, m_tables);
        return builder.Statement();
    }
}
