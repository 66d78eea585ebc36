#include "Support/SqlDataFactory.h"

#include <string>
#include <vector>

#include "Support/SqlFixedLengthType.h"
#include "Support/SqlVarLengthAttachedType.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlDataFactory::SqlDataFactory() {}

    SqlDataFactory::~SqlDataFactory() {}

    AutoPtr<SqlData> SqlDataFactory::CreateNewSqlData(const SqlTypeMetadata& in_metadata)
    {
        AutoPtr<SqlData> custom = CreateNewCustomSqlData(in_metadata);
        if (!custom.IsNull())
        {
            return custom;
        }

        const ZUZType type = in_metadata.GetZUZType();
        VIREO_ASSERT_MSG((ZUZ_SQL_CHAR <= type) && (type <= ZUZ_SQL_CUSTOM),
                         "Invalid enum value %lld", static_cast<long long>(type));

        switch (type)
        {
            case ZUZ_SQL_NOTYPE:
            case ZUZ_SQL_CUSTOM:
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring((ZUZ_SQL_NOTYPE == type) ? L"ZUZ_SQL_NOTYPE"
                                                                        : L"ZUZ_SQL_CUSTOM"));
                VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_ZUZ_TYPE), params));
            }

            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY:
            {
                const ZUZBufferOwnership ownership = in_metadata.GetBufferOwnership();
                if (ZUZ_BUFFER_OWNED == ownership)
                {
                    return AutoPtr<SqlData>(new SqlVarLengthOwnedType(in_metadata));
                }
                if (ZUZ_BUFFER_ATTACHED == ownership)
                {
                    return AutoPtr<SqlData>(new SqlVarLengthAttachedType(in_metadata));
                }
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(ownership));
                return AutoPtr<SqlData>();
            }

            case ZUZ_SQL_BIT:
            case ZUZ_SQL_UTINYINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_uint8>(in_metadata));
            case ZUZ_SQL_STINYINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_int8>(in_metadata));
            case ZUZ_SQL_SSMALLINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_int16>(in_metadata));
            case ZUZ_SQL_USMALLINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_uint16>(in_metadata));
            case ZUZ_SQL_SINTEGER:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_int32>(in_metadata));
            case ZUZ_SQL_UINTEGER:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_uint32>(in_metadata));
            case ZUZ_SQL_SBIGINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_int64>(in_metadata));
            case ZUZ_SQL_UBIGINT:
                return AutoPtr<SqlData>(new SqlFixedLengthType<vireo_uint64>(in_metadata));
            case ZUZ_SQL_REAL:
                return AutoPtr<SqlData>(new SqlFixedLengthType<float>(in_metadata));
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
                return AutoPtr<SqlData>(new SqlFixedLengthType<double>(in_metadata));

            default:
            {
                // The holders of the exact numeric, date-time, interval and
                // GUID values come with their value types.
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring(std::to_string(type)));
                VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, SUPPORT_ERROR,
                                           L"FuncNotSupported", params, -1, -1));
            }
        }
    }

    AutoPtr<SqlData>
    SqlDataFactory::CreateNewCustomSqlData(const SqlTypeMetadata& /* in_metadata */)
    {
        return AutoPtr<SqlData>();
    }
} // namespace Support
} // namespace Vireo
