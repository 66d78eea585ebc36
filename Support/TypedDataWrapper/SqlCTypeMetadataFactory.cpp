#include "Support/SqlCTypeMetadataFactory.h"

#include <sqlext.h>

#include <vector>

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Driver-defined C types start here.
        const vireo_int16 FIRST_CUSTOM_C_TYPE = 16384;

        // The sizes of the ODBC C structures and scalars.
        const vireo_int32 NUMERIC_STRUCT_SIZE = 19;
        const vireo_int32 DATE_STRUCT_SIZE = 6;
        const vireo_int32 TIMESTAMP_STRUCT_SIZE = 16;
        const vireo_int32 GUID_STRUCT_SIZE = 16;
        const vireo_int32 INTERVAL_STRUCT_SIZE = 28;

        static_assert(sizeof(SQL_NUMERIC_STRUCT) == NUMERIC_STRUCT_SIZE, "SQL_NUMERIC_STRUCT");
        static_assert(sizeof(DATE_STRUCT) == DATE_STRUCT_SIZE, "DATE_STRUCT");
        static_assert(sizeof(TIME_STRUCT) == DATE_STRUCT_SIZE, "TIME_STRUCT");
        static_assert(sizeof(TIMESTAMP_STRUCT) == TIMESTAMP_STRUCT_SIZE, "TIMESTAMP_STRUCT");
        static_assert(sizeof(SQLGUID) == GUID_STRUCT_SIZE, "SQLGUID");
        static_assert(sizeof(SQL_INTERVAL_STRUCT) == INTERVAL_STRUCT_SIZE, "SQL_INTERVAL_STRUCT");

        // The integer rows: the type code, its size in bytes.
        struct IntegerRow
        {
            vireo_int16 m_cType;
            ZUZType m_zuzType;
            vireo_int32 m_size;
        };

        const IntegerRow INTEGER_ROWS[] = {
            {SQL_C_STINYINT, ZUZ_C_STINYINT, 1}, {SQL_C_TINYINT, ZUZ_C_STINYINT, 1},
            {SQL_C_UTINYINT, ZUZ_C_UTINYINT, 1}, {SQL_C_SSHORT, ZUZ_C_SSHORT, 2},
            {SQL_C_SHORT, ZUZ_C_SSHORT, 2},      {SQL_C_USHORT, ZUZ_C_USHORT, 2},
            {SQL_C_SLONG, ZUZ_C_SLONG, 4},       {SQL_C_LONG, ZUZ_C_SLONG, 4},
            {SQL_C_ULONG, ZUZ_C_ULONG, 4},       {SQL_C_SBIGINT, ZUZ_C_SBIGINT, 8},
            {SQL_C_UBIGINT, ZUZ_C_UBIGINT, 8},
        };

        struct IntervalRow
        {
            vireo_int16 m_cType;
            ZUZType m_zuzType;
            bool m_hasSeconds;
        };

        const IntervalRow INTERVAL_ROWS[] = {
            {SQL_C_INTERVAL_YEAR, ZUZ_C_INTERVAL_YEAR, false},
            {SQL_C_INTERVAL_MONTH, ZUZ_C_INTERVAL_MONTH, false},
            {SQL_C_INTERVAL_DAY, ZUZ_C_INTERVAL_DAY, false},
            {SQL_C_INTERVAL_HOUR, ZUZ_C_INTERVAL_HOUR, false},
            {SQL_C_INTERVAL_MINUTE, ZUZ_C_INTERVAL_MINUTE, false},
            {SQL_C_INTERVAL_YEAR_TO_MONTH, ZUZ_C_INTERVAL_YEAR_TO_MONTH, false},
            {SQL_C_INTERVAL_DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_HOUR, false},
            {SQL_C_INTERVAL_DAY_TO_MINUTE, ZUZ_C_INTERVAL_DAY_TO_MINUTE, false},
            {SQL_C_INTERVAL_HOUR_TO_MINUTE, ZUZ_C_INTERVAL_HOUR_TO_MINUTE, false},
            {SQL_C_INTERVAL_SECOND, ZUZ_C_INTERVAL_SECOND, true},
            {SQL_C_INTERVAL_DAY_TO_SECOND, ZUZ_C_INTERVAL_DAY_TO_SECOND, true},
            {SQL_C_INTERVAL_HOUR_TO_SECOND, ZUZ_C_INTERVAL_HOUR_TO_SECOND, true},
            {SQL_C_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_INTERVAL_MINUTE_TO_SECOND, true},
        };

        // The interval leading precision of the C interval types.
        const vireo_int32 INTERVAL_LEADING_PRECISION = 2;
        const vireo_int16 DEFAULT_SECONDS_PRECISION = 6;

        void SetNumbers(SqlCTypeMetadata& io_metadata, vireo_int16 in_precision,
                        vireo_int16 in_scale, vireo_int32 in_radix, vireo_uint64 in_length)
        {
            io_metadata.SetPrecision(in_precision);
            io_metadata.SetScale(in_scale);
            io_metadata.SetNumPrecRadix(in_radix);
            io_metadata.SetLength(in_length);
            io_metadata.SetIntervalPrecision(0);
        }
    }

    SqlCTypeMetadataFactory::SqlCTypeMetadataFactory()
        : m_cCharEncoding(vireo_wstring::GetAppCharEncoding()), m_utilities(nullptr)
    {
    }

    SqlCTypeMetadataFactory::SqlCTypeMetadataFactory(SqlCDataTypeUtilities* in_utilities)
        : m_cCharEncoding(vireo_wstring::GetAppCharEncoding()), m_utilities(in_utilities)
    {
    }

    SqlCTypeMetadataFactory::~SqlCTypeMetadataFactory()
    {
    }

    AutoPtr<SqlCTypeMetadata> SqlCTypeMetadataFactory::CreateNewSqlCTypeMetadata(
        vireo_int16 in_cType)
    {
        if (ShouldCallCreateNewCustomSqlCTypeMetadata(in_cType))
        {
            return CreateNewCustomSqlCTypeMetadata(in_cType);
        }
        AutoPtr<SqlCTypeMetadata> metadata(new SqlCTypeMetadata(in_cType));
        ResetTypeDefaults(metadata.Get());
        return metadata;
    }

    bool SqlCTypeMetadataFactory::ShouldCallCreateNewCustomSqlCTypeMetadata(
        vireo_int16 in_cType) const
    {
        SqlCDataTypeUtilities* utilities =
            (nullptr != m_utilities) ? m_utilities
                                     : SingletonWrapperT<SqlCDataTypeUtilities>::GetInstance();
        return (in_cType >= FIRST_CUSTOM_C_TYPE) && utilities->IsSupportedCustomType(in_cType);
    }

    void SqlCTypeMetadataFactory::ResetTypeDefaults(SqlCTypeMetadata* io_typeMetadata)
    {
        VIREO_ASSERT(io_typeMetadata);
        io_typeMetadata->ClearTypeFlags();
        if (!ResetCustomTypeDefaults(io_typeMetadata))
        {
            SetupStandardTypeDefaults(*io_typeMetadata);
        }
    }

    bool SqlCTypeMetadataFactory::ResetCustomTypeDefaults(SqlCTypeMetadata* /* io_typeMetadata */)
    {
        return false;
    }

    AutoPtr<SqlCTypeMetadata> SqlCTypeMetadataFactory::CreateNewCustomSqlCTypeMetadata(
        vireo_int16 /* in_cType */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"SqlCTypeMetadataFactory::CreateNewCustomSqlCTypeMetadata"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/SqlCTypeMetadataFactory"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    void SqlCTypeMetadataFactory::SetupIntervalMetadata(SqlCTypeMetadata& io_typeMetadata,
                                                        ZUZType in_zuzType)
    {
        io_typeMetadata.SetZUZType(in_zuzType);
        io_typeMetadata.SetFixedCapacity(INTERVAL_STRUCT_SIZE);
        SetNumbers(io_typeMetadata, 0, 0, 0, 0);
        io_typeMetadata.SetIntervalPrecision(INTERVAL_LEADING_PRECISION);
        io_typeMetadata.SetIsIntervalType(true);
    }

    void SqlCTypeMetadataFactory::SetupIntervalSecondsMetadata(SqlCTypeMetadata& io_typeMetadata,
                                                               ZUZType in_zuzType)
    {
        SetupIntervalMetadata(io_typeMetadata, in_zuzType);
        io_typeMetadata.SetPrecision(DEFAULT_SECONDS_PRECISION);
        io_typeMetadata.SetScale(DEFAULT_SECONDS_PRECISION);
    }

    void SqlCTypeMetadataFactory::SetupStandardTypeDefaults(SqlCTypeMetadata& io_typeMetadata)
    {
        SqlCTypeMetadata& m = io_typeMetadata;
        const vireo_int16 cType = m.GetCType();
        m.SetEncoding((SQL_C_CHAR == cType) ? m_cCharEncoding
                                            : vireo_wstring::GetDriverManagerEncoding());
        m.ClearFixedCapacity();
        SetNumbers(m, 0, 0, 0, 0);

        for (const IntegerRow& row : INTEGER_ROWS)
        {
            if (row.m_cType == cType)
            {
                m.SetZUZType(row.m_zuzType);
                m.SetFixedCapacity(row.m_size);
                m.SetIsIntegerType(true);
                return;
            }
        }
        for (const IntervalRow& row : INTERVAL_ROWS)
        {
            if (row.m_cType == cType)
            {
                if (row.m_hasSeconds)
                {
                    SetupIntervalSecondsMetadata(m, row.m_zuzType);
                }
                else
                {
                    SetupIntervalMetadata(m, row.m_zuzType);
                }
                return;
            }
        }

        switch (cType)
        {
            case SQL_C_CHAR:
                m.SetZUZType(ZUZ_C_CHAR);
                SetNumbers(m, 1, 0, 0, 1);
                m.SetIsCharacterType(true);
                return;
            case SQL_C_WCHAR:
                m.SetZUZType(ZUZ_C_WCHAR);
                m.SetIsWideCharacterType(true);
                return;
            case SQL_C_BINARY:
                m.SetZUZType(ZUZ_C_BINARY);
                SetNumbers(m, 1, 0, 0, 1);
                m.SetIsBinaryType(true);
                return;
            case SQL_C_BIT:
                m.SetZUZType(ZUZ_C_BIT);
                m.SetFixedCapacity(1);
                return;
            case SQL_C_NUMERIC:
                m.SetZUZType(ZUZ_C_NUMERIC);
                m.SetFixedCapacity(NUMERIC_STRUCT_SIZE);
                SetNumbers(m, 38, 0, 10, 38);
                m.SetIsExactNumericType(true);
                return;
            case SQL_C_FLOAT:
                m.SetZUZType(ZUZ_C_FLOAT);
                m.SetFixedCapacity(4);
                SetNumbers(m, 24, 0, 2, 24);
                m.SetIsApproximateNumericType(true);
                return;
            case SQL_C_DOUBLE:
                m.SetZUZType(ZUZ_C_DOUBLE);
                m.SetFixedCapacity(8);
                SetNumbers(m, 53, 0, 2, 53);
                m.SetIsApproximateNumericType(true);
                return;
            case SQL_C_DATE:
            case SQL_C_TYPE_DATE:
                m.SetZUZType(ZUZ_C_TYPE_DATE);
                m.SetFixedCapacity(DATE_STRUCT_SIZE);
                m.SetIsDatetimeType(true);
                return;
            case SQL_C_TIME:
            case SQL_C_TYPE_TIME:
                m.SetZUZType(ZUZ_C_TYPE_TIME);
                m.SetFixedCapacity(DATE_STRUCT_SIZE);
                m.SetIsDatetimeType(true);
                m.SetIsTimeType(true);
                return;
            case SQL_C_TIMESTAMP:
            case SQL_C_TYPE_TIMESTAMP:
                m.SetZUZType(ZUZ_C_TYPE_TIMESTAMP);
                m.SetFixedCapacity(TIMESTAMP_STRUCT_SIZE);
                SetNumbers(m, 6, 6, 0, 0);
                m.SetIsDatetimeType(true);
                m.SetIsTimeType(true);
                return;
            case SQL_C_GUID:
                m.SetZUZType(ZUZ_C_GUID);
                m.SetFixedCapacity(GUID_STRUCT_SIZE);
                SetNumbers(m, 16, 0, 0, 16);
                return;
            case SQL_C_DEFAULT:
                m.SetZUZType(ZUZ_C_DEFAULT);
                return;
            default:
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring(L"io_typeMetadata"));
                params.push_back(vireo_wstring(L"TypedDataWrapper/SqlCTypeMetadataFactory"));
                params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
                VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
            }
        }
    }
}
}
