#include "Vozoro/TQComparedColumns.h"

#include "Support/vireo_wstring.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;
        typedef std::vector<std::string> NameParts;

        constexpr std::size_t NONE = static_cast<std::size_t>(-1);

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

        bool EqualsIgnoringCase(const std::string& in_left, const std::string& in_right)
        {
            if (in_left.size() != in_right.size())
            {
                return false;
            }
            for (std::size_t i = 0; i < in_left.size(); ++i)
            {
                const auto lower = [](char in_char) {
                    return ((in_char >= 'A') && (in_char <= 'Z')) ? static_cast<char>(in_char - 'A' + 'a') : in_char;
                };
                if (lower(in_left[i]) != lower(in_right[i]))
                {
                    return false;
                }
            }
            return true;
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
                      std::vector<TQComparedColumns::Marker>& out_markers)
            {
                if (!PairParentheses())
                {
                    return false;
                }
                ReadCommonTableNames();
                PairBetweens();
                ReadGroup(0, m_tokens.Size(), NONE, NONE);
                if (m_markerQueries.size() != in_numParameters)
                {
                    return false;
                }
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
                        m_commonTables.push_back(m_tokens[at++].m_text);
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

            // The AND of each BETWEEN: the first of its parenthesis group after it.
            void PairBetweens()
            {
                for (std::size_t between = 0; between < m_tokens.Size(); ++between)
                {
                    if (!m_tokens.IsWord(between, "between"))
                    {
                        continue;
                    }
                    for (std::size_t at = between + 1;
                         (at < m_tokens.Size()) && !m_tokens.IsPunctuation(at, ')'); ++at)
                    {
                        if (m_tokens.IsPunctuation(at, '('))
                        {
                            at = m_closes[at];
                        }
                        else if (m_tokens.IsWord(at, "and"))
                        {
                            m_betweenOf[at] = between;
                            break;
                        }
                    }
                }
            }

            std::size_t NewQuery(std::size_t in_outer)
            {
                m_queries.push_back(Query{ in_outer, std::vector<FromItem>(), false });
                return m_queries.size() - 1;
            }

            // The tokens [in_begin, in_end) of one parenthesis group, or of the
            // statement: each marker is in the query it stands in, and each
            // query of the group is nested in in_outerOfNew. Before the
            // group's first query, and in a group without one, the tokens are
            // in_enclosing's.
            void ReadGroup(std::size_t in_begin, std::size_t in_end, std::size_t in_enclosing,
                           std::size_t in_outerOfNew)
            {
                std::size_t query = in_enclosing;
                bool isOwn = false;
                bool hasFrom = false;
                bool isInFrom = false;
                bool expectsItem = false;
                std::size_t at = in_begin;
                while (at < in_end)
                {
                    if (expectsItem)
                    {
                        expectsItem = false;
                        const std::size_t after = ReadFromItem(at, in_end, query);
                        if (after != at)
                        {
                            at = after;
                            continue;
                        }
                    }
                    if (m_tokens.IsWord(at, "select") || ((0 == at) && m_tokens.IsWord(at, "delete")))
                    {
                        query = NewQuery(in_outerOfNew);
                        isOwn = true;
                        hasFrom = false;
                        isInFrom = false;
                    }
                    else if (IsOneOf(m_tokens, at, SET_OPERATORS))
                    {
                        query = in_enclosing;
                        isOwn = false;
                        isInFrom = false;
                    }
                    else if (isOwn && !hasFrom && m_tokens.IsWord(at, "from") &&
                             !m_tokens.IsWord(Previous(at), "distinct"))
                    {
                        hasFrom = true;
                        isInFrom = true;
                        expectsItem = true;
                    }
                    else if (isInFrom)
                    {
                        // A comma or JOIN brings the next table, whatever
                        // condition came before it.
                        expectsItem = m_tokens.IsWord(at, "join") || m_tokens.IsPunctuation(at, ',');
                        isInFrom = !IsOneOf(m_tokens, at, FROM_ENDS);
                    }
                    if (m_tokens.IsPunctuation(at, '('))
                    {
                        ReadGroup(at + 1, m_closes[at], query, query);
                        at = m_closes[at] + 1;
                        continue;
                    }
                    if (m_tokens.IsMarker(at))
                    {
                        m_markerQueries.push_back(query);
                    }
                    ++at;
                }
            }

            // One table of a FROM clause at in_at: a name, a parenthesised
            // query or join, or a table function, with its alias. Returns the
            // place after it; in_at for what is none of these, which leaves
            // the query unread.
            std::size_t ReadFromItem(std::size_t in_at, std::size_t in_end, std::size_t in_query)
            {
                FromItem item;
                std::size_t at = in_at;
                bool isRead = true;
                if (m_tokens.IsPunctuation(at, '('))
                {
                    const std::size_t close = m_closes[at];
                    const bool isQuery = IsOneOf(m_tokens, at + 1, QUERY_STARTS) || m_tokens.IsPunctuation(at + 1, '(');
                    // A derived table sees none of the tables beside it; a
                    // parenthesised join hides the names of its own.
                    ReadGroup(at + 1, close, in_query, isQuery ? m_queries[in_query].m_outer : in_query);
                    isRead = isQuery;
                    at = close + 1;
                }
                else if (m_tokens.IsName(at) && !IsOneOf(m_tokens, at, ITEM_ENDS))
                {
                    at = ReadTableName(at, in_query, item);
                    isRead = (NONE != at);
                    at = (NONE == at) ? in_at : at;
                }
                else
                {
                    isRead = false;
                }
                if (isRead && (at != in_at))
                {
                    at = ReadAlias(at, item);
                    isRead = (NONE != at) && IsItemEnd(at, in_end);
                }
                if (!isRead)
                {
                    m_queries[in_query].m_isUnread = true;
                    return (NONE == at) ? in_at : at;
                }
                m_queries[in_query].m_items.push_back(item);
                return at;
            }

            // A table's name at in_at into io_item, or a table function's
            // (which reads no table of the catalog): the place after it, NONE
            // for a name of too many parts.
            std::size_t ReadTableName(std::size_t in_at, std::size_t in_query, FromItem& io_item)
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
                    const std::size_t close = m_closes[at];
                    ReadGroup(at + 1, close, in_query, in_query);
                    return close + 1;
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
                for (const std::string& name : m_commonTables)
                {
                    if (EqualsIgnoringCase(name, in_name))
                    {
                        return true;
                    }
                }
                return false;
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
                for (std::size_t i = 0; i < m_tables.size(); ++i)
                {
                    if (m_tables[i] == in_parts)
                    {
                        return i;
                    }
                }
                m_tables.push_back(in_parts);
                return m_tables.size() - 1;
            }

            TQComparedColumns::Marker Locate(const NameParts& in_parts, std::size_t in_query)
            {
                TQComparedColumns::Marker marker;
                if (1 == in_parts.size())
                {
                    LocateName(in_parts[0], in_query, marker);
                }
                else if (2 == in_parts.size())
                {
                    LocateQualified(in_parts[0], in_parts[1], in_query, marker);
                }
                return marker;
            }

            // A bare name: the tables of the query it stands in, then of those
            // around it, up to one that may hold it elsewhere.
            void LocateName(const std::string& in_column, std::size_t in_query, TQComparedColumns::Marker& io_marker)
            {
                for (std::size_t query = in_query; NONE != query; query = m_queries[query].m_outer)
                {
                    TQComparedColumns::Scope scope = { std::vector<std::size_t>(), m_queries[query].m_isUnread };
                    for (const FromItem& item : m_queries[query].m_items)
                    {
                        if (item.m_nameParts.empty())
                        {
                            scope.m_isClosed = true;
                            continue;
                        }
                        scope.m_tables.push_back(TableIndex(item.m_nameParts));
                    }
                    io_marker.m_scopes.push_back(scope);
                    if (scope.m_isClosed)
                    {
                        break;
                    }
                }
                if (!io_marker.m_scopes.empty())
                {
                    io_marker.m_column = in_column;
                }
            }

            // table.column: the nearest table that answers to the name.
            void LocateQualified(const std::string& in_table, const std::string& in_column, std::size_t in_query,
                                 TQComparedColumns::Marker& io_marker)
            {
                for (std::size_t query = in_query; NONE != query; query = m_queries[query].m_outer)
                {
                    for (const FromItem& item : m_queries[query].m_items)
                    {
                        if (!EqualsIgnoringCase(item.m_reference, in_table))
                        {
                            continue;
                        }
                        if (!item.m_nameParts.empty())
                        {
                            io_marker.m_scopes.push_back(
                                TQComparedColumns::Scope{ std::vector<std::size_t>(1, TableIndex(item.m_nameParts)),
                                                          true });
                            io_marker.m_column = in_column;
                        }
                        return;
                    }
                    if (m_queries[query].m_isUnread)
                    {
                        return;
                    }
                }
            }

            const Tokens& m_tokens;
            // For each "(", the place of its ")".
            std::vector<std::size_t> m_closes;
            // For each token, the "(" of the group it is in.
            std::vector<std::size_t> m_enclosing;
            // For the AND of a BETWEEN, the BETWEEN's place.
            std::vector<std::size_t> m_betweenOf;
            std::vector<std::string> m_commonTables;
            std::vector<Query> m_queries;
            // For each marker, the query it stands in.
            std::vector<std::size_t> m_markerQueries;
            std::vector<NameParts> m_tables;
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
        if (!Reader(tokens).Read(static_cast<std::size_t>(in_numParameters), columns.m_tables, columns.m_markers))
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
        std::vector<const TQColumnMetadata*> resolved(m_markers.size(), nullptr);
        for (std::size_t i = 0; i < m_markers.size(); ++i)
        {
            for (const Scope& scope : m_markers[i].m_scopes)
            {
                const TQColumnMetadata* found = nullptr;
                std::size_t holders = 0;
                bool isKnown = true;
                for (std::size_t k = 0; isKnown && (k < scope.m_tables.size()); ++k)
                {
                    const Support::AutoVector<TQColumnMetadata>* const columns = columnsOf(scope.m_tables[k]);
                    const TQColumnMetadata* const column =
                        (nullptr == columns) ? nullptr : FindColumn(*columns, m_markers[i].m_column);
                    isKnown = (nullptr != columns);
                    holders += (nullptr == column) ? 0 : 1;
                    found = (nullptr == column) ? found : column;
                }
                // Two tables that hold the name leave it to the service,
                // which refuses it; so does one it could not read.
                if (!isKnown || (0 < holders) || scope.m_isClosed)
                {
                    resolved[i] = (isKnown && (1 == holders)) ? found : nullptr;
                    break;
                }
            }
        }
        return resolved;
    }
}
}
