#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::DataRequest;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::SqlData;
using Vireo::Support::SqlDataFactory;
using Vireo::Support::vireo_wstring;

namespace
{
    const char TEN_BYTES[] = "0123456789";

    std::string Bytes(SqlData& in_data)
    {
        return std::string(static_cast<const char*>(in_data.GetBuffer()), in_data.GetLength());
    }

    vireo_int32 IntegerOf(SqlData& in_data)
    {
        vireo_int32 value = 0;
        std::memcpy(&value, in_data.GetBuffer(), sizeof(value));
        return value;
    }

    // Requests made for a type take their metadata from the process-wide
    // type factory, which the harness engine installs, and their holders
    // from the process-wide data factory: one of the test's own, the
    // previous one restored after.
    class SatisfyWithTest : public ::testing::Test
    {
    protected:
        SatisfyWithTest() : m_savedDataFactory(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_dataFactory;
        }

        ~SatisfyWithTest() override
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = m_savedDataFactory;
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        SqlDataFactory m_dataFactory;
        SqlDataFactory* m_savedDataFactory;
    };
}

// Character and binary targets are filled from the offset with at most the
// largest size, and say whether more remains; the bytes, the wide text and
// the SqlData forms agree.
TEST_F(SatisfyWithTest, BinaryAndCharacterTargetsAreFilledInPieces)
{
    struct Case
    {
        const char* m_name;
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        const char* m_bytes;
        bool m_more;
    };
    const Case cases[] = {
        { "first four", 0, 4, "0123", true },
        { "the rest", 8, -1, "89", false },
        { "all", 0, -1, "0123456789", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        DataRequest binary(SQL_VARBINARY, false);
        binary.SetOffset(c.m_offset);
        binary.SetMaxSize(c.m_maxSize);
        binary.GetSqlData()->SetNull(true);
        EXPECT_EQ(c.m_more, SatisfyWith(binary, TEN_BYTES, 10));
        EXPECT_FALSE(binary.GetSqlData()->IsNull());
        EXPECT_EQ(c.m_bytes, Bytes(*binary.GetSqlData()));

        DataRequest source(SQL_VARBINARY, false);
        source.SetMaxSize(-1);
        ASSERT_FALSE(SatisfyWith(source, TEN_BYTES, 10));
        DataRequest copy(SQL_VARBINARY, false);
        copy.SetOffset(c.m_offset);
        copy.SetMaxSize(c.m_maxSize);
        EXPECT_EQ(c.m_more, SatisfyWith(copy, *source.GetSqlData()));
        EXPECT_EQ(c.m_bytes, Bytes(*copy.GetSqlData()));

        DataRequest text(SQL_VARCHAR, false);
        text.SetOffset(c.m_offset);
        text.SetMaxSize(c.m_maxSize);
        EXPECT_EQ(c.m_more, SatisfyWith(text, vireo_wstring::CreateFromUTF8(TEN_BYTES)));
        EXPECT_EQ(c.m_bytes, Bytes(*text.GetSqlData()));
    }
}

// NULL travels: a NULL source and the null string mark the target NULL and
// answer false.
TEST_F(SatisfyWithTest, NullSourcesGiveNull)
{
    DataRequest source(SQL_VARBINARY, false);
    source.GetSqlData()->SetNull(true);
    DataRequest target(SQL_VARBINARY, false);
    target.SetMaxSize(-1);
    ASSERT_FALSE(SatisfyWith(target, TEN_BYTES, 10));
    EXPECT_FALSE(SatisfyWith(target, *source.GetSqlData()));
    EXPECT_TRUE(target.GetSqlData()->IsNull());

    DataRequest text(SQL_VARCHAR, false);
    EXPECT_FALSE(SatisfyWith(text, vireo_wstring()));
    EXPECT_TRUE(text.GetSqlData()->IsNull());

    DataRequest integer(SQL_INTEGER, false);
    EXPECT_FALSE(SatisfyWith(integer, nullptr, 4));
    EXPECT_TRUE(integer.GetSqlData()->IsNull());
}

// A fixed-size value is copied whole whatever the offset and largest size,
// and a target reused after a NULL is no longer NULL.
TEST_F(SatisfyWithTest, FixedSizeTargetsTakeTheWholeValue)
{
    const vireo_int32 value = 0x01020304;
    DataRequest source(SQL_INTEGER, false);
    ASSERT_FALSE(SatisfyWith(source, &value, sizeof(value)));
    EXPECT_EQ(value, IntegerOf(*source.GetSqlData()));

    DataRequest target(SQL_INTEGER, false);
    target.SetOffset(3);
    target.SetMaxSize(1);
    target.GetSqlData()->SetNull(true);
    EXPECT_FALSE(SatisfyWith(target, &value, sizeof(value)));
    EXPECT_FALSE(target.GetSqlData()->IsNull());
    EXPECT_EQ(value, IntegerOf(*target.GetSqlData()));

    target.GetSqlData()->SetNull(true);
    EXPECT_FALSE(SatisfyWith(target, *source.GetSqlData()));
    EXPECT_FALSE(target.GetSqlData()->IsNull());
    EXPECT_EQ(value, IntegerOf(*target.GetSqlData()));

    EngineTestHelpers::ExpectAssertion([&] { SatisfyWith(target, &value, 2); },
                                       "in_length == in_toSatisfy.GetSqlData()->GetLength()");
}

// Each form refuses a request without a holder.
TEST_F(SatisfyWithTest, ARequestWithoutSqlDataIsRefused)
{
    DataRequest owner(SQL_INTEGER, false);
    DataRequest source(SQL_INTEGER, false);
    const DataRequest taken(std::move(owner));
    ASSERT_EQ(nullptr, owner.GetSqlData());
    const vireo_int32 value = 1;
    const EngineTestHelpers::ExpectedError refused = { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
                                                       { "SatisfyWith", "Executor/ETree/SatisfyWith", "*" } };
    EngineTestHelpers::ExpectError<SEInvalidOperationException>([&] { SatisfyWith(owner, &value, 4); }, refused);
    EngineTestHelpers::ExpectError<SEInvalidOperationException>([&] { SatisfyWith(owner, *source.GetSqlData()); },
                                                                refused);
    EngineTestHelpers::ExpectError<SEInvalidOperationException>(
        [&] { SatisfyWith(owner, vireo_wstring::CreateFromUTF8("a")); }, refused);
}
