#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;

namespace
{
    class AENativePassingTest : public AEBuilderFixture
    {
    protected:
        void TearDown() override
        {
            m_passingScope = ScopePtr();
            m_t.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

        ScopePtr m_passingScope;
        AutoPtr<AETable> m_t;
    };
}

TEST_F(AENativePassingTest, ValuesTypesAndNamesStayAligned)
{
    m_passingScope = TopScope();
    m_t = Table(Source("T", { "x" }));
    m_passingScope->AddTableSymbol(m_t.Get());
    m_passingScope->SetCurrentClause(AE_QS_SELECT_LIST);
    PSParseNode* passing = ParseNode("SELECT {NATIVE 'f(?, ?, ?, ?, ?)' PASSING (x : INTEGER AS a, 1, ? AS p, "
                                     "x : VARCHAR AS q, x : INTERVAL DAY(4) TO SECOND(3) AS r) RETURNING VARCHAR(10)} FROM T",
                                     PS_NT_PASSING_CLAUSE_LIST);
    ASSERT_NE(nullptr, passing);
    AEValueList values;
    AutoVector<SqlTypeMetadata> metadata;
    std::vector<vireo_wstring> names;
    BuildNativePassingClause(*passing, m_passingScope, values, metadata, names);
    ASSERT_EQ(5u, values.GetChildCount());
    ASSERT_EQ(5u, metadata.size());
    ASSERT_EQ(5u, names.size());

    EXPECT_EQ("a", U8(names[0]));
    EXPECT_TRUE(names[1].IsEmpty());
    EXPECT_EQ("p", U8(names[2]));
    // A declared type: fresh metadata of the mapped type.
    ASSERT_NE(nullptr, metadata[0]);
    EXPECT_EQ(4, metadata[0]->GetSqlType());
    // Untyped: a copy of the value's own metadata.
    ASSERT_NE(nullptr, metadata[1]);
    EXPECT_EQ(values.GetValueExpr(1)->GetMetadata()->GetSqlType(), metadata[1]->GetSqlType());
    EXPECT_NE(values.GetValueExpr(1)->GetMetadata(), metadata[1]);
    // An untyped marker stays untyped.
    EXPECT_EQ(nullptr, metadata[2]);
    EXPECT_EQ(AE_NT_VX_PARAMETER, values.GetChild(2)->GetNodeType());
    // A declared character type takes the type's own length.
    ASSERT_NE(nullptr, metadata[3]);
    EXPECT_EQ(12, metadata[3]->GetSqlType());

    // An interval: its SQL type and precisions.
    ASSERT_NE(nullptr, metadata[4]);
    EXPECT_EQ(110, metadata[4]->GetSqlType());
    EXPECT_EQ(4, metadata[4]->GetIntervalPrecision());
    EXPECT_EQ(3, metadata[4]->GetPrecision());
}
