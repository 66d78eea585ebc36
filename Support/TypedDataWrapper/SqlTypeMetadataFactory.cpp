#include "Support/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Type-family flags of a standard row.
        enum RowFlag : unsigned int
        {
            F_CHARACTER = 1u << 0,
            F_WIDE_CHARACTER = 1u << 1,
            F_BINARY = 1u << 2,
            F_LOB = 1u << 3,
            F_EXACT_NUMERIC = 1u << 4,
            F_INTEGER = 1u << 5,
            F_APPROXIMATE_NUMERIC = 1u << 6,
            F_DATETIME = 1u << 7,
            F_TIME = 1u << 8,
            F_INTERVAL = 1u << 9
        };

        // A size the row leaves as it was.
        const long long KEPT = -1;

        // The standard defaults of one ODBC SQL type. The local type name is
        // the type name, except where the sign rule sets it.
        struct StandardRow
        {
            vireo_int16 m_sqlType;
            ZUZType m_zuzType;
            const wchar_t* m_typeName;
            const wchar_t* m_literalPrefix;
            const wchar_t* m_literalSuffix;
            unsigned int m_flags;
            long long m_columnSize;
            long long m_displaySize;
            long long m_octetLength;
            vireo_int16 m_precision;
            vireo_uint64 m_length;
            vireo_int32 m_intervalPrecision;
            vireo_int32 m_radix;
            bool m_isUnsigned; // integer rows take the caller's flag instead
        };

        const unsigned int F_WCHAR = F_WIDE_CHARACTER;
        const unsigned int F_DATE = F_DATETIME;
        const unsigned int F_TIMES = F_DATETIME | F_TIME;

        const StandardRow s_standardRows[] = {
            { 0, ZUZ_SQL_NOTYPE, L"", L"", L"", 0, KEPT, KEPT, KEPT, 1, 1, 0, 0, true },
            { SQL_CHAR, ZUZ_SQL_CHAR, L"CHAR", L"'", L"'", F_CHARACTER, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_VARCHAR, ZUZ_SQL_VARCHAR, L"VARCHAR", L"'", L"'", F_CHARACTER, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_LONGVARCHAR, ZUZ_SQL_LONGVARCHAR, L"LONGVARCHAR", L"'", L"'", F_CHARACTER | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_WCHAR, ZUZ_SQL_WCHAR, L"WCHAR", L"'", L"'", F_WCHAR, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_WVARCHAR, ZUZ_SQL_WVARCHAR, L"WVARCHAR", L"'", L"'", F_WCHAR, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_WLONGVARCHAR, ZUZ_SQL_WLONGVARCHAR, L"WLONGVARCHAR", L"'", L"'", F_WCHAR | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_BIT, ZUZ_SQL_BIT, L"BIT", L"", L"", 0, 1, 1, 1, 1, 0, 0, 0, true },
            { SQL_BINARY, ZUZ_SQL_BINARY, L"BINARY", L"0x", L"", F_BINARY, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_VARBINARY, ZUZ_SQL_VARBINARY, L"VARBINARY", L"0x", L"", F_BINARY, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_LONGVARBINARY, ZUZ_SQL_LONGVARBINARY, L"LONGVARBINARY", L"0x", L"", F_BINARY | F_LOB, KEPT, KEPT, KEPT, 0, 1, 0, 0, true },
            { SQL_NUMERIC, ZUZ_SQL_NUMERIC, L"NUMERIC", L"", L"", F_EXACT_NUMERIC, KEPT, KEPT, KEPT, 38, 0, 0, 10, false },
            { SQL_DECIMAL, ZUZ_SQL_DECIMAL, L"DECIMAL", L"", L"", F_EXACT_NUMERIC, KEPT, KEPT, KEPT, 38, 0, 0, 10, false },
            { SQL_TINYINT, ZUZ_SQL_UTINYINT, L"TINYINT", L"", L"", F_INTEGER, 3, KEPT, 1, 3, 0, 0, 10, false },
            { SQL_SMALLINT, ZUZ_SQL_USMALLINT, L"SMALLINT", L"", L"", F_INTEGER, 5, KEPT, 2, 5, 0, 0, 10, false },
            { SQL_INTEGER, ZUZ_SQL_UINTEGER, L"INTEGER", L"", L"", F_INTEGER, 10, KEPT, 4, 10, 0, 0, 10, false },
            { SQL_BIGINT, ZUZ_SQL_UBIGINT, L"BIGINT", L"", L"", F_INTEGER, KEPT, 20, 20, -1, 19, 0, 10, false },
            { SQL_REAL, ZUZ_SQL_REAL, L"REAL", L"", L"", F_APPROXIMATE_NUMERIC, 7, 14, 4, 24, 0, 0, 2, false },
            { SQL_FLOAT, ZUZ_SQL_FLOAT, L"FLOAT", L"", L"", F_APPROXIMATE_NUMERIC, 15, 24, 8, 53, 0, 0, 2, false },
            { SQL_DOUBLE, ZUZ_SQL_DOUBLE, L"DOUBLE", L"", L"", F_APPROXIMATE_NUMERIC, 15, 24, 8, 53, 0, 0, 2, false },
            { SQL_DATE, ZUZ_SQL_TYPE_DATE, L"DATE", L"'", L"'", F_DATE, 10, 10, 6, 0, 0, 0, 0, true },
            { SQL_TYPE_DATE, ZUZ_SQL_TYPE_DATE, L"TYPE_DATE", L"'", L"'", F_DATE, 10, 10, 6, 0, 0, 0, 0, true },
            { SQL_TIME, ZUZ_SQL_TYPE_TIME, L"TIME", L"'", L"'", F_TIMES, 8, 8, 6, 0, 0, 0, 0, true },
            { SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIME, L"TYPE_TIME", L"'", L"'", F_TIMES, 8, 8, 6, 0, 0, 0, 0, true },
            { SQL_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, L"TIMESTAMP", L"'", L"'", F_TIMES, 26, 26, 16, 6, 0, 0, 0, true },
            { SQL_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIMESTAMP, L"TYPE_TIMESTAMP", L"'", L"'", F_TIMES, 26, 26, 16, 6, 0, 0, 0, true },
            { SQL_GUID, ZUZ_SQL_GUID, L"GUID", L"", L"", 0, 36, 36, 16, 0, 0, 0, 0, true },
            { SQL_INTERVAL_YEAR, ZUZ_SQL_INTERVAL_YEAR, L"INTERVAL_YEAR", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_MONTH, L"INTERVAL_MONTH", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY, L"INTERVAL_DAY", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR, L"INTERVAL_HOUR", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MINUTE, L"INTERVAL_MINUTE", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_SECOND, L"INTERVAL_SECOND", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 6, 0, 2, 0, true },
            { SQL_INTERVAL_YEAR_TO_MONTH, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, L"INTERVAL_YEAR_TO_MONTH", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_INTERVAL_DAY_TO_HOUR, L"INTERVAL_DAY_TO_HOUR", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, L"INTERVAL_DAY_TO_MINUTE", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_INTERVAL_DAY_TO_SECOND, L"INTERVAL_DAY_TO_SECOND", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 6, 0, 2, 0, true },
            { SQL_INTERVAL_HOUR_TO_MINUTE, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, L"INTERVAL_HOUR_TO_MINUTE", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 0, 0, 2, 0, true },
            { SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, L"INTERVAL_HOUR_TO_SECOND", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 6, 0, 2, 0, true },
            { SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, L"INTERVAL_MINUTE_TO_SECOND", L"", L"", F_INTERVAL, KEPT, KEPT, 34, 6, 0, 2, 0, true },
        };

        const StandardRow* FindStandardRow(vireo_int16 in_sqlType)
        {
            for (const StandardRow& row : s_standardRows)
            {
                if (row.m_sqlType == in_sqlType)
                {
                    return &row;
                }
            }
            return nullptr;
        }
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory() :
        m_typeUtilities(nullptr),
        m_sqlCharEncoding(vireo_wstring::GetDatabaseCharEncoding()),
        m_sqlWCharEncoding(vireo_wstring::GetDatabaseWCharEncoding())
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(EncodingType in_sqlCharEncoding,
                                                   EncodingType in_sqlWCharEncoding) :
        m_typeUtilities(nullptr),
        m_sqlCharEncoding(in_sqlCharEncoding),
        m_sqlWCharEncoding(in_sqlWCharEncoding)
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities) :
        m_typeUtilities(in_typeUtilities),
        m_sqlCharEncoding(vireo_wstring::GetDatabaseCharEncoding()),
        m_sqlWCharEncoding(vireo_wstring::GetDatabaseWCharEncoding())
    {
    }

    SqlTypeMetadataFactory::SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities,
                                                   EncodingType in_sqlCharEncoding,
                                                   EncodingType in_sqlWCharEncoding) :
        m_typeUtilities(in_typeUtilities),
        m_sqlCharEncoding(in_sqlCharEncoding),
        m_sqlWCharEncoding(in_sqlWCharEncoding)
    {
    }

    SqlTypeMetadataFactory::~SqlTypeMetadataFactory()
    {
    }

    SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewSqlTypeMetadata(
        vireo_int16 in_sqlType, bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership)
    {
        SqlTypeMetadata* custom =
            CreateNewCustomSqlTypeMetadata(in_sqlType, in_isUnsigned, in_bufferOwnership);
        if (nullptr != custom)
        {
            return custom;
        }
        AutoPtr<SqlTypeMetadata> metadata(new SqlTypeMetadata(*this));
        SetupStandardMetadata(*metadata, in_sqlType, in_isUnsigned, in_bufferOwnership);
        return metadata.Relinquish();
    }

    void SqlTypeMetadataFactory::SetTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned)
    {
        if (io_metadata.IsUnsigned() == in_isUnsigned)
        {
            return;
        }
        if (!SetCustomTypeSign(io_metadata, in_isUnsigned))
        {
            SetStandardTypeSign(io_metadata, in_isUnsigned);
        }
    }

    void SqlTypeMetadataFactory::SetupStandardMetadata(SqlTypeMetadata& io_metadata,
                                                       vireo_int16 in_sqlType, bool in_isUnsigned,
                                                       ZUZBufferOwnership in_bufferOwnership)
    {
        io_metadata.SetSqlType(in_sqlType);
        io_metadata.SetUserDataType(0);
        io_metadata.ClearTypeFlags();
        io_metadata.StoreIsUnsigned(true);

        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        io_metadata.SetIntervalCode(utilities.GetIntervalCodeFromConciseType(in_sqlType));
        io_metadata.SetVerboseType(utilities.GetVerboseTypeFromConciseType(in_sqlType));

        const StandardRow* row = FindStandardRow(in_sqlType);
        if (nullptr == row)
        {
            std::vector<vireo_wstring> params;
            params.push_back(utilities.GetStringForSqlType(in_sqlType));
            params.push_back(vireo_wstring(std::to_string(in_sqlType)));
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_TYPE), params));
        }

        io_metadata.SetZUZType(row->m_zuzType);
        io_metadata.SetTypeName(vireo_wstring(row->m_typeName));
        io_metadata.SetLocalTypeName(io_metadata.GetTypeName());
        io_metadata.SetLiteralPrefix(vireo_wstring(row->m_literalPrefix));
        io_metadata.SetLiteralSuffix(vireo_wstring(row->m_literalSuffix));

        const unsigned int flags = row->m_flags;
        io_metadata.SetIsCharacterType(0 != (flags & F_CHARACTER));
        io_metadata.SetIsWideCharacterType(0 != (flags & F_WIDE_CHARACTER));
        io_metadata.SetIsBinaryType(0 != (flags & F_BINARY));
        io_metadata.SetIsLOBType(0 != (flags & F_LOB));
        io_metadata.SetIsExactNumericType(0 != (flags & F_EXACT_NUMERIC));
        io_metadata.SetIsIntegerType(0 != (flags & F_INTEGER));
        io_metadata.SetIsApproximateNumericType(0 != (flags & F_APPROXIMATE_NUMERIC));
        io_metadata.SetIsDatetimeType(0 != (flags & F_DATETIME));
        io_metadata.SetIsTimeType(0 != (flags & F_TIME));
        io_metadata.SetIsIntervalType(0 != (flags & F_INTERVAL));
        io_metadata.SetIsFixedPrecScale(false);

        const bool isWide = (0 != (flags & F_WIDE_CHARACTER));
        io_metadata.SetEncoding(isWide ? m_sqlWCharEncoding : m_sqlCharEncoding);
        io_metadata.SetIsWideType(isWide);
        io_metadata.SetBufferOwnership(io_metadata.IsCharacterOrBinaryType() ? in_bufferOwnership
                                                                             : ZUZ_BUFFER_OWNED);

        if (io_metadata.IsIntegerType())
        {
            SetStandardTypeSign(io_metadata, in_isUnsigned);
        }
        else
        {
            io_metadata.SetIsUnsigned(row->m_isUnsigned);
        }

        // A negative precision marks the row whose precision follows the sign.
        if (row->m_precision >= 0)
        {
            io_metadata.SetPrecision(row->m_precision);
        }
        io_metadata.SetScale(0);

        if (KEPT != row->m_columnSize)
        {
            io_metadata.SetColumnSize(static_cast<vireo_uint64>(row->m_columnSize));
        }
        if (KEPT != row->m_displaySize)
        {
            io_metadata.SetDisplaySize(static_cast<vireo_uint64>(row->m_displaySize));
        }
        if (KEPT != row->m_octetLength)
        {
            io_metadata.m_octetLength = static_cast<vireo_uint64>(row->m_octetLength);
        }
        io_metadata.SetLength(row->m_length);
        io_metadata.SetIntervalPrecision(row->m_intervalPrecision);
        io_metadata.SetNumPrecRadix(row->m_radix);
    }

    void SqlTypeMetadataFactory::SetStandardTypeSign(SqlTypeMetadata& io_metadata,
                                                     bool in_isUnsigned)
    {
        io_metadata.StoreIsUnsigned(in_isUnsigned);
        switch (io_metadata.GetSqlType())
        {
            case SQL_TINYINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UTINYINT : ZUZ_SQL_STINYINT);
                io_metadata.SetDisplaySize(in_isUnsigned ? 3 : 4);
                io_metadata.SetLocalTypeName(vireo_wstring(in_isUnsigned ? L"UTINYINT" : L"STINYINT"));
                break;
            case SQL_SMALLINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_USMALLINT : ZUZ_SQL_SSMALLINT);
                io_metadata.SetDisplaySize(in_isUnsigned ? 5 : 6);
                io_metadata.SetLocalTypeName(
                    vireo_wstring(in_isUnsigned ? L"USMALLINT" : L"SSMALLINT"));
                break;
            case SQL_INTEGER:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UINTEGER : ZUZ_SQL_SINTEGER);
                io_metadata.SetDisplaySize(in_isUnsigned ? 10 : 11);
                io_metadata.SetLocalTypeName(vireo_wstring(in_isUnsigned ? L"UINTEGER" : L"SINTEGER"));
                break;
            case SQL_BIGINT:
                io_metadata.SetZUZType(in_isUnsigned ? ZUZ_SQL_UBIGINT : ZUZ_SQL_SBIGINT);
                io_metadata.SetColumnSize(in_isUnsigned ? 20 : 19);
                io_metadata.SetPrecision(in_isUnsigned ? 20 : 19);
                io_metadata.SetLocalTypeName(vireo_wstring(in_isUnsigned ? L"UBIGINT" : L"SBIGINT"));
                break;
            default:
                break;
        }
    }

    SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewCustomSqlTypeMetadata(
        vireo_int16 /* in_sqlType */, bool /* in_isUnsigned */,
        ZUZBufferOwnership /* in_bufferOwnership */)
    {
        return nullptr;
    }

    bool SqlTypeMetadataFactory::SetCustomTypeSign(SqlTypeMetadata& /* io_metadata */,
                                                   bool /* in_isUnsigned */)
    {
        return false;
    }

    SqlDataTypeUtilities& SqlTypeMetadataFactory::GetTypeUtilities() const
    {
        return (nullptr != m_typeUtilities) ? *m_typeUtilities
                                            : *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
    }
}
}
