/*
 * Tells whether a column type may be used in hash aggregation, refusing custom types and two of
 * the floating-point types. The type utilities of the connection are asked if one was given,
 * otherwise the shared instance.
 */
#include "SQLEngine/RURExt/RURExtSupportedSqlTypeForHashAggregation.h"

#include <sql.h>

#include "RUR/IConnection.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtSupportedSqlTypeForHashAggregation::RURExtSupportedSqlTypeForHashAggregation() : m_connection(nullptr)
    {
    }

    // Only the address is kept, so the connection must outlive this object.
    RURExtSupportedSqlTypeForHashAggregation::RURExtSupportedSqlTypeForHashAggregation(
        RUR::IConnection& in_connection) :
        m_connection(&in_connection)
    {
    }

    RURExtSupportedSqlTypeForHashAggregation::~RURExtSupportedSqlTypeForHashAggregation()
    {
    }

    bool RURExtSupportedSqlTypeForHashAggregation::IsSupportedForHashAggregation(vireo_int16 in_sqlType) const
    {
        const SqlDataTypeUtilities* utilities = (nullptr != m_connection)
                                                    ? m_connection->GetSqlDataTypeUtilities()
                                                    : SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        // Custom types are refused before the code is compared with the standard ones.
        if (utilities->IsSupportedCustomType(in_sqlType))
        {
            return false;
        }
        // SQL_REAL is not excluded here, although it is an approximate type too.
        return (SQL_FLOAT != in_sqlType) && (SQL_DOUBLE != in_sqlType);
    }
}
}
