#ifndef VIREO_SQLENGINE_AELIKEPREDICATE_H
#define VIREO_SQLENGINE_AELIKEPREDICATE_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // value LIKE pattern [ESCAPE escape]: child 0 the value, 1 the pattern,
    // 2 the escape character when there is one. Built, it checks that both
    // are, or convert to, character data and derives the character type and
    // attributes of the match; giving or taking the escape character later
    // derives nothing.
    class AELikePredicate :
        public AEBinaryExprT<AEBooleanExpr, AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>,
                             Support::SharedPtr<AEValueExpr>>
    {
    public:
        // A null value or pattern raises SEInvalidArgumentException, a null
        // context fails the assertion, operands that are not character data
        // raise SQL error 23; in_escape may be null.
        AELikePredicate(RURExtDataEngineContext* in_context, Support::SharedPtr<AEValueExpr> in_value,
                        Support::SharedPtr<AEValueExpr> in_pattern, Support::SharedPtr<AEValueExpr> in_escape);

        ~AELikePredicate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AELikePredicate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // 3 with an escape character, else 2.
        vireo_uint32 GetChildCount() const override;
        // Index 2 is the escape character; without one, or beyond,
        // SEInvalidArgumentException.
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        bool IsPredicate() const override;
        AELikePredicate* GetAsLikePredicate() override;
        const AELikePredicate* GetAsLikePredicate() const override;

        bool HasEscapeCharacter() const
        {
            return !m_escape.IsNull();
        }

        // Null when there is none; not transferred.
        AEValueExpr* GetEscapeCharacter() const
        {
            return m_escape.Get();
        }

        // None held: SEInvalidOperationException.
        Support::SharedPtr<AEValueExpr> TakeEscapeCharacter();

        // Null: SEInvalidArgumentException; one already held:
        // SEInvalidOperationException (take it first).
        void SetEscapeCharacter(Support::SharedPtr<AEValueExpr> in_escape);

        void InitializeMetadata(RURExtDataEngineContext* in_context);

    private:
        AELikePredicate(const AELikePredicate& in_other);

        Support::SharedPtr<AEValueExpr> m_escape;
    };
}
}

#endif
