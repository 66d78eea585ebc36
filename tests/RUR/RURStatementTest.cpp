/*
 * Checks the statement base class and the static property tables behind it. TestStatement
 * overrides the execution methods with empty results, and the StatementTest fixture builds one on
 * a fresh connection for each of its tests. The first test covers the tables of names, types,
 * attribute mappings and limit keys; the others work on the property map of a statement, with its
 * defaults, missing keys, limits, similar values and cloning. Property values are AttributeData
 * objects, held by an AutoPtr until Relinquish hands the raw pointer to a setter.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURStatement.h"
#include "RUR/RURStmtProperties.h"
#include "Support/AutoPtr.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    class TestStatement : public RURStatement
    {
    public:
        // Passing false for in_setDefaults leaves out the default properties, so that a test can
        // decide for itself which limits exist.
        explicit TestStatement(IConnection* in_connection, bool in_setDefaults = true)
            : RURStatement(in_connection, in_setDefaults)
        {
        }

        AutoPtr<IDataEngine> CreateDataEngine() override { return AutoPtr<IDataEngine>(); }

        AutoPtr<IBatchResult> ExecuteBatch(const std::vector<vireo_wstring>& /* in_sqlTexts */) override
        {
            return AutoPtr<IBatchResult>();
        }
    };

    // Makes a value of the native unsigned type. Use Relinquish() to hand it to SetProperty, and
    // Get() to lend it to a check while the AutoPtr keeps ownership.
    AutoPtr<AttributeData> Value(vireo_unsigned_native in_value)
    {
        return AutoPtr<AttributeData>(AttributeData::MakeNewUIntNativeAttributeData(in_value));
    }

    class StatementTest : public ConnectionTest
    {
    protected:
        void SetUp() override
        {
            // The base fixture has to run first, because the statement is built on its
            // m_connection.
            ConnectionTest::SetUp();
            m_statement.reset(new TestStatement(m_connection.get()));
        }

        void TearDown() override
        {
            // The statement is destroyed while the connection it refers to still exists.
            m_statement.reset();
            ConnectionTest::TearDown();
        }

        std::unique_ptr<TestStatement> m_statement;
    };
}

TEST(RURStmtPropertiesTest, TablesOfTheStatementKeys)
{
    const std::vector<RURStmtPropertyKey> expected = { RUR_STMT_MAX_LENGTH,
                                                       RUR_STMT_MAX_ROWS,
                                                       RUR_STMT_QUERY_TIMEOUT,
                                                       RUR_STMT_ADVANCED_CURSOR_TYPES,
                                                       RUR_STMT_RETRIEVE_DATA,
                                                       RUR_STMT_ROWSET_SIZE,
                                                       RUR_STMT_MAX_LENGTH_MAX_LIMIT,
                                                       RUR_STMT_MAX_LENGTH_MIN_LIMIT,
                                                       RUR_STMT_MAX_ROWS_MAX_LIMIT,
                                                       RUR_STMT_MAX_ROWS_MIN_LIMIT,
                                                       RUR_STMT_QUERY_TIMEOUT_MAX_LIMIT,
                                                       RUR_STMT_QUERY_TIMEOUT_MIN_LIMIT,
                                                       RUR_STMT_NOSCAN };
    // Vectors compare element by element, so the order of the keys counts too. The list has 13
    // keys; the two rowset-size limits bring the default map to the 15 entries expected next.
    EXPECT_EQ(expected, RURStmtProperties::GetPropertyList());
    // The defaults also hold the rowset-size limits.
    EXPECT_EQ(15u, RURStmtProperties::GetDefaultStatementProperties().size());
    // Keeps the two tables in step: the type stated for a key has to be the type of its default
    // value.
    for (const auto& entry : RURStmtProperties::GetDefaultStatementProperties())
    {
        SCOPED_TRACE(Narrow(RURStmtProperties::GetPropertyName(entry.first)));
        EXPECT_EQ(RURStmtProperties::GetPropertyType(entry.first), entry.second->GetType());
    }
    EXPECT_EQ(ATTR_UINT16, RURStmtProperties::GetPropertyType(RUR_STMT_ADVANCED_CURSOR_TYPES));
    EXPECT_EQ("RUR_STMT_NOSCAN", Narrow(RURStmtProperties::GetPropertyName(RUR_STMT_NOSCAN)));
    EXPECT_EQ("RUR_STMT_ALL", Narrow(RURStmtProperties::GetPropertyName(RUR_STMT_ALL)));
    // RUR_STMT_ALL has a name, as just checked, but no type, so this lookup has to throw.
    try
    {
        RURStmtProperties::GetPropertyType(RUR_STMT_ALL);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Vireo::RUR::RURStmtProperties::GetPropertyType(): RUR_STMT_ALL does not have a type!",
                     e.what());
    }
    // An unknown key trips an assertion in the name lookup, whereas GetProperty on a statement
    // reports the same key 7 as an error.
    EXPECT_NE("no assertion", AssertionText([] {
                  RURStmtProperties::GetPropertyName(static_cast<RURStmtPropertyKey>(7));
              }));

    struct Row
    {
        long m_attribute;
        bool m_isMapped;
        int m_key;
    };
    const Row rows[] = { { 3, true, 1 }, { 1, true, 2 }, { 0, true, 3 }, { 11, true, 5 },
                         { 2, true, 108 }, { 6, false, -5 }, { 9, false, -5 } };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_attribute);
        // The preset -5 shows whether a failed mapping touches the output: for the attributes 6
        // and 9 it must still be there afterwards.
        RURStmtPropertyKey key = static_cast<RURStmtPropertyKey>(-5);
        EXPECT_EQ(row.m_isMapped, RURStmtProperties::MapStmtAttrKeyToRURStmtPropKey(row.m_attribute, key));
        EXPECT_EQ(row.m_key, key);
    }
    RURStmtPropertyLimitKeys limits;
    EXPECT_TRUE(RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(RUR_STMT_ROWSET_SIZE, limits));
    EXPECT_EQ(RUR_STMT_ROWSET_SIZE_MAX_LIMIT, limits.m_maxKey);
    EXPECT_EQ(RUR_STMT_ROWSET_SIZE_MIN_LIMIT, limits.m_minKey);
    // A key without a pair of limit keys gives false. SwitchKeysAndKeysWithoutLimits shows how the
    // values of such keys are judged.
    EXPECT_FALSE(RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(RUR_STMT_NOSCAN, limits));
}

TEST_F(StatementTest, DefaultsAndMissingKeys)
{
    EXPECT_EQ(1u, m_statement->GetProperty(RUR_STMT_ROWSET_SIZE)->GetUIntNativeValue());
    // This is the greatest 32-bit value, even though the property has the native unsigned type,
    // which can be wider.
    EXPECT_EQ(4294967295u, m_statement->GetProperty(RUR_STMT_MAX_LENGTH_MAX_LIMIT)->GetUIntNativeValue());
    EXPECT_EQ(ATTR_UINT_NATIVE, m_statement->GetProperty(RUR_STMT_MAX_LENGTH_MAX_LIMIT)->GetType());
    EXPECT_EQ(1u, m_statement->GetProperty(RUR_STMT_RETRIEVE_DATA)->GetUIntNativeValue());
    ExpectError([&] { m_statement->GetProperty(static_cast<RURStmtPropertyKey>(7)); },
                { "HY000", RUR_ERROR, "RURStmtPropNotFound", { "7" } });
    // Each statement holds its own copies.
    m_statement->SetProperty(RUR_STMT_ROWSET_SIZE, Value(20).Relinquish());
    // Built after the change above, so it would read 20 if the setter had written into defaults
    // shared by all statements.
    TestStatement other(m_connection.get());
    EXPECT_EQ(1u, other.GetProperty(RUR_STMT_ROWSET_SIZE)->GetUIntNativeValue());
    EXPECT_EQ(m_connection.get(), m_statement->GetParentConnection());
    EXPECT_EQ(m_connection->GetLog(), m_statement->GetLog());
}

TEST_F(StatementTest, CustomPropertiesAreNotSupported)
{
    EXPECT_FALSE(m_statement->IsCustomProperty(1228));
    ExpectError([&] { m_statement->GetCustomProperty(1228); },
                { "HY092", RUR_ERROR, "CustomPropNotFound", { "1228" } });
    ExpectError([&] { m_statement->GetCustomPropertyType(1228); },
                { "HY092", RUR_ERROR, "CustomPropNotFound", { "1228" } });
    // The setter reports the state HY000 where the two getters report HY092; the message key and
    // its parameter are the same.
    ExpectError([&] { m_statement->SetCustomProperty(1228, Value(1).Relinquish()); },
                { "HY000", RUR_ERROR, "CustomPropNotFound", { "1228" } });
}

TEST_F(StatementTest, LimitsDecideSupportAndTheSimilarValue)
{
    // Converting -1 wraps round to the greatest native unsigned value, which no row expects as a
    // real similar value.
    const vireo_unsigned_native NONE = static_cast<vireo_unsigned_native>(-1);
    struct Row
    {
        const char* m_name;
        RURStmtPropertyKey m_key;
        bool m_hasMin;
        vireo_unsigned_native m_min;
        vireo_unsigned_native m_max;
        vireo_unsigned_native m_value;
        bool m_isSupported;
        // NONE: no similar value.
        vireo_unsigned_native m_similar;
    };
    // A value outside the range is moved to the bound it crossed: 500 with a maximum of 100 gives
    // 100, and 1 with a minimum of 5 gives 5. A limit of 0 or an absent minimum doesn't restrict
    // anything. When both limits are 100, only 100 is supported, and for 5 no similar value is
    // offered, although 100 would be the nearest.
    const Row rows[] = {
        { "max 0 is no maximum", RUR_STMT_MAX_ROWS, true, 0, 0, 1000, true, NONE },
        { "within", RUR_STMT_ROWSET_SIZE, true, 0, 100, 100, true, NONE },
        { "above max", RUR_STMT_ROWSET_SIZE, true, 0, 100, 500, false, 100 },
        { "above max, no min", RUR_STMT_ROWSET_SIZE, false, 0, 100, 500, false, 100 },
        { "below min", RUR_STMT_QUERY_TIMEOUT, true, 5, 60, 1, false, 5 },
        { "below min, no max", RUR_STMT_QUERY_TIMEOUT, true, 5, 0, 1, false, 5 },
        { "min == max, equal", RUR_STMT_ROWSET_SIZE, true, 100, 100, 100, true, NONE },
        { "min == max, other", RUR_STMT_ROWSET_SIZE, true, 100, 100, 5, false, NONE },
        { "no limits at all", RUR_STMT_MAX_LENGTH, false, 0, 0, 7, true, NONE },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Only the limits of the row, so that an absent minimum is absent.
        TestStatement statement(m_connection.get(), false);
        RURStmtPropertyLimitKeys limits;
        ASSERT_TRUE(RURStmtProperties::MapRURStmtPropKeyToRURStmtPropLimitations(row.m_key, limits));
        statement.SetProperty(limits.m_maxKey, Value(row.m_max).Relinquish());
        if (row.m_hasMin)
        {
            statement.SetProperty(limits.m_minKey, Value(row.m_min).Relinquish());
        }
        RURStatement* subject = &statement;
        AutoPtr<AttributeData> value = Value(row.m_value);
        EXPECT_EQ(row.m_isSupported, subject->IsValueSupported(row.m_key, value.Get()));
        // The result is a new object owned by the caller, or null when there is no similar value.
        AutoPtr<AttributeData> similar(subject->GetNewSimilarValue(row.m_key, value.Get()));
        if (NONE == row.m_similar)
        {
            EXPECT_TRUE(similar.IsNull());
        }
        else
        {
            // Asserted, because the next line dereferences the pointer.
            ASSERT_FALSE(similar.IsNull());
            EXPECT_EQ(row.m_similar, similar->GetUIntNativeValue());
        }
    }
}

TEST_F(StatementTest, SwitchKeysAndKeysWithoutLimits)
{
    struct Row
    {
        RURStmtPropertyKey m_key;
        vireo_unsigned_native m_value;
        bool m_isSupported;
    };
    // Both keys act as switches: 1 is accepted, while 2 or 5 is refused. Unlike a value beyond a
    // limit, a refused one gets no similar value.
    const Row rows[] = { { RUR_STMT_RETRIEVE_DATA, 0, true }, { RUR_STMT_RETRIEVE_DATA, 1, true },
                         { RUR_STMT_RETRIEVE_DATA, 2, false }, { RUR_STMT_NOSCAN, 1, true },
                         { RUR_STMT_NOSCAN, 5, false } };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_value);
        AutoPtr<AttributeData> value = Value(row.m_value);
        EXPECT_EQ(row.m_isSupported, m_statement->IsValueSupported(row.m_key, value.Get()));
        EXPECT_TRUE(AutoPtr<AttributeData>(m_statement->GetNewSimilarValue(row.m_key, value.Get())).IsNull());
    }
    AutoPtr<AttributeData> zero = Value(0);
    // A key that is neither a switch nor has limits raises an error instead of answering false.
    ExpectError([&] { m_statement->IsValueSupported(RUR_STMT_ADVANCED_CURSOR_TYPES, zero.Get()); },
                { "HY000", RUR_ERROR, "RURStmtPropLimitNotFound", { "4" } });
}

TEST_F(StatementTest, CloningReplacesWhatTheTargetHeld)
{
    std::map<RURStmtPropertyKey, AttributeData*> copy;
    // An entry under a key the statement doesn't hold. If cloning merged instead of replacing, the
    // map would end up with 16 entries and not 15.
    copy[static_cast<RURStmtPropertyKey>(42)] = AttributeData::MakeNewUInt32AttributeData(9);
    m_statement->ClonePropertyMap(copy);
    EXPECT_EQ(15u, copy.size());
    EXPECT_EQ(0u, copy.count(static_cast<RURStmtPropertyKey>(42)));
    // The pointers are compared, not the values. If they were equal, both maps would refer to one
    // object, and the deletes below would free a value the statement still uses.
    EXPECT_NE(m_statement->GetProperty(RUR_STMT_ROWSET_SIZE), copy[RUR_STMT_ROWSET_SIZE]);
    for (auto& entry : copy)
    {
        // The map holds raw pointers and the clones belong to the caller, so nothing else frees
        // them.
        delete entry.second;
    }
}
