#ifndef VIREO_SQLENGINE_AEBOOLEANEXPR_H
#define VIREO_SQLENGINE_AEBOOLEANEXPR_H

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEAnd;
    class AEBinaryBooleanExpr;
    class AEBooleanTrue;
    class AEComparison;
    class AEExistsPredicate;
    class AEInPredicate;
    class AELikePredicate;
    class AENot;
    class AENullPredicate;
    class AEOr;
    class AEQuantifiedComparison;
    class ETBooleanExpr;

    // The base of every boolean node: search conditions are trees of them.
    // A predicate that compares values keeps here the type both operands are
    // converted to and the coerced column attributes; the optimizer marks a
    // condition it has placed; the materializer links the execution form it
    // built (never copied). Its down-casts refuse unless the class of that
    // kind answers.
    class AEBooleanExpr : public AENode
    {
    public:
        ~AEBooleanExpr() override;

        bool IsBooleanExpr() const override;
        AEBooleanExpr* GetAsBooleanExpr() override;
        const AEBooleanExpr* GetAsBooleanExpr() const override;

        virtual bool IsBinaryBooleanExpr() const;
        virtual AEBinaryBooleanExpr* GetAsBinaryBooleanExpr();
        virtual const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const;

        // True for the predicates, false for AND, OR, NOT and TRUE.
        virtual bool IsPredicate() const;

        // Takes the type over, destroying the one held before.
        virtual void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata);
        // Null when none is held.
        virtual Support::SqlTypeMetadata* GetMetadata() const;

        virtual void SetColumnMetadata(Support::AutoPtr<RUR::RURColumnMetadata> in_metadata);
        virtual RUR::RURColumnMetadata* GetColumnMetadata();
        virtual const RUR::RURColumnMetadata* GetColumnMetadata() const;

        virtual void SetHasBeenOptimized(bool in_hasBeenOptimized);
        virtual bool HasBeenOptimized() const;

        virtual AEAnd* GetAsAnd();
        virtual const AEAnd* GetAsAnd() const;
        virtual AEBooleanTrue* GetAsBooleanTrue();
        virtual const AEBooleanTrue* GetAsBooleanTrue() const;
        virtual AEComparison* GetAsComparison();
        virtual const AEComparison* GetAsComparison() const;
        virtual AEExistsPredicate* GetAsExistsPredicate();
        virtual const AEExistsPredicate* GetAsExistsPredicate() const;
        virtual AEInPredicate* GetAsInPredicate();
        virtual const AEInPredicate* GetAsInPredicate() const;
        virtual AELikePredicate* GetAsLikePredicate();
        virtual const AELikePredicate* GetAsLikePredicate() const;
        virtual AENot* GetAsNot();
        virtual const AENot* GetAsNot() const;
        virtual AENullPredicate* GetAsNullPredicate();
        virtual const AENullPredicate* GetAsNullPredicate() const;
        virtual AEOr* GetAsOr();
        virtual const AEOr* GetAsOr() const;
        virtual AEQuantifiedComparison* GetAsQuantifiedComparison();
        virtual const AEQuantifiedComparison* GetAsQuantifiedComparison() const;

        ETBooleanExpr* GetMaterializedExpr() const
        {
            return m_materializedExpr;
        }

        void SetMaterializedExpr(ETBooleanExpr* in_expr)
        {
            m_materializedExpr = in_expr;
        }

    protected:
        AEBooleanExpr();

        // Copies of the metadata, those kept aside too, the flag; no
        // execution form.
        AEBooleanExpr(const AEBooleanExpr& in_other);

        // For a predicate typed again once its markers have their bound
        // types, given the types it compares. All numbers: it keeps aside,
        // the first time, the type and column attributes it was built with
        // and answers true, for the caller to derive its own again from
        // the bound types, as it would for literals of those types (a type
        // from a marker's sibling would narrow a value past the sibling's
        // range, or drop its fraction). Otherwise it holds the built ones
        // again, when kept, and answers false.
        bool RetypesForBoundMarkers(Support::Span<const Support::SqlTypeMetadata* const> in_types);

    private:
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::AutoPtr<RUR::RURColumnMetadata> m_columnMetadata;
        // Null until RetypesForBoundMarkers first answers true.
        Support::AutoPtr<Support::SqlTypeMetadata> m_builtMetadata;
        Support::AutoPtr<RUR::RURColumnMetadata> m_builtColumnMetadata;
        bool m_hasBeenOptimized;
        ETBooleanExpr* m_materializedExpr;
    };
}
}

#endif
