#include "SQLEngine/RURExt/RURExtCoercionHandler.h"

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtCoercionHandler::~RURExtCoercionHandler()
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceComparisonType(const Type&, const Type&)
    {
        return TypeResult();
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceInType(const Type&,
                                                                     Support::Span<const Type* const>)
    {
        return TypeResult();
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceLikeType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceLikeColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                         const ColumnMetadata*, ColumnMetadata*)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceDivideType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceDivideColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceMinusType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceMinusColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceMultiplyType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceMultiplyColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoercePlusType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoercePlusColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceUnionType(const Type&, const Type&)
    {
        return TypeResult();
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceExceptType(const Type&, const Type&)
    {
        return TypeResult();
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceIntersectType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceUnionColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    void RURExtCoercionHandler::CoerceExceptColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    void RURExtCoercionHandler::CoerceIntersectColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }

    ICoercionHandler::TypeResult RURExtCoercionHandler::CoerceOtherType(const Type&, const Type&)
    {
        return TypeResult();
    }

    void RURExtCoercionHandler::CoerceOtherColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                      ColumnMetadata&)
    {
    }
}
}
