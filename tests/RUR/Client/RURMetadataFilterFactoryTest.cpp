/*
 * Checks how the arguments of a catalog function become the list of filters for its metadata
 * table. Populate hands the arguments to RURMetadataFilterFactory, which creates the filters
 * through the factory of the connection and adds them to the caller's list. The tests compare that
 * list with short descriptions and with the calls the recording factory noted, and then try some
 * filters on rows. Calls that fail must leave the list untouched. The environment has to be set
 * before a call, since its properties are read before the table ID is examined.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataFilterTestHelpers.h"
#include "RUR/RURMetadataFilterFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    struct LayoutCase
    {
        const char* m_name;
        RURMetadataTableID m_tableID;
        std::vector<Variant> m_arguments;
        vireo_int32 m_odbcVersion;
        vireo_int32 m_dataAccessAPI;
        bool m_isMetadataID;
        // Each string holds the kind of filter, its column tag and, where it has one, its value.
        // "PV 0 CAT" is a PV filter on tag 0 with value CAT. A null argument shows as <NULL>,
        // while an empty one leaves nothing after the blank, as in "PV 2 ".
        std::vector<std::string> m_filters;
    };
}

class RURMetadataFilterFactoryTest : public MetadataFilterTest
{
protected:
    void Populate(const std::vector<Variant>& in_arguments, RURMetadataTableID in_tableID,
                  bool in_isMetadataID, std::vector<RURMetadataFilter*>& io_filters)
    {
        // Backslash is the escape and the double quote is the identifier quote. The fixed true
        // asks for wide filters, which is why the recorded calls are expected to end in "wide".
        RURMetadataFilterFactory::PopulateRURMetadataFilterList(
            in_arguments, in_tableID, vireo_wstring("\\"), vireo_wstring("\""), in_isMetadataID,
            true, io_filters, m_filterConnection.get());
    }
};

// The number of arguments and the number of filters may differ. Special columns turn the second to
// fifth of six arguments into filters and skip the first and last, and statistics skip the last
// two of five. A type info argument of 0 gives no filter, but 4 gives "SI 15 4". User-defined
// types gather everything after the third argument into one set, so "2000" and "-7" become "IS 119
// 2000,-7", and the set filter is there even when empty.
TEST_F(RURMetadataFilterFactoryTest, EveryTableIDBuildsItsLayout)
{
    // For MDT_TABLES a catalog of "%" is a pattern only with ODBC version 3 and interface 0;
    // version 2 or interface 1 makes it an ordinary argument. An empty catalog or schema becomes
    // an NE filter, but an empty table name stays a pattern. With the metadata ID flag, names lose
    // quotes or trailing blanks: "\"S\"" becomes S and "T " becomes T. The table types stay a
    // value list either way.
    const LayoutCase cases[] = {
        {"tables", MDT_TABLES, Args({"CAT", "SALES", "ORD%", "'TABLE','VIEW'"}), 3, 0, false,
         {"PV 0 CAT", "PV 1 SALES", "PV 2 ORD%", "VL 3 'TABLE','VIEW'"}},
        {"tables, catalog % under ODBC 3", MDT_TABLES, Args({"%", N, N, N}), 3, 0, false,
         {"PV 0 %", "PV 1 <NULL>", "PV 2 <NULL>", "VL 3 <NULL>"}},
        {"tables, catalog % under ODBC 2", MDT_TABLES, Args({"%", N, N, N}), 2, 0, false,
         {"OA 0 %", "PV 1 <NULL>", "PV 2 <NULL>", "VL 3 <NULL>"}},
        {"tables, catalog % on another interface", MDT_TABLES, Args({"%", N, N, N}), 3, 1, false,
         {"OA 0 %", "PV 1 <NULL>", "PV 2 <NULL>", "VL 3 <NULL>"}},
        {"tables, empty catalog and schema", MDT_TABLES, Args({"", "", "", ""}), 3, 0, false,
         {"NE 0", "NE 1", "PV 2 ", "VL 3 "}},
        {"tables, empty catalog with metadata ID", MDT_TABLES, Args({"", "\"S\"", "T ", "TABLE"}), 3, 0, true,
         {"NE 0", "ID 1 S", "ID 2 T", "VL 3 TABLE"}},
        {"tables, a fifth argument", MDT_TABLES, Args({"C", "S", "T", "V", "extra"}), 3, 0, false,
         {"PV 0 C", "PV 1 S", "PV 2 T", "VL 3 V"}},
        {"catalogs only", MDT_CATALOGS_ONLY, {}, 3, 0, false, {}},
        {"schemas only", MDT_SCHEMAS_ONLY, Args({"C"}), 3, 0, false, {}},
        {"table types only", MDT_TABLE_TYPES_ONLY, {}, 3, 0, false, {}},
        {"table privileges", MDT_TABLE_PRIVILEGES, Args({"C", "S", "T"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 2 T"}},
        {"columns", MDT_COLUMNS, Args({"C", "S", "T", "COL%"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 2 T", "PV 10 COL%"}},
        {"columns with metadata ID", MDT_COLUMNS, Args({"C", "S", "T", "COL%"}), 3, 0, true,
         {"ID 0 C", "ID 1 S", "ID 2 T", "ID 10 COL%"}},
        {"column privileges", MDT_COLUMN_PRIVILEGES, Args({"C", "S", "T", "COL"}), 3, 0, false,
         {"OA 0 C", "OA 1 S", "OA 2 T", "PV 10 COL"}},
        {"foreign keys", MDT_FOREIGN_KEYS, Args({"PC", "PS", "PT", "FC", "FS", "FT"}), 3, 0, false,
         {"OA 29 PC", "OA 30 PS", "OA 31 PT", "OA 34 FC", "OA 35 FS", "OA 36 FT"}},
        {"primary keys", MDT_PRIMARY_KEYS, Args({"C", "S", "T"}), 3, 0, true,
         {"ID 29 C", "ID 30 S", "ID 31 T"}},
        {"special columns", MDT_SPECIAL_COLUMNS, Args({"1", "C", "S", "T", "2", "1"}), 3, 0, true,
         {"ID 0 C", "ID 1 S", "ID 2 T", "SI 65 2"}},
        {"statistics", MDT_STATISTICS, Args({"C", "S", "T", "0", "1"}), 3, 0, false,
         {"OA 0 C", "OA 1 S", "OA 2 T"}},
        {"procedures", MDT_PROCEDURES, Args({"C", "S", "P%"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 5 P%"}},
        {"procedure columns", MDT_PROCEDURE_COLUMNS, Args({"C", "S", "P", "COL"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 5 P", "PV 10 COL"}},
        {"type info, all types", MDT_TYPE_INFO, Args({"0"}), 3, 0, true, {}},
        {"type info, integer", MDT_TYPE_INFO, Args({"4"}), 3, 0, true, {"SI 15 4"}},
        {"catalog schemas", MDT_CATALOG_SCHEMAS_ONLY, Args({"C", "S"}), 3, 0, false,
         {"OA 0 C", "PV 1 S"}},
        {"functions", MDT_FUNCTIONS, Args({"C", "S", "F"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 5 F"}},
        {"function columns", MDT_FUNCTION_COLUMNS, Args({"C", "S", "F", "COL"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 5 F", "PV 10 COL"}},
        {"pseudo columns", MDT_PSEUDO_COLUMNS, Args({"C", "S", "T", "COL"}), 3, 0, false,
         {"OA 0 C", "PV 1 S", "PV 2 T", "PV 10 COL"}},
        {"attributes", MDT_ATTRIBUTES, Args({"C", "S", "U", "A"}), 3, 0, false,
         {"PV 113 C", "PV 114 S", "PV 115 U", "PV 122 A"}},
        {"super tables", MDT_SUPER_TABLES, Args({"C", "S", "T"}), 2, 0, false,
         {"OA 0 C", "PV 1 S", "PV 2 T"}},
        {"super types", MDT_SUPER_TYPES, Args({"C", "S", "U"}), 3, 0, false,
         {"PV 113 C", "PV 114 S", "PV 115 U"}},
        {"user-defined types", MDT_USER_DEFINED_TYPES, Args({"C", "S", "U", "2000", "-7"}), 3, 0, false,
         {"PV 113 C", "PV 114 S", "PV 115 U", "IS 119 2000,-7"}},
        {"user-defined types, no types", MDT_USER_DEFINED_TYPES, Args({"C", "S", "U"}), 3, 0, false,
         {"PV 113 C", "PV 114 S", "PV 115 U", "IS 119 "}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Must come before Populate, because the layout depends on both of these environment
        // values.
        SetEnvironment(c.m_odbcVersion, c.m_dataAccessAPI);
        RecordingFilterFactory* factory = m_filterConnection->GetRecordingFactory();
        // The recorded calls are compared as a whole below, so those of the previous case have to
        // go first.
        factory->m_calls.clear();
        factory->m_tableIDs.clear();
        AutoVector<RURMetadataFilter> filters;
        Populate(c.m_arguments, c.m_tableID, c.m_isMetadataID, filters);
        std::vector<std::string> described;
        std::vector<std::string> expectedCalls;
        for (const RURMetadataFilter* f : filters)
        {
            described.push_back(Describe(*f));
            // Derived from the description by cutting its value: "PV 0 CAT" gives "PV 0 wide".
            expectedCalls.push_back(Describe(*f).substr(0, 2) + " " + std::to_string(f->GetTag()) + " wide");
        }
        // Comparing whole vectors also fixes the order of the filters, not just their presence.
        EXPECT_EQ(c.m_filters, described);
        // Each filter came from the connection's factory, told the table ID.
        EXPECT_EQ(expectedCalls, factory->m_calls);
        EXPECT_EQ(std::vector<RURMetadataTableID>(filters.size(), c.m_tableID), factory->m_tableIDs);
    }
}

TEST_F(RURMetadataFilterFactoryTest, FiltersFromTheArgumentsMatchRowsAsTheArgumentsMean)
{
    AutoVector<RURMetadataFilter> filters;
    Populate(Args({N, "", "%", "%"}), MDT_TABLES, false, filters);
    ASSERT_EQ(4u, filters.size());
    // A null catalog passes every row, an empty schema only rows without one.
    EXPECT_TRUE(filters[0]->Filter(vireo_wstring("any")));
    // A default vireo_wstring is null and stands for a NULL row value, unlike one built from "".
    EXPECT_TRUE(filters[0]->Filter(vireo_wstring()));
    EXPECT_FALSE(filters[1]->Filter(vireo_wstring("dbo")));
    EXPECT_TRUE(filters[1]->Filter(vireo_wstring("")));
    EXPECT_TRUE(filters[2]->Filter(vireo_wstring("ORDERS")));
    // A value list that is just "%" lets table types through unrestricted, so VIEW passes without
    // being named.
    EXPECT_TRUE(filters[3]->Filter(vireo_wstring("VIEW")));

    // For table privileges the catalog is an ordinary argument, so "%" is plain text: it rejects
    // "cat" and accepts only a catalog really named "%".
    AutoVector<RURMetadataFilter> ordinary;
    Populate(Args({"%", "S", "T"}), MDT_TABLE_PRIVILEGES, false, ordinary);
    EXPECT_FALSE(ordinary[0]->Filter(vireo_wstring("cat")));
    EXPECT_TRUE(ordinary[0]->Filter(vireo_wstring("%")));
}

TEST_F(RURMetadataFilterFactoryTest, FailuresLeaveTheCallersListAsItWas)
{
    struct FailureCase
    {
        const char* m_name;
        RURMetadataTableID m_tableID;
        std::vector<Variant> m_arguments;
        // The expected SQLSTATE, component, message key and message parameters.
        ExpectedError m_error;
    };
    // Arguments are counted even when they give no filter: statistics need all five although only
    // three are used. "TABLE,," is refused at the fourth argument, when filters for the first
    // three may already exist, so that case tests most directly that no partial result reaches the
    // caller. The casts make table IDs for which the factory has no layout.
    const FailureCase cases[] = {
        {"special columns without nullable", MDT_SPECIAL_COLUMNS, Args({"1", "C", "S", "T", "2"}),
         {"HY000", RUR_ERROR, "CatFnTooFewFilters", {}}},
        {"statistics without reserved", MDT_STATISTICS, Args({"C", "S", "T", "0"}),
         {"HY000", RUR_ERROR, "CatFnTooFewFilters", {}}},
        {"tables without table types", MDT_TABLES, Args({"C", "S", "T"}),
         {"HY000", RUR_ERROR, "CatFnTooFewFilters", {}}},
        {"type info without a type", MDT_TYPE_INFO, {}, {"HY000", RUR_ERROR, "CatFnTooFewFilters", {}}},
        {"a bad value list", MDT_TABLES, Args({"C", "S", "T", "TABLE,,"}),
         {"HY000", RUR_ERROR, "InvalidFilterVal", {}}},
        {"table ID 22", static_cast<RURMetadataTableID>(22), Args({"C", "S", "T", "V"}),
         {"HY000", RUR_ERROR, "InvalidMetadataTableID", {"22"}}},
        {"table ID -1", static_cast<RURMetadataTableID>(-1), Args({"C", "S", "T", "V"}),
         {"HY000", RUR_ERROR, "InvalidMetadataTableID", {"-1"}}},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoVector<RURMetadataFilter> filters;
        // The list starts with one filter of its own, so adding to it, clearing it or replacing
        // its content would all show. Comparing the pointer proves that it is still the same
        // object and not an equal copy.
        filters.push_back(new IsNullOrEmptyMetadataFilter(Conn(), RUR_CATALOG_COLUMN_TAG, true));
        RURMetadataFilter* const before = filters[0];
        ExpectError([&] { Populate(c.m_arguments, c.m_tableID, false, filters); }, c.m_error);
        ASSERT_EQ(1u, filters.size());
        EXPECT_EQ(before, filters[0]);
    }
    AutoVector<RURMetadataFilter> filters;
    EXPECT_NE(std::string::npos,
              AssertionText([&] {
                  // Called directly, since Populate passes the connection of the fixture and could
                  // not pass null.
                  RURMetadataFilterFactory::PopulateRURMetadataFilterList(
                      Args({"C"}), MDT_TABLES, vireo_wstring(), vireo_wstring(), false, true, filters,
                      nullptr);
              }).find("in_parentConnection"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { RURDefaultMetadataFilterFactory factory(nullptr); }).find("m_connection"));
}

TEST_F(ConnectionTest, AnUnsetEnvironmentPropertyFailsBeforeTheTableIDIsLookedAt)
{
    // The environment has no data-access interface yet.
    AutoVector<RURMetadataFilter> filters;
    // Table ID 22 would raise InvalidMetadataTableID by itself. Getting RUREnvPropNotFound instead
    // proves that the environment is read first.
    ExpectError(
        [&] {
            RURMetadataFilterFactory::PopulateRURMetadataFilterList(
                Args({}), static_cast<RURMetadataTableID>(22), vireo_wstring(), vireo_wstring(), false,
                true, filters, m_connection.get());
        },
        {"HY000", RUR_ERROR, "RUREnvPropNotFound", {"4"}});
    EXPECT_TRUE(filters.empty());
}
