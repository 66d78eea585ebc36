// The tables of standard connection and statement attributes: their
// invariants, their agreement with the RUR property maps, rows spot-checked,
// and the value checks shared by the two stores.

#include <set>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionAttributesInfo.h"
#include "ODBC/ODBC4Constants.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementAttributesInfo.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURStmtProperties.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // Short names for the two shared tables. Both return a reference to a static instance, so
    // lambdas without captures can use them.
    const ConnectionAttributesInfo& Conn()
    {
        return ConnectionAttributesInfo::s_instance;
    }

    const StatementAttributesInfo& Stmt()
    {
        return StatementAttributesInfo::s_instance;
    }

    // Every id either table could hold, and some beyond.
    std::vector<SQLINTEGER> Candidates()
    {
        std::vector<SQLINTEGER> ids;
        // The range starts below zero because the ODBC cursor scrollability and sensitivity
        // attributes have negative ids. The two later ranges cover ids such as
        // SQL_ATTR_CONNECTION_DEAD and SQL_ATTR_METADATA_ID. An attribute outside all three ranges
        // would escape the counts below, so widen them when adding one.
        for (SQLINTEGER id = -10; id <= 300; ++id)
        {
            ids.push_back(id);
        }
        for (SQLINTEGER id = 1200; id <= 1300; ++id)
        {
            ids.push_back(id);
        }
        for (SQLINTEGER id = 9990; id <= 10030; ++id)
        {
            ids.push_back(id);
        }
        return ids;
    }
}

TEST(AttributeTablesTest, ConnectionTableRows)
{
    struct Row
    {
        SQLINTEGER m_id;
        AttributeType m_type;
        bool m_isNonRUR;
        bool m_isReadOnly;
    };
    // The sample covers the three kinds of home an attribute can have here: kept outside the RUR
    // connection, writable there, or read-only. No row is both non-RUR and read-only.
    const Row rows[] = {
        { SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE, true, false },
        { SQL_ATTR_AUTOCOMMIT, ATTR_UINT32, false, false },
        { SQL_ATTR_TRANSLATE_LIB, ATTR_WSTRING, false, false },
        { SQL_ATTR_CURRENT_CATALOG, ATTR_WSTRING, false, false },
        { SQL_ATTR_QUIET_MODE, ATTR_UINT_NATIVE, false, false },
        { SQL_ATTR_ANSI_APP, ATTR_INT32, false, false },
        { SQL_ATTR_RESET_CONNECTION, ATTR_UINT32, true, false },
        { SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, ATTR_UINT32, true, false },
        { SQL_ATTR_CONNECTION_DEAD, ATTR_UINT32, false, true },
        { SQL_ATTR_AUTO_IPD, ATTR_UINT32, false, true },
        { SQL_ATTR_METADATA_ID, ATTR_UINT32, true, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_id);
        // Stops the test for an unknown id, because asking for its type raises an error, as the
        // check after the loop shows.
        ASSERT_TRUE(Conn().IsConnectionAttribute(row.m_id));
        EXPECT_EQ(row.m_type, Conn().GetAttributeType(row.m_id));
        EXPECT_EQ(row.m_isNonRUR, Conn().IsNonRURAttribute(row.m_id));
        EXPECT_EQ(row.m_isReadOnly, Conn().IsReadOnlyAttribute(row.m_id));
    }
    // Mapped to a RUR property but outside the table: read, never set.
    EXPECT_FALSE(Conn().IsConnectionAttribute(SQL_ATTR_CREDENTIALS));
    ExpectError([] { Conn().GetAttributeType(SQL_ATTR_CREDENTIALS); },
                { "HY000", ODBC_ERROR, "UnknownAttribute", {} });
}

TEST(AttributeTablesTest, EveryStandardConnectionAttributeHasItsHome)
{
    int count = 0;
    for (SQLINTEGER id : Candidates())
    {
        // An id outside the table must not be claimed by either of the narrower groups.
        if (!Conn().IsConnectionAttribute(id))
        {
            EXPECT_FALSE(Conn().IsNonRURAttribute(id)) << id;
            EXPECT_FALSE(Conn().IsReadOnlyAttribute(id)) << id;
            continue;
        }
        ++count;
        Vireo::RUR::RURConnPropertyKey key;
        // The key is meaningful only when the mapping succeeds, so it is used only under that
        // condition below. SQL_ATTR_AUTOCOMMIT, for instance, is not a non-RUR attribute and so
        // must map, while SQL_ATTR_METADATA_ID is one and must not.
        const bool isMapped = Vireo::RUR::RURConnProperties::MapConnAttrKeyToRURConnPropKey(id, key);
        // Kept by the store or by the RUR connection, never both, never
        // neither (it would fall through to the custom properties).
        EXPECT_NE(Conn().IsNonRURAttribute(id), isMapped) << id;
        if (isMapped)
        {
            // Both sides declare a type for the same attribute. If they differed, a value would be
            // converted to one type and stored under another.
            EXPECT_EQ(Vireo::RUR::RURConnProperties::GetPropertyType(key), Conn().GetAttributeType(id))
                << id;
        }
    }
    // Without the count, an empty table would pass every check in the loop. Adding an attribute to
    // the table means raising it.
    EXPECT_EQ(17, count);
}

TEST(AttributeTablesTest, StatementGroupsAreConsistent)
{
    int count = 0;
    for (SQLINTEGER id : Candidates())
    {
        SCOPED_TRACE(id);
        const bool odbcOnly = Stmt().IsNonRURAttribute(id);
        const bool rurOnly = Stmt().IsRUROnlyAttribute(id);
        const bool header = Stmt().IsDescHeaderAttribute(id);
        const bool handle = Stmt().IsDescHandleAttribute(id);
        // Ids that are not statement attributes must be refused by all six narrower questions, not
        // just by the four groups.
        if (!Stmt().IsStatementAttribute(id))
        {
            EXPECT_FALSE(odbcOnly || rurOnly || header || handle || Stmt().IsReadOnlyAttribute(id) ||
                         Stmt().IsModifiableAttribute(id));
            continue;
        }
        ++count;
        // Each attribute lives in exactly one place.
        EXPECT_EQ(1, int(odbcOnly) + int(rurOnly) + int(header) + int(handle));
        Vireo::RUR::RURStmtPropertyKey key;
        // Ties the RUR-only group to the property map in both directions: an attribute in the
        // group must map, and one outside it must not.
        EXPECT_EQ(rurOnly, Vireo::RUR::RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(id, key));
        // The rule goes one way only. A handle has pointer type, but other pointer attributes
        // exist, such as SQL_ATTR_ROWS_FETCHED_PTR below.
        if (handle)
        {
            EXPECT_EQ(ATTR_POINTER, Stmt().GetAttributeType(id));
        }
    }
    // Ten ODBC-only and five RUR-only attributes are listed below, which leaves sixteen for the
    // descriptor header and handle groups together.
    EXPECT_EQ(31, count);

    const std::vector<SQLINTEGER> odbcOnly = { SQL_ATTR_CURSOR_SENSITIVITY, SQL_ATTR_CURSOR_SCROLLABLE,
                                               SQL_ATTR_ASYNC_ENABLE, SQL_ATTR_CURSOR_TYPE,
                                               SQL_ATTR_CONCURRENCY, SQL_ROWSET_SIZE,
                                               SQL_ATTR_USE_BOOKMARKS, SQL_ATTR_ROW_NUMBER,
                                               SQL_ATTR_ENABLE_AUTO_IPD, SQL_ATTR_METADATA_ID };
    // Vector equality compares the order as well as the members, so the lists must be returned in
    // ascending id order, the negative cursor ids first.
    EXPECT_EQ(odbcOnly, Stmt().GetODBCOnlyAttributes());
    const std::vector<SQLINTEGER> rurOnly = { SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_MAX_ROWS, SQL_ATTR_NOSCAN,
                                              SQL_ATTR_MAX_LENGTH, SQL_ATTR_RETRIEVE_DATA };
    EXPECT_EQ(rurOnly, Stmt().GetRUROnlyAttributes());
    for (SQLINTEGER id : { SQL_ATTR_ROW_NUMBER, SQL_ATTR_IMP_ROW_DESC, SQL_ATTR_IMP_PARAM_DESC })
    {
        EXPECT_TRUE(Stmt().IsReadOnlyAttribute(id)) << id;
    }
    // Two attributes with similar names are told apart: the row array size may be changed, the
    // older rowset size does not count as modifiable.
    EXPECT_TRUE(Stmt().IsModifiableAttribute(SQL_ATTR_ROW_ARRAY_SIZE));
    EXPECT_FALSE(Stmt().IsModifiableAttribute(SQL_ROWSET_SIZE));
    EXPECT_EQ(ATTR_POINTER, Stmt().GetAttributeType(SQL_ATTR_ROWS_FETCHED_PTR));
    // This is an ODBC attribute that the table leaves out, so its type lookup raises an error
    // instead of returning a default.
    ExpectError([] { Stmt().GetAttributeType(SQL_ATTR_KEYSET_SIZE); },
                { "HY000", ODBC_ERROR, "UnknownAttribute", {} });
}

TEST(AttributeTablesTest, ValueChecksOfTheTwoStores)
{
    // One value with the answer expected from each store's check; the two often differ for the
    // same value.
    struct Case
    {
        SQLINTEGER m_id;
        vireo_unsigned_native m_value;
        bool m_statement;
        bool m_connection;
    };
    // The statement check is the stricter one: it accepts a forward-only cursor and refuses a
    // static one, while the connection check accepts both. In these rows the connection check
    // refuses only the value 2 for async enable and for metadata id. A query timeout of 1000000
    // and the value 5 in the last row pass both, so acceptance here does not prove that a value is
    // meaningful.
    const Case cases[] = {
        { SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY, true, true },
        { SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, false, true },
        { SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY, true, true },
        { SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, false, true },
        { SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE, false, true },
        { SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE, true, true },
        { SQL_ATTR_CURSOR_SENSITIVITY, SQL_UNSPECIFIED, false, true },
        { SQL_ATTR_USE_BOOKMARKS, SQL_UB_VARIABLE, false, true },
        { SQL_ATTR_NOSCAN, 1, true, true },
        { SQL_ATTR_RETRIEVE_DATA, 2, false, true },
        { SQL_ATTR_ENABLE_AUTO_IPD, 2, false, true },
        { SQL_ATTR_ASYNC_ENABLE, 1, true, true },
        { SQL_ATTR_ASYNC_ENABLE, 2, false, false },
        { SQL_ATTR_METADATA_ID, 2, false, false },
        { SQL_ATTR_QUERY_TIMEOUT, 1000000, true, true },
        { SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, 5, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_id << " = " << c.m_value);
        // The value is always wrapped as a native unsigned integer, even for attributes that the
        // tables type as 32 bits, such as SQL_ATTR_METADATA_ID. The check only borrows the object,
        // and AutoPtr frees it.
        AutoPtr<AttributeData> value(AttributeData::MakeNewUIntNativeAttributeData(c.m_value));
        EXPECT_EQ(c.m_statement, StatementAttributes::IsValueSupported(c.m_id, *value));
        EXPECT_EQ(c.m_connection, ConnectionAttributes::IsValueSupported(c.m_id, *value));
    }
}
