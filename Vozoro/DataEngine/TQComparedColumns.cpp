#include "Vozoro/TQComparedColumns.h"

#include <map>
#include <set>
#include <utility>

#include "Support/vireo_wstring.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQStatementTokens.h"
#include "Vozoro/TQTypeUtilities.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;
        typedef std::vector<std::string> NameParts;

        constexpr std::size_t NONE = TQComparedColumns::NO_PLACE;

        // The most parts of a table's name (catalog, schema, table) and of a
        // compared column's (table, column).
        constexpr std::size_t MAX_TABLE_PARTS = 3;
        constexpr std::size_t MAX_COLUMN_PARTS = 2;

        // The first words of the statements read here.
        const char* const STATEMENT_STARTS[] = { "select", "with", "delete", "insert" };

        // What may stand just before an operand that stands alone: a word
        // that binds less than a comparison, or a parenthesis or comma (an
        // AND of a BETWEEN is none).
        const char* const OPERAND_STARTS[] = { "where", "and", "or", "not", "on", "having", "when", "then", "else",
                                               "select" };

        // What may stand just after one.
        const char* const OPERAND_ENDS[] = { "and",    "or",     "then",  "when",  "else",      "end",    "from",
                                             "as",     "where",  "group", "order", "having",    "limit",  "offset",
                                             "fetch",  "union",  "except", "intersect", "window", "join", "inner",
                                             "left",   "right",  "full",  "cross", "natural" };

        // What ends a table of a FROM clause, its alias included.
        const char* const ITEM_ENDS[] = { "on",    "using", "join",  "inner",  "left",   "right",  "full",
                                          "cross", "natural", "where", "group", "having", "order",  "limit",
                                          "offset", "fetch", "window", "union", "except", "intersect" };

        // What ends a FROM clause.
        const char* const FROM_ENDS[] = { "where", "group", "having", "order", "limit", "offset", "fetch", "window" };

        const char* const SET_OPERATORS[] = { "union", "except", "intersect" };

        const char* const QUERY_STARTS[] = { "select", "with", "values" };

        // Words that are no column where one is compared: values, and words of
        // the grammar around a comparison.
        const char* const NOT_COLUMNS[] = { "null",      "true",     "false",   "current_date", "current_time",
                                            "current_timestamp", "localtime", "localtimestamp", "current_user",
                                            "and",       "or",       "not",     "in",      "like",    "between",
                                            "is",        "case",     "exists",  "select",  "distinct", "all",
                                            "any",       "some",     "escape",  "where",   "on",      "having",
                                            "when",      "then",     "else",    "end",     "from",    "as" };

        template <std::size_t N>
        bool IsOneOf(const Tokens& in_tokens, std::size_t in_at, const char* const (&in_words)[N])
        {
            for (const char* word : in_words)
            {
                if (in_tokens.IsWord(in_at, word))
                {
                    return true;
                }
            }
            return false;
        }

        std::string LowerAscii(const std::string& in_name)
        {
            std::string lowered(in_name);
            for (char& c : lowered)
            {
                c = TQTypeUtilities::LowerAscii(c);
            }
            return lowered;
        }

        std::size_t Previous(std::size_t in_at)
        {
            return ((0 == in_at) || (NONE == in_at)) ? NONE : in_at - 1;
        }

        // What a FROM clause reads.
        struct FromItem
        {
            // Empty for what is no table of the catalog.
            NameParts m_nameParts;
            // The name the query calls it by: its alias, else its name's last
            // part; empty when it has none.
            std::string m_reference;
        };

        struct Query
        {
            // The query it is nested in, NONE for none.
            std::size_t m_outer;
            std::vector<FromItem> m_items;
            // Its FROM clause holds what was not read: any name may be its.
            bool m_isUnread;
        };

        // A parenthesis group to read: each query of it is nested in
        // m_outerOfNew; before its first query, and in a group without one,
        // its tokens are m_enclosing's.
        struct Nested
        {
            // The place of its "(", NONE for no group.
            std::size_t m_open;
            std::size_t m_enclosing;
            std::size_t m_outerOfNew;
        };

        const Nested NO_GROUP = { NONE, NONE, NONE };

        // A group being read, or the statement: where it stands, and what
        // its tokens so far made of the query they are in.
        struct Group
        {
            std::size_t m_at;
            std::size_t m_end;
            Nested m_place;
            std::size_t m_query;
            bool m_isOwn;
            bool m_hasFrom;
            bool m_isInFrom;
            bool m_expectsItem;
        };

        class Reader
        {
        public:
            explicit Reader(const Tokens& in_tokens) :
                m_tokens(in_tokens),
                m_closes(in_tokens.Size(), NONE),
                m_enclosing(in_tokens.Size(), NONE),
                m_betweenOf(in_tokens.Size(), NONE)
            {
            }

            bool Read(std::size_t in_numParameters, std::vector<NameParts>& out_tables,
                      std::vector<TQComparedColumns::Scope>& out_scopes,
                      std::vector<TQComparedColumns::Marker>& out_markers)
            {
                if (!PairParentheses())
                {
                    return false;
                }
                ReadCommonTableNames();
                PairBetweens();
                ReadGroups();
                if (m_markerQueries.size() != in_numParameters)
                {
                    return false;
                }
                m_scopes.resize(m_queries.size(), TQComparedColumns::Scope{ std::vector<std::size_t>(), false,
                                                                           TQComparedColumns::NO_PLACE });
                m_isScoped.resize(m_queries.size(), false);
                std::vector<TQComparedColumns::Marker> markers;
                std::size_t next = 0;
                for (std::size_t at = 0; at < m_tokens.Size(); ++at)
                {
                    if (m_tokens.IsMarker(at))
                    {
                        markers.push_back(Locate(ComparedColumn(at), m_markerQueries[next++]));
                    }
                }
                out_tables.swap(m_tables);
                out_scopes.swap(m_scopes);
                out_markers.swap(markers);
                return true;
            }

        private:
            bool PairParentheses()
            {
                std::vector<std::size_t> open;
                for (std::size_t at = 0; at < m_tokens.Size(); ++at)
                {
                    m_enclosing[at] = open.empty() ? NONE : open.back();
                    if (m_tokens.IsPunctuation(at, '('))
                    {
                        open.push_back(at);
                    }
                    else if (m_tokens.IsPunctuation(at, ')'))
                    {
                        if (open.empty())
                        {
                            return false;
                        }
                        m_closes[open.back()] = at;
                        open.pop_back();
                        m_enclosing[at] = open.empty() ? NONE : open.back();
                    }
                }
                return open.empty();
            }

            // WITH name [(columns)] AS (query), ...: a FROM clause that names
            // one reads no table of the catalog.
            void ReadCommonTableNames()
            {
                for (std::size_t with = 0; with < m_tokens.Size(); ++with)
                {
                    if (!m_tokens.IsWord(with, "with"))
                    {
                        continue;
                    }
                    std::size_t at = with + (m_tokens.IsWord(with + 1, "recursive") ? 2 : 1);
                    while (m_tokens.IsName(at))
                    {
                        m_commonTables.insert(LowerAscii(m_tokens[at++].m_text));
                        if (m_tokens.IsPunctuation(at, '('))
                        {
                            at = m_closes[at] + 1;
                        }
                        if (!m_tokens.IsWord(at, "as") || !m_tokens.IsPunctuation(at + 1, '('))
                        {
                            break;
                        }
                        at = m_closes[at + 1] + 1;
                        if (!m_tokens.IsPunctuation(at, ','))
                        {
                            break;
                        }
                        ++at;
                    }
                }
            }

            // The AND of each BETWEEN: the first of its parenthesis group after
            // it. The BETWEEN that waits for one waits in its group's place on a
            // stack of the groups open, so that each token is looked at once.
            void PairBetweens()
            {
                std::vector<std::size_t> waiting(1, NONE);
                for (std::size_t at = 0; at < m_tokens.Size(); ++at)
                {
                    if (m_tokens.IsPunctuation(at, '('))
                    {
                        waiting.push_back(NONE);
                    }
                    else if (m_tokens.IsPunctuation(at, ')'))
                    {
                        // The parentheses match: the statement's own place stays.
                        waiting.pop_back();
                    }
                    else if (m_tokens.IsWord(at, "between"))
                    {
                        waiting.back() = at;
                    }
                    else if (m_tokens.IsWord(at, "and") && (NONE != waiting.back()))
                    {
                        m_betweenOf[at] = waiting.back();
                        waiting.back() = NONE;
                    }
                }
            }

            std::size_t NewQuery(std::size_t in_outer)
            {
                m_queries.push_back(Query{ in_outer, std::vector<FromItem>(), false });
                return m_queries.size() - 1;
            }

            Group OpenGroup(const Nested& in_nested) const
            {
                return Group{ in_nested.m_open + 1, m_closes[in_nested.m_open], in_nested, in_nested.m_enclosing,
                              false, false, false, false };
            }

            // Each marker is in the query it stands in. A group is read where
            // it stands, before the rest of the group it is in, from a stack
            // of its own: a statement may nest as deep as its length allows.
            void ReadGroups()
            {
                std::vector<Group> open(1, Group{ 0, m_tokens.Size(), NO_GROUP, NONE, false, false, false, false });
                while (!open.empty())
                {
                    if (open.back().m_at >= open.back().m_end)
                    {
                        open.pop_back();
                        continue;
                    }
                    const Nested nested = ReadStep(open.back());
                    if (NONE != nested.m_open)
                    {
                        open.push_back(OpenGroup(nested));
                    }
                }
            }

            // The token at io_group.m_at, or the table of a FROM clause that
            // begins there: io_group goes past it, and a group it holds is
            // answered, to be read first.
            Nested ReadStep(Group& io_group)
            {
                const std::size_t at = io_group.m_at;
                if (io_group.m_expectsItem)
                {
                    io_group.m_expectsItem = false;
                    Nested nested = NO_GROUP;
                    const std::size_t after = ReadFromItem(at, io_group.m_end, io_group.m_query, nested);
                    if (after != at)
                    {
                        io_group.m_at = after;
                        return nested;
                    }
                }
                if (m_tokens.IsWord(at, "select") || ((0 == at) && m_tokens.IsWord(at, "delete")))
                {
                    io_group.m_query = NewQuery(io_group.m_place.m_outerOfNew);
                    io_group.m_isOwn = true;
                    io_group.m_hasFrom = false;
                    io_group.m_isInFrom = false;
                }
                else if (IsOneOf(m_tokens, at, SET_OPERATORS))
                {
                    io_group.m_query = io_group.m_place.m_enclosing;
                    io_group.m_isOwn = false;
                    io_group.m_isInFrom = false;
                }
                else if (io_group.m_isOwn && !io_group.m_hasFrom && m_tokens.IsWord(at, "from") &&
                         !m_tokens.IsWord(Previous(at), "distinct"))
                {
                    io_group.m_hasFrom = true;
                    io_group.m_isInFrom = true;
                    io_group.m_expectsItem = true;
                }
                else if (io_group.m_isInFrom)
                {
                    // A comma or JOIN brings the next table, whatever
                    // condition came before it.
                    io_group.m_expectsItem = m_tokens.IsWord(at, "join") || m_tokens.IsPunctuation(at, ',');
                    io_group.m_isInFrom = !IsOneOf(m_tokens, at, FROM_ENDS);
                }
                if (m_tokens.IsPunctuation(at, '('))
                {
                    io_group.m_at = m_closes[at] + 1;
                    return Nested{ at, io_group.m_query, io_group.m_query };
                }
                if (m_tokens.IsMarker(at))
                {
                    m_markerQueries.push_back(io_group.m_query);
                }
                io_group.m_at = at + 1;
                return NO_GROUP;
            }

            // One table of a FROM clause at in_at: a name, a parenthesised
            // query or join, or a table function, with its alias; the group
            // it holds in out_nested. Returns the place after it; in_at for
            // what is none of these, which leaves the query unread.
            std::size_t ReadFromItem(std::size_t in_at, std::size_t in_end, std::size_t in_query, Nested& out_nested)
            {
                FromItem item;
                std::size_t at = in_at;
                bool isRead = true;
                if (m_tokens.IsPunctuation(at, '('))
                {
                    const bool isQuery = IsOneOf(m_tokens, at + 1, QUERY_STARTS) || m_tokens.IsPunctuation(at + 1, '(');
                    // A derived table sees none of the tables beside it; a
                    // parenthesised join hides the names of its own.
                    out_nested = Nested{ at, in_query, isQuery ? m_queries[in_query].m_outer : in_query };
                    isRead = isQuery;
                    at = m_closes[at] + 1;
                }
                else if (m_tokens.IsName(at) && !IsOneOf(m_tokens, at, ITEM_ENDS))
                {
                    at = ReadTableName(at, in_query, item, out_nested);
                    isRead = (NONE != at);
                    at = (NONE == at) ? in_at : at;
                }
                else
                {
                    isRead = false;
                }
                // What follows the table is read on, so its group is read
                // once whatever follows.
                const std::size_t tableEnd = at;
                if (isRead && (at != in_at))
                {
                    at = ReadAlias(at, item);
                    isRead = (NONE != at) && IsItemEnd(at, in_end);
                }
                if (!isRead)
                {
                    m_queries[in_query].m_isUnread = true;
                    return (NONE == at) ? tableEnd : at;
                }
                m_queries[in_query].m_items.push_back(item);
                return at;
            }

            // A table's name at in_at into io_item, or a table function's
            // (which reads no table of the catalog, its arguments the group in
            // out_nested): the place after it, NONE for a name of too many
            // parts.
            std::size_t ReadTableName(std::size_t in_at, std::size_t in_query, FromItem& io_item, Nested& out_nested)
            {
                NameParts parts;
                std::size_t at = in_at;
                for (;;)
                {
                    parts.push_back(m_tokens[at++].m_text);
                    if (!m_tokens.IsPunctuation(at, '.') || !m_tokens.IsName(at + 1))
                    {
                        break;
                    }
                    if (MAX_TABLE_PARTS == parts.size())
                    {
                        return NONE;
                    }
                    ++at;
                }
                io_item.m_reference = parts.back();
                if (m_tokens.IsPunctuation(at, '('))
                {
                    out_nested = Nested{ at, in_query, in_query };
                    return m_closes[at] + 1;
                }
                if (!((1 == parts.size()) && IsCommonTable(parts[0])))
                {
                    io_item.m_nameParts.swap(parts);
                }
                return at;
            }

            // [AS] alias [(column, ...)] at in_at: the place after it, NONE for
            // AS without a name. Renamed columns are no table's columns.
            std::size_t ReadAlias(std::size_t in_at, FromItem& io_item) const
            {
                std::size_t at = in_at;
                const bool hasAs = m_tokens.IsWord(at, "as");
                at += hasAs ? 1 : 0;
                if (m_tokens.IsName(at) && !IsOneOf(m_tokens, at, ITEM_ENDS))
                {
                    io_item.m_reference = m_tokens[at++].m_text;
                }
                else if (hasAs)
                {
                    return NONE;
                }
                if (m_tokens.IsPunctuation(at, '('))
                {
                    io_item.m_nameParts.clear();
                    at = m_closes[at] + 1;
                }
                return at;
            }

            bool IsItemEnd(std::size_t in_at, std::size_t in_end) const
            {
                return (in_at >= in_end) || m_tokens.IsPunctuation(in_at, ',') || IsOneOf(m_tokens, in_at, ITEM_ENDS);
            }

            bool IsCommonTable(const std::string& in_name) const
            {
                return 0 != m_commonTables.count(LowerAscii(in_name));
            }

            // -- the comparison a marker stands in ---------------------------

            // The column the marker at in_at is compared with: one or two
            // name parts, none for no one column.
            NameParts ComparedColumn(std::size_t in_at) const
            {
                NameParts parts;
                if (ColumnBeforeOperator(in_at, parts) || ColumnAfterOperator(in_at, parts) ||
                    ColumnOfList(in_at, parts) || ColumnOfRange(in_at, parts) || ColumnOfPattern(in_at, parts))
                {
                    return parts;
                }
                return NameParts();
            }

            bool IsColumnName(std::size_t in_at) const
            {
                if (!m_tokens.IsName(in_at))
                {
                    return false;
                }
                const Tokens::Token& token = m_tokens[in_at];
                if (Tokens::Token::QUOTED_NAME == token.m_kind)
                {
                    return true;
                }
                // A number is read as a word.
                const bool isNumber = (token.m_text[0] >= '0') && (token.m_text[0] <= '9');
                return !isNumber && !IsOneOf(m_tokens, in_at, NOT_COLUMNS);
            }

            // A column whose last part is at in_last: its parts, and the place
            // of its first in out_first.
            bool ColumnEndingAt(std::size_t in_last, std::size_t& out_first, NameParts& out_parts) const
            {
                if (!IsColumnName(in_last))
                {
                    return false;
                }
                std::size_t first = in_last;
                NameParts parts(1, m_tokens[first].m_text);
                while (m_tokens.IsPunctuation(Previous(first), '.') && IsColumnName(Previous(Previous(first))))
                {
                    first -= 2;
                    parts.insert(parts.begin(), m_tokens[first].m_text);
                }
                // A field of something else, or a name of more parts.
                if (m_tokens.IsPunctuation(Previous(first), '.') || (parts.size() > MAX_COLUMN_PARTS))
                {
                    return false;
                }
                out_first = first;
                out_parts.swap(parts);
                return true;
            }

            // A column whose first part is at in_first: its parts, and the
            // place after it in out_end.
            bool ColumnStartingAt(std::size_t in_first, std::size_t& out_end, NameParts& out_parts) const
            {
                if (!IsColumnName(in_first))
                {
                    return false;
                }
                std::size_t at = in_first + 1;
                NameParts parts(1, m_tokens[in_first].m_text);
                while (m_tokens.IsPunctuation(at, '.') && IsColumnName(at + 1))
                {
                    parts.push_back(m_tokens[at + 1].m_text);
                    at += 2;
                }
                if (m_tokens.IsPunctuation(at, '.') || m_tokens.IsPunctuation(at, '(') ||
                    m_tokens.IsPunctuation(at, '[') || (parts.size() > MAX_COLUMN_PARTS))
                {
                    return false;
                }
                out_end = at;
                out_parts.swap(parts);
                return true;
            }

            // Nothing that binds more than a comparison before the operand that
            // begins at in_first.
            bool StandsAloneBefore(std::size_t in_first) const
            {
                const std::size_t before = Previous(in_first);
                if ((NONE == before) || m_tokens.IsPunctuation(before, '(') || m_tokens.IsPunctuation(before, ','))
                {
                    return true;
                }
                if (m_tokens.IsWord(before, "and"))
                {
                    return NONE == m_betweenOf[before];
                }
                return IsOneOf(m_tokens, before, OPERAND_STARTS);
            }

            // Nothing that binds more than a comparison after the operand that
            // ends before in_end.
            bool StandsAloneAfter(std::size_t in_end) const
            {
                if ((in_end >= m_tokens.Size()) || m_tokens.IsPunctuation(in_end, ')') ||
                    m_tokens.IsPunctuation(in_end, ','))
                {
                    return true;
                }
                if (m_tokens.IsWord(in_end, "and"))
                {
                    return NONE == m_betweenOf[in_end];
                }
                return IsOneOf(m_tokens, in_end, OPERAND_ENDS);
            }

            bool IsOperatorCharacter(std::size_t in_at) const
            {
                return m_tokens.IsPunctuation(in_at, '=') || m_tokens.IsPunctuation(in_at, '<') ||
                       m_tokens.IsPunctuation(in_at, '>') || m_tokens.IsPunctuation(in_at, '!');
            }

            // The comparison operator of the tokens [in_first, in_end).
            bool IsComparison(std::size_t in_first, std::size_t in_end) const
            {
                if ((NONE == in_first) || IsOperatorCharacter(Previous(in_first)) || IsOperatorCharacter(in_end))
                {
                    return false;
                }
                const char first = m_tokens[in_first].m_text[0];
                if (in_first + 1 == in_end)
                {
                    return '!' != first;
                }
                const char second = m_tokens[in_first + 1].m_text[0];
                return ('=' == second) ? ('=' != first) : (('<' == first) && ('>' == second));
            }

            // The first token of the comparison operator that ends before
            // in_end, NONE for none.
            std::size_t OperatorEndingBefore(std::size_t in_end) const
            {
                const std::size_t last = Previous(in_end);
                if (!IsOperatorCharacter(last))
                {
                    return NONE;
                }
                const std::size_t first = IsOperatorCharacter(Previous(last)) ? Previous(last) : last;
                return IsComparison(first, in_end) ? first : NONE;
            }

            // The place after the comparison operator that begins at
            // in_first, NONE for none.
            std::size_t OperatorEnd(std::size_t in_first) const
            {
                if (!IsOperatorCharacter(in_first))
                {
                    return NONE;
                }
                const std::size_t end = in_first + (IsOperatorCharacter(in_first + 1) ? 2 : 1);
                return IsComparison(in_first, end) ? end : NONE;
            }

            // column op ?
            bool ColumnBeforeOperator(std::size_t in_marker, NameParts& out_parts) const
            {
                const std::size_t op = OperatorEndingBefore(in_marker);
                std::size_t first = NONE;
                return (NONE != op) && StandsAloneAfter(in_marker + 1) &&
                       ColumnEndingAt(Previous(op), first, out_parts) && StandsAloneBefore(first);
            }

            // ? op column
            bool ColumnAfterOperator(std::size_t in_marker, NameParts& out_parts) const
            {
                const std::size_t end = OperatorEnd(in_marker + 1);
                std::size_t after = NONE;
                return (NONE != end) && StandsAloneBefore(in_marker) && ColumnStartingAt(end, after, out_parts) &&
                       StandsAloneAfter(after);
            }

            // The column before a predicate's word at in_word ([NOT] IN,
            // BETWEEN, LIKE).
            bool ColumnBeforeWord(std::size_t in_word, NameParts& out_parts) const
            {
                std::size_t last = Previous(in_word);
                last = m_tokens.IsWord(last, "not") ? Previous(last) : last;
                std::size_t first = NONE;
                return ColumnEndingAt(last, first, out_parts) && StandsAloneBefore(first);
            }

            // column [NOT] IN (..., ?, ...)
            bool ColumnOfList(std::size_t in_marker, NameParts& out_parts) const
            {
                const std::size_t open = m_enclosing[in_marker];
                if ((NONE == open) || IsOneOf(m_tokens, open + 1, QUERY_STARTS))
                {
                    return false;
                }
                const std::size_t close = m_closes[open];
                const bool isItem = ((open + 1 == in_marker) || m_tokens.IsPunctuation(in_marker - 1, ',')) &&
                                    ((close == in_marker + 1) || m_tokens.IsPunctuation(in_marker + 1, ','));
                return isItem && m_tokens.IsWord(Previous(open), "in") && StandsAloneAfter(close + 1) &&
                       ColumnBeforeWord(Previous(open), out_parts);
            }

            // column [NOT] BETWEEN ? AND ..., column [NOT] BETWEEN ... AND ?
            bool ColumnOfRange(std::size_t in_marker, NameParts& out_parts) const
            {
                const std::size_t before = Previous(in_marker);
                std::size_t between = NONE;
                if (m_tokens.IsWord(before, "between") && m_tokens.IsWord(in_marker + 1, "and") &&
                    (before == m_betweenOf[in_marker + 1]))
                {
                    between = before;
                }
                else if (m_tokens.IsWord(before, "and") && StandsAloneAfter(in_marker + 1))
                {
                    between = m_betweenOf[before];
                }
                return (NONE != between) && ColumnBeforeWord(between, out_parts);
            }

            // column [NOT] LIKE ? [ESCAPE ...]
            bool ColumnOfPattern(std::size_t in_marker, NameParts& out_parts) const
            {
                const std::size_t like = Previous(in_marker);
                return m_tokens.IsWord(like, "like") &&
                       (StandsAloneAfter(in_marker + 1) || m_tokens.IsWord(in_marker + 1, "escape")) &&
                       ColumnBeforeWord(like, out_parts);
            }

            // -- where its name is looked for ---------------------------------

            std::size_t TableIndex(const NameParts& in_parts)
            {
                const auto known = m_tableIndexes.find(in_parts);
                if (m_tableIndexes.end() != known)
                {
                    return known->second;
                }
                m_tables.push_back(in_parts);
                m_tableIndexes[in_parts] = m_tables.size() - 1;
                return m_tables.size() - 1;
            }

            TQComparedColumns::Marker Locate(const NameParts& in_parts, std::size_t in_query)
            {
                TQComparedColumns::Marker marker = { std::string(), TQComparedColumns::NO_PLACE,
                                                     TQComparedColumns::NO_PLACE };
                if ((1 == in_parts.size()) && (NONE != in_query))
                {
                    AddScopes(in_query);
                    marker.m_column = in_parts[0];
                    marker.m_scope = in_query;
                }
                else if (2 == in_parts.size())
                {
                    marker.m_table = QualifyingTable(in_parts[0], in_query);
                    marker.m_column = (NONE == marker.m_table) ? std::string() : in_parts[1];
                }
                return marker;
            }

            // The scopes a bare name in query in_query is looked for in: its
            // query's, then those around it up to one that may hold it
            // elsewhere. Each query's once, whatever the markers in it.
            void AddScopes(std::size_t in_query)
            {
                for (std::size_t query = in_query; (NONE != query) && !m_isScoped[query];
                     query = m_queries[query].m_outer)
                {
                    m_isScoped[query] = true;
                    TQComparedColumns::Scope& scope = m_scopes[query];
                    scope.m_isClosed = m_queries[query].m_isUnread;
                    scope.m_outer = m_queries[query].m_outer;
                    for (const FromItem& item : m_queries[query].m_items)
                    {
                        if (item.m_nameParts.empty())
                        {
                            scope.m_isClosed = true;
                            continue;
                        }
                        scope.m_tables.push_back(TableIndex(item.m_nameParts));
                    }
                    if (scope.m_isClosed)
                    {
                        break;
                    }
                }
            }

            // table.column: the nearest table that answers to the name, NONE
            // for none or for what is no table of the catalog. Each query is
            // asked once for each name.
            std::size_t QualifyingTable(const std::string& in_table, std::size_t in_query)
            {
                std::vector<std::size_t> asked;
                std::size_t table = NONE;
                for (std::size_t query = in_query; NONE != query; query = m_queries[query].m_outer)
                {
                    const auto known = m_qualifying.find(std::make_pair(query, in_table));
                    if (m_qualifying.end() != known)
                    {
                        table = known->second;
                        break;
                    }
                    asked.push_back(query);
                    const FromItem* const item = ItemCalled(query, in_table);
                    if (nullptr != item)
                    {
                        table = item->m_nameParts.empty() ? NONE : TableIndex(item->m_nameParts);
                        break;
                    }
                    if (m_queries[query].m_isUnread)
                    {
                        break;
                    }
                }
                for (const std::size_t query : asked)
                {
                    m_qualifying[std::make_pair(query, in_table)] = table;
                }
                return table;
            }

            const FromItem* ItemCalled(std::size_t in_query, const std::string& in_reference) const
            {
                for (const FromItem& item : m_queries[in_query].m_items)
                {
                    if (TQTypeUtilities::EqualsIgnoringCase(item.m_reference, in_reference))
                    {
                        return &item;
                    }
                }
                return nullptr;
            }

            const Tokens& m_tokens;
            // For each "(", the place of its ")".
            std::vector<std::size_t> m_closes;
            // For each token, the "(" of the group it is in.
            std::vector<std::size_t> m_enclosing;
            // For the AND of a BETWEEN, the BETWEEN's place.
            std::vector<std::size_t> m_betweenOf;
            // Lowered.
            std::set<std::string> m_commonTables;
            std::vector<Query> m_queries;
            // For each marker, the query it stands in.
            std::vector<std::size_t> m_markerQueries;
            std::vector<NameParts> m_tables;
            std::map<NameParts, std::size_t> m_tableIndexes;
            // One for each query; filled for those a bare name is looked for in.
            std::vector<TQComparedColumns::Scope> m_scopes;
            std::vector<bool> m_isScoped;
            // For a query and a table's name, QualifyingTable's answer.
            std::map<std::pair<std::size_t, std::string>, std::size_t> m_qualifying;
        };
    }

    bool TQComparedColumns::Parse(const std::string& in_text, vireo_int32 in_numParameters,
                                  TQComparedColumns& out_columns)
    {
        Tokens tokens;
        if ((in_numParameters < 0) || !Tokens::Read(in_text, tokens) ||
            !(IsOneOf(tokens, 0, STATEMENT_STARTS) || tokens.IsPunctuation(0, '(')))
        {
            return false;
        }
        TQComparedColumns columns;
        if (!Reader(tokens).Read(static_cast<std::size_t>(in_numParameters), columns.m_tables, columns.m_scopes,
                                 columns.m_markers))
        {
            return false;
        }
        out_columns = columns;
        return true;
    }

    const TQColumnMetadata* TQComparedColumns::FindColumn(const Support::AutoVector<TQColumnMetadata>& in_columns,
                                                          const std::string& in_name)
    {
        const Support::vireo_wstring name = Support::vireo_wstring::CreateFromUTF8(in_name);
        for (const TQColumnMetadata* column : in_columns)
        {
            if (0 == column->m_columnName.Compare(name, false))
            {
                return column;
            }
        }
        return nullptr;
    }

    std::vector<const TQColumnMetadata*> TQComparedColumns::Resolve(const ColumnLookup& in_lookup) const
    {
        std::vector<const Support::AutoVector<TQColumnMetadata>*> read(m_tables.size(), nullptr);
        std::vector<bool> isAsked(m_tables.size(), false);
        const auto columnsOf = [&](std::size_t in_table) {
            if (!isAsked[in_table])
            {
                isAsked[in_table] = true;
                read[in_table] = in_lookup(in_table);
            }
            return read[in_table];
        };
        // For a scope and a name, the column it is, asked once of each scope
        // however many markers name it there.
        std::map<std::pair<std::size_t, std::string>, const TQColumnMetadata*> answers;
        std::vector<const TQColumnMetadata*> resolved(m_markers.size(), nullptr);
        for (std::size_t i = 0; i < m_markers.size(); ++i)
        {
            const Marker& marker = m_markers[i];
            if (marker.m_column.empty())
            {
                continue;
            }
            if (NO_PLACE != marker.m_table)
            {
                const Support::AutoVector<TQColumnMetadata>* const columns = columnsOf(marker.m_table);
                resolved[i] = (nullptr == columns) ? nullptr : FindColumn(*columns, marker.m_column);
                continue;
            }
            std::vector<std::size_t> asked;
            const TQColumnMetadata* found = nullptr;
            for (std::size_t place = marker.m_scope; NO_PLACE != place; place = m_scopes[place].m_outer)
            {
                const auto known = answers.find(std::make_pair(place, marker.m_column));
                if (answers.end() != known)
                {
                    found = known->second;
                    break;
                }
                asked.push_back(place);
                const Scope& scope = m_scopes[place];
                const TQColumnMetadata* held = nullptr;
                std::size_t holders = 0;
                bool isKnown = true;
                for (std::size_t k = 0; isKnown && (k < scope.m_tables.size()); ++k)
                {
                    const Support::AutoVector<TQColumnMetadata>* const columns = columnsOf(scope.m_tables[k]);
                    const TQColumnMetadata* const column =
                        (nullptr == columns) ? nullptr : FindColumn(*columns, marker.m_column);
                    isKnown = (nullptr != columns);
                    holders += (nullptr == column) ? 0 : 1;
                    held = (nullptr == column) ? held : column;
                }
                // Two tables that hold the name leave it to the service,
                // which refuses it; so does one it could not read.
                if (!isKnown || (0 < holders) || scope.m_isClosed)
                {
                    found = (isKnown && (1 == holders)) ? held : nullptr;
                    break;
                }
            }
            for (const std::size_t place : asked)
            {
                answers[std::make_pair(place, marker.m_column)] = found;
            }
            resolved[i] = found;
        }
        return resolved;
    }
}
}
