#ifndef VIREO_TESTS_VOZORO_CATALOGEMULATORDATA_H
#define VIREO_TESTS_VOZORO_CATALOGEMULATORDATA_H

// The emulator catalogs and DESCRIBE answers that the catalog tests in
// process and through the driver manager both read.

#include <string>
#include <vector>

namespace VozoroTestHelpers
{
    // Catalogs A (a1 with t1, t2 and x1; a2) and B (b1), besides the
    // emulator's AwsDataCatalog with its "default".
    constexpr const char* PROXY_CATALOGS = R"({"catalogs":{
        "A":{"databases":{"a1":{"tables":{"t1":{"columns":[["c","int"]]},"t2":{"columns":[["c","int"]]},
                                          "x1":{"columns":[["c","int"]]}}},
                          "a2":{}}},
        "B":{"databases":{"b1":{}}}}})";

    // What SQLTables("%", "%", "%") asks of the metadata API over
    // PROXY_CATALOGS, with two catalogs or tables a page: every catalog page,
    // the schemas of each catalog, then the tables of each pair, in order.
    inline std::vector<std::string> ProxyAllTablesRequests()
    {
        return { "Vozoro.ListDataCatalogs",
                 "Vozoro.ListDataCatalogs NextToken=<token>",
                 "Vozoro.ListDatabases CatalogName=AwsDataCatalog",
                 "Vozoro.ListDatabases CatalogName=A",
                 "Vozoro.ListDatabases CatalogName=B",
                 "Vozoro.ListTableMetadata CatalogName=AwsDataCatalog DatabaseName=default",
                 "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1",
                 "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1 NextToken=<token>",
                 "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a2",
                 "Vozoro.ListTableMetadata CatalogName=B DatabaseName=b1" };
    }

    // AwsDataCatalog with "sales" (a table of every type the values cover, a
    // partition key last, and a view) and "emea" (names that only an escaped
    // pattern tells apart).
    constexpr const char* GLUE_CATALOG = R"json({"catalogs":{"AwsDataCatalog":{"databases":{
        "sales":{"tables":{
            "orders":{"columns":[["d","decimal(10,2)","money"],["v","varchar(300)"],["w","varchar(70000)"],
                                 ["s","string"],["a","array<int>"],["i","int"],["ts","timestamp"],["dt","date"],
                                 ["b","boolean"],["vb","varbinary"]],
                      "partitionKeys":[["region","string"]]},
            "recent":{"tableType":"VIRTUAL_VIEW","columns":[["i","int"]]}}},
        "emea":{"tables":{"t_1":{"columns":[["c","int"]]},"tx1":{"columns":[["c","int"]]}}}}}}})json";

    // The SQLColumns rows of GLUE_CATALOG's orders asked for as Orders, with
    // "StringColumnLength" 1000, "ComplexTypeColumnLength" 2000 and
    // "BinaryColumnLength" 3000: COLUMN_NAME to USER_DATA_TYPE by type text,
    // the table named as stored, the partition key last. A character of a
    // text column takes at most in_characterBytes in the application's
    // encoding (4 in UTF-8, 1 in a single-byte one), its BUFFER_LENGTH and
    // CHAR_OCTET_LENGTH count them.
    inline std::vector<std::string> OrdersColumnRows(int in_characterBytes)
    {
        const auto bytes = [in_characterBytes](int in_characters) {
            return std::to_string(in_characters * in_characterBytes);
        };
        return {
            "AwsDataCatalog|sales|orders|d|3|decimal|10|12|2|10|1|money|<NULL>|3|<NULL>|<NULL>|1|YES|0",
            "AwsDataCatalog|sales|orders|v|12|varchar|300|" + bytes(300) + "|<NULL>|<NULL>|1||<NULL>|12|<NULL>|" +
                bytes(300) + "|2|YES|0",
            "AwsDataCatalog|sales|orders|w|12|string|70000|" + bytes(70000) + "|<NULL>|<NULL>|1||<NULL>|12|<NULL>|" +
                bytes(70000) + "|3|YES|0",
            "AwsDataCatalog|sales|orders|s|12|string|1000|" + bytes(1000) + "|<NULL>|<NULL>|1||<NULL>|12|<NULL>|" +
                bytes(1000) + "|4|YES|0",
            "AwsDataCatalog|sales|orders|a|12|array|2000|" + bytes(2000) + "|<NULL>|<NULL>|1||<NULL>|12|<NULL>|" +
                bytes(2000) + "|5|YES|16385",
            "AwsDataCatalog|sales|orders|i|4|integer|10|4|0|10|1||<NULL>|4|<NULL>|<NULL>|6|YES|0",
            "AwsDataCatalog|sales|orders|ts|93|timestamp|23|16|3|<NULL>|1||<NULL>|9|3|<NULL>|7|YES|0",
            "AwsDataCatalog|sales|orders|dt|91|date|10|6|<NULL>|<NULL>|1||<NULL>|9|1|<NULL>|8|YES|0",
            "AwsDataCatalog|sales|orders|b|-7|boolean|1|1|<NULL>|<NULL>|1||<NULL>|-7|<NULL>|<NULL>|9|YES|0",
            "AwsDataCatalog|sales|orders|vb|-3|varbinary|3000|3000|<NULL>|<NULL>|1||<NULL>|-3|<NULL>|3000|10|YES|0",
            "AwsDataCatalog|sales|orders|region|12|string|1000|" + bytes(1000) +
                "|<NULL>|<NULL>|1||<NULL>|12|<NULL>|" + bytes(1000) + "|11|YES|0"
        };
    }

    // One DESCRIBE answer: its rows and what comes of them, as COLUMN_NAME,
    // TYPE_NAME, REMARKS and ORDINAL_POSITION joined by "|", or "HY000" when
    // the rows do not have the shape of their mode.
    struct DescribeMode
    {
        const char* m_name;
        const char* m_rows;
        std::vector<std::string> m_columns;
    };

    // Over two pages: tab-separated lines (a comment with a tab, a malformed
    // line, the terminator, then partition information), one cell per field,
    // and rows short of their mode.
    inline std::vector<DescribeMode> DescribeModes()
    {
        return {
            { "tab",
              R"j([["id  \t int \t first\tpart"],["only\tone"],["amount\tdecimal(10,2)\t"],["\t\t"],)j"
              R"j(["# Partition Information\t\t"],["region\tstring\t"]])j",
              { "id|integer| first\tpart|1", "amount|decimal||2" } },
            { "cell",
              R"j([["id","int","c1"],["amount","decimal(10,2)",""],["","",""],)j"
              R"j(["# Partition Information","",""],["region","string",""]])j",
              { "id|integer|c1|1", "amount|decimal||2" } },
            { "cell, a short row", R"j([["id","int","c1"],["x","int"]])j", { "HY000" } },
            { "tab, a row without a cell", R"j([["id\tint\t"],[]])j", { "HY000" } },
        };
    }

    // The emulator script that answers DESCRIBE `s`.`t` with the rows, two a page.
    // The schema and table DescribeScript describes, for the listings
    // before it.
    constexpr const char* DESCRIBED_CATALOG =
        R"({"catalogs":{"AwsDataCatalog":{"databases":{"s":{"tables":{"t":{"columns":[["c","int"]]}}}}}}})";

    inline std::string DescribeScript(const DescribeMode& in_mode)
    {
        return std::string(R"({"text":"DESCRIBE `s`.`t`","labelRow":false,"pageSize":2,)"
                           R"("columns":["col_name","data_type","comment"],"rows":)") +
               in_mode.m_rows + "}";
    }
}

#endif
