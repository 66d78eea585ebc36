#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RUR/IDMetadataFilter.h"
#include "RUR/PVMetadataFilter.h"
#include "RUR/VLMetadataFilter.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using Vireo::Vozoro::TQMetadataHelperUtilities;

namespace
{
    // "tæbl€": two- and three-byte characters.
    const std::string MULTIBYTE_NAME = "t\xC3\xA6" "bl\xE2\x82\xAC";

    class TQMetadataFilterMatchTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    protected:
        void SetUp() override
        {
            // The Vozoro driver reads and writes both character kinds as UTF-8.
            m_connection->GetSqlTypeMetadataFactory()->SetSqlCharEncoding(ENC_UTF8);
            m_connection->GetSqlTypeMetadataFactory()->SetSqlWCharEncoding(ENC_UTF8);
        }

        // The filter's candidate value must hold exactly the name's bytes, as UTF-8.
        static void ExpectHolds(const RURMetadataFilter& in_filter, const std::string& in_name)
        {
            SqlData* value = in_filter.GetSqlData();
            EXPECT_FALSE(value->IsNull());
            EXPECT_EQ(ENC_UTF8, value->GetMetadata()->GetEncoding());
            ASSERT_EQ(in_name.size(), value->GetLength());
            EXPECT_EQ(in_name, std::string(static_cast<const char*>(value->GetBuffer()), value->GetLength()));
        }
    };

    TEST_F(TQMetadataFilterMatchTest, NamesAreTestedAsUtf8AgainstEachKindOfFilter)
    {
        const vireo_wstring escape(L"\\");
        const vireo_wstring quote(L"\"");
        const struct
        {
            const char* m_name;
            std::function<AutoPtr<RURMetadataFilter>(IConnection&)> m_make;
            std::vector<std::pair<std::string, bool>> m_names;
        } cases[] = {
            { "escaped pattern",
              [&](IConnection& c) {
                  return AutoPtr<RURMetadataFilter>(
                      new PVMetadataFilter(c, vireo_wstring(L"t\\_%"), escape, RUR_TABLE_NAME_COLUMN_TAG, true));
              },
              // The service ignores the case of names (SQL_IC_MIXED).
              { { "t_x", true }, { "tax", false }, { "t_", true }, { "T_x", true }, { "", false } } },
            { "pattern over multibyte characters",
              [&](IConnection& c) {
                  return AutoPtr<RURMetadataFilter>(
                      new PVMetadataFilter(c, vireo_wstring(L"t%bl\u20AC"), escape, RUR_TABLE_NAME_COLUMN_TAG, true));
              },
              { { MULTIBYTE_NAME, true }, { "tabl", false }, { MULTIBYTE_NAME + "x", false } } },
            { "pattern matching everything, narrow",
              [&](IConnection& c) {
                  return AutoPtr<RURMetadataFilter>(
                      new PVMetadataFilter(c, vireo_wstring(L"%"), escape, RUR_SCHEMA_COLUMN_TAG, false));
              },
              { { "", true }, { MULTIBYTE_NAME, true } } },
            { "identifier",
              [&](IConnection& c) {
                  return AutoPtr<RURMetadataFilter>(new IDMetadataFilter(
                      c, vireo_wstring(L"T\u00C6BL\u20AC"), quote, RUR_TABLE_NAME_COLUMN_TAG, true));
              },
              { { MULTIBYTE_NAME, true }, { "t\xC3\xA6" "bl", false }, { "", false } } },
            { "value list",
              [&](IConnection& c) {
                  return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(
                      c, vireo_wstring(L"'TABLE','VIEW'"), quote, RUR_TABLE_TYPE_COLUMN_TAG, true));
              },
              { { "view", true }, { "TABLE", true }, { "EXTERNAL_TABLE", false }, { "", false } } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const AutoPtr<RURMetadataFilter> filter = c.m_make(*m_connection);
            for (const auto& name : c.m_names)
            {
                SCOPED_TRACE(name.first);
                EXPECT_EQ(name.second, TQMetadataHelperUtilities::isMetdataFilterMatched(*filter, name.first));
                ExpectHolds(*filter, name.first);
            }
        }
    }

    TEST_F(TQMetadataFilterMatchTest, ANameIsNeverTakenForTheNullTheHolderHeld)
    {
        const PVMetadataFilter filter(*m_connection, vireo_wstring(L"t%"), vireo_wstring(L"\\"),
                                      RUR_TABLE_NAME_COLUMN_TAG, true);
        EXPECT_FALSE(filter.Filter(vireo_wstring()));
        ASSERT_TRUE(filter.GetSqlData()->IsNull());
        EXPECT_TRUE(TQMetadataHelperUtilities::isMetdataFilterMatched(filter, "tx"));
        ExpectHolds(filter, "tx");
    }
}
