/*
 * Evaluates SQL LIKE one row at a time, with TRUE, FALSE or UNKNOWN as the result. The constructor
 * makes one buffer for each operand and registers two listeners, one on the inputs of the match
 * value and one shared by the pattern and the escape. Evaluate fetches the operands, settles the
 * empty-string and null rules, and then lets the listeners' flags decide how much work is left:
 * compile a new matcher, match again, or return the cached result. The operands must be open
 * before rows are evaluated, and Open, Close and Reset are passed on to them.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETLikePredicate.h"

#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/LocalizableString.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const LIKE_FILE = "Executor/ETree/Boolean/ETLikePredicate";

        // An escape that is itself a wildcard could never be told apart.
        const Support::vireo_wstring g_underscore(L"_");
        const Support::vireo_wstring g_percent(L"%");

        // These are separate bits that CheckListeners combines: 0 lets the cached result stand, 2
        // asks for a new match only, and 3 for both a new matcher and a new match.
        const vireo_uint32 LIKE_PATTERN_CHANGED = 1;
        const vireo_uint32 LIKE_MATCH_CHANGED = 2;

        // The typed predicate always carries a collation; an untyped one
        // has nothing to compile the pattern with.
        Support::SharedPtr<RUR::ICollation> LikeCollationOf(AELikePredicate* in_predicate)
        {
            // This runs in the constructor's initializer list, so a null predicate or missing
            // metadata is refused before the constructor body dereferences either.
            const RUR::RURColumnMetadata* column =
                (nullptr == in_predicate) ? nullptr : in_predicate->GetColumnMetadata();
            if ((nullptr == column) || column->m_collation.IsNull() || (nullptr == in_predicate->GetMetadata()))
            {
                SE_THROW_INVALID_ARG(LIKE_FILE);
            }
            return column->m_collation;
        }

        bool IsNullOrEmpty(const Support::SqlData& in_data)
        {
            return in_data.IsNull() || (0 == in_data.GetLength());
        }
    }

    ETLikePredicate::ETLikePredicate(AELikePredicate* in_predicate, bool in_emptyIsNull,
                                     Support::SharedPtr<ETValueExpr> in_match,
                                     Support::SharedPtr<ETValueExpr> in_pattern,
                                     Support::SharedPtr<ETValueExpr> in_escape) :
        ETBinaryExprT(std::move(in_match), std::move(in_pattern)),
        m_cachedResult(ET_FALSE),
        m_collation(LikeCollationOf(in_predicate)),
        m_escape(std::move(in_escape)),
        m_matchValueSqlData(nullptr),
        m_patternValueSqlData(nullptr),
        m_escapeValueSqlData(nullptr),
        m_emptyIsNull(in_emptyIsNull)
    {
        // Nothing is compiled or matched yet.
        m_patternEscapeListener.SetCacheInvalid(true);
        m_matchListener.SetCacheInvalid(true);
        // Initialize looks at m_escape to decide whether an escape buffer is needed, so it can run
        // only once that member has been set.
        Initialize(*in_predicate->GetMetadata());
        SetMatchListeners(in_predicate->GetLeftOperand());
        SetPatternEscapeListeners(in_predicate->GetRightOperand());
        if (in_predicate->HasEscapeCharacter())
        {
            // The escape goes on the pattern's listener because it is compiled into the matcher: a
            // change in either one has to force a recompile.
            SetPatternEscapeListeners(in_predicate->GetEscapeCharacter());
        }
    }

    ETLikePredicate::~ETLikePredicate()
    {
        // Members go in reverse order: the escape operand, the matcher, the
        // collation, the escape, pattern and match buffers; then the base
        // releases the pattern and the match value.
    }

    void ETLikePredicate::Initialize(const Support::SqlTypeMetadata& in_metadata)
    {
        m_matchRequest.emplace(in_metadata, true);
        // The whole value is asked for, since a match on a truncated text could give a different
        // answer.
        m_matchRequest->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        // The pointer is borrowed from the request, which has to exist first and must outlive each
        // use of the pointer.
        m_matchValueSqlData = m_matchRequest->GetSqlData();
        m_patternRequest.emplace(in_metadata, true);
        m_patternRequest->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        m_patternValueSqlData = m_patternRequest->GetSqlData();
        if (!m_escape.IsNull())
        {
            m_escapeRequest.emplace(in_metadata, true);
            m_escapeRequest->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            // Without an escape operand this pointer stays null, and CheckListeners tests for that
            // before it touches the buffer.
            m_escapeValueSqlData = m_escapeRequest->GetSqlData();
        }
        // The matcher reads both in the pattern's encoding.
        if (m_patternValueSqlData->GetMetadata()->GetEncoding() != m_matchValueSqlData->GetMetadata()->GetEncoding())
        {
            Support::Impl::throw_assertion_exception(
                "Initialize", LIKE_FILE, __LINE__, "%s",
                "m_patternValueSqlData->GetMetadata()->GetEncoding() == "
                "m_matchValueSqlData->GetMetadata()->GetEncoding()");
        }
    }

    void ETLikePredicate::SetPatternEscapeListeners(AENode* in_node)
    {
        // A null relation means that no column is left out: the relation behind each column in the
        // operand counts as an input.
        m_patternEscapeListener.RegisterDependencies(in_node, nullptr);
    }

    void ETLikePredicate::SetMatchListeners(AENode* in_node)
    {
        m_matchListener.RegisterDependencies(in_node, nullptr);
    }

    vireo_uint32 ETLikePredicate::CheckListeners()
    {
        // The buffers are reused from row to row, so the null mark and length of the last row are
        // wiped before the next fetch. Evaluate must therefore call this before RetrieveData, not
        // after it.
        m_matchValueSqlData->SetNull(false);
        m_matchValueSqlData->SetLength(0);
        m_patternValueSqlData->SetNull(false);
        m_patternValueSqlData->SetLength(0);
        if (nullptr != m_escapeValueSqlData)
        {
            m_escapeValueSqlData->SetNull(false);
            m_escapeValueSqlData->SetLength(0);
        }
        // The flags are only read here. Evaluate clears each one after the work it stands for is
        // done, so a row that returns early loses no pending change.
        vireo_uint32 code = 0;
        if (m_patternEscapeListener.IsCacheInvalid())
        {
            code |= LIKE_PATTERN_CHANGED;
        }
        if (m_matchListener.IsCacheInvalid())
        {
            code |= LIKE_MATCH_CHANGED;
        }
        return code;
    }

    bool ETLikePredicate::DoNullCheck() const
    {
        // A null on either side makes LIKE UNKNOWN: 'abc' LIKE NULL and NULL LIKE 'a%' both stop
        // here.
        return !m_matchValueSqlData->IsNull() && !m_patternValueSqlData->IsNull();
    }

    bool ETLikePredicate::DoEmptyStringCheck() const
    {
        // Both sides have to be null or empty. With the option on, '' LIKE NULL is TRUE, while ''
        // LIKE 'a' fails this test and goes on to the matcher.
        return m_emptyIsNull && IsNullOrEmpty(*m_matchValueSqlData) && IsNullOrEmpty(*m_patternValueSqlData);
    }

    void ETLikePredicate::ValidateEscape()
    {
        // Counted in characters, as the string functions and the index road
        // count them: a supplementary-plane character (a UTF-16 pair) is one.
        const Support::vireo_wstring escape(*m_escapeValueSqlData);
        const char16_t* units = escape.GetConstBuffer();
        // A pair is a high surrogate followed by a low one. U+1F600 is stored as D83D DE00 and
        // passes as one character; "ab" also has two units, but 0x61 is below 0xD800, so it is
        // refused. An empty escape fails as well, having neither one unit nor a pair.
        const bool isPair = (2 == escape.GetLength()) && (nullptr != units) && (0xD800 <= units[0]) &&
                            (units[0] <= 0xDBFF) && (0xDC00 <= units[1]) && (units[1] <= 0xDFFF);
        if (((1 != escape.GetLength()) && !isPair) || (g_underscore == escape) || (g_percent == escape))
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_ESC_CHAR),
                                        std::vector<Support::LocalizableString>{ escape }));
        }
    }

    ETBoolean ETLikePredicate::Evaluate()
    {
        const vireo_uint32 code = CheckListeners();
        m_left->RetrieveData(*m_matchRequest);
        m_right->RetrieveData(*m_patternRequest);
        // Both rules come before the cache and leave the flags set, so the
        // next row that gets past them compiles and matches as needed.
        if (DoEmptyStringCheck())
        {
            // This test has to come before the null check: with the option on, NULL LIKE NULL is
            // TRUE, and the other order would make it UNKNOWN.
            return ET_TRUE;
        }
        if (!DoNullCheck())
        {
            return ET_UNKNOWN;
        }
        bool rematch = (0 != (code & LIKE_MATCH_CHANGED));
        if (0 != (code & LIKE_PATTERN_CHANGED))
        {
            const void* escapeBytes = nullptr;
            vireo_uint32 escapeLength = 0;
            if (!m_escape.IsNull())
            {
                // The escape is fetched only when a recompile is due. That is enough because its
                // inputs set the same flag as the pattern's.
                m_escape->RetrieveData(*m_escapeRequest);
                if (m_escapeValueSqlData->IsNull())
                {
                    // The pattern flag is still set at this point, so the next row that gets this
                    // far fetches the escape again instead of using an older matcher.
                    return ET_UNKNOWN;
                }
                ValidateEscape();
                // The value's own bytes in its own encoding, not the decoded
                // text.
                escapeBytes = m_escapeValueSqlData->GetBuffer();
                escapeLength = m_escapeValueSqlData->GetLength();
            }
            // Only a matcher that was made replaces the old one, and only
            // then is the flag consumed. The matcher takes an escape of one
            // character in as many code units as it has.
            m_matcher = m_collation->CreateLikeMatcher(
                m_patternValueSqlData->GetBuffer(), m_patternValueSqlData->GetLength(), escapeBytes, escapeLength,
                m_patternValueSqlData->GetMetadata()->GetEncoding());
            m_patternEscapeListener.SetCacheInvalid(false);
            // The cached result came from the previous matcher, so it has to be computed again
            // even if the match value did not change.
            rematch = true;
        }
        if (rematch)
        {
            // Only TRUE or FALSE is ever cached; UNKNOWN is returned earlier and leaves the cache
            // as it was. If no input changes between two rows, the second one skips this step and
            // gets the stored answer.
            m_cachedResult =
                m_matcher->Match(m_matchValueSqlData->GetBuffer(), m_matchValueSqlData->GetLength()) ? ET_TRUE
                                                                                                     : ET_FALSE;
            // This is right even when only the pattern changed, because the match has just used
            // the value fetched for this row.
            m_matchListener.SetCacheInvalid(false);
        }
        return m_cachedResult;
    }

    void ETLikePredicate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", LIKE_FILE, __LINE__, "%s", "in_visitor");
        }
        in_visitor->VisitLikePredicate(this);
    }

    ETNodeType ETLikePredicate::GetNodeType() const
    {
        return ET_NT_LIKE_PREDICATE;
    }

    Support::vireo_wstring ETLikePredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETLikePredicate");
    }

    void ETLikePredicate::Close()
    {
        m_left->Close();
        m_right->Close();
        // The base holds only the match value and the pattern. The escape is an extra, optional
        // operand, so each of these calls must be passed on to it separately.
        if (!m_escape.IsNull())
        {
            m_escape->Close();
        }
    }

    bool ETLikePredicate::IsOpen() const
    {
        // A missing escape counts as open; otherwise a LIKE without one could never report itself
        // open.
        return m_left->IsOpen() && m_right->IsOpen() && (m_escape.IsNull() || m_escape->IsOpen());
    }

    // Only the operands are reset. The matcher, the cached result and both flags stay, so a result
    // can survive a reset until a listener reports a changed input.
    void ETLikePredicate::Reset()
    {
        m_left->Reset();
        m_right->Reset();
        if (!m_escape.IsNull())
        {
            m_escape->Reset();
        }
    }

    void ETLikePredicate::Open()
    {
        m_left->Open();
        m_right->Open();
        if (!m_escape.IsNull())
        {
            m_escape->Open();
        }
    }
}
}
