#include "Vozoro/TQComparedColumns.h"

#include <map>
#include <utility>

#include "Support/vireo_wstring.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQLiteralType.h"
#include "Vozoro/TQMarkerComparison.h"
#include "Vozoro/TQStatementTokens.h"
#include "Vozoro/TQTypeUtilities.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;
        typedef TQMarkerComparison::NameParts NameParts;
        typedef TQComparedColumns::Reference Reference;

        constexpr std::size_t NONE = TQComparedColumns::NO_PLACE;

        const Reference NO_REFERENCE = { std::string(), NONE, NONE, NONE };

        // The most parts of a table's name (catalog, schema, table).
        constexpr std::size_t MAX_TABLE_PARTS = 3;

        // The first words of the statements read here.
        const char* const STATEMENT_STARTS[] = { "select", "with", "delete", "insert", "update" };

        // What ends a table of a FROM clause (or UPDATE's), its alias included.
        const char* const ITEM_ENDS[] = { "on",    "using", "join",  "inner",  "left",   "right",  "full",
                                          "cross", "natural", "where", "group", "having", "order",  "limit",
                                          "offset", "fetch", "window", "union", "except", "intersect", "set" };

        // What ends a FROM clause, or UPDATE's table.
        const char* const FROM_ENDS[] = { "where", "group", "having", "order", "limit", "offset", "fetch", "window",
                                          "set" };

        const char* const SET_OPERATORS[] = { "union", "except", "intersect" };

        // Words after which a name is no alias but the rest of an expression.
        const char* const NO_ALIAS_AFTER[] = { "and",  "or",   "not",   "is",     "in",     "like",   "between",
                                               "case", "when", "then",  "else",   "escape", "distinct", "all",
                                               "any",  "some", "exists", "select", "as",    "interval", "by" };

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
            // The "(" of the query that defines a derived table or a common
            // table expression, NONE for none or for columns it renames.
            std::size_t m_definition;
            // Once its definition is read, the derived table of known
            // columns it is, NONE for none.
            std::size_t m_derived;
        };

        struct Query
        {
            // The query it is nested in, NONE for none.
            std::size_t m_outer;
            std::vector<FromItem> m_items;
            // Its FROM clause holds what was not read: any name may be its.
            bool m_isUnread;
            // Its select list: the place of SELECT, and the place after the
            // list; NONE for a query without one (DELETE, UPDATE).
            std::size_t m_select;
            std::size_t m_listEnd;
            // A set operation follows it: its columns are more than its own.
            bool m_isCompound;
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
            bool m_isInList;
        };

        // What qualifies a column: a table of the catalog or a derived table
        // of known columns, places in either; NONE in both for neither.
        struct Place
        {
            std::size_t m_table;
            std::size_t m_derived;
        };

        // A column of a derived table whose source is still to be located:
        // the name its definition gives it in the definition's query.
        struct PendingSource
        {
            std::size_t m_derived;
            std::size_t m_column;
            NameParts m_parts;
            std::size_t m_query;
        };

        class Reader
        {
        public:
            explicit Reader(const Tokens& in_tokens) : m_tokens(in_tokens), m_groupQuery(in_tokens.Size(), NONE) {}

            bool Read(std::size_t in_numParameters, std::vector<NameParts>& out_tables,
                      std::vector<TQComparedColumns::Scope>& out_scopes,
                      std::vector<TQComparedColumns::DerivedTable>& out_derived,
                      std::vector<TQComparedColumns::Marker>& out_markers,
                      std::vector<std::vector<TQComparedColumns::CaseResult>>& out_cases)
            {
                if (!m_shape.Read(m_tokens))
                {
                    return false;
                }
                ReadCommonTables();
                ReadGroups();
                if (m_markerQueries.size() != in_numParameters)
                {
                    return false;
                }
                m_scopes.resize(m_queries.size(), TQComparedColumns::Scope{ std::vector<std::size_t>(),
                                                                           std::vector<std::size_t>(), false, NONE });
                m_isScoped.resize(m_queries.size(), false);
                ReadDerivedTables();
                FindAssignments();
                std::vector<TQComparedColumns::Marker> markers;
                std::size_t next = 0;
                for (std::size_t at = 0; at < m_tokens.Size(); ++at)
                {
                    if (!m_tokens.IsMarker(at))
                    {
                        continue;
                    }
                    const std::size_t query = m_markerQueries[next++];
                    if (IsInAssignments(at))
                    {
                        const bool isAssigned = IsAssignment(at);
                        markers.push_back(TQComparedColumns::Marker{
                            isAssigned ? Locate(NameParts(1, m_tokens[at - 2].m_text), query) : NO_REFERENCE,
                            isAssigned, NONE });
                        continue;
                    }
                    TQComparedColumns::Marker marker = { Locate(m_shape.ComparedColumn(at), query), false, NONE };
                    marker.m_case = marker.m_compared.m_column.empty() ? CaseOf(at, query) : NONE;
                    markers.push_back(marker);
                }
                out_tables.swap(m_tables);
                out_scopes.swap(m_scopes);
                out_derived.swap(m_derived);
                out_markers.swap(markers);
                out_cases.swap(m_cases);
                return true;
            }

        private:
            // WITH name [(columns)] AS (query), ...: a FROM clause that names
            // one reads no table of the catalog, but the query's columns.
            void ReadCommonTables()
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
                        const std::string name = LowerAscii(m_tokens[at++].m_text);
                        const bool isRenamed = m_tokens.IsPunctuation(at, '(');
                        if (isRenamed)
                        {
                            at = m_shape.CloseOf(at) + 1;
                        }
                        if (!m_tokens.IsWord(at, "as") || !m_tokens.IsPunctuation(at + 1, '('))
                        {
                            break;
                        }
                        // A name defined twice is neither definition's for sure.
                        const bool isKnown = (0 == m_commonTables.count(name));
                        m_commonTables[name] = (isKnown && !isRenamed) ? at + 1 : NONE;
                        at = m_shape.CloseOf(at + 1) + 1;
                        if (!m_tokens.IsPunctuation(at, ','))
                        {
                            break;
                        }
                        ++at;
                    }
                }
            }

            std::size_t NewQuery(const Group& in_group, std::size_t in_select)
            {
                m_queries.push_back(Query{ in_group.m_place.m_outerOfNew, std::vector<FromItem>(), false, in_select,
                                           in_group.m_end, false });
                const std::size_t query = m_queries.size() - 1;
                const std::size_t open = in_group.m_place.m_open;
                if ((NONE != open) && (NONE == m_groupQuery[open]))
                {
                    m_groupQuery[open] = query;
                }
                return query;
            }

            Group OpenGroup(const Nested& in_nested) const
            {
                return Group{ in_nested.m_open + 1, m_shape.CloseOf(in_nested.m_open), in_nested,
                              in_nested.m_enclosing, false, false, false, false, false };
            }

            // Each marker is in the query it stands in. A group is read where
            // it stands, before the rest of the group it is in, from a stack
            // of its own: a statement may nest as deep as its length allows.
            void ReadGroups()
            {
                std::vector<Group> open(1, Group{ 0, m_tokens.Size(), NO_GROUP, NONE, false, false, false, false,
                                                  false });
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
                const bool isFrom = m_tokens.IsWord(at, "from") && !m_tokens.IsWord(Previous(at), "distinct");
                if (io_group.m_isInList && m_tokens.EndsSelectList(at))
                {
                    m_queries[io_group.m_query].m_listEnd = at;
                    io_group.m_isInList = false;
                }
                const bool isSelect = m_tokens.IsWord(at, "select");
                if (isSelect || ((0 == at) && (m_tokens.IsWord(at, "delete") || m_tokens.IsWord(at, "update"))))
                {
                    io_group.m_query = NewQuery(io_group, isSelect ? at : NONE);
                    io_group.m_isOwn = true;
                    io_group.m_isInList = isSelect;
                    // UPDATE's table comes at once.
                    io_group.m_hasFrom = !isSelect && m_tokens.IsWord(at, "update");
                    io_group.m_isInFrom = io_group.m_hasFrom;
                    io_group.m_expectsItem = io_group.m_hasFrom;
                }
                else if (m_tokens.IsOneOf(at, SET_OPERATORS))
                {
                    if (io_group.m_isOwn)
                    {
                        m_queries[io_group.m_query].m_isCompound = true;
                    }
                    io_group.m_query = io_group.m_place.m_enclosing;
                    io_group.m_isOwn = false;
                    io_group.m_isInFrom = false;
                }
                else if (io_group.m_isOwn && !io_group.m_hasFrom && isFrom)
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
                    io_group.m_isInFrom = !m_tokens.IsOneOf(at, FROM_ENDS);
                }
                if (m_tokens.IsPunctuation(at, '('))
                {
                    io_group.m_at = m_shape.CloseOf(at) + 1;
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
                FromItem item = { NameParts(), std::string(), NONE, NONE };
                std::size_t at = in_at;
                bool isRead = true;
                if (m_tokens.IsPunctuation(at, '('))
                {
                    const bool isQuery = m_tokens.IsQueryStart(at + 1) || m_tokens.IsPunctuation(at + 1, '(');
                    // A derived table sees none of the tables beside it; a
                    // parenthesised join hides the names of its own.
                    out_nested = Nested{ at, in_query, isQuery ? m_queries[in_query].m_outer : in_query };
                    isRead = isQuery;
                    item.m_definition = isQuery ? at : NONE;
                    at = m_shape.CloseOf(at) + 1;
                }
                else if (m_tokens.IsName(at) && !m_tokens.IsOneOf(at, ITEM_ENDS))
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
                    return m_shape.CloseOf(at) + 1;
                }
                const auto common = (1 == parts.size()) ? m_commonTables.find(LowerAscii(parts[0]))
                                                        : m_commonTables.end();
                if (m_commonTables.end() != common)
                {
                    io_item.m_definition = common->second;
                }
                else
                {
                    io_item.m_nameParts.swap(parts);
                }
                return at;
            }

            // [AS] alias [(column, ...)] at in_at: the place after it, NONE for
            // AS without a name. Renamed columns are no table's columns, nor
            // the definition's.
            std::size_t ReadAlias(std::size_t in_at, FromItem& io_item) const
            {
                std::size_t at = in_at;
                const bool hasAs = m_tokens.IsWord(at, "as");
                at += hasAs ? 1 : 0;
                if (m_tokens.IsName(at) && !m_tokens.IsOneOf(at, ITEM_ENDS))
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
                    io_item.m_definition = NONE;
                    at = m_shape.CloseOf(at) + 1;
                }
                return at;
            }

            bool IsItemEnd(std::size_t in_at, std::size_t in_end) const
            {
                return (in_at >= in_end) || m_tokens.IsPunctuation(in_at, ',') || m_tokens.IsOneOf(in_at, ITEM_ENDS);
            }

            // -- derived tables of known columns -------------------------------

            // The derived table of each item that has a definition, each
            // definition read once; then where each column's source is, in
            // the definition's query, once every item's columns are known.
            void ReadDerivedTables()
            {
                std::map<std::size_t, std::size_t> read;
                std::vector<PendingSource> pending;
                for (Query& query : m_queries)
                {
                    for (FromItem& item : query.m_items)
                    {
                        if (NONE == item.m_definition)
                        {
                            continue;
                        }
                        const auto known = read.find(item.m_definition);
                        item.m_derived = (read.end() != known) ? known->second
                                                              : (read[item.m_definition] =
                                                                     ReadDefinition(item.m_definition, pending));
                    }
                }
                for (PendingSource& source : pending)
                {
                    m_derived[source.m_derived].m_columns[source.m_column].m_source =
                        Locate(source.m_parts, source.m_query);
                }
            }

            // The query a definition's "(" holds alone, however many
            // parentheses wrap it; NONE for none.
            std::size_t QueryOfDefinition(std::size_t in_open) const
            {
                std::size_t open = in_open;
                while ((NONE == m_groupQuery[open]) && m_tokens.IsPunctuation(open + 1, '(') &&
                       (m_shape.CloseOf(open + 1) + 1 == m_shape.CloseOf(open)))
                {
                    ++open;
                }
                return m_groupQuery[open];
            }

            // The derived table a definition gives, its sources left in
            // io_pending; NONE when its columns are not all known.
            std::size_t ReadDefinition(std::size_t in_open, std::vector<PendingSource>& io_pending)
            {
                const std::size_t query = QueryOfDefinition(in_open);
                if ((NONE == query) || m_queries[query].m_isCompound || (NONE == m_queries[query].m_select))
                {
                    return NONE;
                }
                std::size_t at = m_queries[query].m_select + 1;
                at += (m_tokens.IsWord(at, "distinct") || m_tokens.IsWord(at, "all")) ? 1 : 0;
                const std::size_t end = m_queries[query].m_listEnd;
                TQComparedColumns::DerivedTable table;
                std::vector<PendingSource> sources;
                const std::size_t place = m_derived.size();
                while (at < end)
                {
                    std::size_t itemEnd = at;
                    while ((itemEnd < end) && !m_tokens.IsPunctuation(itemEnd, ','))
                    {
                        itemEnd = m_tokens.IsPunctuation(itemEnd, '(') ? m_shape.CloseOf(itemEnd) + 1 : itemEnd + 1;
                    }
                    NameParts parts;
                    TQComparedColumns::DerivedColumn column = { std::string(), NO_REFERENCE, std::string() };
                    if (!ReadSelectItem(at, itemEnd, column, parts))
                    {
                        return NONE;
                    }
                    if (!parts.empty())
                    {
                        sources.push_back(PendingSource{ place, table.m_columns.size(), parts, query });
                    }
                    table.m_columns.push_back(column);
                    at = itemEnd + 1;
                }
                m_derived.push_back(table);
                io_pending.insert(io_pending.end(), sources.begin(), sources.end());
                return place;
            }

            // One item [in_begin, in_end) of a select list: its name, and the
            // column it takes (out_parts, located later) or the type it casts
            // to. False for * or nothing, whose columns are not known.
            bool ReadSelectItem(std::size_t in_begin, std::size_t in_end, TQComparedColumns::DerivedColumn& io_column,
                                NameParts& out_parts) const
            {
                if ((in_begin >= in_end) || m_tokens.IsPunctuation(in_end - 1, '*'))
                {
                    return false;
                }
                std::size_t expressionEnd = in_end;
                if ((in_begin + 2 < in_end) && m_tokens.IsWord(in_end - 2, "as") && m_tokens.IsName(in_end - 1))
                {
                    expressionEnd = in_end - 2;
                    io_column.m_name = m_tokens[in_end - 1].m_text;
                }
                else if ((in_begin + 1 < in_end) && m_tokens.IsName(in_end - 1) && EndsAnExpression(in_end - 2))
                {
                    expressionEnd = in_end - 1;
                    io_column.m_name = m_tokens[in_end - 1].m_text;
                }
                std::size_t after = NONE;
                NameParts parts;
                if (m_shape.ColumnStartingAt(in_begin, after, parts) && (after == expressionEnd))
                {
                    io_column.m_name = io_column.m_name.empty() ? parts.back() : io_column.m_name;
                    out_parts.swap(parts);
                }
                else if (m_tokens.IsWord(in_begin, "cast") && m_tokens.IsPunctuation(in_begin + 1, '(') &&
                         (m_shape.CloseOf(in_begin + 1) + 1 == expressionEnd))
                {
                    io_column.m_castType = CastType(in_begin + 1);
                }
                return true;
            }

            // Whether a name after the token at in_at is an alias.
            bool EndsAnExpression(std::size_t in_at) const
            {
                if (m_tokens.IsPunctuation(in_at, ')') || (Tokens::Token::LITERAL == m_tokens[in_at].m_kind))
                {
                    return true;
                }
                return m_tokens.IsName(in_at) && !m_tokens.IsOneOf(in_at, NO_ALIAS_AFTER);
            }

            // The type of CAST(... AS type) whose "(" is at in_open, its words
            // spaced as written ("decimal(10,2)", "timestamp(3) with time
            // zone"); empty without one.
            std::string CastType(std::size_t in_open) const
            {
                const std::size_t close = m_shape.CloseOf(in_open);
                std::size_t as = NONE;
                for (std::size_t at = in_open + 1; at < close; ++at)
                {
                    as = m_tokens.IsWord(at, "as") ? at : as;
                    at = m_tokens.IsPunctuation(at, '(') ? m_shape.CloseOf(at) : at;
                }
                std::string type;
                for (std::size_t at = as + 1; (NONE != as) && (at < close); ++at)
                {
                    const bool isAfterWord = m_tokens.IsName(at - 1) || m_tokens.IsPunctuation(at - 1, ')');
                    type += (m_tokens.IsName(at) && isAfterWord && (at != as + 1)) ? " " : "";
                    type += m_tokens[at].m_text;
                }
                return type;
            }

            // -- the results of a CASE ---------------------------------------

            // The CASE of which the marker at in_at in query in_query is a
            // result, its other results read once for all its markers; NONE
            // for none, or for a CASE whose results give no type.
            std::size_t CaseOf(std::size_t in_at, std::size_t in_query)
            {
                const std::size_t caseAt = m_shape.CaseOfResult(in_at);
                if (NONE == caseAt)
                {
                    return NONE;
                }
                const auto known = m_caseIndexes.find(caseAt);
                if (m_caseIndexes.end() != known)
                {
                    return known->second;
                }
                const std::size_t index = ReadCase(caseAt, in_query);
                m_caseIndexes[caseAt] = index;
                return index;
            }

            std::size_t ReadCase(std::size_t in_case, std::size_t in_query)
            {
                std::vector<std::pair<std::size_t, std::size_t>> results;
                if (!m_shape.CaseResults(in_case, results))
                {
                    return NONE;
                }
                std::vector<TQComparedColumns::CaseResult> typed;
                for (const auto& result : results)
                {
                    // Another marker gives no type.
                    if ((result.first + 1 == result.second) && m_tokens.IsMarker(result.first))
                    {
                        continue;
                    }
                    TQComparedColumns::CaseResult value = { NO_REFERENCE, std::string() };
                    bool isNull = false;
                    if (!ReadResult(result.first, result.second, in_query, value, isNull))
                    {
                        return NONE;
                    }
                    if (!isNull)
                    {
                        typed.push_back(value);
                    }
                }
                if (typed.empty())
                {
                    return NONE;
                }
                m_cases.push_back(typed);
                return m_cases.size() - 1;
            }

            // The result [in_begin, in_end): a literal's type (out_isNull for
            // NULL), a cast's, or the column alone it is; false for anything
            // else.
            bool ReadResult(std::size_t in_begin, std::size_t in_end, std::size_t in_query,
                            TQComparedColumns::CaseResult& out_result, bool& out_isNull)
            {
                if (TQLiteralType::Read(m_tokens, in_begin, in_end, out_result.m_type, out_isNull))
                {
                    return true;
                }
                std::size_t after = NONE;
                NameParts parts;
                if (m_shape.ColumnStartingAt(in_begin, after, parts) && (after == in_end))
                {
                    out_result.m_column = Locate(parts, in_query);
                    return !out_result.m_column.m_column.empty();
                }
                if (m_tokens.IsWord(in_begin, "cast") && m_tokens.IsPunctuation(in_begin + 1, '(') &&
                    (m_shape.CloseOf(in_begin + 1) + 1 == in_end))
                {
                    out_result.m_type = CastType(in_begin + 1);
                    return !out_result.m_type.empty();
                }
                return false;
            }

            // -- UPDATE's SET ------------------------------------------------

            // The statement's own SET list of an UPDATE: [m_setAt + 1,
            // m_setEnd).
            void FindAssignments()
            {
                if (!m_tokens.IsWord(0, "update"))
                {
                    return;
                }
                for (std::size_t at = 1; at < m_tokens.Size(); ++at)
                {
                    if (NONE != m_shape.EnclosingOf(at))
                    {
                        continue;
                    }
                    if ((NONE == m_setAt) && m_tokens.IsWord(at, "set"))
                    {
                        m_setAt = at;
                        m_setEnd = m_tokens.Size();
                    }
                    else if ((NONE != m_setAt) && m_tokens.IsWord(at, "where"))
                    {
                        m_setEnd = at;
                        return;
                    }
                }
            }

            // A marker that stands in the SET list itself, not in a group
            // of it: the value a column is given, or in an expression that
            // gives one.
            bool IsInAssignments(std::size_t in_at) const
            {
                return (NONE != m_setAt) && (m_setAt < in_at) && (in_at < m_setEnd) &&
                       (NONE == m_shape.EnclosingOf(in_at));
            }

            // SET ..., column = ?, ...
            bool IsAssignment(std::size_t in_at) const
            {
                return (m_setAt + 3 <= in_at) && m_tokens.IsPunctuation(in_at - 1, '=') &&
                       m_shape.IsColumnName(in_at - 2) &&
                       ((m_setAt == in_at - 3) || m_tokens.IsPunctuation(in_at - 3, ',')) &&
                       ((m_setEnd == in_at + 1) || m_tokens.IsPunctuation(in_at + 1, ','));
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

            Reference Locate(const NameParts& in_parts, std::size_t in_query)
            {
                Reference reference = NO_REFERENCE;
                if ((1 == in_parts.size()) && (NONE != in_query))
                {
                    AddScopes(in_query);
                    reference.m_column = in_parts[0];
                    reference.m_scope = in_query;
                }
                else if (2 == in_parts.size())
                {
                    const Place place = QualifyingTable(in_parts[0], in_query);
                    reference.m_table = place.m_table;
                    reference.m_derived = place.m_derived;
                    const bool isKnown = (NONE != place.m_table) || (NONE != place.m_derived);
                    reference.m_column = isKnown ? in_parts[1] : std::string();
                }
                return reference;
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
                        if (!item.m_nameParts.empty())
                        {
                            scope.m_tables.push_back(TableIndex(item.m_nameParts));
                        }
                        else if (NONE != item.m_derived)
                        {
                            scope.m_derived.push_back(item.m_derived);
                        }
                        else
                        {
                            scope.m_isClosed = true;
                        }
                    }
                    if (scope.m_isClosed)
                    {
                        break;
                    }
                }
            }

            // table.column: the nearest table that answers to the name, none
            // for what is neither a table of the catalog nor a derived table
            // of known columns. Each query is asked once for each name.
            Place QualifyingTable(const std::string& in_table, std::size_t in_query)
            {
                std::vector<std::size_t> asked;
                Place place = { NONE, NONE };
                for (std::size_t query = in_query; NONE != query; query = m_queries[query].m_outer)
                {
                    const auto known = m_qualifying.find(std::make_pair(query, in_table));
                    if (m_qualifying.end() != known)
                    {
                        place = known->second;
                        break;
                    }
                    asked.push_back(query);
                    const FromItem* const item = ItemCalled(query, in_table);
                    if (nullptr != item)
                    {
                        place.m_table = item->m_nameParts.empty() ? NONE : TableIndex(item->m_nameParts);
                        place.m_derived = item->m_nameParts.empty() ? item->m_derived : NONE;
                        break;
                    }
                    if (m_queries[query].m_isUnread)
                    {
                        break;
                    }
                }
                for (const std::size_t query : asked)
                {
                    m_qualifying[std::make_pair(query, in_table)] = place;
                }
                return place;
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
            TQMarkerComparison m_shape;
            // Lowered names, each with the "(" of its definition, NONE for
            // one of renamed columns or defined twice.
            std::map<std::string, std::size_t> m_commonTables;
            std::vector<Query> m_queries;
            // For a "(", the first query that begins in it.
            std::vector<std::size_t> m_groupQuery;
            // For each marker, the query it stands in.
            std::vector<std::size_t> m_markerQueries;
            std::vector<NameParts> m_tables;
            std::map<NameParts, std::size_t> m_tableIndexes;
            std::vector<TQComparedColumns::DerivedTable> m_derived;
            // One for each query; filled for those a bare name is looked for in.
            std::vector<TQComparedColumns::Scope> m_scopes;
            std::vector<bool> m_isScoped;
            // For a query and a table's name, QualifyingTable's answer.
            std::map<std::pair<std::size_t, std::string>, Place> m_qualifying;
            std::size_t m_setAt = NONE;
            std::size_t m_setEnd = NONE;
            // For a CASE a marker is a result of, its place in m_cases, NONE
            // for one whose results give no type.
            std::map<std::size_t, std::size_t> m_caseIndexes;
            std::vector<std::vector<TQComparedColumns::CaseResult>> m_cases;
        };

        // A column a bare name or a qualified one stands for, in a table of
        // the catalog or a derived table, or none.
        struct Hit
        {
            const TQColumnMetadata* m_column;
            std::size_t m_derived;
            std::size_t m_derivedColumn;
        };

        const Hit NO_HIT = { nullptr, NONE, NONE };
    }

    bool TQComparedColumns::Parse(const std::string& in_text, vireo_int32 in_numParameters,
                                  TQComparedColumns& out_columns)
    {
        Tokens tokens;
        if ((in_numParameters < 0) || !Tokens::Read(in_text, tokens) ||
            !(tokens.IsOneOf(0, STATEMENT_STARTS) || tokens.IsPunctuation(0, '(')))
        {
            return false;
        }
        TQComparedColumns columns;
        if (!Reader(tokens).Read(static_cast<std::size_t>(in_numParameters), columns.m_tables, columns.m_scopes,
                                 columns.m_derived, columns.m_markers, columns.m_cases))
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

    std::vector<TQComparedColumns::Resolved> TQComparedColumns::Resolve(
        const ColumnLookup& in_lookup, std::vector<std::vector<Resolved>>& out_cases) const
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
        // The column of a derived table called in_name: its place, NONE for
        // none or for two.
        const auto derivedColumn = [&](std::size_t in_derived, const std::string& in_name, std::size_t& out_count) {
            std::size_t place = NONE;
            out_count = 0;
            const std::vector<DerivedColumn>& columns = m_derived[in_derived].m_columns;
            for (std::size_t k = 0; k < columns.size(); ++k)
            {
                if (TQTypeUtilities::EqualsIgnoringCase(columns[k].m_name, in_name))
                {
                    place = k;
                    ++out_count;
                }
            }
            return (1 == out_count) ? place : NONE;
        };
        // A bare name in its scopes: the one table's or derived table's
        // column of the nearest scope that has it. Two holders leave it to
        // the service, which refuses it; so does a table not read. Each
        // scope is asked once for each name however many markers name it.
        std::map<std::pair<std::size_t, std::string>, Hit> bareHits;
        // The column of a scope called in_name; false when one of its tables
        // could not be read.
        const auto holderIn = [&](const Scope& in_scope, const std::string& in_name, std::size_t& out_holders,
                                  Hit& out_hit) {
            out_hit = NO_HIT;
            out_holders = 0;
            for (const std::size_t table : in_scope.m_tables)
            {
                const Support::AutoVector<TQColumnMetadata>* const columns = columnsOf(table);
                if (nullptr == columns)
                {
                    return false;
                }
                const TQColumnMetadata* const column = FindColumn(*columns, in_name);
                out_holders += (nullptr == column) ? 0 : 1;
                out_hit = (nullptr == column) ? out_hit : Hit{ column, NONE, NONE };
            }
            for (const std::size_t derived : in_scope.m_derived)
            {
                std::size_t count = 0;
                const std::size_t column = derivedColumn(derived, in_name, count);
                out_holders += (0 == count) ? 0 : 1;
                out_hit = (0 == count) ? out_hit : Hit{ nullptr, derived, column };
            }
            return true;
        };
        const auto findBare = [&](const Reference& in_reference) {
            std::vector<std::size_t> asked;
            Hit hit = NO_HIT;
            for (std::size_t place = in_reference.m_scope; NONE != place; place = m_scopes[place].m_outer)
            {
                const auto known = bareHits.find(std::make_pair(place, in_reference.m_column));
                if (bareHits.end() != known)
                {
                    hit = known->second;
                    break;
                }
                asked.push_back(place);
                std::size_t holders = 0;
                Hit held = NO_HIT;
                const bool isKnown = holderIn(m_scopes[place], in_reference.m_column, holders, held);
                if (!isKnown || (0 < holders) || m_scopes[place].m_isClosed)
                {
                    hit = (isKnown && (1 == holders)) ? held : NO_HIT;
                    break;
                }
            }
            for (const std::size_t place : asked)
            {
                bareHits[std::make_pair(place, in_reference.m_column)] = hit;
            }
            return hit;
        };
        // What a name stands for, followed through the derived tables it
        // names; the answer of each derived column met is kept, so that each
        // is followed once however many markers name it. A chain no longer
        // than the derived columns ends: definitions that name each other do.
        std::map<std::pair<std::size_t, std::size_t>, Resolved> derivedAnswers;
        std::size_t derivedColumns = 0;
        for (const DerivedTable& table : m_derived)
        {
            derivedColumns += table.m_columns.size();
        }
        const Resolved none = { nullptr, std::string(), NONE };
        const auto resolve = [&](const Reference& in_reference) {
            std::vector<std::pair<std::size_t, std::size_t>> derived;
            Resolved answer = none;
            Reference reference = in_reference;
            for (std::size_t step = 0; (step <= derivedColumns) && !reference.m_column.empty(); ++step)
            {
                Hit hit = NO_HIT;
                if (NONE != reference.m_table)
                {
                    const Support::AutoVector<TQColumnMetadata>* const columns = columnsOf(reference.m_table);
                    answer.m_column = (nullptr == columns) ? nullptr : FindColumn(*columns, reference.m_column);
                    break;
                }
                if (NONE != reference.m_derived)
                {
                    std::size_t count = 0;
                    hit = Hit{ nullptr, reference.m_derived, derivedColumn(reference.m_derived, reference.m_column,
                                                                            count) };
                }
                else
                {
                    hit = findBare(reference);
                }
                if ((nullptr != hit.m_column) || (NONE == hit.m_derivedColumn))
                {
                    answer.m_column = hit.m_column;
                    break;
                }
                const auto key = std::make_pair(hit.m_derived, hit.m_derivedColumn);
                const auto known = derivedAnswers.find(key);
                if (derivedAnswers.end() != known)
                {
                    answer = known->second;
                    break;
                }
                derived.push_back(key);
                const DerivedColumn& column = m_derived[hit.m_derived].m_columns[hit.m_derivedColumn];
                if (!column.m_castType.empty())
                {
                    answer.m_castType = column.m_castType;
                    break;
                }
                reference = column.m_source;
            }
            for (const auto& key : derived)
            {
                derivedAnswers[key] = answer;
            }
            return answer;
        };
        std::vector<Resolved> resolved;
        resolved.reserve(m_markers.size());
        for (const Marker& marker : m_markers)
        {
            resolved.push_back(resolve(marker.m_compared));
            resolved.back().m_case = marker.m_case;
        }
        std::vector<std::vector<Resolved>> cases(m_cases.size());
        for (std::size_t c = 0; c < m_cases.size(); ++c)
        {
            for (const CaseResult& result : m_cases[c])
            {
                cases[c].push_back(result.m_type.empty() ? resolve(result.m_column)
                                                         : Resolved{ nullptr, result.m_type, NONE });
            }
        }
        out_cases.swap(cases);
        return resolved;
    }
}
}
