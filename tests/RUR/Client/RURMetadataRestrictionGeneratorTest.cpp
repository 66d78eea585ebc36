/*
 * Pins down which restrictions reach a RURRestrictionMap for a catalog call. Each row's arguments
 * become filters in the factory, then arguments and filters go through the generator, and the
 * filled map is compared as tag and text. A second test hands null filters to the generator and
 * expects refusals that leave the map empty.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataFilterTestHelpers.h"
#include "RUR/RURMetadataFilterFactory.h"
#include "RUR/RURMetadataRestrictionGenerator.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    struct MapCase
    {
        const char* m_name;
        RURMetadataTableID m_tableID;
        std::vector<Variant> m_arguments;
        bool m_isMetadataID;
        // Goes to the generator's constructor. When true, patterns and table type lists are
        // expected to be missing from the map; when false they appear as given, as the paired rows
        // show.
        bool m_isFiltering;
        // Keyed by column tag. A missing key means no restriction at all, which differs from an
        // entry reading "<NULL>": a null catalog gives the former for MDT_TABLES and the latter
        // for MDT_SCHEMAS_ONLY.
        std::map<int, std::string> m_entries;
    };
}

class RURMetadataRestrictionGeneratorTest : public MetadataFilterTest
{
};

TEST_F(RURMetadataRestrictionGeneratorTest, TheMapHoldsWhatTheDriverMustApply)
{
    // A metadata ID argument is an identifier, not a pattern, so "C%" stays in the map even while
    // filtering. ORD\_1 is left out while filtering although its underscore is escaped.
    const MapCase cases[] = {
        {"exact schema, pattern table, filtering", MDT_TABLES, Args({N, "SALES", "ORD%", N}), false, true,
         {{RUR_SCHEMA_COLUMN_TAG, "SALES"}}},
        {"exact schema, pattern table, not filtering", MDT_TABLES, Args({N, "SALES", "ORD%", N}), false, false,
         {{RUR_SCHEMA_COLUMN_TAG, "SALES"}, {RUR_TABLE_NAME_COLUMN_TAG, "ORD%"}}},
        {"escaped underscore, filtering", MDT_TABLES, Args({N, N, "ORD\\_1", N}), false, true, {}},
        {"exact table, filtering", MDT_TABLES, Args({N, N, "ORDERS", N}), false, true,
         {{RUR_TABLE_NAME_COLUMN_TAG, "ORDERS"}}},
        {"table types, filtering", MDT_TABLES, Args({N, N, N, "'TABLE','VIEW'"}), false, true, {}},
        {"table types, not filtering", MDT_TABLES, Args({N, N, N, "'TABLE','VIEW'"}), false, false,
         {{RUR_TABLE_TYPE_COLUMN_TAG, "'TABLE','VIEW'"}}},
        {"empty catalog", MDT_TABLES, Args({"", N, N, N}), false, true, {{RUR_CATALOG_COLUMN_TAG, "<NULL>"}}},
        {"null catalog", MDT_TABLES, Args({N, N, N, N}), false, false, {}},
        {"statistics", MDT_STATISTICS, Args({"C", N, "T", "0", "1"}), false, true,
         {{RUR_CATALOG_COLUMN_TAG, "C"}, {RUR_TABLE_NAME_COLUMN_TAG, "T"},
          {RUR_UNIQUE_OPTION_COLUMN_TAG, "0"}, {RUR_RESERVED_OPTION_COLUMN_TAG, "1"}}},
        {"special columns", MDT_SPECIAL_COLUMNS, Args({"1", N, N, "T", "2", "1"}), false, true,
         {{RUR_TABLE_NAME_COLUMN_TAG, "T"}, {RUR_IDENTIFIER_TYPE_COLUMN_TAG, "1"},
          {RUR_SCOPE_COLUMN_TAG, "2"}, {RUR_NULLABLE_OPTION_COLUMN_TAG, "1"}}},
        {"type info, all types", MDT_TYPE_INFO, Args({"0"}), false, true, {}},
        {"type info, integer", MDT_TYPE_INFO, Args({"4"}), false, true, {{RUR_DATA_TYPE_COLUMN_TAG, "4"}}},
        {"schema list", MDT_SCHEMAS_ONLY, Args({"CAT"}), false, true, {{RUR_CATALOG_COLUMN_TAG, "CAT"}}},
        {"schema list, null catalog", MDT_SCHEMAS_ONLY, Args({N}), false, true,
         {{RUR_CATALOG_COLUMN_TAG, "<NULL>"}}},
        {"quoted identifier", MDT_COLUMNS, Args({N, N, "\"My Table\"", "C%"}), true, true,
         {{RUR_TABLE_NAME_COLUMN_TAG, "My Table"}, {RUR_COLUMN_NAME_COLUMN_TAG, "C%"}}},
        {"user-defined types", MDT_USER_DEFINED_TYPES, Args({N, N, N}), false, true,
         {{RUR_UDT_DATA_TYPE_COLUMN_TAG, ""}}},
    };
    for (const MapCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoVector<RURMetadataFilter> filters;
        RURMetadataFilterFactory::PopulateRURMetadataFilterList(
            c.m_arguments, c.m_tableID, vireo_wstring("\\"), vireo_wstring("\""), c.m_isMetadataID,
            true, filters, m_filterConnection.get());
        // Taken before the generator runs, so that the last check shows it neither added nor
        // removed filters.
        const std::size_t count = filters.size();
        RURRestrictionMap map;
        RURMetadataRestrictionGenerator generator(map, c.m_isFiltering);
        generator.PopulateRURInputFilterMap(c.m_tableID, c.m_arguments, filters);
        std::map<int, std::string> entries;
        for (const auto& entry : map)
        {
            entries[entry.first] = TextOrNull(entry.second);
        }
        EXPECT_EQ(c.m_entries, entries);
        EXPECT_EQ(count, filters.size());
    }
}

TEST_F(RURMetadataRestrictionGeneratorTest, NullFiltersAreRefused)
{
    RURRestrictionMap map;
    RURMetadataRestrictionGenerator generator(map, true);
    const ExpectedError refused = {"HY000", RUR_ERROR, "InvalidFilterInMetadataRestrictionGenerator", {}};
    // The casts choose the overload; a bare nullptr would be ambiguous between the pointer types
    // Visit accepts.
    ExpectError([&] { generator.Visit(static_cast<const PVMetadataFilter*>(nullptr)); }, refused);
    ExpectError([&] { generator.Visit(static_cast<const RURMetadataFilter*>(nullptr)); }, refused);
    ExpectError([&] { generator.Visit(static_cast<const IsNullOrEmptyMetadataFilter*>(nullptr)); }, refused);
    std::vector<RURMetadataFilter*> withNull(1, nullptr);
    ExpectError([&] { generator.PopulateRURInputFilterMap(MDT_TABLES, {}, withNull); }, refused);
    // The map is shared by the four refused calls, so an entry left behind by one of them would
    // show here.
    EXPECT_TRUE(map.empty());
}
