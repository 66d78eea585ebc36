#ifndef VIREO_TESTS_RUR_CLIENT_BULKCONVERSIONTESTHELPERS_H
#define VIREO_TESTS_RUR_CLIENT_BULKCONVERSIONTESTHELPERS_H

#include <sql.h>
#include <sqlext.h>

#include <memory>

#include <gtest/gtest.h>

#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZType.h"

namespace BulkConversionTestHelpers
{
    // The ODBC code of each SQL type from CHAR to FLOAT, in ZUZType order,
    // and the C default of the type.
    struct SqlType
    {
        vireo_int16 m_code;
        bool m_isUnsigned;
        Vireo::Support::ZUZType m_cDefault;
    };

    const SqlType CHAR_TO_FLOAT_SQL_TYPES[] = {
        {SQL_CHAR, false, Vireo::Support::ZUZ_C_CHAR},
        {SQL_VARCHAR, false, Vireo::Support::ZUZ_C_CHAR},
        {SQL_LONGVARCHAR, false, Vireo::Support::ZUZ_C_CHAR},
        {SQL_WCHAR, false, Vireo::Support::ZUZ_C_WCHAR},
        {SQL_WVARCHAR, false, Vireo::Support::ZUZ_C_WCHAR},
        {SQL_WLONGVARCHAR, false, Vireo::Support::ZUZ_C_WCHAR},
        {SQL_BIT, false, Vireo::Support::ZUZ_C_BIT},
        {SQL_BINARY, false, Vireo::Support::ZUZ_C_BINARY},
        {SQL_VARBINARY, false, Vireo::Support::ZUZ_C_BINARY},
        {SQL_LONGVARBINARY, false, Vireo::Support::ZUZ_C_BINARY},
        {SQL_NUMERIC, false, Vireo::Support::ZUZ_C_CHAR},
        {SQL_DECIMAL, false, Vireo::Support::ZUZ_C_CHAR},
        {SQL_TINYINT, false, Vireo::Support::ZUZ_C_STINYINT},
        {SQL_TINYINT, true, Vireo::Support::ZUZ_C_UTINYINT},
        {SQL_SMALLINT, false, Vireo::Support::ZUZ_C_SSHORT},
        {SQL_SMALLINT, true, Vireo::Support::ZUZ_C_USHORT},
        {SQL_INTEGER, false, Vireo::Support::ZUZ_C_SLONG},
        {SQL_INTEGER, true, Vireo::Support::ZUZ_C_ULONG},
        {SQL_BIGINT, false, Vireo::Support::ZUZ_C_SBIGINT},
        {SQL_BIGINT, true, Vireo::Support::ZUZ_C_UBIGINT},
        {SQL_REAL, false, Vireo::Support::ZUZ_C_FLOAT},
        {SQL_FLOAT, false, Vireo::Support::ZUZ_C_DOUBLE}};

    // The ODBC code of each SQL type from DOUBLE to GUID, in ZUZType order.
    const vireo_int16 DOUBLE_TO_GUID_SQL_CODES[] = {
        SQL_DOUBLE,           SQL_TYPE_DATE,        SQL_TYPE_TIME,
        SQL_TYPE_TIMESTAMP,   SQL_INTERVAL_DAY,     SQL_INTERVAL_DAY_TO_HOUR,
        SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_HOUR,
        SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
        SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND,
        SQL_INTERVAL_YEAR,    SQL_INTERVAL_YEAR_TO_MONTH, SQL_GUID};

    // A connection whose metadata factories make the metadata of the tests.
    class BulkConversionTest : public RURTestHelpers::ConnectionTest
    {
    protected:
        // Any SQL type from CHAR to GUID, as the connection describes it.
        std::unique_ptr<Vireo::Support::SqlTypeMetadata> AnySql(int in_zuzType)
        {
            if (in_zuzType <= Vireo::Support::ZUZ_SQL_FLOAT)
            {
                return Sql(in_zuzType);
            }
            std::unique_ptr<Vireo::Support::SqlTypeMetadata> metadata(
                m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                    DOUBLE_TO_GUID_SQL_CODES[in_zuzType - Vireo::Support::ZUZ_SQL_DOUBLE], false,
                    Vireo::Support::ZUZ_BUFFER_OWNED));
            EXPECT_EQ(in_zuzType, metadata->GetZUZType());
            return metadata;
        }

        // A binding of the C type with the standard defaults of its ODBC code.
        // C TINYINT and C LONG have codes of their own only as aliases of
        // STINYINT and SLONG, whose metadata they take over.
        Vireo::Support::AutoPtr<Vireo::Support::SqlCTypeMetadata> CFor(int in_zuzType)
        {
            const Vireo::Support::ZUZType type = static_cast<Vireo::Support::ZUZType>(in_zuzType);
            Vireo::Support::AutoPtr<Vireo::Support::SqlCTypeMetadata> metadata =
                C(m_connection->GetTypeConversionInfo()->GetSqlTypeForZUZType(type));
            if (type != metadata->GetZUZType())
            {
                metadata->SetZUZType(type);
            }
            return metadata;
        }

        std::unique_ptr<Vireo::Support::SqlTypeMetadata> Sql(int in_zuzType)
        {
            const SqlType& type = CHAR_TO_FLOAT_SQL_TYPES[in_zuzType - Vireo::Support::ZUZ_SQL_CHAR];
            std::unique_ptr<Vireo::Support::SqlTypeMetadata> metadata(
                m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                    type.m_code, type.m_isUnsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
            EXPECT_EQ(in_zuzType, metadata->GetZUZType());
            return metadata;
        }

        Vireo::Support::AutoPtr<Vireo::Support::SqlCTypeMetadata> C(vireo_int16 in_cType)
        {
            return m_connection->GetSqlCTypeMetadataFactory()->CreateNewSqlCTypeMetadata(in_cType);
        }
    };

    // The same with the connection's bulk converter factory of the range.
    class BulkFactoryConnectionTest : public BulkConversionTest
    {
    protected:
        void SetUp() override
        {
            BulkConversionTest::SetUp();
            m_factory = Vireo::RUR::InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(*m_connection);
        }

        void TearDown() override
        {
            m_factory.Reset(nullptr);
            BulkConversionTest::TearDown();
        }

        Vireo::Support::AutoPtr<Vireo::RUR::ISqlToCBulkConverterFactory> m_factory;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
    };

    // A strided segment of rows that all hold the same value.
    struct RepeatedValueSegment : Vireo::Support::StridedColumnSegment
    {
        RepeatedValueSegment(const void* in_value, vireo_int32 in_length, vireo_uint32 in_rows = 1)
            : m_length(in_length)
        {
            m_kind = Vireo::Support::COLUMN_SEGMENT_STRIDED;
            m_rowCount = in_rows;
            m_data = in_value;
            m_dataStride = 0;
            m_lengths = &m_length;
            m_lengthStride = 0;
        }

        // The lengths point into the object.
        RepeatedValueSegment(const RepeatedValueSegment&) = delete;
        RepeatedValueSegment& operator=(const RepeatedValueSegment&) = delete;

        vireo_int32 m_length;
    };
}

#endif
