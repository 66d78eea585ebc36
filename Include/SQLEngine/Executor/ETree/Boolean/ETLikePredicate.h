#ifndef VIREO_SQLENGINE_ETLIKEPREDICATE_H
#define VIREO_SQLENGINE_ETLIKEPREDICATE_H

#include <optional>

#include "RUR/ICollation.h"
#include "RUR/ILikeMatcher.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AELikePredicate;
    class AENode;

    // match LIKE pattern [ESCAPE escape] for the current row. The collation
    // compiles the pattern into a matcher; this node keeps that matcher and
    // the last answer, and asks again only what may have changed: the
    // relations and parameters the operands depend on set one of two flags
    // when they move or change (pattern or escape: compile again; match
    // value: match again). Literal operands are compiled and matched once.
    class ETLikePredicate
        : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                               Support::SharedPtr<ETValueExpr>>
    {
    public:
        // in_predicate is read only here: its metadata types the buffers,
        // its column metadata gives the collation, and its operands name
        // what the flags listen to. in_escape may be null. A null match
        // value or pattern raises SEInvalidArgumentException; whatever was
        // built is released when a step fails.
        ETLikePredicate(AELikePredicate* in_predicate, bool in_emptyIsNull, Support::SharedPtr<ETValueExpr> in_match,
                        Support::SharedPtr<ETValueExpr> in_pattern, Support::SharedPtr<ETValueExpr> in_escape);

        // Does not unregister the flags: what they listen to belongs to the
        // same tree and goes with it.
        ~ETLikePredicate() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETLikePredicate".
        Support::vireo_wstring GetLogString() const override;

        // Match value, pattern, then the escape operand when there is one.
        void Close() override;
        bool IsOpen() const override;
        // The operands only: the matcher, the answer and the flags survive,
        // and the flags tell what changed since.
        void Reset() override;
        void Open() override;

        // NULL and empty-string rules first, then the cache. An escape that
        // is not one character (one UTF-16 code unit or pair), or is "_" or
        // "%", raises SQL error 28 and leaves the cache and the flags as
        // they were.
        ETBoolean Evaluate() override;

    private:
        // An invalidation flag held as a member, not as a base.
        class Listener : public ETCacheInvalidationListener
        {
        };

        ETLikePredicate(const ETLikePredicate&) = delete;
        ETLikePredicate& operator=(const ETLikePredicate&) = delete;

        // Whole-value buffers for the predicate's type; the escape buffer
        // only with an escape operand.
        void Initialize(const Support::SqlTypeMetadata& in_metadata);

        // Bit 0: pattern or escape may have changed; bit 1: the match value.
        // Clears the buffers' NULL flags and lengths, not the flags.
        vireo_uint32 CheckListeners();

        bool DoNullCheck() const;
        bool DoEmptyStringCheck() const;

        void SetPatternEscapeListeners(AENode* in_node);
        void SetMatchListeners(AENode* in_node);

        // The escape value is neither too long, too short nor a wildcard.
        void ValidateEscape();

        std::optional<Support::DataRequest> m_matchRequest;
        std::optional<Support::DataRequest> m_patternRequest;
        std::optional<Support::DataRequest> m_escapeRequest;
        ETBoolean m_cachedResult;
        Listener m_patternEscapeListener;
        Listener m_matchListener;
        Support::SharedPtr<RUR::ICollation> m_collation;
        Support::AutoPtr<RUR::ILikeMatcher> m_matcher;
        Support::SharedPtr<ETValueExpr> m_escape;
        Support::SqlData* m_matchValueSqlData;
        Support::SqlData* m_patternValueSqlData;
        Support::SqlData* m_escapeValueSqlData;
        bool m_emptyIsNull;
    };
}
}

#endif
