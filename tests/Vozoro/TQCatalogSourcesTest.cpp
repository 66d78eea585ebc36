// The catalog functions through the RUR catalog layer and the Vozoro data
// engine, against the emulator: which requests each road sends, and the
// rows and values that come back.

#include "Vozoro/TQCatalogFixture.h"
#include "Vozoro/isolated/CatalogEmulatorData.h"

#include <algorithm>

#include "RUR/RURMetadataSource.h"
#include "Support/EncodingInfo.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQTypeInfoMetadataSource.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using VozoroTestHelpers::Pairs;

namespace
{
    using VozoroTestHelpers::GLUE_CATALOG;
    using VozoroTestHelpers::PROXY_CATALOGS;

    // Some cells of each row, by 0-based column, joined by "|".
    std::vector<std::string> Pick(const std::vector<std::string>& in_rows, const std::vector<std::size_t>& in_columns)
    {
        std::vector<std::string> picked;
        for (const std::string& row : in_rows)
        {
            std::vector<std::string> cells;
            std::size_t start = 0;
            for (;;)
            {
                const std::size_t end = row.find('|', start);
                cells.push_back(row.substr(start, end - start));
                if (std::string::npos == end)
                {
                    break;
                }
                start = end + 1;
            }
            std::string line;
            for (const std::size_t column : in_columns)
            {
                line += (line.empty() ? "" : "|") + (column < cells.size() ? cells[column] : std::string("?"));
            }
            picked.push_back(line);
        }
        return picked;
    }

    class TQCatalogSourcesTest : public VozoroTestHelpers::CatalogTest
    {
    protected:
        // The requests sent since in_from requests were journaled.
        std::vector<std::string> RequestsSince(std::size_t in_from)
        {
            std::vector<std::string> all = Requests();
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(in_from, all.size())),
                                            all.end());
        }

        // The rows of a catalog call, or "<SQLSTATE> <key>" of its error.
        std::vector<std::string> Run(RURMetadataTableID in_table, const std::vector<const char*>& in_arguments)
        {
            std::vector<Variant> arguments;
            for (const char* argument : in_arguments)
            {
                arguments.push_back(Text(argument));
            }
            try
            {
                AutoPtr<IResult> result = Catalog(in_table, arguments);
                return Rows(*result);
            }
            catch (const ErrorException& e)
            {
                return { std::string(SQLState(e.GetStateKey()).c_str()) + " " +
                         e.GetMessageKeyOrText().GetAsUTF8() };
            }
        }

        // One column (0-based) of each row of a catalog call.
        std::vector<std::string> RunColumn(RURMetadataTableID in_table, const std::vector<const char*>& in_arguments,
                                           std::size_t in_column)
        {
            return Pick(Run(in_table, in_arguments), { in_column });
        }
    };

    TEST_F(TQCatalogSourcesTest, ProxyApiListsPairsInOrderAndSkipsWhatFiltersReject)
    {
        Post("/catalog", PROXY_CATALOGS);
        Post("/faults", R"({"knobs":{"metadataPageSize":2}})");
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "ProxyAPI" }, { "Catalog", "A" } }));
        const char* const catalogsPage1 = "Vozoro.ListDataCatalogs";
        const char* const catalogsPage2 = "Vozoro.ListDataCatalogs NextToken=<token>";

        std::size_t before = Requests().size();
        const std::vector<std::string> tables = RunColumn(MDT_TABLES, { "%", "%", "%", nullptr }, 2);
        EXPECT_EQ((std::vector<std::string>{ "t1", "t2", "x1" }), tables);
        EXPECT_EQ(VozoroTestHelpers::ProxyAllTablesRequests(), RequestsSince(before));

        // Records carry the catalog they were listed under.
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t1|TABLE|" }), Run(MDT_TABLES, { "A", "a1", "t1", nullptr }));

        // A literal table name: one lookup, no listing; the named catalog
        // and schema are the stored names the listings above left.
        before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "A" }), RunColumn(MDT_TABLES, { "A", "a1", "t2", nullptr }, 0));
        EXPECT_EQ((std::vector<std::string>{ "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t2" }),
                  RequestsSince(before));

        // A pattern lists, then asks for the columns of matching tables only.
        before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "t1", "t2" }), RunColumn(MDT_COLUMNS, { "A", "a1", "t%", "%" }, 2));
        EXPECT_EQ((std::vector<std::string>{
                      "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1",
                      "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1 NextToken=<token>",
                      "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t1",
                      "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t2" }),
                  RequestsSince(before));

        // Catalogs failing the filter cost no schema listing.
        before = Requests().size();
        EXPECT_TRUE(Run(MDT_TABLES, { "B%", "%", "%", nullptr }).empty());
        EXPECT_EQ((std::vector<std::string>{ catalogsPage1, catalogsPage2, "Vozoro.ListDatabases CatalogName=B",
                                             "Vozoro.ListTableMetadata CatalogName=B DatabaseName=b1" }),
                  RequestsSince(before));
    }

    TEST_F(TQCatalogSourcesTest, GlueListsEveryTableAsTableAndFollowsTokens)
    {
        Post("/catalog", GLUE_CATALOG);
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Glue" },
                                { "ConnectionTest", "0" },
                                { "RowsToFetchPerBlock", "1" } }));
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|sales|orders|TABLE|", "AwsDataCatalog|sales|recent|TABLE|" }),
                  Run(MDT_TABLES, { nullptr, "sales", "%", nullptr }));
        // The named schema is listed, for its name as stored.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1",
                                             "Glue.GetDatabases MaxResults=1 NextToken=<token>",
                                             "Glue.GetDatabases MaxResults=1 NextToken=<token>",
                                             "Glue.GetTables DatabaseName=sales MaxResults=1",
                                             "Glue.GetTables DatabaseName=sales MaxResults=1 NextToken=<token>" }),
                  Requests());
        // Every record says TABLE: a type list without it keeps nothing.
        EXPECT_TRUE(Run(MDT_TABLES, { nullptr, "sales", "%", "VIEW" }).empty());
        // Another catalog than the connection's lists nothing on this road.
        EXPECT_TRUE(Run(MDT_TABLES, { "Other", "sales", "%", nullptr }).empty());
    }

    TEST_F(TQCatalogSourcesTest, ColumnValuesByTypeWithPartitionKeysLast)
    {
        Post("/catalog", GLUE_CATALOG);
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Glue" },
                                { "ConnectionTest", "0" },
                                { "StringColumnLength", "1000" },
                                { "ComplexTypeColumnLength", "2000" },
                                { "BinaryColumnLength", "3000" } }));
        // COLUMN_NAME to USER_DATA_TYPE; the table as stored, not as asked;
        // text lengths in the bytes of the encoding the process's locale
        // gives the application.
        EXPECT_EQ(VozoroTestHelpers::OrdersColumnRows(
                      EncodingInfo::GetMaxBytesInCodePoint(vireo_wstring::GetAppCharEncoding())),
                  Run(MDT_COLUMNS, { nullptr, "sales", "Orders", "%" }));
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1000",
                                             "Glue.GetTable DatabaseName=sales Name=Orders" }),
                  Requests())
            << "a named table is looked up once, never listed";
    }

    TEST_F(TQCatalogSourcesTest, MissingTableIsEmptyAndEveryOtherFailureRaises)
    {
        Post("/catalog", GLUE_CATALOG);
        const struct
        {
            const char* m_method;
            const char* m_catalog;
            const char* m_operation;
            std::vector<std::string> m_errors;
        } roads[] = {
            { "Glue", nullptr, "Glue.GetTable",
              { "HY000 TQGlueClientError", "HY000 TQGlueClientError", "08S01 TQGlueClientNotAvailableError" } },
            { "ProxyAPI", "AwsDataCatalog", "Vozoro.GetTableMetadata",
              { "HY000 TQVozoroClientError", "HY000 TQVozoroClientError", "08S01 TQVozoroClientError" } },
        };
        const char* const faults[] = { R"("kind":"error","error":"AccessDeniedException")",
                                       R"("kind":"error","error":"ThrottlingException")", R"("kind":"reset")" };
        for (const auto& road : roads)
        {
            SCOPED_TRACE(road.m_method);
            ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", road.m_method }, { "ConnectionTest", "0" } }));
            EXPECT_TRUE(Run(MDT_COLUMNS, { road.m_catalog, "sales", "missing", "%" }).empty());
            EXPECT_TRUE(Run(MDT_TABLES, { road.m_catalog, "sales", "missing", nullptr }).empty());
            for (std::size_t i = 0; i < 3; ++i)
            {
                SCOPED_TRACE(faults[i]);
                Post("/faults", std::string(R"({"operation":")") + road.m_operation + R"(",)" + faults[i] +
                                    R"(,"times":null})");
                EXPECT_EQ((std::vector<std::string>{ road.m_errors[i] }),
                          Run(MDT_COLUMNS, { road.m_catalog, "sales", "orders", "%" }));
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                Post("/catalog", GLUE_CATALOG);
            }
        }
    }

    TEST_F(TQCatalogSourcesTest, QueryRoadQuotesNamesAndReadsDescribeInBothModes)
    {
        Post("/catalog", R"({"catalogs":{"AwsDataCatalog":{"databases":{"a`b":{"tables":{"it's":{"columns":[["c","int"]]}}}}}}})");
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Query" }, { "ConnectionTest", "0" } }));
        EXPECT_EQ((std::vector<std::string>{ "it's" }), RunColumn(MDT_TABLES, { nullptr, "a`b", "it's", nullptr }, 2));
        EXPECT_EQ((std::vector<std::string>{ "it's" }), RunColumn(MDT_TABLES, { nullptr, "a`b", "%", nullptr }, 2));
        EXPECT_EQ((std::vector<std::string>{ "c|integer" }),
                  Pick(Run(MDT_COLUMNS, { nullptr, "a`b", "it's", "%" }), { 3, 5 }));
        // The named schema is listed once for its name as stored, a named
        // table looked up; DESCRIBE takes the stored name the listing left.
        EXPECT_EQ((std::vector<std::string>{ "Start: SHOW SCHEMAS", "Start: SHOW TABLES IN `a``b` 'it''s'",
                                             "Start: SHOW TABLES IN `a``b`", "Start: DESCRIBE `a``b`.`it's`" }),
                  Requests());

        for (const VozoroTestHelpers::DescribeMode& mode : VozoroTestHelpers::DescribeModes())
        {
            SCOPED_TRACE(mode.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", VozoroTestHelpers::DESCRIBED_CATALOG);
            Post("/script", VozoroTestHelpers::DescribeScript(mode));
            const std::vector<std::string> rows = Run(MDT_COLUMNS, { nullptr, "s", "t", "%" });
            if ((1 == rows.size()) && (0 == rows[0].find("HY000")))
            {
                EXPECT_EQ("HY000 TQUnexpectedNumResultColumns", rows[0]);
                EXPECT_EQ(mode.m_columns, std::vector<std::string>{ "HY000" });
                continue;
            }
            EXPECT_EQ(mode.m_columns, Pick(rows, { 3, 5, 11, 16 }));
        }
        EXPECT_NE(std::string::npos, Log().find("The column metadata returned from server was malformed: only\tone"))
            << Log();
    }

    TEST_F(TQCatalogSourcesTest, SingleCatalogAndSchemaAskNoService)
    {
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "ProxyAPI" },
                                { "UseSingleCatalogAndSchema", "1" },
                                { "Catalog", "AwsDataCatalog" },
                                { "Schema", "Sch" } }));
        const std::size_t before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog" }), RunColumn(MDT_CATALOGS_ONLY, { "%", "", "", nullptr }, 0));
        EXPECT_EQ((std::vector<std::string>{ "Sch" }), RunColumn(MDT_SCHEMAS_ONLY, { "", "%", "", nullptr }, 1));
        EXPECT_EQ(std::vector<std::string>(), RequestsSince(before));
    }

    TEST_F(TQCatalogSourcesTest, SchemaListingTurnsTheConnectionTestOff)
    {
        Post("/catalog", PROXY_CATALOGS);
        ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Glue" }, { "ConnectionTest", "0" } }));
        m_harness->Settings().m_connectionTest = true;
        EXPECT_EQ((std::vector<std::string>{ "default" }), RunColumn(MDT_SCHEMAS_ONLY, { "", "%", "", nullptr }, 1));
        EXPECT_FALSE(m_harness->Settings().m_connectionTest);
    }
}
