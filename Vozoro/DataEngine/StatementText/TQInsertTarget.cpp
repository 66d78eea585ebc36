/*
 * Turns the text of an INSERT statement into its target: the name parts, the listed columns, and
 * for each parameter marker the place in the row that it fills, or NO_COLUMN. Parse reads the head
 * of the statement token by token, then hands the rest to ReadQuery for a SELECT, or to
 * SplitAtCommas and ReadRow for VALUES. Both paths reach ReadValue, which decides whether a marker
 * stands alone. The helpers append in text order to one shared vector, so its entries line up with
 * the markers. Parse requires as many entries as there are parameters before it hands out a
 * result.
 */
#include "Vozoro/TQInsertTarget.h"

#include <cstddef>

#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;

        // The most name parts: catalog, schema and table.
        constexpr std::size_t MAX_NAME_PARTS = 3;

        // The places of the commas outside parentheses in [in_begin, in_end),
        // then in_end; false when the parentheses do not match.
        bool SplitAtCommas(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                           std::vector<std::size_t>& out_ends)
        {
            // An empty range still gives one end, in_end itself, so a caller sees one empty
            // element. For a , ( b , c ) at 4 to 10 the ends are 5 and 11: the comma at 8 lies at
            // depth 1.
            std::size_t depth = 0;
            for (std::size_t at = in_begin; at < in_end; ++at)
            {
                if (in_tokens.IsPunctuation(at, '('))
                {
                    ++depth;
                }
                else if (in_tokens.IsPunctuation(at, ')'))
                {
                    // A close with none open is refused before the decrement, where the unsigned
                    // depth would wrap round.
                    if (0 == depth)
                    {
                        return false;
                    }
                    --depth;
                }
                else if ((0 == depth) && in_tokens.IsPunctuation(at, ','))
                {
                    out_ends.push_back(at);
                }
            }
            out_ends.push_back(in_end);
            // A parenthesis left open leaves depth above 0; out_ends is filled even then and must
            // not be used.
            return 0 == depth;
        }

        // One value of a row: a marker alone, however parenthesised, fills the
        // column at in_column; every marker of another value fills none.
        void ReadValue(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end, vireo_int32 in_column,
                       std::vector<vireo_int32>& io_markerColumns)
        {
            // As many "(" before it as ")" after it, each token looked at once
            // however deep.
            std::size_t marker = in_begin;
            while ((marker < in_end) && in_tokens.IsPunctuation(marker, '('))
            {
                ++marker;
            }
            // If the range is empty or holds nothing but open parentheses, marker is in_end and
            // end becomes in_end + 1, which the test of in_end against end turns down.
            std::size_t end = marker + 1;
            while ((end < in_end) && in_tokens.IsPunctuation(end, ')'))
            {
                ++end;
            }
            // For ( ( ? ) ) at 5 to 9, in_end is 10, marker 7 and end 10: two opens before it and
            // two closes after it. In ( ? ) + 1 the scan for closes stops short of in_end, so the
            // marker goes to the loop below.
            if (in_tokens.IsMarker(marker) && (in_end == end) && (end - marker - 1 == marker - in_begin))
            {
                io_markerColumns.push_back(in_column);
                return;
            }
            // A marker without a column still gets an entry, since Parse counts the entries
            // against the parameters.
            for (std::size_t at = in_begin; at < in_end; ++at)
            {
                if (in_tokens.IsMarker(at))
                {
                    io_markerColumns.push_back(TQInsertTarget::NO_COLUMN);
                }
            }
        }

        // A row: a parenthesised list of values, or a single value.
        bool ReadRow(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                     std::vector<vireo_int32>& io_markerColumns)
        {
            // Two commas in a row between rows, or one after the last row, give an empty range.
            if (in_begin == in_end)
            {
                return false;
            }
            std::vector<std::size_t> ends;
            // The first parenthesis must close at the last token. In (1) + (2) it closes earlier,
            // so the whole is read as a single value of column 0.
            if (in_tokens.IsPunctuation(in_begin, '(') && (in_tokens.GroupEnd(in_begin, in_end) == in_end - 1))
            {
                if (!SplitAtCommas(in_tokens, in_begin + 1, in_end - 1, ends))
                {
                    return false;
                }
                std::size_t begin = in_begin + 1;
                for (std::size_t i = 0; i < ends.size(); ++i)
                {
                    // An empty value, as in (1, ) or (), refuses the row.
                    if (begin == ends[i])
                    {
                        return false;
                    }
                    ReadValue(in_tokens, begin, ends[i], static_cast<vireo_int32>(i), io_markerColumns);
                    begin = ends[i] + 1;
                }
                return true;
            }
            ReadValue(in_tokens, in_begin, in_end, 0, io_markerColumns);
            return true;
        }
    }

    namespace
    {
        // A select list at in_begin up to in_end: each item that is a marker
        // alone, with its alias or not, fills the column at its place.
        bool ReadList(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                      std::vector<vireo_int32>& io_markerColumns)
        {
            std::vector<std::size_t> ends;
            if (!SplitAtCommas(in_tokens, in_begin, in_end, ends))
            {
                return false;
            }
            std::size_t begin = in_begin;
            for (std::size_t i = 0; i < ends.size(); ++i)
            {
                // The alias is cut off so that ReadValue can see the marker alone: for ? as x at 3
                // to 5, valueEnd goes from 6 to 4. The length tests keep at least one token for
                // the value.
                std::size_t valueEnd = ends[i];
                if ((begin + 2 < valueEnd) && in_tokens.IsWord(valueEnd - 2, "as") && in_tokens.IsName(valueEnd - 1))
                {
                    valueEnd -= 2;
                }
                else if ((begin + 1 < valueEnd) && in_tokens.IsName(valueEnd - 1) &&
                         (in_tokens.IsMarker(valueEnd - 2) || in_tokens.IsPunctuation(valueEnd - 2, ')')))
                {
                    // Without AS, a last name is taken as an alias just after a marker or a
                    // closing parenthesis, as in ? x or (?) x. After another token it stays part
                    // of the value.
                    valueEnd -= 1;
                }
                ReadValue(in_tokens, begin, valueEnd, static_cast<vireo_int32>(i), io_markerColumns);
                begin = ends[i] + 1;
            }
            return true;
        }

        // The query at in_begin: the select list of each SELECT of its own
        // level (its first, and each of a set operation) as a row; every
        // other marker, in a clause or a sub-query, fills none. False when
        // the parentheses do not match.
        bool ReadQuery(const Tokens& in_tokens, std::size_t in_begin, std::vector<vireo_int32>& io_markerColumns)
        {
            const std::size_t size = in_tokens.Size();
            std::size_t at = in_begin;
            while (at < size)
            {
                if (in_tokens.IsWord(at, "select"))
                {
                    // at moves past SELECT in either case, so the continue below makes progress
                    // even when the list is empty.
                    at += (in_tokens.IsWord(at + 1, "distinct") || in_tokens.IsWord(at + 1, "all")) ? 2 : 1;
                    std::size_t end = at;
                    while ((end < size) && !in_tokens.EndsSelectList(end))
                    {
                        // A parenthesised group is stepped over whole, so a word inside a
                        // sub-query cannot end this list.
                        end = in_tokens.IsPunctuation(end, '(') ? in_tokens.GroupEnd(end, size) + 1 : end + 1;
                    }
                    // end passes size just when GroupEnd gave size for a parenthesis, the sign of
                    // one left open.
                    if ((size < end) || !ReadList(in_tokens, at, end, io_markerColumns))
                    {
                        return false;
                    }
                    at = end;
                    continue;
                }
                // Outside a select list a group is one step, from its open to its close. A SELECT
                // inside it is thus not read as a row.
                const std::size_t close = in_tokens.IsPunctuation(at, '(') ? in_tokens.GroupEnd(at, size) : at;
                if ((size == close) || in_tokens.IsPunctuation(at, ')'))
                {
                    return false;
                }
                for (std::size_t inner = at; inner <= close; ++inner)
                {
                    if (in_tokens.IsMarker(inner))
                    {
                        io_markerColumns.push_back(TQInsertTarget::NO_COLUMN);
                    }
                }
                at = close + 1;
            }
            return true;
        }
    }

    // False for text it cannot read as INSERT INTO, a name, an optional column list, then SELECT
    // or VALUES. The work is done on a local target, so out_target keeps its former value on
    // false. For insert into t (a, b) values (?, 1), (2, ?) with two parameters the marker columns
    // are 0 and 1.
    bool TQInsertTarget::Parse(const std::string& in_text, vireo_int32 in_numParameters, TQInsertTarget& out_target)
    {
        Tokens tokens;
        if (!Tokens::Read(in_text, tokens) || !tokens.IsWord(0, "insert") || !tokens.IsWord(1, "into"))
        {
            return false;
        }
        TQInsertTarget target;
        std::size_t at = 2;
        for (;;)
        {
            // A fourth part finds three already stored and is refused.
            if (!tokens.IsName(at) || (MAX_NAME_PARTS == target.m_nameParts.size()))
            {
                return false;
            }
            target.m_nameParts.push_back(tokens[at++].m_text);
            if (!tokens.IsPunctuation(at, '.'))
            {
                break;
            }
            ++at;
        }
        if (tokens.IsPunctuation(at, '('))
        {
            do
            {
                // The increment steps over the open parenthesis in the first round and over a
                // comma in later ones, so an empty list or a trailing comma fails here.
                if (!tokens.IsName(++at))
                {
                    return false;
                }
                target.m_columns.push_back(tokens[at++].m_text);
            } while (tokens.IsPunctuation(at, ','));
            if (!tokens.IsPunctuation(at++, ')'))
            {
                return false;
            }
        }
        if (tokens.IsWord(at, "select"))
        {
            target.m_isQuery = true;
            if (!ReadQuery(tokens, at, target.m_markerColumns) ||
                (static_cast<std::size_t>(in_numParameters) != target.m_markerColumns.size()))
            {
                return false;
            }
            out_target = target;
            return true;
        }
        // at moves on as the word is tested, so that it stands on the first token of the first row
        // for the split.
        if (!tokens.IsWord(at++, "values"))
        {
            return false;
        }
        std::vector<std::size_t> rowEnds;
        if (!SplitAtCommas(tokens, at, tokens.Size(), rowEnds))
        {
            return false;
        }
        for (const std::size_t end : rowEnds)
        {
            if (!ReadRow(tokens, at, end, target.m_markerColumns))
            {
                return false;
            }
            at = end + 1;
        }
        // A negative in_numParameters becomes a huge unsigned number in the cast, so it cannot
        // match either.
        if (static_cast<std::size_t>(in_numParameters) != target.m_markerColumns.size())
        {
            return false;
        }
        out_target = target;
        return true;
    }
}
}
