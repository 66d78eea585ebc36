/*
 * Builds one random SQL statement per seed over the two typed tables, carrying each piece as an
 * Sql pair of the engine's text and SQLite's. Generate makes a Builder, whose Statement draws one
 * of four forms. The form assembles its outputs and conditions from Reference, Literal, Leaf and
 * the predicate methods, and Finished adds the ordering and splits the pair into the result. All
 * draws come from one SeededRandom, so their number and order decide the text: adding, removing or
 * moving a draw changes what existing seeds yield.
 */
#include "TypedKeyGenerator.h"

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
        const char* const COMPARISONS[] = { "=", "<>", "<", "<=", ">", ">=" };
        // The spaces at both ends belong to the texts, since Joined puts one straight between an
        // alias and a table name.
        const char* const JOINS[] = { " INNER JOIN ", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN " };

        // Kinds whose literals are plain quoted text in both dialects, and the ones Leaf may give
        // a LIKE.
        bool IsCharacters(ColumnKind in_kind)
        {
            return (ColumnKind::CHAR == in_kind) || (ColumnKind::VARCHAR == in_kind) ||
                   (ColumnKind::WVARCHAR == in_kind);
        }

        // The keyword of a date-time literal in the engine's dialect; SQLite
        // takes the text alone.
        const char* DateTimeKeyword(ColumnKind in_kind)
        {
            // Each keyword ends in a space because Literal joins the quoted text directly to it.
            switch (in_kind)
            {
                case ColumnKind::DATE:
                    return "DATE ";
                case ColumnKind::TIME:
                    return "TIME ";
                case ColumnKind::TIMESTAMP:
                    return "TIMESTAMP ";
                default:
                    break;
            }
            return nullptr;
        }

        // A magnitude the kind's type cannot hold, or null for the kinds
        // that get no literal off their type.
        const char* BeyondRange(ColumnKind in_kind)
        {
            // Each text must stay past its type's limits with either sign, since Literal may put a
            // minus before it: 40000 is above 32767 and -40000 below -32768, and 3000000000 passes
            // 2147483647 in the same way.
            switch (in_kind)
            {
                case ColumnKind::INTEGER:
                    return "3000000000";
                case ColumnKind::BIGINT:
                    return "10000000000000000000";
                case ColumnKind::SMALLINT:
                    return "40000";
                case ColumnKind::TINYINT:
                    return "300";
                case ColumnKind::DECIMAL:
                    return "123456789.5";
                case ColumnKind::NUMERIC:
                    return "9999999999.5";
                default:
                    break;
            }
            return nullptr;
        }
    }

    // Holds the draws of a single statement. It keeps only a reference to the table shapes, so it
    // must not outlive the generator that owns them.
    class TypedKeyGenerator::Builder
    {
    public:
        Builder(std::uint64_t in_seed, int in_nullCollation, const std::vector<TableData>& in_tables) :
            m_random(in_seed), m_nullCollation(in_nullCollation), m_tables(in_tables)
        {
        }

        // One draw below 100 picks the form: 50 in 100 filter one table, 20 join both, 15
        // correlate a sub-query and 15 group. A roll of 69 still joins, and 70 correlates.
        GeneratedStatement Statement()
        {
            const std::uint32_t form = m_random.Below(100);
            if (form < 50)
            {
                return Filtered();
            }
            if (form < 70)
            {
                return Joined();
            }
            if (form < 85)
            {
                return Correlated();
            }
            return Grouped();
        }

    private:
        // The count is deduced from the array, so a list can grow without a change here, though a
        // longer list shifts what existing seeds pick.
        template <typename T, size_t N>
        const T& Pick(const T (&in_choices)[N])
        {
            return in_choices[m_random.Below(static_cast<std::uint32_t>(N))];
        }

        // The vector must hold at least one element, as there is no index to draw from an empty
        // one.
        template <typename T>
        const T& Pick(const std::vector<T>& in_choices)
        {
            return in_choices[m_random.Below(static_cast<std::uint32_t>(in_choices.size()))];
        }

        // The two tables in a random order.
        std::pair<const TableData*, const TableData*> Tables()
        {
            // Both entries come from one draw, so the pair always names two different tables;
            // m_tables must hold at least two.
            const bool swapped = m_random.Percent(50);
            return { &m_tables[swapped ? 1 : 0], &m_tables[swapped ? 0 : 1] };
        }

        // Any column but the id.
        const DataColumn& TypedColumn(const TableData& in_table)
        {
            // Relies on the id being column 0 and on at least one column following it. With 11
            // columns the draw gives 0 to 9, hence the indexes 1 to 10.
            return in_table.m_columns[1 + m_random.Below(static_cast<std::uint32_t>(in_table.m_columns.size() - 1))];
        }

        // Turns a column name of an index into the column itself, whose kind the literals need. A
        // name that matches nothing yields the first column, so the table must have one.
        static const DataColumn& ColumnNamed(const TableData& in_table, const std::string& in_name)
        {
            for (const DataColumn& column : in_table.m_columns)
            {
                if (column.m_name == in_name)
                {
                    return column;
                }
            }
            return in_table.m_columns.front();
        }

        // The alias is needed because the two tables share column names, and a bare name would be
        // ambiguous in a join.
        static Sql Reference(const std::string& in_alias, const DataColumn& in_column)
        {
            return Same(in_alias + "." + in_column.m_name);
        }

        // For the integers and the exact numbers now and then a number of
        // the family that the column's type cannot hold (a fraction, more
        // digits of scale, a magnitude beyond its range), which a seek must
        // not take for a near value; else one of the kind's values, those
        // the rows hold and the one they do not.
        Sql Literal(ColumnKind in_kind)
        {
            // Drawn before the choice below, so this draw is spent even when the literal returned
            // is the one beyond the range.
            const DataValue& value = Pick(TypedValues(in_kind));
            const char* const beyond = BeyondRange(in_kind);
            if ((nullptr != beyond) && m_random.Percent(20))
            {
                // A quarter of the 20 in 100 goes beyond the range, about 5 in 100 of these kinds'
                // literals; the other 15 get a finer fraction.
                if (m_random.Percent(25))
                {
                    return Same(std::string(m_random.Percent(50) ? "-" : "") + beyond);
                }
                // Half a unit of the last digit off the value, away from 0.
                const std::int64_t units = value.m_integer * 10 + ((value.m_integer < 0) ? -5 : 5);
                // The scale is one more than the digits the stored integer stands for, to match
                // the factor of 10 above. A DECIMAL held as 1234 (12.34) becomes 12345 at scale 3,
                // or 12.345; an INTEGER 7 becomes 75 at scale 1, or 7.5; -7 becomes -7.5.
                const int scale = (ColumnKind::DECIMAL == in_kind) ? 3 : ((ColumnKind::NUMERIC == in_kind) ? 4 : 1);
                return Same(DecimalText(units, scale));
            }
            const std::string text = ValueText(in_kind, value);
            if (IsCharacters(in_kind))
            {
                return Same("'" + text + "'");
            }
            const char* const keyword = DateTimeKeyword(in_kind);
            if (nullptr != keyword)
            {
                // The inner parentheses make a std::string first; without them the keyword and the
                // quote would be two character pointers, which cannot be added.
                return Sql{ keyword + ("'" + text + "'"), "'" + text + "'" };
            }
            return Same(text);
        }

        // Predicates -------------------------------------------------------

        // One condition on the column, of a kind an index seeks on or
        // screens with.
        Sql Leaf(const std::string& in_alias, const DataColumn& in_column)
        {
            const Sql column = Reference(in_alias, in_column);
            const std::uint32_t roll = m_random.Below(100);
            // The bands are 35 for a comparison, 15 for BETWEEN, 15 for IN and 10 for a NULL test.
            // Of the last 25, characters give 13 to LIKE and leave 12 to the final equality, while
            // other kinds leave it all 25.
            if (roll < 35)
            {
                return column + " " + Pick(COMPARISONS) + " " + Literal(in_column.m_kind);
            }
            if (roll < 50)
            {
                // The two bounds are drawn apart and not sorted, so the lower may exceed the
                // upper; BETWEEN then holds for no row, and NOT BETWEEN for every row whose value
                // is not NULL.
                return column + (m_random.Percent(20) ? " NOT BETWEEN " : " BETWEEN ") + Literal(in_column.m_kind) +
                       " AND " + Literal(in_column.m_kind);
            }
            if (roll < 65)
            {
                // The list starts with one literal so that it is never empty and each later one
                // can bring its own comma. Literals may repeat.
                Sql list = Literal(in_column.m_kind);
                for (int i = m_random.Between(1, 2); i > 0; --i)
                {
                    list = list + ", " + Literal(in_column.m_kind);
                }
                return column + (m_random.Percent(20) ? " NOT IN (" : " IN (") + list + ")";
            }
            if (roll < 75)
            {
                return column + (m_random.Percent(50) ? " IS NULL" : " IS NOT NULL");
            }
            if ((roll < 88) && IsCharacters(in_column.m_kind))
            {
                // A prefix of one of the words: a seek on a prefix.
                std::string word = ValueText(in_column.m_kind, Pick(TypedValues(in_column.m_kind)));
                // Keeps one to three bytes of the word, or fewer if it is shorter; an empty word
                // stays empty.
                word = word.substr(0, 1 + m_random.Below(3));
                // Cuts before the first wildcard of the word itself, so that the only one in the
                // pattern is the final %. From "a_b" only "a" is kept, giving 'a%'. With no
                // wildcard the position is npos and the whole piece stays; with one in front the
                // pattern is just '%'.
                const size_t wildcard = word.find_first_of("%_");
                return column + " LIKE '" + word.substr(0, wildcard) + "%'";
            }
            return column + " = " + Literal(in_column.m_kind);
        }

        // Equalities on the index's leading columns, then one condition on
        // the next.
        Sql KeyPredicate(const std::string& in_alias, const TableData& in_table, const IndexData& in_index)
        {
            // The result is a chain of ANDs with no parentheses of its own, so a caller that adds
            // an OR or a NOT must wrap it.
            Sql predicate;
            for (size_t key = 0; key < in_index.m_columns.size(); ++key)
            {
                const DataColumn& column = ColumnNamed(in_table, in_index.m_columns[key]);
                const std::string conjunction = (0 == key) ? "" : " AND ";
                // The last column never takes this branch and so always ends in a Leaf. On an
                // index of three columns the third is reached in about 42 of 100 draws (0.65 *
                // 0.65); otherwise the chain stops sooner and leaves the trailing columns free.
                if ((key + 1 < in_index.m_columns.size()) && m_random.Percent(65))
                {
                    predicate = predicate + conjunction + Reference(in_alias, column) + " = " + Literal(column.m_kind);
                    continue;
                }
                return predicate + conjunction + Leaf(in_alias, column);
            }
            // Reached only for an index with no columns, as the last column returns from within
            // the loop.
            return predicate;
        }

        Sql Predicate(const std::string& in_alias, const TableData& in_table)
        {
            Sql predicate = m_random.Percent(75) ? KeyPredicate(in_alias, in_table, Pick(in_table.m_indexes))
                                                 : Leaf(in_alias, TypedColumn(in_table));
            if (m_random.Percent(30))
            {
                // The parentheses keep an OR together when Correlated puts the predicate after an
                // AND, which binds tighter.
                predicate = "(" + predicate + (m_random.Percent(60) ? " AND " : " OR ") +
                            Leaf(in_alias, TypedColumn(in_table)) + ")";
            }
            if (m_random.Percent(10))
            {
                predicate = "NOT (" + predicate + ")";
            }
            return predicate;
        }

        // Every form ends here, so the ordering's draws come after all the others. The head must
        // end in a space, since the TOP or the first output follows it at once.
        GeneratedStatement Finished(const Sql& in_head, const std::vector<Sql>& in_outputs, const Sql& in_rest)
        {
            GeneratedStatement statement;
            // Fills the statement's m_order as well as returning the clauses, so the statement has
            // to exist before this call.
            const GeneratedOrdering ordering =
                DrawOrdering(m_random, in_outputs.size(), true, m_nullCollation, statement.m_order);
            // TOP belongs right after the head and LIMIT at the very end, so both places are
            // joined in whichever way the ordering was drawn.
            const Sql sql = in_head + ordering.m_top + AliasedOutputs(in_outputs) + in_rest + ordering.m_orderBy +
                            ordering.m_limit;
            statement.m_engineSql = sql.m_engine;
            statement.m_sqliteSql = sql.m_sqlite;
            return statement;
        }

        // Statement forms --------------------------------------------------

        // One table through an index's key: its columns alone (which a
        // covering index holds), with the id, or other columns.
        GeneratedStatement Filtered()
        {
            const TableData& table = *Tables().first;
            const IndexData& index = Pick(table.m_indexes);
            std::vector<Sql> outputs;
            // One draw settles the whole list: below 35 the key's columns alone, 35 to 69 those
            // and the id, and from 70 the id and one drawn column.
            const std::uint32_t shape = m_random.Below(100);
            if (shape < 70)
            {
                for (const std::string& key : index.m_columns)
                {
                    outputs.push_back(Reference("a", ColumnNamed(table, key)));
                }
            }
            if (shape >= 35)
            {
                outputs.push_back(Same("a.id"));
            }
            if (shape >= 70)
            {
                outputs.push_back(Reference("a", TypedColumn(table)));
            }
            // Of the 85 in 100 with a condition, four fifths use the key of the same index that
            // gave the outputs; the rest may draw another index or a column outside it.
            const Sql where = m_random.Percent(85) ? (" WHERE " + (m_random.Percent(80)
                                                                       ? KeyPredicate("a", table, index)
                                                                       : Predicate("a", table)))
                                                   : Sql();
            // Offered only where the id is not added, as rows told apart by their id would leave
            // DISTINCT nothing to remove. For other shapes the && stops before Percent, so no draw
            // is spent.
            const Sql distinct = ((shape < 35) && m_random.Percent(20)) ? Same("DISTINCT ") : Sql();
            return Finished("SELECT " + distinct, outputs, Same(" FROM " + table.m_name + " a") + where);
        }

        // The two tables on a column they share, the seek on either side
        // following the other's row.
        GeneratedStatement Joined()
        {
            const auto tables = Tables();
            const DataColumn& column = TypedColumn(*tables.first);
            // The column is drawn from the first table but named under both aliases, which holds
            // only while both tables have a column of that name.
            Sql on = Reference("a", column) + " = " + Reference("b", column);
            if (m_random.Percent(30))
            {
                const DataColumn& other = TypedColumn(*tables.first);
                on = on + " AND " + Reference("a", other) + " " + Pick(COMPARISONS) + " " + Reference("b", other);
            }
            Sql where;
            if (m_random.Percent(60))
            {
                // The alias and the table must switch together, as the predicate takes its column
                // names and indexes from the table. On the side an outer join fills with NULLs,
                // most conditions drop the unmatched rows, while IS NULL keeps them.
                const bool onFirst = m_random.Percent(50);
                where = " WHERE " + Predicate(onFirst ? "a" : "b", onFirst ? *tables.first : *tables.second);
            }
            // Both ids are listed so that an outer join's unmatched row shows which side was
            // missing.
            const std::vector<Sql> outputs = { Same("a.id"), Same("b.id"), Reference("a", column),
                                               Reference("b", TypedColumn(*tables.second)) };
            return Finished(Same("SELECT "), outputs,
                            " FROM " + tables.first->m_name + " a" + Pick(JOINS) + tables.second->m_name + " b ON " +
                                on + where);
        }

        // Rows of one table that meet, or miss, rows of the other on a
        // column they share: the sub-query's seek follows the outer row.
        GeneratedStatement Correlated()
        {
            const auto tables = Tables();
            const DataColumn& column = TypedColumn(*tables.first);
            // Starts with AND, so each place that uses it must already have a condition after its
            // WHERE.
            const Sql inner = m_random.Percent(60) ? (" AND " + Leaf("b", TypedColumn(*tables.second))) : Sql();
            Sql condition;
            if (m_random.Percent(50))
            {
                // The inner condition names the outer row's column, which is what makes this form
                // correlated; the IN forms compare with the outer column outside the parentheses
                // instead.
                condition = std::string(m_random.Percent(35) ? "NOT EXISTS" : "EXISTS") + " (SELECT 1 FROM " +
                            tables.second->m_name + " b WHERE " + Reference("b", column) + " = " +
                            Reference("a", column) + inner + ")";
            }
            else
            {
                // NOT IN over a NULL is never true, on both sides alike.
                const Sql nonNull = m_random.Percent(50) ? (" WHERE " + Reference("b", column) + " IS NOT NULL")
                                                         : Same(" WHERE 1 = 1");
                // = ANY is IN, which SQLite writes; the draw is IN's as it was.
                const Sql left = Reference("a", column);
                // Below 30 both sides get NOT IN, from 30 to 49 the engine gets = ANY against
                // SQLite's IN, and from 50 both get IN.
                const std::uint32_t form = m_random.Below(100);
                condition = left +
                            Sql{ (form < 30) ? " NOT IN " : ((form < 50) ? " = ANY " : " IN "),
                                 (form < 30) ? " NOT IN " : " IN " } +
                            "(SELECT " + Reference("b", column) + " FROM " + tables.second->m_name + " b" + nonNull +
                            inner + ")";
            }
            if (m_random.Percent(40))
            {
                condition = condition + " AND " + Predicate("a", *tables.first);
            }
            const std::vector<Sql> outputs = { Same("a.id"), Reference("a", column) };
            return Finished(Same("SELECT "), outputs,
                            " FROM " + tables.first->m_name + " a WHERE " + condition);
        }

        // Groups of a column's values, with the rows through an index's key.
        GeneratedStatement Grouped()
        {
            const TableData& table = *Tables().first;
            const DataColumn& key = TypedColumn(table);
            // Only the grouping column stands bare; the others sit within aggregates, as a grouped
            // SELECT requires. MIN and MAX draw their columns apart, so they may differ or be the
            // key itself.
            const std::vector<Sql> outputs = { Reference("a", key), Same("COUNT(*)"),
                                               "MIN(" + Reference("a", TypedColumn(table)) + ")",
                                               "MAX(" + Reference("a", TypedColumn(table)) + ")" };
            const Sql where = m_random.Percent(60) ? (" WHERE " + Predicate("a", table)) : Sql();
            const Sql having =
                m_random.Percent(30) ? Same(" HAVING COUNT(*) > " + std::to_string(m_random.Between(1, 4))) : Sql();
            return Finished(Same("SELECT "), outputs,
                            " FROM " + table.m_name + " a" + where + " GROUP BY " + Reference("a", key) + having);
        }

        SeededRandom m_random;
        const int m_nullCollation;
        const std::vector<TableData>& m_tables;
    };

    // The shapes are built once here and shared by every later Generate call.
    TypedKeyGenerator::TypedKeyGenerator(int in_nullCollation) :
        m_nullCollation(in_nullCollation), m_tables(TypedTableShapes())
    {
    }

    TypedKeyGenerator::~TypedKeyGenerator()
    {
    }

    // A new Builder for each call starts the random sequence from the seed, so no earlier call
    // affects the result.
    GeneratedStatement TypedKeyGenerator::Generate(std::uint64_t in_seed)
    {
        Builder builder(in_seed, m_nullCollation, m_tables);
        return builder.Statement();
    }
}
