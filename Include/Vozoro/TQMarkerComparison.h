#ifndef VIREO_VOZORO_TQMARKERCOMPARISON_H
#define VIREO_VOZORO_TQMARKERCOMPARISON_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vireo
{
namespace Vozoro
{
    class TQStatementTokens;

    // The column a parameter marker of a statement is compared with, read
    // from the tokens around it alone (TQComparedColumns says which table's
    // column that is):
    //
    //   column op ?   ? op column      op one of = <> != < > <= >=, IS [NOT]
    //                                  DISTINCT FROM
    //   column [NOT] IN (..., ?, ...)
    //   column [NOT] BETWEEN ? AND ...   column [NOT] BETWEEN ... AND ?
    //   column [NOT] LIKE ? [ESCAPE ...]
    //   CASE column WHEN ... ? THEN            (a simple CASE's operand)
    //   coalesce(..., column, ..., ?, ...)     nullif(column, ?)  nullif(?, column)
    //   column op coalesce(?, ...)             nullif and the operators likewise
    //   (..., column, ...) op (..., ?, ...)    the column at the marker's place
    //
    // where the column is a name, or a name qualified by the name or alias of
    // a table, and the comparison stands alone between the words and
    // punctuation that end an operand (WHERE, AND, OR, NOT, ON, a
    // parenthesis, a comma, ...): in "a + column = ?" or "column = ? + 1"
    // the marker is compared with no one column. Each answer costs time
    // bounded by the tokens around the marker; what several markers share
    // (a BETWEEN's AND, a CASE, a call's or a row's arguments) is found once.
    class TQMarkerComparison
    {
    public:
        // The place of no token.
        static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

        // One or two name parts, the column's last; empty for none.
        typedef std::vector<std::string> NameParts;

        // in_tokens outlives this. False when its parentheses do not match;
        // nothing else may be asked then.
        bool Read(const TQStatementTokens& in_tokens);

        // For each "(", the place of its ")".
        std::size_t CloseOf(std::size_t in_open) const
        {
            return m_closes[in_open];
        }

        // The "(" of the group a token is in, NONE for the statement's own.
        std::size_t EnclosingOf(std::size_t in_at) const
        {
            return m_enclosing[in_at];
        }

        // The column the marker at in_at is compared with.
        NameParts ComparedColumn(std::size_t in_at) const;

        // A name that may be a column's: no number, value or word of the
        // grammar around a comparison.
        bool IsColumnName(std::size_t in_at) const;

        // A column whose first part is at in_first, of one or two parts: its
        // parts, and the place after it in out_end.
        bool ColumnStartingAt(std::size_t in_first, std::size_t& out_end, NameParts& out_parts) const;

        // The CASE of which the marker at in_at is a result (THEN ?, ELSE ?,
        // in parentheses or not), NONE for none.
        std::size_t CaseOfResult(std::size_t in_at) const;

        // The results of the CASE at in_case, each [first, end) without the
        // parentheses around it all; false for a CASE its group ends.
        bool CaseResults(std::size_t in_case, std::vector<std::pair<std::size_t, std::size_t>>& out_results) const;

        // [io_begin, io_end) without the parentheses around it all.
        void Unwrap(std::size_t& io_begin, std::size_t& io_end) const;

    private:
        void PairBetweens();
        void PairCases();

        bool ColumnEndingAt(std::size_t in_last, std::size_t& out_first, NameParts& out_parts) const;
        bool StandsAloneBefore(std::size_t in_first) const;
        bool StandsAloneAfter(std::size_t in_end) const;
        bool IsOperatorCharacter(std::size_t in_at) const;
        bool IsComparison(std::size_t in_first, std::size_t in_end) const;
        std::size_t OperatorEndingBefore(std::size_t in_end) const;
        std::size_t OperatorEnd(std::size_t in_first) const;

        // The operand [in_first, in_end), compared with a column on either
        // side.
        bool ColumnOfOperand(std::size_t in_first, std::size_t in_end, NameParts& out_parts) const;
        bool ColumnBeforeOperator(std::size_t in_first, std::size_t in_end, NameParts& out_parts) const;
        bool ColumnAfterOperator(std::size_t in_first, std::size_t in_end, NameParts& out_parts) const;
        bool ColumnBeforeWord(std::size_t in_word, NameParts& out_parts) const;
        bool ColumnOfList(std::size_t in_marker, NameParts& out_parts) const;
        bool ColumnOfRange(std::size_t in_marker, NameParts& out_parts) const;
        bool ColumnOfPattern(std::size_t in_marker, NameParts& out_parts) const;
        bool ColumnOfCase(std::size_t in_marker, NameParts& out_parts) const;
        bool ColumnOfCall(std::size_t in_marker, NameParts& out_parts) const;
        bool ColumnOfRow(std::size_t in_marker, NameParts& out_parts) const;

        // Whether the marker at in_marker is a whole element of the
        // parenthesis group it is in.
        bool IsElement(std::size_t in_marker) const;

        // The places where the elements of the group at in_open begin, the
        // last followed by its ")"; found once for each group.
        const std::vector<std::size_t>& ElementsOf(std::size_t in_open) const;

        // The element [in_begin, in_end) as a column alone.
        bool IsColumnAlone(std::size_t in_begin, std::size_t in_end, NameParts& out_parts) const;

        std::size_t Previous(std::size_t in_at) const
        {
            return ((0 == in_at) || (NONE == in_at)) ? NONE : in_at - 1;
        }

        const TQStatementTokens* m_tokens = nullptr;
        std::vector<std::size_t> m_closes;
        std::vector<std::size_t> m_enclosing;
        // For the AND of a BETWEEN, the BETWEEN's place.
        std::vector<std::size_t> m_betweenOf;
        // For a WHEN, THEN, ELSE or END, the place of its CASE; for a CASE,
        // of its first WHEN; for a CASE or one of these, the place of the
        // CASE's next one.
        std::vector<std::size_t> m_caseOf;
        std::vector<std::size_t> m_firstWhenOf;
        std::vector<std::size_t> m_nextPartOf;
        // Of the groups asked about: where their elements begin, and of a
        // call the place of its first element that is a column, NONE for
        // none.
        mutable std::map<std::size_t, std::vector<std::size_t>> m_elements;
        mutable std::map<std::size_t, std::size_t> m_firstColumnOf;
    };
}
}

#endif
