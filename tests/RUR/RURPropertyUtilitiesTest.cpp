/*
 * Checks the helpers that read and switch groups of connection properties: catalogs, schemas,
 * stored procedures, read-only access and transactions. After a setter call, the result is checked
 * through the matching query helper and by reading single properties, which pins down the values a
 * switch writes. A table then changes one property at a time to show that a single part can decide
 * the answer for its group.
 */
#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURPropertyUtilities.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

TEST_F(ConnectionTest, SupportGroupsSwitchOffAndOn)
{
    IConnection* connection = m_connection.get();
    // These answers come from the defaults, before any setter has run. The steps below share one
    // connection, so each starts from the state left by the one before.
    EXPECT_TRUE(RURPropertyUtilities::HasCatalogSupport(connection));
    EXPECT_TRUE(RURPropertyUtilities::HasSchemaSupport(connection));
    EXPECT_FALSE(RURPropertyUtilities::HasStoredProcedureSupport(connection));
    EXPECT_TRUE(RURPropertyUtilities::IsReadOnly(connection));
    EXPECT_FALSE(RURPropertyUtilities::HasTransactionSupport(connection));

    RURPropertyUtilities::SetCatalogSupport(connection, false);
    EXPECT_FALSE(RURPropertyUtilities::HasCatalogSupport(connection));
    EXPECT_EQ("N", Text(RUR_CONN_CATALOG_NAME));
    EXPECT_EQ("", Text(RUR_CONN_CATALOG_TERM));
    EXPECT_EQ(0u, Get(RUR_CONN_CATALOG_USAGE)->GetUInt32Value());
    RURPropertyUtilities::SetCatalogSupport(connection, true);
    EXPECT_TRUE(RURPropertyUtilities::HasCatalogSupport(connection));

    RURPropertyUtilities::SetSchemaSupport(connection, false);
    EXPECT_FALSE(RURPropertyUtilities::HasSchemaSupport(connection));
    EXPECT_EQ(0, Get(RUR_CONN_MAX_SCHEMA_NAME_LEN)->GetUInt16Value());

    RURPropertyUtilities::SetStoredProcedureSupport(connection, true);
    EXPECT_TRUE(RURPropertyUtilities::HasStoredProcedureSupport(connection));
    EXPECT_EQ("procedure", Text(RUR_CONN_PROCEDURE_TERM));
    EXPECT_EQ("Y", Text(RUR_CONN_PROCEDURES));

    RURPropertyUtilities::SetReadOnly(connection, false);
    EXPECT_FALSE(RURPropertyUtilities::IsReadOnly(connection));
    EXPECT_EQ("N", Text(RUR_CONN_DATA_SOURCE_READ_ONLY));
}

TEST_F(ConnectionTest, EachPartOfAGroupDecides)
{
    IConnection* connection = m_connection.get();
    struct Row
    {
        const char* m_name;
        RURConnPropertyKey m_key;
        // A function that makes the value, not the value itself, so that an AttributeData exists
        // only once its row runs and goes straight to SetProperty.
        AttributeData* (*m_make)();
        bool (*m_test)(IConnection*);
        bool m_expected;
    };
    // Each row changes one property of a group that would otherwise give the opposite answer. The
    // lower-case "y" shows that the comparison with "Y" is exact.
    const Row rows[] = {
        { "catalog name N", RUR_CONN_CATALOG_NAME,
          [] { return AttributeData::MakeNewWStringAttributeData(vireo_wstring("N")); },
          &RURPropertyUtilities::HasCatalogSupport, false },
        { "catalog usage 0", RUR_CONN_CATALOG_USAGE, [] { return AttributeData::MakeNewUInt32AttributeData(0); },
          &RURPropertyUtilities::HasCatalogSupport, false },
        { "no schema term", RUR_CONN_SCHEMA_TERM,
          [] { return AttributeData::MakeNewWStringAttributeData(vireo_wstring("")); },
          &RURPropertyUtilities::HasSchemaSupport, false },
        { "procedures y is not Y", RUR_CONN_PROCEDURES,
          [] { return AttributeData::MakeNewWStringAttributeData(vireo_wstring("y")); },
          &RURPropertyUtilities::HasStoredProcedureSupport, false },
        { "read-only access mode", RUR_CONN_ACCESS_MODE, [] { return AttributeData::MakeNewUInt32AttributeData(1); },
          &RURPropertyUtilities::IsReadOnly, true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Each row has to start afresh. With the catalog name still "N" from the first row, the
        // row for usage 0 would pass whatever the usage did.
        m_connection->Reset();
        // By default procedures are unsupported and the connection is read-only, which are the
        // very answers two of the rows expect. Both are turned round first, so that only the
        // changed property can produce them.
        RURPropertyUtilities::SetStoredProcedureSupport(connection, true);
        RURPropertyUtilities::SetReadOnly(connection, false);
        connection->SetProperty(row.m_key, row.m_make());
        EXPECT_EQ(row.m_expected, row.m_test(connection));
    }
}

TEST_F(ConnectionTest, TransactionLevels)
{
    IConnection* connection = m_connection.get();
    // Relies on the levels being consecutive numbers from RUR_TC_NONE to RUR_TC_DDL_IGNORE.
    for (vireo_uint32 level = RUR_TC_NONE; level <= RUR_TC_DDL_IGNORE; ++level)
    {
        SCOPED_TRACE(level);
        RURPropertyUtilities::SetTransactionSupport(connection, level);
        EXPECT_EQ(level, Get(RUR_CONN_TXN_CAPABLE)->GetUInt16Value());
        EXPECT_EQ(RUR_TC_NONE != level, RURPropertyUtilities::HasTransactionSupport(connection));
    }
    EXPECT_NE("no assertion", AssertionText([&] { RURPropertyUtilities::SetTransactionSupport(connection, 5); }));
    // The refused level 5 must leave the property alone, so it still holds the last level set by
    // the loop.
    EXPECT_EQ(RUR_TC_DDL_IGNORE, Get(RUR_CONN_TXN_CAPABLE)->GetUInt16Value());
    EXPECT_NE("no assertion", AssertionText([] { RURPropertyUtilities::HasCatalogSupport(nullptr); }));
}
