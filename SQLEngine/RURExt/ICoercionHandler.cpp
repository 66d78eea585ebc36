/*
 * Supplies defaults for coercing aggregate functions, which make no decision of their own.
 */
#include "SQLEngine/RURExt/ICoercionHandler.h"

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    ICoercionHandler::~ICoercionHandler()
    {
    }

    // Ignores the function and its type and returns a default-constructed TypeResult.
    ICoercionHandler::TypeResult ICoercionHandler::CoerceAggrFunctionType(SEAggrFunctionID,
                                                                          const Type&)
    {
        return TypeResult();
    }

    // Leaves the output metadata exactly as the caller passed it.
    void ICoercionHandler::CoerceAggrFunctionColumnMetadata(SEAggrFunctionID, const ColumnMetadata&,
                                                            ColumnMetadata&)
    {
    }
}
}
