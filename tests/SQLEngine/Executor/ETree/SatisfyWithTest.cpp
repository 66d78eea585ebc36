#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::SqlData;
using Vireo::Support::SqlDataFactory;
using Vireo::Support::SqlTypeMetadata;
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

    // The type and the holder of a Holder, made before its request.
    struct HolderParts
    {
        AutoPtr<SqlTypeMetadata> m_type;
        AutoPtr<SqlData> m_data;
    };

    // A request for the whole value over a holder of its own. The type comes
    // from the process-wide factory, which the harness engine installs.
    class Holder : private HolderParts, public DataRequest
    {
    public:
        Holder(SqlDataFactory& in_dataFactory, vireo_int16 in_sqlType) :
            HolderParts{ AutoPtr<SqlTypeMetadata>(
                             SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                                 ->CreateNewSqlTypeMetadata(in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED)),
                         AutoPtr<SqlData>() },
            DataRequest(MakeData(in_dataFactory))
        {
            SetMaxSize(-1);
        }

    private:
        SqlData& MakeData(SqlDataFactory& in_dataFactory)
        {
            m_data = in_dataFactory.CreateNewSqlData(*m_type);
            return *m_data;
        }
    };

    class SatisfyWithTest : public ::testing::Test
    {
    protected:
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        SqlDataFactory m_dataFactory;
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
        Holder binary(m_dataFactory, SQL_VARBINARY);
        binary.SetOffset(c.m_offset);
        binary.SetMaxSize(c.m_maxSize);
        binary.GetSqlData()->SetNull(true);
        EXPECT_EQ(c.m_more, SatisfyWith(binary, TEN_BYTES, 10));
        EXPECT_FALSE(binary.GetSqlData()->IsNull());
        EXPECT_EQ(c.m_bytes, Bytes(*binary.GetSqlData()));

        Holder source(m_dataFactory, SQL_VARBINARY);
        ASSERT_FALSE(SatisfyWith(source, TEN_BYTES, 10));
        Holder copy(m_dataFactory, SQL_VARBINARY);
        copy.SetOffset(c.m_offset);
        copy.SetMaxSize(c.m_maxSize);
        EXPECT_EQ(c.m_more, SatisfyWith(copy, *source.GetSqlData()));
        EXPECT_EQ(c.m_bytes, Bytes(*copy.GetSqlData()));

        Holder text(m_dataFactory, SQL_VARCHAR);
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
    Holder source(m_dataFactory, SQL_VARBINARY);
    source.GetSqlData()->SetNull(true);
    Holder target(m_dataFactory, SQL_VARBINARY);
    ASSERT_FALSE(SatisfyWith(target, TEN_BYTES, 10));
    EXPECT_FALSE(SatisfyWith(target, *source.GetSqlData()));
    EXPECT_TRUE(target.GetSqlData()->IsNull());

    Holder text(m_dataFactory, SQL_VARCHAR);
    EXPECT_FALSE(SatisfyWith(text, vireo_wstring()));
    EXPECT_TRUE(text.GetSqlData()->IsNull());

    Holder integer(m_dataFactory, SQL_INTEGER);
    EXPECT_FALSE(SatisfyWith(integer, nullptr, 4));
    EXPECT_TRUE(integer.GetSqlData()->IsNull());
}

// A fixed-size value is copied whole whatever the offset and largest size,
// and a target reused after a NULL is no longer NULL.
TEST_F(SatisfyWithTest, FixedSizeTargetsTakeTheWholeValue)
{
    const vireo_int32 value = 0x01020304;
    Holder source(m_dataFactory, SQL_INTEGER);
    ASSERT_FALSE(SatisfyWith(source, &value, sizeof(value)));
    EXPECT_EQ(value, IntegerOf(*source.GetSqlData()));

    Holder target(m_dataFactory, SQL_INTEGER);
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
    Holder owner(m_dataFactory, SQL_INTEGER);
    Holder source(m_dataFactory, SQL_INTEGER);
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
