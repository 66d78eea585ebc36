#ifndef VIREO_SQLENGINE_AETARGETTYPING_H
#define VIREO_SQLENGINE_AETARGETTYPING_H

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AELiteral;
    class AESetClause;
    class AEValueExpr;

    // How the data-changing statements type a value that feeds a target
    // column, once for INSERT, SET clauses and MERGE.
    class AETargetTyping
    {
    public:
        // A numeric literal for a numeric column of another type takes the
        // column's type when that is exact numeric, else the type the two
        // are compared in; any other literal is left alone.
        static void RetypeNumericLiteral(AELiteral& io_literal, const Support::SqlTypeMetadata& in_target);

        // A DEFAULT refers to the target's metadata; a literal is retyped as
        // above. False for any other value, which keeps its type.
        static bool TypeForTarget(AEValueExpr& io_value, const Support::SqlTypeMetadata& in_target);

        // A DEFAULT assigned by the clause refers to its column's metadata,
        // which copies keep; any other value is left alone.
        static void ReferDefaultToColumn(AESetClause& io_clause);
    };
}
}

#endif
