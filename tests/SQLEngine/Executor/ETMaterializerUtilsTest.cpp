#include <functional>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using Vireo::SQLEngine::ETMaterializerUtils;
using Vireo::Support::AutoPtr;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::SqlTypeMetadataFactory;

namespace
{
    typedef std::function<void(SqlTypeMetadata&)> Shape;

    // A type of the process-wide factory (the harness engine installs it),
    // shaped after its defaults.
    AutoPtr<SqlTypeMetadata> TypeOf(vireo_int16 in_sqlType, const Shape& in_shape, bool in_isUnsigned = false)
    {
        AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, in_isUnsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
        in_shape(*type);
        return type;
    }

    Shape Length(vireo_uint64 in_length, Vireo::Support::EncodingType in_encoding = Vireo::Support::ENC_UTF8)
    {
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetLength(in_length);
            io_type.SetEncoding(in_encoding);
        };
    }

    Shape PrecisionScale(vireo_int16 in_precision, vireo_int16 in_scale)
    {
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetPrecision(in_precision);
            io_type.SetScale(in_scale);
        };
    }

    Shape Interval(vireo_int32 in_leading, vireo_int16 in_seconds)
    {
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetIntervalPrecision(in_leading);
            io_type.SetPrecision(in_seconds);
        };
    }

    Shape UserType(vireo_uint16 in_userType, const Shape& in_shape)
    {
        return [=](SqlTypeMetadata& io_type) {
            in_shape(io_type);
            io_type.SetUserDataType(in_userType);
        };
    }

    const Shape AS_IS = [](SqlTypeMetadata&) {};
}

// The first decisive rule gives the answer: SQL type, user data type, then
// the first operand's family; the length flag adds the length of character
// and binary types only.
TEST(ETMaterializerUtilsTest, IsMetadataEqualFollowsTheTypeFamilies)
{
    struct Case
    {
        const char* m_name;
        vireo_int16 m_leftType;
        Shape m_left;
        bool m_leftUnsigned;
        vireo_int16 m_rightType;
        Shape m_right;
        bool m_rightUnsigned;
        bool m_compareLength;
        bool m_equal;
    };
    const Case cases[] = {
        { "VARCHAR(10) ~ VARCHAR(20)", SQL_VARCHAR, Length(10), false, SQL_VARCHAR, Length(20), false, false, true },
        { "VARCHAR(10) ~ VARCHAR(20), lengths", SQL_VARCHAR, Length(10), false, SQL_VARCHAR, Length(20), false, true,
          false },
        { "VARCHAR(10) ~ VARCHAR(10), lengths", SQL_VARCHAR, Length(10), false, SQL_VARCHAR, Length(10), false, true,
          true },
        { "another encoding", SQL_VARCHAR, Length(10), false, SQL_VARCHAR, Length(10, Vireo::Support::ENC_LATIN1),
          false, false, false },
        { "VARBINARY(10) ~ VARBINARY(20)", SQL_VARBINARY, Length(10), false, SQL_VARBINARY, Length(20), false, false,
          true },
        { "VARBINARY(10) ~ VARBINARY(20), lengths", SQL_VARBINARY, Length(10), false, SQL_VARBINARY, Length(20),
          false, true, false },
        { "VARCHAR ~ WVARCHAR", SQL_VARCHAR, Length(10), false, SQL_WVARCHAR, Length(10), false, false, false },
        { "SMALLINT ~ unsigned SMALLINT", SQL_SMALLINT, AS_IS, false, SQL_SMALLINT, AS_IS, true, false, false },
        { "unsigned INTEGER ~ unsigned INTEGER", SQL_INTEGER, AS_IS, true, SQL_INTEGER, AS_IS, true, false, true },
        { "REAL ~ REAL of another precision", SQL_REAL, PrecisionScale(24, 0), false, SQL_REAL,
          PrecisionScale(7, 0), false, false, true },
        { "DECIMAL(10,2) ~ DECIMAL(10,3)", SQL_DECIMAL, PrecisionScale(10, 2), false, SQL_DECIMAL,
          PrecisionScale(10, 3), false, false, false },
        { "DECIMAL(10,2) ~ DECIMAL(12,2)", SQL_DECIMAL, PrecisionScale(10, 2), false, SQL_DECIMAL,
          PrecisionScale(12, 2), false, false, false },
        { "DECIMAL(10,2) ~ DECIMAL(10,2)", SQL_DECIMAL, PrecisionScale(10, 2), false, SQL_DECIMAL,
          PrecisionScale(10, 2), false, false, true },
        { "TIMESTAMP(3) ~ TIMESTAMP(6)", SQL_TYPE_TIMESTAMP, PrecisionScale(3, 0), false, SQL_TYPE_TIMESTAMP,
          PrecisionScale(6, 0), false, false, false },
        { "TIMESTAMP(6) ~ TIMESTAMP(6)", SQL_TYPE_TIMESTAMP, PrecisionScale(6, 0), false, SQL_TYPE_TIMESTAMP,
          PrecisionScale(6, 0), false, false, true },
        { "DAY(2) TO SECOND(3) ~ DAY(5) TO SECOND(3)", SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3), false,
          SQL_INTERVAL_DAY_TO_SECOND, Interval(5, 3), false, false, false },
        { "DAY(2) TO SECOND(3) ~ DAY(2) TO SECOND(6)", SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3), false,
          SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 6), false, false, false },
        { "DAY(2) TO SECOND(3) ~ itself", SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3), false,
          SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3), false, false, true },
        { "INTEGER ~ BIGINT", SQL_INTEGER, AS_IS, false, SQL_BIGINT, AS_IS, false, false, false },
        { "a user type on the left only", SQL_VARCHAR, UserType(7, Length(10)), false, SQL_VARCHAR, Length(10),
          false, false, false },
        { "a user type on the right only", SQL_VARCHAR, Length(10), false, SQL_VARCHAR, UserType(7, Length(10)),
          false, false, false },
        { "other user types", SQL_VARCHAR, UserType(7, Length(10)), false, SQL_VARCHAR, UserType(8, Length(10)),
          false, false, false },
        // Equal user types compare every field: the length counts without
        // the flag.
        { "one user type, other lengths", SQL_VARCHAR, UserType(7, Length(10)), false, SQL_VARCHAR,
          UserType(7, Length(20)), false, false, false },
        { "one user type", SQL_VARCHAR, UserType(7, Length(10)), false, SQL_VARCHAR, UserType(7, Length(10)), false,
          false, true },
        { "BIT ~ BIT", SQL_BIT, AS_IS, false, SQL_BIT, AS_IS, false, false, true },
    };
    Vireo::TestSqlEngine::TestSqlDataEngine engine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<SqlTypeMetadata> left = TypeOf(c.m_leftType, c.m_left, c.m_leftUnsigned);
        AutoPtr<SqlTypeMetadata> right = TypeOf(c.m_rightType, c.m_right, c.m_rightUnsigned);
        EXPECT_EQ(c.m_equal, ETMaterializerUtils::IsMetadataEqual(*left, *right, c.m_compareLength));
    }
}
