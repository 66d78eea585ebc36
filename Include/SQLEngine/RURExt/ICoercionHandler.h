#ifndef VIREO_SQLENGINE_ICOERCIONHANDLER_H
#define VIREO_SQLENGINE_ICOERCIONHANDLER_H

#include "SQLEngine/SEDefs.h"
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
    // The data engine's hooks that may override the engine's own coercion.
    // A type hook is given the operands' types and returns a new type, or
    // null to let the engine's rules decide. A column-metadata hook adjusts
    // in place the result the engine has already filled. The Other hooks
    // serve operations without hooks of their own (comparisons, scalar
    // functions).
    class ICoercionHandler
    {
    public:
        typedef Support::AutoPtr<Support::SqlTypeMetadata> TypeResult;
        typedef Support::SqlTypeMetadata Type;
        typedef RUR::RURColumnMetadata ColumnMetadata;

        virtual ~ICoercionHandler();

        virtual TypeResult CoerceComparisonType(const Type& in_left, const Type& in_right) = 0;

        // The left operand of IN against the type of every candidate.
        virtual TypeResult CoerceInType(const Type& in_left,
                                        Support::Span<const Type* const> in_candidates) = 0;

        virtual TypeResult CoerceLikeType(const Type& in_value, const Type& in_pattern) = 0;

        // The escape character's attributes are default ones (no collation
        // given) when the predicate has no escape character.
        virtual void CoerceLikeColumnMetadata(const ColumnMetadata& in_value,
                                              const ColumnMetadata& in_pattern,
                                              const ColumnMetadata* in_escape,
                                              ColumnMetadata* io_result) = 0;

        virtual TypeResult CoerceDivideType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoerceDivideColumnMetadata(const ColumnMetadata& in_left,
                                                const ColumnMetadata& in_right,
                                                ColumnMetadata& io_result) = 0;

        virtual TypeResult CoerceMinusType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoerceMinusColumnMetadata(const ColumnMetadata& in_left,
                                               const ColumnMetadata& in_right,
                                               ColumnMetadata& io_result) = 0;

        virtual TypeResult CoerceMultiplyType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoerceMultiplyColumnMetadata(const ColumnMetadata& in_left,
                                                  const ColumnMetadata& in_right,
                                                  ColumnMetadata& io_result) = 0;

        virtual TypeResult CoercePlusType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoercePlusColumnMetadata(const ColumnMetadata& in_left,
                                              const ColumnMetadata& in_right,
                                              ColumnMetadata& io_result) = 0;

        virtual TypeResult CoerceUnionType(const Type& in_left, const Type& in_right) = 0;
        virtual TypeResult CoerceExceptType(const Type& in_left, const Type& in_right) = 0;
        virtual TypeResult CoerceIntersectType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoerceUnionColumnMetadata(const ColumnMetadata& in_left,
                                               const ColumnMetadata& in_right,
                                               ColumnMetadata& io_result) = 0;
        virtual void CoerceExceptColumnMetadata(const ColumnMetadata& in_left,
                                                const ColumnMetadata& in_right,
                                                ColumnMetadata& io_result) = 0;
        virtual void CoerceIntersectColumnMetadata(const ColumnMetadata& in_left,
                                                   const ColumnMetadata& in_right,
                                                   ColumnMetadata& io_result) = 0;

        virtual TypeResult CoerceOtherType(const Type& in_left, const Type& in_right) = 0;
        virtual void CoerceOtherColumnMetadata(const ColumnMetadata& in_left,
                                               const ColumnMetadata& in_right,
                                               ColumnMetadata& io_result) = 0;

        // Null: the engine's rules decide.
        virtual TypeResult CoerceAggrFunctionType(SEAggrFunctionID in_function,
                                                  const Type& in_argument);

        // Changes nothing.
        virtual void CoerceAggrFunctionColumnMetadata(SEAggrFunctionID in_function,
                                                      const ColumnMetadata& in_argument,
                                                      ColumnMetadata& io_result);
    };
}
}

#endif
