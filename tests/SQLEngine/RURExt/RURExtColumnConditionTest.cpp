#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;

namespace
{
    class RURExtColumnConditionTest : public ::testing::Test
    {
    protected:
        AutoPtr<SqlTypeMetadata> Type(vireo_int16 in_sqlType)
        {
            return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                                ->CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
    };

    std::string ConditionText(const RURExtKeySegment& in_segment)
    {
        return std::string(static_cast<const char*>(in_segment.m_data), in_segment.m_length);
    }

    int ConditionInteger(const RURExtKeySegment& in_segment)
    {
        int value = 0;
        EXPECT_EQ(sizeof(value), in_segment.m_length);
        std::memcpy(&value, in_segment.m_data, sizeof(value));
        return value;
    }
}

TEST_F(RURExtColumnConditionTest, KindsAndDownCasts)
{
    EXPECT_EQ(1, RUREXT_COND_NOT_NULL);
    EXPECT_EQ(2, RUREXT_COND_RANGE);
    EXPECT_EQ(4, RUREXT_COND_IN_SET);
    EXPECT_EQ(8, RUREXT_COND_PREFIX);
    for (int kind : { 0, 3, 16, 64 })
    {
        SCOPED_TRACE(kind);
        ExpectInvalidArgument([&] { RURExtSimpleColumnCondition bad(static_cast<RURExtColumnConditionType>(kind)); });
    }

    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    RURExtSimpleColumnCondition notNull(RUREXT_COND_NOT_NULL);
    RURExtColumnInSetCondition inSet(*integer);
    RURExtColumnPrefixCondition prefix(vireo_wstring(L"ab"));
    RURExtColumnRangeCondition range(*integer, RUREXT_RANGE_INCLUSIVE, RUREXT_RANGE_INFINITE);
    struct DownCastCase
    {
        const char* m_name;
        RURExtColumnCondition* m_condition;
        RURExtColumnConditionType m_kind;
    };
    const std::vector<DownCastCase> cases = {
        { "not null", &notNull, RUREXT_COND_NOT_NULL },
        { "in set", &inSet, RUREXT_COND_IN_SET },
        { "prefix", &prefix, RUREXT_COND_PREFIX },
        { "range", &range, RUREXT_COND_RANGE },
    };
    for (const DownCastCase& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        RURExtColumnCondition* condition = row.m_condition;
        const RURExtColumnCondition* constant = condition;
        EXPECT_EQ(row.m_kind, condition->GetConditionType());
        EXPECT_EQ(row.m_kind, condition->Clone()->GetConditionType());
        if (RUREXT_COND_IN_SET == row.m_kind)
        {
            EXPECT_EQ(static_cast<void*>(condition), static_cast<void*>(condition->GetAsColumnInSet()));
            EXPECT_EQ(static_cast<const void*>(condition), static_cast<const void*>(constant->GetAsColumnInSet()));
        }
        else
        {
            ExpectInvalidOperation([&] { condition->GetAsColumnInSet(); }, "GetAsColumnInSet");
            ExpectInvalidOperation([&] { constant->GetAsColumnInSet(); }, "GetAsColumnInSet");
        }
        if (RUREXT_COND_PREFIX == row.m_kind)
        {
            EXPECT_EQ(static_cast<void*>(condition), static_cast<void*>(condition->GetAsColumnPrefix()));
            EXPECT_EQ(static_cast<const void*>(condition), static_cast<const void*>(constant->GetAsColumnPrefix()));
        }
        else
        {
            ExpectInvalidOperation([&] { condition->GetAsColumnPrefix(); }, "GetAsColumnPrefix");
            ExpectInvalidOperation([&] { constant->GetAsColumnPrefix(); }, "GetAsColumnPrefix");
        }
        if (RUREXT_COND_RANGE == row.m_kind)
        {
            EXPECT_EQ(static_cast<void*>(condition), static_cast<void*>(condition->GetAsColumnRange()));
            EXPECT_EQ(static_cast<const void*>(condition), static_cast<const void*>(constant->GetAsColumnRange()));
        }
        else
        {
            ExpectInvalidOperation([&] { condition->GetAsColumnRange(); }, "GetAsColumnRange");
            ExpectInvalidOperation([&] { constant->GetAsColumnRange(); }, "GetAsColumnRange");
        }
    }

    ExpectInvalidArgument([] { RURExtColumnPrefixCondition bad((vireo_wstring(L""))); });
    ExpectInvalidArgument([] { RURExtColumnPrefixCondition bad((vireo_wstring())); });
    AutoPtr<RURExtColumnCondition> prefixCopy = prefix.Clone();
    EXPECT_EQ("ab", prefixCopy->GetAsColumnPrefix()->GetPrefix().GetAsUTF8());
}

TEST_F(RURExtColumnConditionTest, InSetValuesReuseTheirBuffersAndRefuseNull)
{
    AutoPtr<SqlTypeMetadata> varchar = Type(SQL_VARCHAR);
    RURExtColumnInSetCondition inSet(*varchar);
    char first[] = "aa";
    char second[] = "bbb";
    char third[] = "c";
    inSet.SetKeyData({ RURExtKeySegment(first, 2), RURExtKeySegment(second, 3), RURExtKeySegment(third, 1) }, false);
    ASSERT_EQ(3u, inSet.GetKeyData().size());
    // Without copying the condition refers to the caller's bytes.
    EXPECT_EQ(static_cast<const void*>(first), inSet.GetKeyData()[0].m_data);
    AutoPtr<RURExtColumnCondition> clone = inSet.Clone();
    first[0] = 'z';
    EXPECT_EQ("za", ConditionText(inSet.GetKeyData()[0]));
    const std::vector<RURExtKeySegment>& cloned = clone->GetAsColumnInSet()->GetKeyData();
    ASSERT_EQ(3u, cloned.size());
    EXPECT_EQ("aa", ConditionText(cloned[0]));
    EXPECT_EQ("bbb", ConditionText(cloned[1]));
    EXPECT_EQ("c", ConditionText(cloned[2]));

    // A copy replaces the attached buffers; one value leaves one.
    inSet.SetKeyData({ RURExtKeySegment(second, 3) }, true);
    ASSERT_EQ(1u, inSet.GetKeyData().size());
    second[0] = 'y';
    EXPECT_EQ("bbb", ConditionText(inSet.GetKeyData()[0]));

    ExpectInvalidArgument([&] { inSet.SetKeyData({}, false); });
    EXPECT_EQ(1u, inSet.GetKeyData().size());
    ExpectInvalidArgument(
        [&] { inSet.SetKeyData({ RURExtKeySegment(third, 1), RURExtKeySegment(), RURExtKeySegment(first, 2) }, false); });
    ASSERT_EQ(1u, inSet.GetKeyData().size());
    EXPECT_EQ("c", ConditionText(inSet.GetKeyData()[0]));

    // Fixed-size values are copied whatever copy says.
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    RURExtColumnInSetCondition numbers(*integer);
    int values[2] = { 5, 9 };
    numbers.SetKeyData({ RURExtKeySegment(&values[0], 4), RURExtKeySegment(&values[1], 4) }, false);
    values[0] = 6;
    EXPECT_EQ(5, ConditionInteger(numbers.GetKeyData()[0]));
    EXPECT_EQ(9, ConditionInteger(numbers.GetKeyData()[1]));
}

TEST_F(RURExtColumnConditionTest, RangeEndsKeepTheirBuffers)
{
    AutoPtr<SqlTypeMetadata> varchar = Type(SQL_VARCHAR);
    ExpectInvalidArgument([&] { RURExtColumnRangeCondition bad(*varchar, RUREXT_RANGE_INFINITE, RUREXT_RANGE_INFINITE); });

    RURExtColumnRangeCondition below(*varchar, RUREXT_RANGE_EXCLUSIVE, RUREXT_RANGE_INFINITE);
    ExpectInvalidOperation([&] { below.GetMaximumSegment(); }, "GetMaximumSegment");
    ExpectInvalidOperation([&] { below.SetMaximumSegment(RURExtKeySegment(), false); }, "SetMaximumSegment");
    ExpectInvalidArgument([&] { below.SetMinimumType(RUREXT_RANGE_INFINITE); });
    EXPECT_EQ(RUREXT_RANGE_EXCLUSIVE, below.GetMinimumType());

    char bytes[] = "mm";
    below.SetMinimumSegment(RURExtKeySegment(bytes, 2), false);
    EXPECT_EQ(static_cast<const void*>(bytes), below.GetMinimumSegment().m_data);
    below.SetMinimumSegment(RURExtKeySegment(bytes, 2), true);
    bytes[0] = 'x';
    EXPECT_EQ("mm", ConditionText(below.GetMinimumSegment()));
    // Once owning, the end copies even when not asked to.
    below.SetMinimumSegment(RURExtKeySegment(bytes, 2), false);
    bytes[1] = 'q';
    EXPECT_EQ("xm", ConditionText(below.GetMinimumSegment()));

    // An end infinite at construction has no buffer to take a value.
    below.SetMaximumType(RUREXT_RANGE_INCLUSIVE);
    ExpectAssertion([&] { below.GetMaximumSegment(); }, "!m_maximumValue.IsNull()");
    ExpectAssertion([&] { below.SetMaximumSegment(RURExtKeySegment(bytes, 2), true); }, "!m_maximumValue.IsNull()");
    ExpectAssertion([&] { below.Clone(); }, "!in_other.m_maximumValue.IsNull()");
    below.SetMaximumType(RUREXT_RANGE_INFINITE);

    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<RURExtColumnRangeCondition> between(
        new RURExtColumnRangeCondition(*integer, RUREXT_RANGE_INCLUSIVE, RUREXT_RANGE_EXCLUSIVE));
    const int low = -3;
    const int high = 40;
    between->SetMinimumSegment(RURExtKeySegment(&low, 4), false);
    between->SetMaximumSegment(RURExtKeySegment(&high, 4), false);
    AutoPtr<RURExtColumnCondition> clone = between->Clone();
    between.Reset(nullptr);
    const RURExtColumnRangeCondition* copy = clone->GetAsColumnRange();
    EXPECT_EQ(RUREXT_RANGE_INCLUSIVE, copy->GetMinimumType());
    EXPECT_EQ(RUREXT_RANGE_EXCLUSIVE, copy->GetMaximumType());
    EXPECT_EQ(-3, ConditionInteger(copy->GetMinimumSegment()));
    EXPECT_EQ(40, ConditionInteger(copy->GetMaximumSegment()));
}
