// The connection's bulk converter factory: the multi-part factory that sends
// each SQL type to the factory of its range, made and torn down in a fixed
// order, and made once per connection under the connection's lock.

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ISqlToCBulkConverterFactory.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURMultiPartDefaultSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZType.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/WaitableCount.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURBulkConverterFactoryTests
{
    // What the range factories of a test were asked, and when they were
    // made and destroyed.
    struct Call
    {
        std::string m_part;
        const SqlTypeMetadata* m_sql;
        const SqlCTypeMetadata* m_c;
        IWarningListener* m_listener;
        int m_cType;
    };

    std::vector<std::string> s_events;
    std::vector<Call> s_calls;
    bool s_lowerFails = false;
    bool s_upperFails = false;
    bool s_partsAnswer = true;

    class AnsweringConverter : public ISqlToCBulkConverter
    {
    public:
        vireo_uint32 Convert(const AbstractColumnSegment&, void*, SQLLEN, SQLLEN, SQLLEN*, SQLLEN,
                             IBulkConversionListener&) override
        {
            return 0;
        }
    };

    // A range factory that records what it is asked and answers a converter
    // of its own, or none.
    class RecordingPart : public ISqlToCBulkConverterFactory
    {
    public:
        explicit RecordingPart(const char* in_name) : m_name(in_name) {}

        ~RecordingPart() override { s_events.push_back("destroyed " + m_name); }

        AutoPtr<ISqlToCBulkConverter> Create(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c,
                                             IWarningListener& in_listener) const override
        {
            s_calls.push_back(Call{m_name, &in_sql, &in_c, &in_listener, in_c.GetZUZType()});
            return s_partsAnswer ? AutoPtr<ISqlToCBulkConverter>(new AnsweringConverter())
                                 : AutoPtr<ISqlToCBulkConverter>();
        }

    private:
        std::string m_name;
    };

    AutoPtr<ISqlToCBulkConverterFactory> MakePart(const char* in_name, bool in_fails)
    {
        s_events.push_back(std::string("making ") + in_name);
        if (in_fails)
        {
            throw std::runtime_error(std::string(in_name) + " failed");
        }
        return AutoPtr<ISqlToCBulkConverterFactory>(new RecordingPart(in_name));
    }

    AutoPtr<ISqlToCBulkConverterFactory> MakeLower(IConnection&) { return MakePart("lower", s_lowerFails); }

    AutoPtr<ISqlToCBulkConverterFactory> MakeUpper(IConnection&) { return MakePart("upper", s_upperFails); }

    // A connection that counts the bulk factories it makes, may hold the
    // first making at a latch, and may make its next ones from failing
    // parts.
    class CountingConnection : public RURTestHelpers::TestConnection
    {
    public:
        using TestConnection::TestConnection;

        AutoPtr<ISqlToCBulkConverterFactory> CreateSqlToCBulkConverterFactory() override
        {
            ++m_creations;
            if (nullptr != m_latch)
            {
                m_latch->Arrive();
            }
            if (0 < m_failingCreations)
            {
                --m_failingCreations;
                return AutoPtr<ISqlToCBulkConverterFactory>(
                    new RURMultiPartDefaultSqlToCBulkConverterFactory(*this, &MakeLower, &MakeUpper));
            }
            return RURConnection::CreateSqlToCBulkConverterFactory();
        }

        std::atomic<int> m_creations{0};
        Vireo::TestDriver::Latch* m_latch = nullptr;
        int m_failingCreations = 0;
    };

    class BulkConverterFactoryTest : public RURTestHelpers::ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            s_events.clear();
            s_calls.clear();
            s_lowerFails = false;
            s_upperFails = false;
            s_partsAnswer = true;
        }

        std::unique_ptr<SqlTypeMetadata> Sql(vireo_int16 in_sqlType)
        {
            return std::unique_ptr<SqlTypeMetadata>(m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                in_sqlType, false, ZUZ_BUFFER_OWNED));
        }

        AutoPtr<SqlCTypeMetadata> C(vireo_int16 in_cType)
        {
            return m_connection->GetSqlCTypeMetadataFactory()->CreateNewSqlCTypeMetadata(in_cType);
        }

        TypedDataTestFakes::RecordingWarningListener m_listener;
    };
}

using namespace RURBulkConverterFactoryTests;

// FLOAT (60) goes to the lower range, DOUBLE (61) to the upper, with the
// metadata and listener as given and C DEFAULT left for the part to resolve;
// a part's empty answer comes back empty.
TEST_F(BulkConverterFactoryTest, EachSqlTypeGoesToTheFactoryOfItsRange)
{
    RURMultiPartDefaultSqlToCBulkConverterFactory factory(*m_connection, &MakeLower, &MakeUpper);
    EXPECT_EQ((std::vector<std::string>{"making lower", "making upper"}), s_events);
    struct Case
    {
        vireo_int16 m_sqlType;
        int m_zuzType;
        vireo_int16 m_cType;
        int m_cZuzType;
        const char* m_part;
    };
    const Case cases[] = {{SQL_FLOAT, ZUZ_SQL_FLOAT, SQL_C_DOUBLE, ZUZ_C_DOUBLE, "lower"},
                          {SQL_DOUBLE, ZUZ_SQL_DOUBLE, SQL_C_DOUBLE, ZUZ_C_DOUBLE, "upper"},
                          {SQL_FLOAT, ZUZ_SQL_FLOAT, SQL_C_DEFAULT, ZUZ_C_DEFAULT, "lower"},
                          {SQL_DOUBLE, ZUZ_SQL_DOUBLE, SQL_C_DEFAULT, ZUZ_C_DEFAULT, "upper"}};
    for (bool answers : {true, false})
    {
        s_partsAnswer = answers;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_part) + " " + std::to_string(c.m_cZuzType) + (answers ? "" : ", no answer"));
            std::unique_ptr<SqlTypeMetadata> sql = Sql(c.m_sqlType);
            ASSERT_EQ(c.m_zuzType, sql->GetZUZType());
            AutoPtr<SqlCTypeMetadata> cMetadata = C(c.m_cType);
            s_calls.clear();

            EXPECT_EQ(answers, !factory.Create(*sql, *cMetadata, m_listener).IsNull());

            ASSERT_EQ(1u, s_calls.size());
            EXPECT_EQ(c.m_part, s_calls[0].m_part);
            EXPECT_EQ(sql.get(), s_calls[0].m_sql);
            EXPECT_EQ(cMetadata.Get(), s_calls[0].m_c);
            EXPECT_EQ(&m_listener, s_calls[0].m_listener);
            EXPECT_EQ(c.m_cZuzType, s_calls[0].m_cType);
        }
    }
}

// The upper range's factory goes first.
TEST_F(BulkConverterFactoryTest, TheUpperPartIsDestroyedFirst)
{
    {
        RURMultiPartDefaultSqlToCBulkConverterFactory factory(*m_connection, &MakeLower, &MakeUpper);
        s_events.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"destroyed upper", "destroyed lower"}), s_events);
}

// A failing part's exception passes on, what was made is freed, and the
// connection keeps nothing: its next request makes a factory.
TEST_F(BulkConverterFactoryTest, AFailingPartLeavesNothingBehind)
{
    struct Case
    {
        bool m_lowerFails;
        std::vector<std::string> m_events;
    };
    const Case cases[] = {{true, {"making lower"}},
                          {false, {"making lower", "making upper", "destroyed lower"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_lowerFails ? "lower fails" : "upper fails");
        s_events.clear();
        s_lowerFails = c.m_lowerFails;
        s_upperFails = !c.m_lowerFails;
        CountingConnection connection(m_environment.get());
        connection.m_failingCreations = 1;

        EXPECT_THROW(connection.GetSqlToCBulkConverterFactory(), std::runtime_error);
        EXPECT_EQ(c.m_events, s_events);

        ISqlToCBulkConverterFactory* factory = connection.GetSqlToCBulkConverterFactory();
        ASSERT_NE(nullptr, factory);
        EXPECT_EQ(factory, connection.GetSqlToCBulkConverterFactory());
        EXPECT_EQ(2, connection.m_creations.load());
        std::unique_ptr<SqlTypeMetadata> sql = Sql(SQL_DOUBLE);
        AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_DOUBLE);
        EXPECT_FALSE(factory->Create(*sql, *cMetadata, m_listener).IsNull());
    }
}

// While one thread makes the factory, a second thread asking for it waits,
// and both get the one factory made.
TEST_F(BulkConverterFactoryTest, TwoThreadsGetTheOneFactory)
{
    CountingConnection connection(m_environment.get());
    Vireo::TestDriver::Latch latch;
    connection.m_latch = &latch;
    std::future<ISqlToCBulkConverterFactory*> first =
        std::async(std::launch::async, [&connection] { return connection.GetSqlToCBulkConverterFactory(); });
    ASSERT_TRUE(latch.WaitForArrival());
    VireoTest::WaitableCount secondStarted;
    std::future<ISqlToCBulkConverterFactory*> second = std::async(std::launch::async, [&] {
        secondStarted.Add();
        return connection.GetSqlToCBulkConverterFactory();
    });
    EXPECT_TRUE(secondStarted.WaitUntil([](int in_started) { return 0 < in_started; }, std::chrono::seconds(30)));
    // Room for the second call to reach the making, were it not held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(std::future_status::timeout, second.wait_for(std::chrono::seconds(0)));
    latch.Release();

    ASSERT_EQ(std::future_status::ready, first.wait_for(std::chrono::seconds(30)));
    ASSERT_EQ(std::future_status::ready, second.wait_for(std::chrono::seconds(30)));
    ISqlToCBulkConverterFactory* const made = first.get();
    EXPECT_NE(nullptr, made);
    EXPECT_EQ(made, second.get());
    EXPECT_EQ(1, connection.m_creations.load());
}
