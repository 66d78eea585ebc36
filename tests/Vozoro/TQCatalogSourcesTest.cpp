// The catalog functions through the RUR catalog layer and the Vozoro data
// engine, against the emulator: which requests each road sends, and the
// rows and values that come back.

#include "Vozoro/TQCatalogFixture.h"

#include "RUR/RURMetadataSource.h"
#include "Vozoro/TQTypeInfoMetadataSource.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using VozoroTestHelpers::Pairs;

namespace
{
    // Catalogs A (a1 with t1, t2 and x1; a2) and B (b1), besides the
    // emulator's AwsDataCatalog with its "default".
    const char* const PROXY_CATALOGS = R"({"catalogs":{
        "A":{"databases":{"a1":{"tables":{"t1":{"columns":[["c","int"]]},"t2":{"columns":[["c","int"]]},
                                          "x1":{"columns":[["c","int"]]}}},
                          "a2":{}}},
        "B":{"databases":{"b1":{}}}}})";

    // A Glue table of every type the values table covers, a partition key
    // last, and a view.
    const char* const GLUE_CATALOG = R"json({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{
        "orders":{"columns":[["d","decimal(10,2)","money"],["v","varchar(300)"],["w","varchar(70000)"],
                             ["s","string"],["a","array<int>"],["i","int"],["ts","timestamp"],["dt","date"],
                             ["b","boolean"],["vb","varbinary"]],
                  "partitionKeys":[["region","string"]]},
        "recent":{"tableType":"VIRTUAL_VIEW","columns":[["i","int"]]}}}}}}})json";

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
            std::vector<std::string> values;
            for (const std::string& row : Run(in_table, in_arguments))
            {
                std::size_t start = 0;
                for (std::size_t i = 0; (i < in_column) && (std::string::npos != start); ++i)
                {
                    start = row.find('|', start);
                    start = (std::string::npos == start) ? start : start + 1;
                }
                values.push_back(std::string::npos == start ? row : row.substr(start, row.find('|', start) - start));
            }
            return values;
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
        EXPECT_EQ((std::vector<std::string>{
                      catalogsPage1, catalogsPage2, "Vozoro.ListDatabases CatalogName=AwsDataCatalog",
                      "Vozoro.ListDatabases CatalogName=A", "Vozoro.ListDatabases CatalogName=B",
                      "Vozoro.ListTableMetadata CatalogName=AwsDataCatalog DatabaseName=default",
                      "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1",
                      "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1 NextToken=<token>",
                      "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a2",
                      "Vozoro.ListTableMetadata CatalogName=B DatabaseName=b1" }),
                  RequestsSince(before));

        // Records carry the catalog they were listed under.
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t1|TABLE|" }), Run(MDT_TABLES, { "A", "a1", "t1", nullptr }));

        // A literal table name: one lookup, no listing.
        before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "A" }), RunColumn(MDT_TABLES, { "A", "a1", "t2", nullptr }, 0));
        EXPECT_EQ((std::vector<std::string>{
                      "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t2" }),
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
}
