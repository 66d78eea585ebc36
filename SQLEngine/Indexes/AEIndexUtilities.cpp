/*
 * Turns the conjuncts of a filter into predicates that an index on one relation can seek with, and
 * decides which type conversions such a seek may rely on. Each conjunct is dispatched by node type
 * to a handler that either appends predicates to the caller's list or silently leaves the conjunct
 * out, so the result may cover less than the filter. Equality, IN, LIKE and null tests are settled
 * at once, while one-sided bounds wait in two maps shared across the loop. A bound that meets its
 * opposite becomes a closed range; those still waiting after the last conjunct become half-open
 * ranges.
 */
#include "SQLEngine/Indexes/AEIndexUtilities.h"

#include <sqlext.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEInIndexablePredicate.h"
#include "SQLEngine/Indexes/AEPrefixPredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    // The failures report fixed (source, line) pairs that the data source's
    // diagnostics already know.
    const char* const INDEX_UTILITIES_FILE = "Indexes/AEIndexUtilities";
    const int NULL_CONJUNCT_LINE = 1033;
    const int BAD_COMPARISON_LINE = 408;

    // The relation is compared by node address, and the column by its number within that relation.
    typedef std::pair<AERelationalExpr*, vireo_uint16> ColumnKey;
    // Holds at most one waiting bound per column; the lower and upper sides each have their own
    // map.
    typedef std::map<ColumnKey, RangePredicateEndpoint> PendingBounds;

    // A new predicate into the owning list; freed when the list cannot take it.
    void Append(AutoVector<AEIndexablePredicate>& io_predicates, AEIndexablePredicate* in_predicate)
    {
        AutoPtr<AEIndexablePredicate> holder(in_predicate);
        io_predicates.push_back(holder.Get());
        // Must directly follow the insertion: until this call both the holder and the list would
        // free the predicate.
        holder.Relinquish();
    }

    // The column's number when the value is a column of the relation, else
    // SE_INVALID_COLUMN_NUMBER (also for an expression over one).
    vireo_uint16 ExtractColumnReferenceIndex(AERelationalExpr* in_relationalExpr, AEValueExpr* in_valueExpr)
    {
        VIREO_ASSERT(in_relationalExpr);
        VIREO_ASSERT(in_valueExpr);
        // Only a bare column qualifies: for c + 1 the index order of c says nothing usable here.
        // The relation must be the very same node, so a column of another relation gives the
        // invalid number as well.
        switch (in_valueExpr->GetNodeType())
        {
            case AE_NT_VX_COLUMN:
            {
                AEColumn* column = in_valueExpr->GetAsColumn();
                return (in_relationalExpr == column->GetNamedRelationalExpr()) ? column->GetColumnNum()
                                                                               : SE_INVALID_COLUMN_NUMBER;
            }
            case AE_NT_VX_PROXYCOLUMN:
            {
                AEProxyColumn* column = in_valueExpr->GetAsProxyColumn();
                return (in_relationalExpr == column->GetRelationalExpr()) ? column->GetColumnNum()
                                                                          : SE_INVALID_COLUMN_NUMBER;
            }
            default:
                return SE_INVALID_COLUMN_NUMBER;
        }
    }

    // A bound pairs with a pending bound of the other side on its column
    // into a range; else it waits, unless one of its side already waits
    // (the engine never decides which of two bounds is tighter).
    void ProcessInequality(AERelationalExpr* in_relation, AEComparison* in_comparison, vireo_uint16 in_columnNum,
                           AEValueExpr* in_value, bool in_isColumnOnRight, PendingBounds& io_lower,
                           PendingBounds& io_upper, AutoVector<AEIndexablePredicate>& io_predicates)
    {
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != in_columnNum);
        SEComparisonType compOp = in_comparison->GetComparisonOp();
        if (in_isColumnOnRight)
        {
            // The operator is turned round so that the column reads as the left operand: 5 < c
            // becomes c > 5, a lower bound on c.
            compOp = SEGetSwappedComparisonType(compOp);
        }
        // The last field marks an inclusive bound: true for c >= 5, false for c > 5.
        const RangePredicateEndpoint endpoint = { in_comparison, in_value,
                                                  (SE_COMP_GE == compOp) || (SE_COMP_LE == compOp) };
        const ColumnKey key(in_relation, in_columnNum);
        // Whatever is not a lower bound counts as an upper one, which holds only because the
        // caller has already dealt with equality, not-equal and unknown operators.
        const bool isLower = (SE_COMP_GT == compOp) || (SE_COMP_GE == compOp);
        PendingBounds& others = isLower ? io_upper : io_lower;
        PendingBounds::iterator other = others.find(key);
        // Inserting into a map leaves an existing entry alone, so the first bound of a side wins.
        // With c > 3, c > 5, c < 9 the second finds 3 waiting and is dropped, and the third makes
        // the range 3 to 9. The rows sought may therefore include some that the dropped conjunct
        // rejects.
        if (others.end() == other)
        {
            (isLower ? io_lower : io_upper).insert(std::make_pair(key, endpoint));
            return;
        }
        // The minimum goes first whichever bound arrived last. Passing the address of a local and
        // of a map entry works because the range predicate copies both endpoints.
        Append(io_predicates, isLower ? new AERangePredicate(in_relation, in_columnNum, &endpoint, &other->second)
                                      : new AERangePredicate(in_relation, in_columnNum, &other->second, &endpoint));
        // Erased only after the range has copied it. The column can then start afresh: after c > 3
        // and c < 9, a later c > 5 waits again and ends as a range of its own.
        others.erase(other);
    }

    void ProcessComparison(AERelationalExpr* in_relation, AEComparison* in_comparison, PendingBounds& io_lower,
                           PendingBounds& io_upper, AutoVector<AEIndexablePredicate>& io_predicates)
    {
        VIREO_ASSERT(in_comparison);
        // Excluding a single value gives no interval to seek, so the conjunct is left out rather
        // than reported as an error.
        if (SE_COMP_NE == in_comparison->GetComparisonOp())
        {
            return;
        }
        AEValueList* leftList = in_comparison->GetLeftOperand();
        AEValueList* rightList = in_comparison->GetRightOperand();
        // A row comparison says more than its first pair, and a seek cannot
        // serve it.
        if ((leftList->GetChildCount() > 1) || (rightList->GetChildCount() > 1))
        {
            return;
        }
        // Both lists are expected to hold at least one expression; the test above rules out only
        // the longer ones.
        AEValueExpr* left = leftList->GetValueExpr(0);
        AEValueExpr* right = rightList->GetValueExpr(0);
        const bool leftRefers = AETreeSearcher::IsRelationReferencedInSubTree(in_relation, left);
        const bool rightRefers = AETreeSearcher::IsRelationReferencedInSubTree(in_relation, right);
        // Exactly one side may mention the relation. With both, as in c = d on the same relation,
        // the value to seek is unknown until the row is read; with neither, there is no column to
        // seek on. The value side may still refer to other relations, as in a join condition.
        if (leftRefers == rightRefers)
        {
            return;
        }
        const vireo_uint16 columnNum = ExtractColumnReferenceIndex(in_relation, leftRefers ? left : right);
        // The side mentions the relation but is an expression over the column, not the column
        // itself.
        if (SE_INVALID_COLUMN_NUMBER == columnNum)
        {
            return;
        }
        AEValueExpr* value = leftRefers ? right : left;
        // The value is the source and the column the target, since the index stores keys in the
        // column's type. Swapping the arguments would change the answer, as the conversion rules
        // are not symmetric.
        if (!AEIndexUtilities::IsSupportedConversionForIndexing(*value->GetMetadata(),
                                                                *in_relation->GetColumn(columnNum)->GetMetadata()))
        {
            return;
        }
        const SEComparisonType compOp = in_comparison->GetComparisonOp();
        if (SE_COMP_EQ == compOp)
        {
            Append(io_predicates, new AEEqualityPredicate(in_comparison, in_relation, columnNum, value));
            return;
        }
        // Treats the operators from equality to less-or-equal as one contiguous run of the
        // enumeration, so reordering it would break this test. Anything outside raises here
        // instead of passing for an upper bound further on.
        if ((compOp < SE_COMP_EQ) || (compOp > SE_COMP_LE))
        {
            SETHROW(SEInvalidOperationException(
                VE_EK_INVALID_OPR, SEOperationSite("ProcessComparison", INDEX_UTILITIES_FILE, BAD_COMPARISON_LINE)));
        }
        // When the relation is on the right, the column is too, which tells the callee to turn the
        // operator round.
        ProcessInequality(in_relation, in_comparison, columnNum, value, rightRefers, io_lower, io_upper,
                          io_predicates);
    }

    void ProcessIn(AERelationalExpr* in_relation, AEInPredicate* in_inPredicate,
                   AutoVector<AEIndexablePredicate>& io_predicates)
    {
        VIREO_ASSERT(in_inPredicate);
        const vireo_uint16 columnNum =
            ExtractColumnReferenceIndex(in_relation, in_inPredicate->GetLeftOperand()->GetValueExpr(0));
        AENode* right = in_inPredicate->GetRightOperand();
        // These are the cases that the predicate's constructor would raise on or that a seek
        // cannot use: no plain column on the left, a right side that is not a value list, or a
        // list such as (1, d) where d belongs to the relation being sought.
        if ((SE_INVALID_COLUMN_NUMBER == columnNum) || (AE_NT_VALUELIST != right->GetNodeType()) ||
            AETreeSearcher::IsRelationReferencedInSubTree(in_relation, right))
        {
            return;
        }
        // The seek converts every value to the column's type.
        const SqlTypeMetadata& columnType = *in_relation->GetColumn(columnNum)->GetMetadata();
        AEValueList* values = right->GetAsValueList();
        // One unsuitable value rejects the whole list. Seeking with the remaining values would
        // miss the rows that match the one left out.
        for (vireo_uint32 i = 0; i < values->GetChildCount(); ++i)
        {
            if (!AEIndexUtilities::IsSupportedConversionForIndexing(*values->GetValueExpr(i)->GetMetadata(),
                                                                    columnType))
            {
                return;
            }
        }
        Append(io_predicates, new AEInIndexablePredicate(in_inPredicate, in_relation, columnNum));
    }

    // The text of a character-string literal; false for anything else.
    bool GetCharacterLiteralValue(const AEValueExpr* in_value, std::wstring& out_text)
    {
        // The node type is tested first because the literal accessor is meant for literal nodes
        // only. The output text is left untouched when the answer is false.
        if ((AE_NT_VX_LITERAL != in_value->GetNodeType()) ||
            (PS_LITERAL_CHARSTR != in_value->GetAsLiteral()->GetLiteralType()))
        {
            return false;
        }
        out_text = in_value->GetAsLiteral()->GetLiteralValue().GetAsPlatformWString();
        return true;
    }

    // Holds the index of each escaped character, not of the escape before it: for a!%b with escape
    // ! the set is {2}.
    typedef std::set<size_t> EscapedPositions;

    // The first in_char not at an escaped position, or npos.
    size_t FindStringNotStartingAt(const std::wstring& in_pattern, wchar_t in_char,
                                   const EscapedPositions& in_escaped)
    {
        size_t found = in_pattern.find(in_char);
        // With an empty set this is a plain search. Starting again one past the last character is
        // allowed and yields npos, so the loop ends at the end of the pattern.
        while ((std::wstring::npos != found) && (0 != in_escaped.count(found)))
        {
            found = in_pattern.find(in_char, found + 1);
        }
        return found;
    }

    // The character at in_index is an escape character.
    bool ShouldOmitPatternChar(size_t in_index, const EscapedPositions& in_escapedCharIndices)
    {
        return 0 != in_escapedCharIndices.count(in_index + 1);
    }

    std::wstring RemoveEscapeChars(const std::wstring& in_prefix, const EscapedPositions& in_escapedCharIndices)
    {
        // An escape always stands before the character it escapes, so index 0 can never be an
        // escaped position.
        VIREO_ASSERT(!in_escapedCharIndices.count(0));
        std::wstring unescaped;
        // For a!%b with escaped position 2, index 1 is dropped and a%b remains. For a!!b, also
        // with position 2, only the first ! goes, because index 3 is not escaped. The caller cuts
        // at an unescaped wildcard, so no escape is parted from its character.
        for (size_t i = 0; i < in_prefix.size(); ++i)
        {
            if (!ShouldOmitPatternChar(i, in_escapedCharIndices))
            {
                unescaped.push_back(in_prefix[i]);
            }
        }
        return unescaped;
    }

    // The positions the escape character escapes; an escape not followed by
    // itself, "_" or "%" raises SQL error 29. An escaped escape character
    // does not start an escape.
    void FindEscapedPositions(const std::wstring& in_pattern, wchar_t in_escape, EscapedPositions& out_escaped)
    {
        size_t position = in_pattern.find(in_escape);
        while (std::wstring::npos != position)
        {
            // The bounds test comes first, so a pattern ending in a lone escape raises the error
            // without reading past its end.
            const size_t next = position + 1;
            if ((next >= in_pattern.size()) ||
                ((in_escape != in_pattern[next]) && (L'_' != in_pattern[next]) && (L'%' != in_pattern[next])))
            {
                SETHROW(SESqlErrorException(SE_ERR_INVALID_ESC_SQNCE));
            }
            out_escaped.insert(next);
            // Resumes beyond the escaped character. In a!!% the escape at 1 covers 2 and the
            // search goes on from 3, so the percent sign there stays a wildcard.
            position = in_pattern.find(in_escape, next + 1);
        }
    }

    void ProcessLike(AERelationalExpr* in_relation, AELikePredicate* in_likePredicate,
                     AutoVector<AEIndexablePredicate>& io_predicates)
    {
        VIREO_ASSERT(in_likePredicate);
        const vireo_uint16 columnNum = ExtractColumnReferenceIndex(in_relation, in_likePredicate->GetLeftOperand());
        std::wstring pattern;
        // The pattern must be known now, so a parameter or an expression gives no predicate. A
        // pattern without any percent sign, such as abc or a_c, is left out as well, and its
        // escape character is then not checked here.
        if ((SE_INVALID_COLUMN_NUMBER == columnNum) ||
            !GetCharacterLiteralValue(in_likePredicate->GetRightOperand(), pattern) ||
            (std::wstring::npos == pattern.find(L'%')))
        {
            return;
        }
        EscapedPositions escaped;
        if (in_likePredicate->HasEscapeCharacter())
        {
            std::wstring escape;
            // Without the escape character at hand, it is unknown which wildcards are literal, so
            // no prefix can be derived.
            if (!GetCharacterLiteralValue(in_likePredicate->GetEscapeCharacter(), escape))
            {
                return;
            }
            // A wildcard cannot double as the escape, and an empty or longer string is no single
            // character. The literal access below is valid because the text was just read from a
            // character literal.
            if ((1 != escape.size()) || (L"%" == escape) || (L"_" == escape))
            {
                LocalizableStringVecBuilder params(1);
                params.AddParameter(in_likePredicate->GetEscapeCharacter()->GetAsLiteral()->GetLiteralValue());
                SETHROW(SESqlErrorException(SE_ERR_INVALID_ESC_CHAR, std::move(params.GetParameters())));
            }
            FindEscapedPositions(pattern, escape[0], escaped);
        }
        const size_t percent = FindStringNotStartingAt(pattern, L'%', escaped);
        // Every percent sign turned out to be escaped, so the pattern has no open end.
        if (std::wstring::npos == percent)
        {
            return;
        }
        const size_t underscore = FindStringNotStartingAt(pattern, L'_', escaped);
        // The prefix stops at the first live wildcard. ab%c is cut at 2 by the percent sign,
        // giving ab; a_b% is cut at 1 by the underscore, giving a.
        size_t cut = percent;
        bool isWholePattern = false;
        if (std::wstring::npos == underscore)
        {
            // The prefix says all that the pattern does only if nothing but percent signs follows
            // it: true for ab% and ab%%, false for ab%c. A live underscore anywhere, even in ab%_,
            // leaves the flag false. An escaped percent sign further on also makes it false, as
            // its escape character stops the run.
            isWholePattern = (std::wstring::npos == pattern.find_first_not_of(L'%', cut));
        }
        else if (underscore < cut)
        {
            cut = underscore;
        }
        std::wstring prefix = pattern.substr(0, cut);
        if (!escaped.empty())
        {
            prefix = RemoveEscapeChars(prefix, escaped);
        }
        // The emptiness test is needed because the prefix predicate refuses an empty prefix.
        // Patterns such as %a or _% have no prefix and are not whole either, so they append
        // nothing.
        if (!prefix.empty())
        {
            Append(io_predicates, new AEPrefixPredicate(in_likePredicate, in_relation, columnNum, vireo_wstring(prefix),
                                                        isWholePattern));
        }
        else if (isWholePattern)
        {
            Append(io_predicates, new AEIndexablePredicate(IPT_NOT_NULL, in_likePredicate, in_relation, columnNum));
        }
    }

    // The parent is passed separately from the null test because they differ for IS NOT NULL: the
    // parent is then the enclosing NOT, which is the conjunct that the predicate stands for.
    void ProcessNullPredicate(AERelationalExpr* in_indexedRelation, AEBooleanExpr* in_parentBooleanExpr,
                              AENullPredicate* in_nullPred, bool in_isNull,
                              AutoVector<AEIndexablePredicate>& io_predicates)
    {
        VIREO_ASSERT(in_indexedRelation);
        VIREO_ASSERT(in_parentBooleanExpr);
        VIREO_ASSERT(in_nullPred);
        AEValueExpr* nullExpr = in_nullPred->GetOperand()->GetValueExpr(0);
        VIREO_ASSERT(nullExpr);
        AERelationalExpr* nullRelationalExpr = nullptr;
        vireo_uint16 columnNum = SE_INVALID_COLUMN_NUMBER;
        switch (nullExpr->GetNodeType())
        {
            case AE_NT_VX_COLUMN:
                nullRelationalExpr = nullExpr->GetAsColumn()->GetNamedRelationalExpr();
                columnNum = nullExpr->GetAsColumn()->GetColumnNum();
                break;
            case AE_NT_VX_PROXYCOLUMN:
                nullRelationalExpr = nullExpr->GetAsProxyColumn()->GetRelationalExpr();
                columnNum = nullExpr->GetAsProxyColumn()->GetColumnNum();
                break;
            default:
                return;
        }
        VIREO_ASSERT(nullRelationalExpr);
        // A null test on a column of some other relation is no error; it just has nothing to offer
        // this index.
        if (in_indexedRelation == nullRelationalExpr)
        {
            Append(io_predicates, new AEIndexablePredicate(in_isNull ? IPT_NULL : IPT_NOT_NULL, in_parentBooleanExpr,
                                                           nullRelationalExpr, columnNum));
        }
    }

    bool IsTimestampType(vireo_int16 in_type)
    {
        // ODBC 2 and ODBC 3 use different codes for the same type, so both are accepted here and
        // in the date and time test below.
        return (SQL_TYPE_TIMESTAMP == in_type) || (SQL_TIMESTAMP == in_type);
    }

    bool IsDateOrTimeType(vireo_int16 in_type)
    {
        return (SQL_DATE == in_type) || (SQL_TIME == in_type) || (SQL_TYPE_DATE == in_type) ||
               (SQL_TYPE_TIME == in_type);
    }

    // Bit (type - SQL_INTERVAL_YEAR) of an interval type.
    constexpr unsigned IntervalBit(int in_type)
    {
        // The argument must be an interval code, as a smaller one would give a negative shift.
        // Year gives bit 0, month bit 1, and minute-to-second, the last, bit 12.
        return 1u << (in_type - SQL_INTERVAL_YEAR);
    }

    // The interval targets a seek may convert each interval source to, by
    // source (SQL_INTERVAL_YEAR first): the target's finest field is at
    // least as fine as the source's, within the same family.
    const unsigned YEAR_TARGETS = IntervalBit(SQL_INTERVAL_YEAR) | IntervalBit(SQL_INTERVAL_MONTH) |
                                  IntervalBit(SQL_INTERVAL_YEAR_TO_MONTH);
    const unsigned MONTH_TARGETS = IntervalBit(SQL_INTERVAL_MONTH) | IntervalBit(SQL_INTERVAL_YEAR_TO_MONTH);
    // The day-time masks build on one another from the finest field up: a source with coarser
    // fields accepts all targets of the finer ones plus those ending in its own field. An hour may
    // thus go to day-to-hour or to minute, but not to day, which would lose hours.
    const unsigned SECOND_TARGETS = IntervalBit(SQL_INTERVAL_SECOND) | IntervalBit(SQL_INTERVAL_DAY_TO_SECOND) |
                                    IntervalBit(SQL_INTERVAL_HOUR_TO_SECOND) |
                                    IntervalBit(SQL_INTERVAL_MINUTE_TO_SECOND);
    const unsigned MINUTE_TARGETS = SECOND_TARGETS | IntervalBit(SQL_INTERVAL_MINUTE) |
                                    IntervalBit(SQL_INTERVAL_DAY_TO_MINUTE) | IntervalBit(SQL_INTERVAL_HOUR_TO_MINUTE);
    const unsigned HOUR_TARGETS =
        MINUTE_TARGETS | IntervalBit(SQL_INTERVAL_HOUR) | IntervalBit(SQL_INTERVAL_DAY_TO_HOUR);
    const unsigned DAY_TARGETS = HOUR_TARGETS | IntervalBit(SQL_INTERVAL_DAY);

    // Indexed by the source code minus SQL_INTERVAL_YEAR, so the entries must follow the numeric
    // order of the codes. A compound type takes the mask of its last field: day-to-hour uses the
    // hour mask.
    const unsigned INTERVAL_TARGETS[] = {
        YEAR_TARGETS,   // SQL_INTERVAL_YEAR
        MONTH_TARGETS,  // SQL_INTERVAL_MONTH
        DAY_TARGETS,    // SQL_INTERVAL_DAY
        HOUR_TARGETS,   // SQL_INTERVAL_HOUR
        MINUTE_TARGETS, // SQL_INTERVAL_MINUTE
        SECOND_TARGETS, // SQL_INTERVAL_SECOND
        MONTH_TARGETS,  // SQL_INTERVAL_YEAR_TO_MONTH
        HOUR_TARGETS,   // SQL_INTERVAL_DAY_TO_HOUR
        MINUTE_TARGETS, // SQL_INTERVAL_DAY_TO_MINUTE
        SECOND_TARGETS, // SQL_INTERVAL_DAY_TO_SECOND
        MINUTE_TARGETS, // SQL_INTERVAL_HOUR_TO_MINUTE
        SECOND_TARGETS, // SQL_INTERVAL_HOUR_TO_SECOND
        SECOND_TARGETS, // SQL_INTERVAL_MINUTE_TO_SECOND
    };
    // Guards the length only, 13 entries; a wrong order would still build.
    static_assert(sizeof(INTERVAL_TARGETS) / sizeof(INTERVAL_TARGETS[0]) ==
                      SQL_INTERVAL_MINUTE_TO_SECOND - SQL_INTERVAL_YEAR + 1,
                  "one entry per interval type");

    bool IsIntervalCode(vireo_int16 in_type)
    {
        // Depends on the interval codes being contiguous, and must hold before a code is used as a
        // table index or a shift.
        return (SQL_INTERVAL_YEAR <= in_type) && (in_type <= SQL_INTERVAL_MINUTE_TO_SECOND);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    void AEIndexUtilities::ExtractIndexablePredicates(AERelationalExpr* in_indexedRelation,
                                                      const std::vector<AEBooleanExpr*>& in_conjuncts,
                                                      AutoVector<AEIndexablePredicate>& out_predicates)
    {
        VIREO_ASSERT(in_indexedRelation);
        // Both maps live for one call, so bounds pair up only within the same set of conjuncts,
        // whatever their order there.
        PendingBounds lower;
        PendingBounds upper;
        for (AEBooleanExpr* conjunct : in_conjuncts)
        {
            // Predicates from earlier conjuncts are already in the output list when this raises.
            // The list is appended to and never cleared here.
            if (nullptr == conjunct)
            {
                SETHROW(SEInvalidArgumentException(VE_EK_INVALID_ARG,
                                                   SESourceSite(INDEX_UTILITIES_FILE, NULL_CONJUNCT_LINE)));
            }
            switch (conjunct->GetNodeType())
            {
                case AE_NT_BX_COMPARISON:
                    ProcessComparison(in_indexedRelation, conjunct->GetAsComparison(), lower, upper, out_predicates);
                    break;
                case AE_NT_BX_IN:
                    ProcessIn(in_indexedRelation, conjunct->GetAsInPredicate(), out_predicates);
                    break;
                case AE_NT_BX_LIKE:
                    ProcessLike(in_indexedRelation, conjunct->GetAsLikePredicate(), out_predicates);
                    break;
                case AE_NT_BX_NULL:
                    ProcessNullPredicate(in_indexedRelation, conjunct, conjunct->GetAsNullPredicate(), true,
                                         out_predicates);
                    break;
                case AE_NT_BX_NOT:
                {
                    AEBooleanExpr* operand = conjunct->GetAsNot()->GetOperand();
                    VIREO_ASSERT(operand);
                    // Only NOT around a null test is understood. Any other negation is passed
                    // over, as the seek for its operand would find the wrong rows.
                    if (AE_NT_BX_NULL == operand->GetNodeType())
                    {
                        ProcessNullPredicate(in_indexedRelation, conjunct, operand->GetAsNullPredicate(), false,
                                             out_predicates);
                    }
                    break;
                }
                // Other nodes, such as a disjunction, are simply left out of the result.
                default:
                    break;
            }
        }
        // Has to wait for the end of the loop, since a partner may come with the last conjunct. A
        // column cannot be waiting on both sides, because the second bound would have paired with
        // the first. Within each side the ranges come out in column order, not in conjunct order.
        for (const PendingBounds::value_type& bound : lower)
        {
            Append(out_predicates,
                   new AERangePredicate(bound.first.first, bound.first.second, &bound.second, nullptr));
        }
        for (const PendingBounds::value_type& bound : upper)
        {
            Append(out_predicates,
                   new AERangePredicate(bound.first.first, bound.first.second, nullptr, &bound.second));
        }
    }

    bool AEIndexUtilities::IsSupportedConversionForIndexing(const SqlTypeMetadata& in_source,
                                                            const SqlTypeMetadata& in_target)
    {
        // Only the target's user-defined type matters here; that of the source is not examined.
        if (0 != in_target.GetUserDataType())
        {
            return false;
        }
        // One number has many spellings, such as 1, 01 and 1.0, so a seek for a single text could
        // miss matching rows. The opposite direction, text to number, passes this test.
        if (!in_source.IsAnyCharacterType() && in_target.IsAnyCharacterType())
        {
            return false;
        }
        const vireo_int16 source = in_source.GetSqlType();
        const vireo_int16 target = in_target.GetSqlType();
        // A date or time alone cannot hold a full timestamp, so converting the value would drop
        // part of it and change what is sought.
        if (IsTimestampType(source) && IsDateOrTimeType(target))
        {
            return false;
        }
        // Tested from the source side only: an interval never converts to another kind of type,
        // while a non-interval source with an interval target falls through to the final
        // acceptance.
        if (IsIntervalCode(source))
        {
            return IsIntervalCode(target) &&
                   (0 != (INTERVAL_TARGETS[source - SQL_INTERVAL_YEAR] & IntervalBit(target)));
        }
        // Accepts by default, so a pair that must not be used for seeking needs its own refusal
        // above.
        return true;
    }
}
}
