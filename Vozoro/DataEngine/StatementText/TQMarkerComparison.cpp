/*
 * Works out, from the tokens of a statement, which column a parameter marker is compared with, and
 * which values a CASE can give. Read must run first and give true: it pairs parentheses, each
 * BETWEEN with its AND, and each CASE with its parts, in vectors indexed by token place where NONE
 * means no partner. ComparedColumn then tries one form of comparison after another, looking at the
 * marker's neighbours and those vectors. StandsAloneBefore and StandsAloneAfter turn down an
 * operand that is a piece of a larger expression. Element lists and column arguments are cached by
 * the place of their open parenthesis.
 */
#include "Vozoro/TQMarkerComparison.h"

#include <algorithm>
#include <utility>

#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;

        // The most parts of a compared column's name (table, column).
        constexpr std::size_t MAX_COLUMN_PARTS = 2;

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

        // Words that are no column where one is compared: values, and words of
        // the grammar around a comparison.
        const char* const NOT_COLUMNS[] = { "null",      "true",     "false",   "current_date", "current_time",
                                            "current_timestamp", "localtime", "localtimestamp", "current_user",
                                            "and",       "or",       "not",     "in",      "like",    "between",
                                            "is",        "case",     "exists",  "select",  "distinct", "all",
                                            "any",       "some",     "escape",  "where",   "on",      "having",
                                            "when",      "then",     "else",    "end",     "from",    "as" };

        // The calls whose arguments are all of one type, that of the call.
        const char* const SAME_TYPE_CALLS[] = { "coalesce", "nullif" };

        // The words of a CASE after its operand.
        const char* const CASE_PARTS[] = { "when", "then", "else", "end" };

    }

    // Keeps a pointer to in_tokens and no copy, so the tokens must stay alive and unchanged while
    // the other methods are in use. False when the parentheses do not match; the tables are then
    // partly filled, so no column may be asked for.
    bool TQMarkerComparison::Read(const TQStatementTokens& in_tokens)
    {
        m_tokens = &in_tokens;
        const std::size_t size = in_tokens.Size();
        // Each vector gets one entry for each token. Assigning these and clearing the two caches
        // drops what an earlier Read left.
        m_closes.assign(size, NONE);
        m_enclosing.assign(size, NONE);
        m_betweenOf.assign(size, NONE);
        m_caseOf.assign(size, NONE);
        m_firstWhenOf.assign(size, NONE);
        m_nextPartOf.assign(size, NONE);
        m_elements.clear();
        m_firstColumnOf.clear();
        std::vector<std::size_t> open;
        for (std::size_t at = 0; at < size; ++at)
        {
            // Set before the push, so an open parenthesis is enclosed by the group around it and
            // not by itself.
            m_enclosing[at] = open.empty() ? NONE : open.back();
            if (in_tokens.IsPunctuation(at, '('))
            {
                open.push_back(at);
            }
            else if (in_tokens.IsPunctuation(at, ')'))
            {
                if (open.empty())
                {
                    return false;
                }
                // Each parenthesis knows the other.
                m_closes[open.back()] = at;
                // For f ( a , ( ? ) ) at 0 to 7, m_closes pairs 1 with 7 and 4 with 6, and
                // m_enclosing is 4 for the marker at 5.
                m_closes[at] = open.back();
                open.pop_back();
                // Replaces the entry set above: a close lies in the outer group, as its open does.
                m_enclosing[at] = open.empty() ? NONE : open.back();
            }
        }
        if (!open.empty())
        {
            return false;
        }
        // Both passes rely on matched parentheses: PairBetweens pops its stack and PairCases
        // lowers its depth with no test of their own.
        PairBetweens();
        PairCases();
        return true;
    }

    // The AND of each BETWEEN: the first of its parenthesis group after it.
    // The BETWEEN that waits for one waits in its group's place on a stack of
    // the groups open, so that each token is looked at once.
    void TQMarkerComparison::PairBetweens()
    {
        const Tokens& tokens = *m_tokens;
        // The first entry is for the tokens outside parentheses.
        std::vector<std::size_t> waiting(1, NONE);
        for (std::size_t at = 0; at < tokens.Size(); ++at)
        {
            if (tokens.IsPunctuation(at, '('))
            {
                // An AND inside the new group finds NONE here, so in x between (a and b) and c the
                // second AND is the one paired.
                waiting.push_back(NONE);
            }
            else if (tokens.IsPunctuation(at, ')'))
            {
                // The parentheses match: the statement's own place stays.
                waiting.pop_back();
            }
            else if (tokens.IsWord(at, "between"))
            {
                waiting.back() = at;
            }
            else if (tokens.IsWord(at, "and") && (NONE != waiting.back()))
            {
                // Clearing the place leaves later ANDs as plain ones. In a between 1 and 2 and b =
                // 3, m_betweenOf is 1 for the AND at 3 and NONE for the one at 5.
                m_betweenOf[at] = waiting.back();
                waiting.back() = NONE;
            }
        }
    }

    // The CASE of each WHEN, THEN, ELSE and END, the innermost open in its
    // parenthesis group, the first WHEN of each CASE, and each one's next,
    // each token looked at once.
    void TQMarkerComparison::PairCases()
    {
        const Tokens& tokens = *m_tokens;
        struct OpenCase
        {
            std::size_t m_case;
            // Of its group.
            std::size_t m_depth;
            // Its last part so far, the CASE itself before its first.
            std::size_t m_last;
        };
        std::vector<OpenCase> open;
        std::size_t depth = 0;
        for (std::size_t at = 0; at < tokens.Size(); ++at)
        {
            // A part belongs to the innermost open CASE if that CASE was opened at the same depth.
            // Taken before depth changes below.
            const bool isOwn = !open.empty() && (open.back().m_depth == depth);
            if (tokens.IsPunctuation(at, '('))
            {
                ++depth;
            }
            else if (tokens.IsPunctuation(at, ')'))
            {
                // A CASE its group never ended ends with the group.
                while (!open.empty() && (open.back().m_depth == depth))
                {
                    open.pop_back();
                }
                --depth;
            }
            else if (tokens.IsWord(at, "case"))
            {
                open.push_back(OpenCase{ at, depth, at });
            }
            else if (isOwn && tokens.IsOneOf(at, CASE_PARTS))
            {
                OpenCase& current = open.back();
                m_caseOf[at] = current.m_case;
                // Links the CASE to its first part and each part to the next. In case a when ?
                // then 1 else 2 end at 0 to 8 the chain is 0, 2, 4, 6, 8, and m_firstWhenOf at 0
                // is 2.
                m_nextPartOf[current.m_last] = at;
                current.m_last = at;
                if (tokens.IsWord(at, "when") && (NONE == m_firstWhenOf[current.m_case]))
                {
                    m_firstWhenOf[current.m_case] = at;
                }
                else if (tokens.IsWord(at, "end"))
                {
                    // With the inner CASE gone, the parts that follow go to the CASE around it,
                    // whose m_last still names its own last part.
                    open.pop_back();
                }
            }
        }
    }

    // in_at is the place of the marker, a single token. The first form that fits gives the column,
    // as one or two name parts; an empty result means none.
    TQMarkerComparison::NameParts TQMarkerComparison::ComparedColumn(std::size_t in_at) const
    {
        NameParts parts;
        if (ColumnOfOperand(in_at, in_at + 1, parts) || ColumnOfList(in_at, parts) || ColumnOfRange(in_at, parts) ||
            ColumnOfPattern(in_at, parts) || ColumnOfCase(in_at, parts) || ColumnOfCall(in_at, parts) ||
            ColumnOfRow(in_at, parts))
        {
            return parts;
        }
        // parts may hold a name from a form that found a column and then failed a later test, so a
        // fresh empty one is returned.
        return NameParts();
    }

    bool TQMarkerComparison::IsColumnName(std::size_t in_at) const
    {
        const Tokens& tokens = *m_tokens;
        if (!tokens.IsName(in_at))
        {
            return false;
        }
        const Tokens::Token& token = tokens[in_at];
        // Quotes make a name even of a word such as null, so NOT_COLUMNS does not apply.
        if (Tokens::Token::QUOTED_NAME == token.m_kind)
        {
            return true;
        }
        // A number is read as a word.
        const bool isNumber = (token.m_text[0] >= '0') && (token.m_text[0] <= '9');
        return !isNumber && !tokens.IsOneOf(in_at, NOT_COLUMNS);
    }

    // A column whose last part is at in_last: its parts, and the place of its
    // first in out_first.
    bool TQMarkerComparison::ColumnEndingAt(std::size_t in_last, std::size_t& out_first, NameParts& out_parts) const
    {
        const Tokens& tokens = *m_tokens;
        if (!IsColumnName(in_last))
        {
            return false;
        }
        std::size_t first = in_last;
        NameParts parts(1, tokens[first].m_text);
        // Walks left over pairs of point and name: from the a of t . a at 1 to 3, first goes from
        // 3 to 1 and the parts become t, a.
        while (tokens.IsPunctuation(Previous(first), '.') && IsColumnName(Previous(Previous(first))))
        {
            first -= 2;
            parts.insert(parts.begin(), tokens[first].m_text);
        }
        // A field of something else, or a name of more parts.
        if (tokens.IsPunctuation(Previous(first), '.') || (parts.size() > MAX_COLUMN_PARTS))
        {
            // f(x).a leaves a point before first, and s.t.a has three parts; both end here.
            return false;
        }
        out_first = first;
        out_parts.swap(parts);
        return true;
    }

    // The walk to the right, where out_end is the place after the name: t . a at 1 to 3 gives 4.
    // An open parenthesis after the name makes it a call and a bracket makes it a subscript, so
    // neither is a column.
    bool TQMarkerComparison::ColumnStartingAt(std::size_t in_first, std::size_t& out_end, NameParts& out_parts) const
    {
        const Tokens& tokens = *m_tokens;
        if (!IsColumnName(in_first))
        {
            return false;
        }
        std::size_t at = in_first + 1;
        NameParts parts(1, tokens[in_first].m_text);
        while (tokens.IsPunctuation(at, '.') && IsColumnName(at + 1))
        {
            parts.push_back(tokens[at + 1].m_text);
            at += 2;
        }
        if (tokens.IsPunctuation(at, '.') || tokens.IsPunctuation(at, '(') || tokens.IsPunctuation(at, '[') ||
            (parts.size() > MAX_COLUMN_PARTS))
        {
            return false;
        }
        out_end = at;
        out_parts.swap(parts);
        return true;
    }

    // Nothing that binds more than a comparison before the operand that
    // begins at in_first.
    bool TQMarkerComparison::StandsAloneBefore(std::size_t in_first) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t before = Previous(in_first);
        // In where a + b = ? the column b has a plus before it: the sum is compared and not b, so
        // the result is false.
        if ((NONE == before) || tokens.IsPunctuation(before, '(') || tokens.IsPunctuation(before, ','))
        {
            return true;
        }
        if (tokens.IsWord(before, "and"))
        {
            return NONE == m_betweenOf[before];
        }
        return tokens.IsOneOf(before, OPERAND_STARTS);
    }

    // Nothing that binds more than a comparison after the operand that ends
    // before in_end.
    bool TQMarkerComparison::StandsAloneAfter(std::size_t in_end) const
    {
        const Tokens& tokens = *m_tokens;
        // in_end may lie past the last token, where the end of the statement ends the operand.
        if ((in_end >= tokens.Size()) || tokens.IsPunctuation(in_end, ')') || tokens.IsPunctuation(in_end, ','))
        {
            return true;
        }
        if (tokens.IsWord(in_end, "and"))
        {
            return NONE == m_betweenOf[in_end];
        }
        // In a = ? + 1 the plus is not among the ends, so the marker is a piece of a sum and gets
        // no column.
        return tokens.IsOneOf(in_end, OPERAND_ENDS);
    }

    // Operators come as tokens of one character, so <= takes two places; IsComparison judges them
    // together.
    bool TQMarkerComparison::IsOperatorCharacter(std::size_t in_at) const
    {
        const Tokens& tokens = *m_tokens;
        return tokens.IsPunctuation(in_at, '=') || tokens.IsPunctuation(in_at, '<') ||
               tokens.IsPunctuation(in_at, '>') || tokens.IsPunctuation(in_at, '!');
    }

    // The comparison operator of the tokens [in_first, in_end).
    bool TQMarkerComparison::IsComparison(std::size_t in_first, std::size_t in_end) const
    {
        const Tokens& tokens = *m_tokens;
        // An operator character on either side means a longer run than the range given, which is
        // no comparison known here.
        if ((NONE == in_first) || IsOperatorCharacter(Previous(in_first)) || IsOperatorCharacter(in_end))
        {
            return false;
        }
        const char first = tokens[in_first].m_text[0];
        if (in_first + 1 == in_end)
        {
            // =, < and > stand on their own, while ! needs an = after it.
            return '!' != first;
        }
        const char second = tokens[in_first + 1].m_text[0];
        // Passes <=, >=, != and <>, and refuses == and =<. The callers give a range of one or two
        // operator characters.
        return ('=' == second) ? ('=' != first) : (('<' == first) && ('>' == second));
    }

    // The first token of the comparison operator that ends before in_end,
    // NONE for none.
    std::size_t TQMarkerComparison::OperatorEndingBefore(std::size_t in_end) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t last = Previous(in_end);
        if (tokens.IsWord(last, "from"))
        {
            // IS [NOT] DISTINCT FROM
            const std::size_t distinct = Previous(last);
            // For a is not distinct from ? at 0 to 5, last is 4, distinct 3, before 2 and is 1,
            // which is returned as the start of the operator.
            const std::size_t before = Previous(distinct);
            const std::size_t is = tokens.IsWord(before, "not") ? Previous(before) : before;
            return (tokens.IsWord(distinct, "distinct") && tokens.IsWord(is, "is")) ? is : NONE;
        }
        if (!IsOperatorCharacter(last))
        {
            return NONE;
        }
        // Takes in at most one more character to the left; a third makes IsComparison refuse the
        // run.
        const std::size_t first = IsOperatorCharacter(Previous(last)) ? Previous(last) : last;
        return IsComparison(first, in_end) ? first : NONE;
    }

    // The place after the comparison operator that begins at in_first, NONE
    // for none.
    std::size_t TQMarkerComparison::OperatorEnd(std::size_t in_first) const
    {
        const Tokens& tokens = *m_tokens;
        if (tokens.IsWord(in_first, "is"))
        {
            // Reads the same words from the left: with IS at 1 and NOT at 2, distinct is 3 and the
            // place returned is 5.
            const std::size_t distinct = in_first + (tokens.IsWord(in_first + 1, "not") ? 2 : 1);
            return (tokens.IsWord(distinct, "distinct") && tokens.IsWord(distinct + 1, "from")) ? distinct + 2 : NONE;
        }
        if (!IsOperatorCharacter(in_first))
        {
            return NONE;
        }
        const std::size_t end = in_first + (IsOperatorCharacter(in_first + 1) ? 2 : 1);
        return IsComparison(in_first, end) ? end : NONE;
    }

    // The operand is [in_first, in_end): one token for a marker, or a whole call from its name to
    // its close when ColumnOfCall asks.
    bool TQMarkerComparison::ColumnOfOperand(std::size_t in_first, std::size_t in_end, NameParts& out_parts) const
    {
        return ColumnBeforeOperator(in_first, in_end, out_parts) || ColumnAfterOperator(in_first, in_end, out_parts);
    }

    // column op operand
    bool TQMarkerComparison::ColumnBeforeOperator(std::size_t in_first, std::size_t in_end,
                                                  NameParts& out_parts) const
    {
        // For where t . a = ? at 0 to 5, op is 4, the column ends at 3 and starts at 1, and the
        // WHERE before it lets it stand alone. The order of the tests matters: ColumnEndingAt sets
        // first before StandsAloneBefore reads it.
        const std::size_t op = OperatorEndingBefore(in_first);
        std::size_t first = NONE;
        return (NONE != op) && StandsAloneAfter(in_end) && ColumnEndingAt(Previous(op), first, out_parts) &&
               StandsAloneBefore(first);
    }

    // operand op column
    bool TQMarkerComparison::ColumnAfterOperator(std::size_t in_first, std::size_t in_end,
                                                 NameParts& out_parts) const
    {
        // end says where the column must start, and ColumnStartingAt sets after before
        // StandsAloneAfter reads it. In ? = a * 2 the star after a refuses the column.
        const std::size_t end = OperatorEnd(in_end);
        std::size_t after = NONE;
        return (NONE != end) && StandsAloneBefore(in_first) && ColumnStartingAt(end, after, out_parts) &&
               StandsAloneAfter(after);
    }

    // The column before a predicate's word at in_word ([NOT] IN, BETWEEN,
    // LIKE).
    bool TQMarkerComparison::ColumnBeforeWord(std::size_t in_word, NameParts& out_parts) const
    {
        std::size_t last = Previous(in_word);
        // Steps over one NOT, so a not in (?) and a in (?) find the same column.
        last = m_tokens->IsWord(last, "not") ? Previous(last) : last;
        std::size_t first = NONE;
        return ColumnEndingAt(last, first, out_parts) && StandsAloneBefore(first);
    }

    // Whether the marker is a whole element of its group, with a parenthesis or a comma on either
    // side; in (? + 1, 2) it is not. Being in a group means there is a token before and after it,
    // so both neighbour places exist.
    bool TQMarkerComparison::IsElement(std::size_t in_marker) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t open = m_enclosing[in_marker];
        if (NONE == open)
        {
            return false;
        }
        const std::size_t close = m_closes[open];
        return ((open + 1 == in_marker) || tokens.IsPunctuation(in_marker - 1, ',')) &&
               ((close == in_marker + 1) || tokens.IsPunctuation(in_marker + 1, ','));
    }

    // The start of each element, then close + 1 as an end mark, so element i is [starts[i],
    // starts[i + 1] - 1). For ( a , ? ) at 4 to 8 the starts are 5, 7 and 9, and the elements [5,
    // 6) and [7, 8). An empty group has one empty element. The result is kept, so a long list with
    // many markers is scanned once; this const method therefore writes to m_elements.
    const std::vector<std::size_t>& TQMarkerComparison::ElementsOf(std::size_t in_open) const
    {
        const auto known = m_elements.find(in_open);
        if (m_elements.end() != known)
        {
            return known->second;
        }
        std::vector<std::size_t> starts(1, in_open + 1);
        const std::size_t close = m_closes[in_open];
        for (std::size_t at = in_open + 1; at < close; ++at)
        {
            if (m_tokens->IsPunctuation(at, '('))
            {
                // Jumps to the close of an inner group, so that its commas do not split this one.
                at = m_closes[at];
            }
            else if (m_tokens->IsPunctuation(at, ','))
            {
                starts.push_back(at + 1);
            }
        }
        starts.push_back(close + 1);
        return m_elements.emplace(in_open, std::move(starts)).first->second;
    }

    // Whether [in_begin, in_end) is a column and no more. a + 1 starts with a column that stops
    // before in_end, so it is refused and out_parts is left as it was.
    bool TQMarkerComparison::IsColumnAlone(std::size_t in_begin, std::size_t in_end, NameParts& out_parts) const
    {
        std::size_t after = NONE;
        NameParts parts;
        if (!ColumnStartingAt(in_begin, after, parts) || (after != in_end))
        {
            return false;
        }
        out_parts.swap(parts);
        return true;
    }

    // column [NOT] IN (..., ?, ...)
    bool TQMarkerComparison::ColumnOfList(std::size_t in_marker, NameParts& out_parts) const
    {
        const std::size_t open = m_enclosing[in_marker];
        // A sub-query after IN is no list of values, even where a marker in it has a parenthesis
        // or comma on both sides.
        if ((NONE == open) || m_tokens->IsQueryStart(open + 1))
        {
            return false;
        }
        return IsElement(in_marker) && m_tokens->IsWord(Previous(open), "in") &&
               StandsAloneAfter(m_closes[open] + 1) && ColumnBeforeWord(Previous(open), out_parts);
    }

    // column [NOT] BETWEEN ? AND ..., column [NOT] BETWEEN ... AND ?
    bool TQMarkerComparison::ColumnOfRange(std::size_t in_marker, NameParts& out_parts) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t before = Previous(in_marker);
        std::size_t between = NONE;
        // The lower bound must be the marker alone, between a BETWEEN and its own AND. For a
        // between ? and ? at 0 to 4, the AND at 3 has m_betweenOf 1, the place just before the
        // marker at 2.
        if (tokens.IsWord(before, "between") && tokens.IsWord(in_marker + 1, "and") &&
            (before == m_betweenOf[in_marker + 1]))
        {
            between = before;
        }
        else if (tokens.IsWord(before, "and") && StandsAloneAfter(in_marker + 1))
        {
            // For the marker at 4 this gives 1 again. After a plain AND it is NONE, and no column
            // is found.
            between = m_betweenOf[before];
        }
        return (NONE != between) && ColumnBeforeWord(between, out_parts);
    }

    // column [NOT] LIKE ? [ESCAPE ...]
    bool TQMarkerComparison::ColumnOfPattern(std::size_t in_marker, NameParts& out_parts) const
    {
        const std::size_t like = Previous(in_marker);
        // ESCAPE is not among OPERAND_ENDS, so it is let through here by name.
        return m_tokens->IsWord(like, "like") &&
               (StandsAloneAfter(in_marker + 1) || m_tokens->IsWord(in_marker + 1, "escape")) &&
               ColumnBeforeWord(like, out_parts);
    }

    // CASE column WHEN ? THEN: the WHEN's value is compared with the operand.
    bool TQMarkerComparison::ColumnOfCase(std::size_t in_marker, NameParts& out_parts) const
    {
        const std::size_t when = Previous(in_marker);
        if (!m_tokens->IsWord(when, "when") || !m_tokens->IsWord(in_marker + 1, "then") || (NONE == m_caseOf[when]))
        {
            return false;
        }
        const std::size_t caseAt = m_caseOf[when];
        // A CASE without an operand has its first WHEN right after it. That word is in
        // NOT_COLUMNS, so IsColumnAlone gives false.
        return IsColumnAlone(caseAt + 1, m_firstWhenOf[caseAt], out_parts);
    }

    // Narrows the range past each pair of parentheses that holds all of it: ( ( ? ) ) at 3 to 7
    // goes from [3, 8) to [5, 6). In (a) + (b) the first one closes before the end, so the range
    // stays.
    void TQMarkerComparison::Unwrap(std::size_t& io_begin, std::size_t& io_end) const
    {
        while ((io_begin + 1 < io_end) && m_tokens->IsPunctuation(io_begin, '(') && (m_closes[io_begin] + 1 == io_end))
        {
            ++io_begin;
            --io_end;
        }
    }

    // The place of the CASE for which the token at in_at is the whole value of a THEN or ELSE,
    // parentheses aside; NONE if there is none.
    std::size_t TQMarkerComparison::CaseOfResult(std::size_t in_at) const
    {
        const Tokens& tokens = *m_tokens;
        std::size_t part = Previous(in_at);
        // Looks to the left of the token alone, so the part found is a candidate until the range
        // up to the next part is checked below.
        while (tokens.IsPunctuation(part, '('))
        {
            part = Previous(part);
        }
        if ((NONE == part) || !(tokens.IsWord(part, "then") || tokens.IsWord(part, "else")) ||
            (NONE == m_caseOf[part]) || (NONE == m_nextPartOf[part]))
        {
            return NONE;
        }
        std::size_t begin = part + 1;
        std::size_t end = m_nextPartOf[part];
        Unwrap(begin, end);
        // The marker in then (? + 1) leads back to THEN as well, but the range unwraps to three
        // tokens and is refused.
        return ((begin == in_at) && (end == in_at + 1)) ? m_caseOf[part] : NONE;
    }

    // Follows the chain from in_case and collects the ranges of its THEN and ELSE values in text
    // order, without outer parentheses. In case a when ? then 1 else 2 end at 0 to 8 they are [5,
    // 6) and [7, 8). A nested CASE has a chain of its own, so its parts are not mixed in. A CASE
    // without ELSE just has no range for it.
    bool TQMarkerComparison::CaseResults(std::size_t in_case,
                                         std::vector<std::pair<std::size_t, std::size_t>>& out_results) const
    {
        const Tokens& tokens = *m_tokens;
        std::vector<std::pair<std::size_t, std::size_t>> results;
        for (std::size_t part = m_nextPartOf[in_case]; NONE != part; part = m_nextPartOf[part])
        {
            if (tokens.IsWord(part, "end"))
            {
                out_results.swap(results);
                return true;
            }
            if ((tokens.IsWord(part, "then") || tokens.IsWord(part, "else")) && (NONE != m_nextPartOf[part]))
            {
                std::size_t begin = part + 1;
                std::size_t end = m_nextPartOf[part];
                Unwrap(begin, end);
                results.emplace_back(begin, end);
            }
        }
        // The chain stopped before an END, so out_results is left unchanged.
        return false;
    }

    // coalesce(..., column, ..., ?, ...), nullif(column, ?), nullif(?,
    // column): the column beside the marker; else the column the call is
    // compared with, for a marker whose value the call may give.
    bool TQMarkerComparison::ColumnOfCall(std::size_t in_marker, NameParts& out_parts) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t open = m_enclosing[in_marker];
        // A point before the word makes it the last part of a longer name and not the call meant
        // here. The marker must also be a whole argument.
        if ((NONE == open) || !tokens.IsOneOf(Previous(open), SAME_TYPE_CALLS) ||
            tokens.IsPunctuation(Previous(Previous(open)), '.') || !IsElement(in_marker))
        {
            return false;
        }
        // The first argument that is a column, asked once for each call.
        auto column = m_firstColumnOf.find(open);
        if (m_firstColumnOf.end() == column)
        {
            const std::vector<std::size_t>& starts = ElementsOf(open);
            std::size_t first = NONE;
            NameParts parts;
            for (std::size_t i = 0; (NONE == first) && (i + 1 < starts.size()); ++i)
            {
                first = IsColumnAlone(starts[i], starts[i + 1] - 1, parts) ? i : NONE;
            }
            // NONE is stored too, so a call without a column argument is not searched again for
            // its next marker.
            column = m_firstColumnOf.emplace(open, first).first;
        }
        if (NONE != column->second)
        {
            const std::vector<std::size_t>& starts = ElementsOf(open);
            return IsColumnAlone(starts[column->second], starts[column->second + 1] - 1, out_parts);
        }
        // nullif gives its first argument only.
        const bool mayGive = tokens.IsWord(Previous(open), "coalesce") || (open + 1 == in_marker);
        // The whole call now takes the marker's place as the operand. In a = coalesce(?, 0) no
        // argument is a column, so the call from its name to its close is compared with a. In a =
        // nullif(1, ?) the marker is the second argument, so it gets no column.
        return mayGive && ColumnOfOperand(Previous(open), m_closes[open] + 1, out_parts);
    }

    // (..., column, ...) op (..., ?, ...), either way round: the column at the
    // marker's place in the other row.
    bool TQMarkerComparison::ColumnOfRow(std::size_t in_marker, NameParts& out_parts) const
    {
        const Tokens& tokens = *m_tokens;
        const std::size_t open = m_enclosing[in_marker];
        // This is false when open is NONE, so the uses of open below have a group to work on.
        if (!IsElement(in_marker))
        {
            return false;
        }
        // A row is no call's arguments, nor a list of IN or VALUES; the FROM
        // of IS DISTINCT FROM calls nothing.
        const auto isRow = [&](std::size_t in_open) {
            const std::size_t before = Previous(in_open);
            // ElementsOf counts its end mark, so more than 2 places means at least two elements;
            // (a) = (?) is no row.
            return (!tokens.IsName(before) || tokens.IsOneOf(before, OPERAND_STARTS) ||
                    (NONE != OperatorEndingBefore(in_open))) &&
                   (2 < ElementsOf(in_open).size());
        };
        const std::size_t close = m_closes[open];
        std::size_t other = NONE;
        const std::size_t after = OperatorEnd(close + 1);
        // The marker's row comes first, as in (?, 1) = (a, b), and the other row opens right after
        // the operator.
        if ((NONE != after) && tokens.IsPunctuation(after, '(') && StandsAloneBefore(open) &&
            StandsAloneAfter(m_closes[after] + 1))
        {
            other = after;
        }
        const std::size_t op = OperatorEndingBefore(open);
        // Tried when no row was found to the right. m_closes of a closing parenthesis is its open,
        // which is where the row on the left starts.
        if ((NONE == other) && (NONE != op) && tokens.IsPunctuation(Previous(op), ')') &&
            StandsAloneAfter(close + 1) && StandsAloneBefore(m_closes[Previous(op)]))
        {
            other = m_closes[Previous(op)];
        }
        if ((NONE == other) || !isRow(open) || !isRow(other))
        {
            return false;
        }
        // isRow has already built both lists, so neither call adds to m_elements while the other's
        // reference is in use.
        const std::vector<std::size_t>& starts = ElementsOf(open);
        const std::vector<std::size_t>& others = ElementsOf(other);
        // Rows of different lengths are not matched up; equal sizes also keep others[place + 1] in
        // range.
        if (starts.size() != others.size())
        {
            return false;
        }
        // The last start at or before the marker belongs to its element. For (a, b) = (?, ?) at 0
        // to 10 and the marker at 9, starts is 7, 9, 11 and upper_bound points at 11, so place is
        // 1; others is 1, 3, 5, which gives [3, 4), the column b.
        const std::size_t place =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), in_marker) - starts.begin()) - 1;
        return IsColumnAlone(others[place], others[place + 1] - 1, out_parts);
    }
}
}
