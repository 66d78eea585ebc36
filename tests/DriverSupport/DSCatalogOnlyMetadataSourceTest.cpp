#include <sql.h>
#include <sqlext.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverSupport/DSCatalogOnlyMetadataSource.h"
#include "RUR/IResult.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    class CatalogOnlySourceTest : public testing::Test
    {
    protected:
        CatalogOnlySourceTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override
        {
            Platform::InitializePlatform(false, Platform::DRIVER);
            m_metadata.reset(
                m_metadataFactory.CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
            m_data.reset(m_dataFactory.CreateNewSqlData(*m_metadata).Relinquish());
        }

        void TearDown() override
        {
            m_data.reset();
            m_metadata.reset();
            Platform::UninitializePlatform();
        }

        // The holder's text in UTF-8, "<NULL>" for NULL.
        std::string Held()
        {
            if (m_data->IsNull())
            {
                return "<NULL>";
            }
            return vireo_wstring(m_data->GetBuffer(), static_cast<vireo_int32>(m_data->GetLength()),
                                 ENC_UTF16_LE)
                .GetAsUTF8();
        }

        // The current name read whole.
        std::string Name(DSCatalogOnlyMetadataSource& in_source)
        {
            EXPECT_FALSE(in_source.GetMetadata(RUR_CATALOG_COLUMN_TAG, m_data.get(), 0,
                                               IResult::RETRIEVE_ALL_DATA));
            return Held();
        }

        std::map<RUROutputMetadataColumnTag, vireo_wstring> m_literals;
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        std::unique_ptr<SqlData> m_data;
    };
}

TEST_F(CatalogOnlySourceTest, WalksTheNamesAndStartsAgainAfterCloseCursor)
{
    DSCatalogOnlyMetadataSource empty(m_literals, std::vector<vireo_wstring>());
    EXPECT_FALSE(empty.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("<NULL>", Name(empty)) << "no name is current";

    DSCatalogOnlyMetadataSource two(m_literals, { vireo_wstring("AwsDataCatalog"),
                                                  vireo_wstring::CreateFromUTF8("k\xC3\xA4talog") });
    EXPECT_EQ("<NULL>", Name(two)) << "before the first Move";
    // Forward only, whatever direction and offset are asked for.
    EXPECT_TRUE(two.Move(static_cast<RURDirection>(3), 5));
    EXPECT_EQ("AwsDataCatalog", Name(two));
    EXPECT_TRUE(two.Move(RUR_DIR_NEXT, -1));
    EXPECT_EQ("k\xC3\xA4talog", Name(two));
    EXPECT_FALSE(two.Move(RUR_DIR_NEXT, 0));
    EXPECT_FALSE(two.Move(RUR_DIR_NEXT, 0)) << "past the end stays there";
    two.CloseCursor();
    EXPECT_TRUE(two.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("AwsDataCatalog", Name(two));

    DSCatalogOnlyMetadataSource one(m_literals, vireo_wstring("only"));
    EXPECT_TRUE(one.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("only", Name(one));
    EXPECT_FALSE(one.Move(RUR_DIR_NEXT, 0));
}

TEST_F(CatalogOnlySourceTest, ALongNameComesInPiecesAndOtherColumnsAreLeftAlone)
{
    const std::string longName = "a_catalog_name_longer_than_one_piece";
    DSCatalogOnlyMetadataSource source(m_literals, vireo_wstring(longName.c_str()));
    ASSERT_TRUE(source.Move(RUR_DIR_NEXT, 0));

    // Offsets and sizes count bytes of the UTF-16 text: five characters a
    // piece.
    const vireo_int32 piece = 10;
    const vireo_int32 bytes = static_cast<vireo_int32>(2 * longName.size());
    std::string joined;
    vireo_int32 pieces = 0;
    for (vireo_int32 offset = 0; offset < bytes; offset += piece)
    {
        SCOPED_TRACE(offset);
        const bool more = source.GetMetadata(RUR_CATALOG_COLUMN_TAG, m_data.get(), offset, piece);
        EXPECT_EQ(offset + piece < bytes, more);
        EXPECT_LE(m_data->GetLength(), static_cast<vireo_uint32>(piece));
        joined += Held();
        ++pieces;
    }
    EXPECT_EQ(longName, joined);
    EXPECT_EQ((bytes + piece - 1) / piece, pieces);

    EXPECT_TRUE(source.GetMetadata(RUR_CATALOG_COLUMN_TAG, m_data.get(), 0, 4));
    const std::string before = Held();
    EXPECT_EQ("a_", before);
    for (RUROutputMetadataColumnTag tag : { RUR_SCHEMA_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG })
    {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(source.GetMetadata(tag, m_data.get(), 0, IResult::RETRIEVE_ALL_DATA));
        EXPECT_EQ(before, Held()) << "the holder is not written";
    }
}
