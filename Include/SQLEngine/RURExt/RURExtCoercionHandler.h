/*
 * Gives a data store a base with a neutral answer for each coercion hook, so that it overrides
 * just the operators whose typing it wants to change. The hooks come in two forms: a type hook
 * sees the two operand types and returns a TypeResult, while a column-metadata hook edits a result
 * passed to it. Comparison and IN have a type hook alone; LIKE, the arithmetic operators, the set
 * operations and the remaining case have both.
 */
#ifndef VIREO_SQLENGINE_RUREXTCOERCIONHANDLER_H
#define VIREO_SQLENGINE_RUREXTCOERCIONHANDLER_H

#include "SQLEngine/RURExt/ICoercionHandler.h"

namespace Vireo
{
namespace SQLEngine
{
    // The default hooks: every type hook answers null and every
    // column-metadata hook changes nothing, so the engine's rules apply.
    class RURExtCoercionHandler : public ICoercionHandler
    {
    public:
        ~RURExtCoercionHandler() override;

        TypeResult CoerceComparisonType(const Type& in_left, const Type& in_right) override;
        // One result is asked for the whole candidate list, not one for each pair, so an override
        // has to weigh the left type against all the span's entries together.
        TypeResult CoerceInType(const Type& in_left,
                                Support::Span<const Type* const> in_candidates) override;
        TypeResult CoerceLikeType(const Type& in_left, const Type& in_right) override;
        // ESCAPE is optional in a LIKE, so in_escape is a pointer and an override must check it
        // for null before reading it.
        void CoerceLikeColumnMetadata(const ColumnMetadata& in_value, const ColumnMetadata& in_pattern,
                                      const ColumnMetadata* in_escape, ColumnMetadata* io_result) override;
        TypeResult CoerceDivideType(const Type& in_left, const Type& in_right) override;
        // io_result goes in as well as out: an override that returns without touching it keeps
        // what the caller put there.
        void CoerceDivideColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        // Operand order matters for minus and divide, so an override must not treat left and right
        // as interchangeable.
        TypeResult CoerceMinusType(const Type& in_left, const Type& in_right) override;
        void CoerceMinusColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceMultiplyType(const Type& in_left, const Type& in_right) override;
        void CoerceMultiplyColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoercePlusType(const Type& in_left, const Type& in_right) override;
        void CoercePlusColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceUnionType(const Type& in_left, const Type& in_right) override;
        TypeResult CoerceExceptType(const Type& in_left, const Type& in_right) override;
        TypeResult CoerceIntersectType(const Type& in_left, const Type& in_right) override;
        void CoerceUnionColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        void CoerceExceptColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        void CoerceIntersectColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        // The arguments do not say which operation is being typed, so an override can decide by
        // the two operand types alone.
        TypeResult CoerceOtherType(const Type& in_left, const Type& in_right) override;
        void CoerceOtherColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
    };
}
}

#endif
