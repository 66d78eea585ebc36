// The connection's lifecycle: current catalog, statements, prepared-statement
// names, the service client across connects and the keys a browse connect
// still asks for.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DriverSupport/DSTestHelpers.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using VozoroTestHelpers::BaseSettings;
using VozoroTestHelpers::Pairs;
using VozoroTestHelpers::With;

namespace
{
    // Checks a connection through what its callers can see: its properties, the statements it
    // creates, the names it hands out, its service client and the settings it still asks for. The
    // helpers each read one fact from the inherited m_connection, so a test first changes the
    // connection, by Connect, Reset or Disconnect, and reads afterwards. Tests that need a
    // connection without earlier state call NewConnection, because m_connection otherwise carries
    // over from one table row to the next.
    class TQConnectionTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    protected:
        std::string CurrentCatalog()
        {
            return m_connection->GetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG)->GetWStringValue().GetAsUTF8();
        }

        // Asks a freshly created statement, so the answer shows what the connection passes on at
        // that moment. The cast is unchecked and relies on the connection creating TQStatement
        // objects. The returned string is complete before the unique_ptr destroys the statement.
        std::string StatementCatalog()
        {
            std::unique_ptr<Vireo::RUR::IStatement> statement(m_connection->CreateStatement());
            return static_cast<TQStatement*>(statement.get())->GetCatalog();
        }

        // Runs the settings exchange without connecting: the pairs go in as the request, and the
        // map, empty at first, takes the keys still wanted. The result is one comma-separated text
        // with entries such as UID:required.
        std::string Needed(const Pairs& in_pairs)
        {
            VozoroTestHelpers::Request request(in_pairs);
            Vireo::RUR::RURConnSettingResponseMap needed;
            m_connection->UpdateConnectionSettings(request, needed);
            return DSTestHelpers::TakeNeeded(needed);
        }
    };

    TEST_F(TQConnectionTest, CurrentCatalogFollowsTheSettingUntilReset)
    {
        const struct
        {
            // Null leaves the Catalog key out of the settings altogether, which is how the default
            // is reached.
            const char* m_catalog;
            const char* m_current;
        } rows[] = { { nullptr, "AwsDataCatalog" },
                     { "MyCatalog", "MyCatalog" },
                     { "AwsDataCatalog", "AwsDataCatalog" },
                     // Compared exactly here, though the query start ignores case.
                     { "awsdatacatalog", "awsdatacatalog" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(nullptr == row.m_catalog ? "<absent>" : row.m_catalog);
            Pairs pairs = BaseSettings();
            if (nullptr != row.m_catalog)
            {
                pairs.push_back({ "Catalog", row.m_catalog });
            }
            Connect(pairs);
            // The std::string on the right makes this a comparison of text, not of pointers, so a
            // difference in case alone fails the row.
            EXPECT_EQ(row.m_current, CurrentCatalog());
            EXPECT_EQ(row.m_current, StatementCatalog());
        }
        // Two settings are given so that the reset can be seen to undo one and keep the other: the
        // catalog falls back to AwsDataCatalog while the binary length stays 100.
        Connect(With(BaseSettings(), { { "Catalog", "MyCatalog" }, { "BinaryColumnLength", "100" } }));
        EXPECT_EQ(100U, m_connection->GetProperty(Vireo::RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN)->GetUInt32Value());
        m_connection->Reset();
        EXPECT_EQ("AwsDataCatalog", StatementCatalog());
        EXPECT_EQ(100U, m_connection->GetProperty(Vireo::RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN)->GetUInt32Value());
        EXPECT_EQ("Voriri Vozoro", m_connection->GetProperty(Vireo::RUR::RUR_CONN_DBMS_NAME)->GetWStringValue().GetAsUTF8());
    }

    // The identifier-length limits also go by their long names, the short
    // name winning when both are given; the setting map ignores case.
    TEST_F(TQConnectionTest, IdentifierLengthLimitsAlsoGoByTheirLongNames)
    {
        using Vireo::RUR::RURConnPropertyKey;
        // The limits differ from row to row, 40 to 44, so a value that lands in another limit's
        // property is noticed. In the last row both names are given and 44, the short name's
        // value, must win over 43.
        const struct
        {
            Pairs m_pairs;
            RURConnPropertyKey m_key;
            vireo_uint16 m_limit;
        } rows[] = {
            { { { "MaxCatalogNameLength", "40" } }, Vireo::RUR::RUR_CONN_MAX_CATALOG_NAME_LEN, 40 },
            { { { "MaxSchemaNameLength", "41" } }, Vireo::RUR::RUR_CONN_MAX_SCHEMA_NAME_LEN, 41 },
            { { { "maxtablenamelength", "42" } }, Vireo::RUR::RUR_CONN_MAX_TABLE_NAME_LEN, 42 },
            { { { "MaxColumnNameLength", "43" } }, Vireo::RUR::RUR_CONN_MAX_COLUMN_NAME_LEN, 43 },
            { { { "MaxColumnNameLength", "43" }, { "MaxColumnNameLen", "44" } },
              Vireo::RUR::RUR_CONN_MAX_COLUMN_NAME_LEN,
              44 },
        };
        for (const auto& row : rows)
        {
            // The trace prints the first key of the row, so the pairs must not be empty. The last
            // two rows print the same name.
            SCOPED_TRACE(row.m_pairs.front().first);
            // A new connection per row keeps a limit set by one row from satisfying the next.
            NewConnection();
            Connect(With(BaseSettings(), row.m_pairs));
            EXPECT_EQ(row.m_limit, m_connection->GetProperty(row.m_key)->GetUInt16Value());
        }
    }

    // "stmt", 32 lower-case hexadecimal digits of the connection's id and the
    // counter: nothing that the service's case folding could merge.
    TEST_F(TQConnectionTest, PreparedStatementNames)
    {
        const std::string first = m_connection->GetPreparedStatementCounter().GetAsUTF8();
        // Fatal on failure, because the substr below relies on this layout: 4 characters, 32
        // digits and a one-digit counter.
        ASSERT_EQ(4U + 32U + 1U, first.size()) << first;
        EXPECT_EQ(0U, first.find("stmt"));
        EXPECT_EQ(std::string::npos, first.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz")) << first;
        EXPECT_EQ('0', first.back()) << first;
        const std::string id = first.substr(4, 32);
        EXPECT_EQ(std::string::npos, id.find_first_not_of("0123456789abcdef")) << first;
        // This call also uses up number 1, which the loop below counts on.
        EXPECT_NE(first, m_connection->GetPreparedStatementCounter().GetAsUTF8());

        std::unique_ptr<Vireo::RUR::IStatement> statement(m_connection->CreateStatement());
        TQStatement& tq = static_cast<TQStatement&>(*statement);
        // Ten calls, for i from 2 to 11, take the numbers 2 to 11, so the next name ends in 12.
        // They go through the statement, while 0 and 1 came from the connection: both must draw on
        // one counter and one id.
        for (int i = 2; i < 12; ++i)
        {
            tq.GetPreparedStatementCounter();
        }
        const std::string twelfth = tq.GetPreparedStatementCounter().GetAsUTF8();
        EXPECT_EQ("stmt" + id + "12", twelfth);
        tq.AddPreparedStatement(twelfth);
        EXPECT_EQ(twelfth, tq.GetPreparedStatementName());
        // An empty name is accepted and replaces the earlier one.
        tq.AddPreparedStatement("");
        EXPECT_EQ("", tq.GetPreparedStatementName());
        // A statement never outlives its connection.
        statement.reset();
    }

    // Connections made one after another differ early in their ids, not
    // only in a counter's last digits: the first sixteen hexadecimal digits
    // of each are already distinct (64 random bits; a clash among 16
    // connections has a chance below 1 in 10^17).
    TEST_F(TQConnectionTest, ConnectionsMadeTogetherHaveUnrelatedIds)
    {
        std::set<std::string> prefixes;
        for (int i = 0; i < 16; ++i)
        {
            NewConnection();
            const std::string name = m_connection->GetPreparedStatementCounter().GetAsUTF8();
            // Skips "stmt" and takes 16 of the 32 digits, at 4 bits a digit. Equal prefixes
            // collapse in the set and show up as a size below 16.
            prefixes.insert(name.substr(4, 16));
        }
        EXPECT_EQ(16U, prefixes.size());
    }

    TEST_F(TQConnectionTest, ConcurrentNamesAreDistinct)
    {
        // One list per thread, so the threads share nothing but the connection under test and need
        // no lock for their results.
        std::vector<std::string> names[4];
        std::vector<std::thread> threads;
        for (auto& list : names)
        {
            // The captured list is itself a reference to an element of names, so it stays valid
            // after this loop step ends.
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                {
                    list.push_back(m_connection->GetPreparedStatementCounter().GetAsUTF8());
                }
            });
        }
        for (std::thread& thread : threads)
        {
            // Joining must come before the lists are read, and before the thread objects are
            // destroyed, since destroying a joinable std::thread ends the program.
            thread.join();
        }
        std::set<std::string> unique;
        for (const auto& list : names)
        {
            unique.insert(list.begin(), list.end());
        }
        // 4 threads times 200 names; a number handed out twice would make the set smaller.
        EXPECT_EQ(800U, unique.size());
    }

    TEST_F(TQConnectionTest, ReconnectReplacesTheClientAndDisconnectKeepsIt)
    {
        EXPECT_EQ(nullptr, m_connection->GetClient());
        Connect(BaseSettings());
        // A borrowed pointer: the connection owns the client, and the second Connect below
        // replaces it, after which this pointer must not be followed.
        TQClient* first = m_connection->GetClient();
        ASSERT_NE(nullptr, first);
        EXPECT_TRUE(Settings().m_isConnected);
        m_connection->Disconnect();
        EXPECT_FALSE(Settings().m_isConnected);
        EXPECT_EQ(first, m_connection->GetClient());
        // Taken while the disconnected connection still holds its client. An equal count after
        // reconnecting means that one client came and one went. Comparing addresses would not show
        // this, because a new object may get the freed address.
        const int users = TQClient::GetSdkUserCount();
        Connect(BaseSettings());
        EXPECT_NE(nullptr, m_connection->GetClient());
        EXPECT_EQ(users, TQClient::GetSdkUserCount()) << "the old client is gone";
        EXPECT_TRUE(Settings().m_isConnected);
    }

    TEST_F(TQConnectionTest, BrowseConnectAsksForWhatIsMissing)
    {
        const struct
        {
            const char* m_name;
            Pairs m_given;
            // Whole entries, the key with its required or optional mark.
            std::vector<std::string> m_present;
            // Keys with their colon but no mark, so that neither a required nor an optional entry
            // may appear.
            std::vector<std::string> m_absent;
        } rows[] = {
            { "an empty region is still asked for", { { "AwsRegion", "" } },
              { "AwsRegion:required", "UID:required", "PWD:required", "SessionToken:optional",
                "S3OutputLocation:optional", "UseProxy:optional", "EndpointOverride:optional" },
              {} },
            { "instance profile asks for no authentication key",
              { { "AwsRegion", "us-east-1" }, { "AuthenticationType", "Instance Profile" } },
              { "TrustedCerts:optional" },
              { "AwsRegion:", "UID:", "PWD:", "SessionToken:", "AwsProfile:" } },
            { "Okta", { { "AwsRegion", "r" }, { "AuthenticationType", "okta" }, { "app_id", "" } },
              { "idp_host:required", "UID:required", "okta_mfa_type:optional" }, { "app_id:" } },
            { "a profile", { { "AwsRegion", "r" }, { "AuthenticationType", "IAM Profile" } },
              { "AwsProfile:optional" }, { "UID:" } },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The added commas give the first and last entries the same borders as the others, so
            // one search pattern fits them all.
            const std::string needed = "," + Needed(row.m_given) + ",";
            for (const std::string& key : row.m_present)
            {
                EXPECT_NE(std::string::npos, needed.find("," + key + ",")) << needed;
            }
            for (const std::string& key : row.m_absent)
            {
                // No closing comma here, since the mark after the colon is left open. The colon
                // keeps a longer key that begins alike from matching.
                EXPECT_EQ(std::string::npos, needed.find("," + key)) << needed;
            }
        }
    }
}
