// The connect's metadata decisions against the emulator: how "Auto" is
// settled, the metadata API's catalog check and the connection test, each
// by the requests it sends.

#include "Vozoro/TQCatalogFixture.h"

using VozoroTestHelpers::Pairs;

namespace
{
    // The lines that Requests is expected to give, compared whole and in order. The listing asks
    // for 1000 databases at a time when RowsToFetchPerBlock is left out; the test that sets it to
    // 1 expects MaxResults=1.
    const char* const IMPORT_STATUS = "Glue.GetCatalogImportStatus";
    const char* const GLUE_LISTING = "Glue.GetDatabases MaxResults=1000";
    const char* const SHOW_SCHEMAS = "Start: SHOW SCHEMAS";
    const char* const SELECT_ONE = "Start: Select 1";

    class TQCatalogDetectionTest : public VozoroTestHelpers::CatalogTest
    {
    };

    TEST_F(TQCatalogDetectionTest, AutoIsSettledByTheImportStatusOrBySchemaLists)
    {
        // "default" comes first in both lists; Glue lists in creation order,
        // SHOW SCHEMAS sorted.
        const std::string inOrder = R"({"catalogs":{"AwsDataCatalog":{"databases":{"emea":{},"sales":{}}}}})";
        // The same two names as inOrder, entered the other way round: Glue then gives default,
        // sales, emea and SHOW SCHEMAS gives default, emea, sales. The comparison goes by
        // position, so equal sets are not enough for method 1.
        const std::string outOfOrder = R"({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{},"emea":{}}}}})";
        const std::string denied =
            R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"AccessDeniedException","times":null})";
        // The status call can end in three ways. An answer settles the method by itself, 1 for a
        // completed import and 2 for one that is not. A denial leads to the comparison of the two
        // lists. A failure that outlasts the retries gives 2 without any list.
        const struct
        {
            const char* m_name;
            std::string m_catalog;
            std::vector<std::string> m_faults;
            vireo_int32 m_method;
            std::string m_connect;
            std::vector<std::string> m_requests;
            // The connection test runs after this outcome when it is on.
            bool m_isTested;
        } cases[] = {
            { "import completed", inOrder, { R"({"knobs":{"importCompleted":true}})" }, 1, "", { IMPORT_STATUS },
              false },
            { "import not completed", inOrder, { R"({"knobs":{"importCompleted":false}})" }, 2, "",
              { IMPORT_STATUS }, false },
            { "service unavailable, retried twice", inOrder,
              { R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"ServiceUnavailableException","status":503,"times":null})" },
              2, "", { IMPORT_STATUS, IMPORT_STATUS, IMPORT_STATUS }, true },
            { "dropped connection", inOrder,
              { R"({"operation":"Glue.GetCatalogImportStatus","kind":"reset","times":null})" }, 2, "",
              { IMPORT_STATUS, IMPORT_STATUS, IMPORT_STATUS }, true },
            { "denied, equal lists", inOrder, { denied }, 1, "", { IMPORT_STATUS, GLUE_LISTING, SHOW_SCHEMAS },
              false },
            { "denied, another order", outOfOrder, { denied }, 2, "", { IMPORT_STATUS, GLUE_LISTING, SHOW_SCHEMAS },
              false },
            { "denied, one name in another case", inOrder, { denied, R"({"knobs":{"glueRenames":{"emea":"Emea"}}})" },
              2, "", { IMPORT_STATUS, GLUE_LISTING, SHOW_SCHEMAS }, false },
            { "denied, Glue listing fails", inOrder,
              { denied,
                R"({"operation":"Glue.GetDatabases","kind":"error","error":"AccessDeniedException","times":null})" },
              2, "", { IMPORT_STATUS, GLUE_LISTING, SHOW_SCHEMAS }, false },
            { "denied, SHOW SCHEMAS fails", inOrder,
              { denied,
                R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException","times":null})" },
              1, "HY000 TQVozoroClientError", { IMPORT_STATUS, GLUE_LISTING, SHOW_SCHEMAS }, false },
        };
        for (const auto& c : cases)
        {
            for (const char* test : { "1", "0" })
            {
                SCOPED_TRACE(std::string(c.m_name) + ", ConnectionTest=" + test);
                std::string error;
                // The catalog and the faults have to be posted after the reset and before the
                // connect, since the detection runs inside Connect. The request list is compared
                // whole, so it must hold this round's connect alone.
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                Post("/catalog", c.m_catalog);
                for (const std::string& fault : c.m_faults)
                {
                    Post("/faults", fault);
                }
                // No MetadataRetrievalMethod is passed, so the connect has to settle it.
                // GlueDetectionMaxRetry=2 allows two further attempts after the first, hence the
                // three status lines in the rows with a 503 or a dropped connection; a denial is
                // not retried and shows one.
                EXPECT_EQ(c.m_connect, Connect({ { "ConnectionTest", test },
                                                 { "GlueDetectionMaxRetry", "2" },
                                                 { "GlueDetectionScaleFactor", "1" } }));
                std::vector<std::string> requests = c.m_requests;
                // Only the two rows that used up their retries get the extra Select 1. In the
                // other rows ConnectionTest=1 adds no request to those of the detection.
                if (c.m_isTested && ('1' == *test))
                {
                    requests.push_back(SELECT_ONE);
                }
                EXPECT_EQ(requests, Requests());
                // A failed connect has no settled method to compare, so the m_method of such a row
                // does not count.
                if (c.m_connect.empty())
                {
                    EXPECT_EQ(c.m_method, Method());
                }
            }
        }
    }

    TEST_F(TQCatalogDetectionTest, DetectionLogsItsStepsAndAsksForNoField)
    {
        Post("/faults", R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"AccessDeniedException"})");
        ASSERT_EQ("", Connect({ { "RowsToFetchPerBlock", "1" } }));
        const rapidjson::Document status = VireoTest::Journal(Emulator(), "Glue.GetCatalogImportStatus");
        ASSERT_EQ(1U, status["entries"].Size());
        EXPECT_EQ("{}", std::string(status["entries"][0]["body"].GetString()));
        // One database per page: the listing follows the tokens.
        EXPECT_EQ((std::vector<std::string>{ IMPORT_STATUS, "Glue.GetDatabases MaxResults=1", SHOW_SCHEMAS }),
                  Requests());
        const std::string log = Log();
        // These are matched as parts of the log, letter for letter. The line on the error stops at
        // "Error detail: ", so the detail itself may vary.
        for (const char* line :
             { "Performing AWS Glue availability detection.",
               "Error occur while calling Glue API GetCatalogImportStatus. Error detail: ",
               "Trying to detect AWS Glue availability by comparing the schema list returned by GetDatabases Glue API "
               "and SHOW SCHEMAS query." })
        {
            EXPECT_NE(std::string::npos, log.find(line)) << line;
        }

        // This connect counts on the denial posted above being used up: the status call is
        // answered now. The line looked for cannot stem from the first connect, which was denied.
        ASSERT_EQ("", Connect({}));
        EXPECT_NE(std::string::npos,
                  Log().find("GetCatalogImportStatusResult is valid. Setting metadata retrieval method as: 1"));
    }

    TEST_F(TQCatalogDetectionTest, ConnectionTestByMethodAndNoneWhenOff)
    {
        // The Glue test asks for a single database and the query test starts Select 1. With
        // ConnectionTest=0 the request list is empty, which also shows that a method named in the
        // settings leads to no detection.
        const struct
        {
            Pairs m_settings;
            std::vector<std::string> m_requests;
            const char* m_logLine;
        } cases[] = {
            { { { "MetadataRetrievalMethod", "Glue" } },
              { "Glue.GetDatabases MaxResults=1" },
              "Testing connection with getDatabases()." },
            { { { "MetadataRetrievalMethod", "Query" } }, { SELECT_ONE }, "Testing connection with query." },
            { { { "MetadataRetrievalMethod", "Glue" }, { "ConnectionTest", "0" } }, {}, nullptr },
            { { { "MetadataRetrievalMethod", "Query" }, { "ConnectionTest", "0" } }, {}, nullptr },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(::testing::PrintToString(c.m_settings));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            ASSERT_EQ("", Connect(c.m_settings));
            EXPECT_EQ(c.m_requests, Requests());
            if (nullptr != c.m_logLine)
            {
                EXPECT_NE(std::string::npos, Log().find(c.m_logLine));
            }
        }
        // The query test names no catalog and reads no page.
        const rapidjson::Document start = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
        // The journal holds the last row alone, a query connect with the test off. A row added
        // after it that starts a query would break this check.
        EXPECT_TRUE(start["entries"].Empty()) << "ConnectionTest=0 ran last";
    }

    TEST_F(TQCatalogDetectionTest, QueryTestSendsNoCatalogAndFetchesNothing)
    {
        // Catalog gets a name of its own here, so a query test that passed the setting on would
        // show it in the request.
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Query" }, { "Catalog", "Other" } }));
        const rapidjson::Document start = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
        ASSERT_EQ(1U, start["entries"].Size());
        rapidjson::Document body;
        // The journal keeps the request body as a string inside its own JSON, so it has to be
        // parsed a second time.
        body.Parse(start["entries"][0]["body"].GetString());
        ASSERT_TRUE(body.HasMember("QueryExecutionContext"));
        EXPECT_FALSE(body["QueryExecutionContext"].HasMember("Catalog"));
        EXPECT_TRUE(VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults")["entries"].Empty());
    }

    TEST_F(TQCatalogDetectionTest, GlueTestFailureEndsTheConnect)
    {
        // The kind of failure decides the state: a rejected signature gives 28000, a denied call
        // HY000, and a dropped connection 08001 under a key of its own. During detection a denied
        // GetDatabases only makes the connect settle on method 2; here, with the method fixed to
        // Glue, it ends the connect.
        const struct
        {
            const char* m_fault;
            const char* m_connect;
        } cases[] = {
            { R"({"operation":"Glue.GetDatabases","kind":"error","error":"InvalidSignatureException","times":null})",
              "28000 TQGlueClientError" },
            { R"({"operation":"Glue.GetDatabases","kind":"error","error":"AccessDeniedException","times":null})",
              "HY000 TQGlueClientError" },
            { R"({"operation":"Glue.GetDatabases","kind":"reset","times":null})",
              "08001 TQGlueClientNotAvailableError" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_fault);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/faults", c.m_fault);
            EXPECT_EQ(c.m_connect, Connect({ { "MetadataRetrievalMethod", "Glue" } }));
        }
    }

    TEST_F(TQCatalogDetectionTest, ProxyApiChecksTheCatalogOnEveryPage)
    {
        Post("/catalog", R"({"catalogs":{"Alpha":{},"Beta":{},"Gamma":{}}})");
        Post("/faults", R"({"knobs":{"metadataPageSize":2}})");
        // The setting gamma connects although the catalog was posted as Gamma, so letter case does
        // not matter, while Delta was not posted and gives 3D000. All three rows expect the same
        // two requests, as three posted names at two per page need a second page.
        const struct
        {
            const char* m_catalog;
            std::string m_connect;
        } cases[] = {
            { "gamma", "" },
            { "AWSDATACATALOG", "" },
            { "Delta", "3D000 TQInvalidCatalog" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_catalog);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", R"({"catalogs":{"Alpha":{},"Beta":{},"Gamma":{}}})");
            Post("/faults", R"({"knobs":{"metadataPageSize":2}})");
            EXPECT_EQ(c.m_connect, Connect({ { "MetadataRetrievalMethod", "ProxyAPI" }, { "Catalog", c.m_catalog } }));
            // Two pages and no separate test.
            EXPECT_EQ((std::vector<std::string>{ "Vozoro.ListDataCatalogs", "Vozoro.ListDataCatalogs NextToken=<token>" }),
                      Requests());
            // Expected for Delta too: the line is logged even when the check ends the connect.
            EXPECT_NE(std::string::npos, Log().find("Testing connection with getCatalogs()."));
        }
    }
}
