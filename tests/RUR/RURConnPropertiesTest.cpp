#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnProperties.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // Every information type and attribute number the maps could hold lies
    // below this.
    const long LARGEST_ODBC_NUMBER = 20000;

    template <typename Map>
    std::set<int> MappedKeys(Map in_map, std::size_t& out_count)
    {
        std::set<int> keys;
        out_count = 0;
        for (long number = 0; number <= LARGEST_ODBC_NUMBER; ++number)
        {
            RURConnPropertyKey key = RUR_CONN_ALL;
            if (in_map(number, key))
            {
                ++out_count;
                keys.insert(key);
            }
        }
        return keys;
    }
}

TEST(RURConnPropertiesTest, TheKeyTablesAreWholeAndConsistent)
{
    const std::vector<RURConnPropertyKey>& keys = RURConnProperties::GetPropertyList();
    ASSERT_EQ(186u, keys.size());
    EXPECT_EQ(RUR_CONN_ACCESSIBLE_PROCEDURES, keys.front());
    EXPECT_EQ(RUR_CONN_WIDE_STRING_DATA_ENCODING, keys.back());
    EXPECT_EQ(186, RUR_CONN_MAX);

    std::set<std::string> names;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        ASSERT_EQ(static_cast<int>(i + 1), keys[i]);
        const std::string name = Narrow(RURConnProperties::GetPropertyName(keys[i]));
        EXPECT_EQ(0u, name.find("RUR_CONN_")) << name;
        names.insert(name);
        const AttributeType type = RURConnProperties::GetPropertyType(keys[i]);
        EXPECT_TRUE((ATTR_WSTRING == type) || (ATTR_INT32 == type) || (ATTR_UINT32 == type) ||
                    (ATTR_INT16 == type) || (ATTR_UINT16 == type) || (ATTR_UINT_NATIVE == type))
            << name;
    }
    EXPECT_EQ(186u, names.size());

    std::size_t infoCount = 0;
    const std::set<int> infoKeys = MappedKeys(&RURConnProperties::MapConnInfoKeyToRURConnPropKey, infoCount);
    EXPECT_EQ(155u, infoCount);
    EXPECT_EQ(155u, infoKeys.size());
    std::size_t attrCount = 0;
    const std::set<int> attrKeys = MappedKeys(&RURConnProperties::MapConnAttrKeyToRURConnPropKey, attrCount);
    EXPECT_EQ(15u, attrCount);
    EXPECT_EQ(15u, attrKeys.size());
}

TEST(RURConnPropertiesTest, NamesAndTypesOfSpotKeys)
{
    struct Row
    {
        RURConnPropertyKey m_key;
        const char* m_name;
        AttributeType m_type;
    };
    const Row rows[] = {
        { RUR_CONN_ACCESSIBLE_PROCEDURES, "RUR_CONN_ACCESSIBLE_PROCEDURES", ATTR_WSTRING },
        { RUR_CONN_ADVANCED_CURSOR_TYPES, "RUR_CONN_ADVANCED_CURSOR_TYPES", ATTR_UINT16 },
        { RUR_CONN_ANSI_APP, "RUR_CONN_ANSI_APP", ATTR_INT32 },
        { RUR_CONN_QUIET_MODE, "RUR_CONN_QUIET_MODE", ATTR_UINT_NATIVE },
        { RUR_CONN_CURSOR_SENSITIVITY, "RUR_CONN_CURSOR_SENSITIVITY", ATTR_UINT_NATIVE },
        { RUR_CONN_ODBC_SQL_CONFORMANCE, "RUR_CONN_ODBC_SQL_CONFORMANCE", ATTR_INT16 },
        { RUR_CONN_CONNECTION_STRING, "RUR_CONN_CONNECTION_STRING", ATTR_WSTRING },
        { RUR_CONN_APP_CHAR_ENCODING, "RUR_CONN_APP_CHAR_ENCODING", ATTR_INT16 },
        { RUR_CONN_STOP_ON_ERROR, "RUR_CONN_STOP_ON_ERROR", ATTR_UINT32 },
        { RUR_CONN_WIDE_STRING_DATA_ENCODING, "RUR_CONN_WIDE_STRING_DATA_ENCODING", ATTR_INT16 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_name, Narrow(RURConnProperties::GetPropertyName(row.m_key)));
        EXPECT_EQ(row.m_type, RURConnProperties::GetPropertyType(row.m_key));
    }
    EXPECT_EQ(167, RUR_CONN_CONNECTION_STRING);
    EXPECT_EQ(173, RUR_CONN_APP_CHAR_ENCODING);
    EXPECT_EQ(177, RUR_CONN_STOP_ON_ERROR);
    EXPECT_EQ(185, RUR_CONN_STRING_DATA_ENCODING);
}

TEST(RURConnPropertiesTest, InformationTypesAndAttributesMapToKeys)
{
    struct Row
    {
        const char* m_name;
        bool m_isAttribute;
        long m_number;
        bool m_isMapped;
        int m_key;
    };
    const Row rows[] = {
        { "SQL_DATABASE_NAME", false, 16, true, RUR_CONN_CURRENT_CATALOG },
        { "SQL_ATTR_CURRENT_CATALOG", true, 109, true, RUR_CONN_CURRENT_CATALOG },
        { "SQL_CURSOR_SENSITIVITY", false, 10001, true, RUR_CONN_CURSOR_SENSITIVITY },
        { "SQL_ATTR_AUTO_IPD", true, 10001, true, RUR_CONN_AUTO_IPD },
        { "SQL_ATTR_CREDENTIALS", true, 122, true, RUR_CONN_CONNECTION_STRING },
        { "SQL_ATTR_REFRESH_CONNECTION", true, 123, true, RUR_CONN_REFRESH_MODEL },
        { "SQL_MAX_CONCURRENT_ACTIVITIES", false, 1, true, 74 },
        { "SQL_DRIVER_NAME", false, 6, true, RUR_CONN_DRIVER_NAME },
        { "SQL_CONVERT_GUID", false, 173, true, RUR_CONN_SUPPORTED_SQL_GUID_CONVERSIONS },
        { "SQL_ACTIVE_CONNECTIONS", false, 0, false, 0 },
        { "SQL_ATTR_ASYNC_ENABLE", true, 4, false, 0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // A miss leaves the output alone.
        RURConnPropertyKey key = static_cast<RURConnPropertyKey>(-5);
        const bool isMapped = row.m_isAttribute
                                  ? RURConnProperties::MapConnAttrKeyToRURConnPropKey(row.m_number, key)
                                  : RURConnProperties::MapConnInfoKeyToRURConnPropKey(row.m_number, key);
        EXPECT_EQ(row.m_isMapped, isMapped);
        EXPECT_EQ(row.m_isMapped ? row.m_key : -5, key);
    }
}

TEST(RURConnPropertiesTest, TheAllKeyHasANameButNoType)
{
    EXPECT_EQ("RUR_CONN_ALL", Narrow(RURConnProperties::GetPropertyName(RUR_CONN_ALL)));
    try
    {
        RURConnProperties::GetPropertyType(RUR_CONN_ALL);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Vireo::RUR::RURConnProperties::GetPropertyType(): RUR_CONN_ALL does not have a type!",
                     e.what());
    }
    const RURConnPropertyKey beyond = static_cast<RURConnPropertyKey>(187);
    EXPECT_NE(std::string::npos,
              AssertionText([&] { RURConnProperties::GetPropertyType(beyond); }).find("RUR_CONN_MAX"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { RURConnProperties::GetPropertyName(beyond); }).find("RUR_CONN_MAX"));
    EXPECT_EQ(&RURConnProperties::GetInstance(), &RURConnProperties::GetInstance());
}
