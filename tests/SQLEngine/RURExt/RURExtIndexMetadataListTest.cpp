#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;
using EngineTestHelpers::W;

namespace
{
    class RURExtIndexMetadataListTest : public ::testing::Test
    {
    protected:
        RURExtIndexMetadataListTest() :
            m_table(MakeDataSourceTable("c.s.t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) }))
        {
        }

        Vireo::RUR::IColumn* Column(vireo_uint16 in_column)
        {
            return m_table->GetSelectColumns()->GetColumn(in_column);
        }

        AutoPtr<IIndexMetadata> Index(const char* in_name)
        {
            AutoVector<RURExtIndexColumn> columns;
            columns.push_back(new RURExtIndexColumn(Column(1), RUREXT_SORT_UNSPECIFIED));
            return AutoPtr<IIndexMetadata>(new RURExtIndexMetadata(W(in_name), RUREXT_INDEX_OTHER, columns));
        }

        TestSqlDataEngine m_engine;
        DataSourceTablePtr m_table;
    };
}

TEST_F(RURExtIndexMetadataListTest, NamesMatchByTheListsCaseRule)
{
    EXPECT_EQ(0, RUREXT_SORT_ASCENDING);
    EXPECT_EQ(1, RUREXT_SORT_DESCENDING);
    EXPECT_EQ(2, RUREXT_SORT_UNSPECIFIED);
    EXPECT_EQ(SQL_INDEX_CLUSTERED, RUREXT_INDEX_CLUSTERED);
    EXPECT_EQ(SQL_INDEX_HASHED, RUREXT_INDEX_HASHED);
    EXPECT_EQ(SQL_INDEX_OTHER, RUREXT_INDEX_OTHER);

    RURExtIndexMetadataList insensitive(false);
    AutoPtr<IIndexMetadata> upper = Index("IDX_A");
    insensitive.AddIndexMetadata(upper);
    EXPECT_TRUE(upper.IsNull());
    vireo_uint32 position = 7;
    EXPECT_TRUE(insensitive.FindByName(W("idx_a"), position));
    EXPECT_EQ(0u, position);
    EXPECT_NE(nullptr, insensitive.GetIndexMetadata(W("idx_a")));
    AutoPtr<IIndexMetadata> lower = Index("idx_a");
    ExpectInvalidArgument([&] { insensitive.AddIndexMetadata(lower); });
    EXPECT_FALSE(lower.IsNull());
    EXPECT_EQ(1u, insensitive.GetIndexCount());
    AutoPtr<IIndexMetadata> none;
    ExpectInvalidArgument([&] { insensitive.AddIndexMetadata(none); });
    EXPECT_EQ(1u, insensitive.GetIndexCount());

    RURExtIndexMetadataList sensitive(true);
    AutoPtr<IIndexMetadata> upperAgain = Index("IDX_A");
    sensitive.AddIndexMetadata(upperAgain);
    position = 7;
    EXPECT_FALSE(sensitive.FindByName(W("idx_a"), position));
    EXPECT_EQ(7u, position);
    EXPECT_EQ(nullptr, sensitive.GetIndexMetadata(W("idx_a")));
    sensitive.AddIndexMetadata(lower);
    EXPECT_EQ(2u, sensitive.GetIndexCount());
    EXPECT_EQ("idx_a", sensitive.GetIndexMetadata(1u)->GetName().GetAsUTF8());
}

TEST_F(RURExtIndexMetadataListTest, PositionsAndRemoval)
{
    RURExtIndexMetadataList empty(false);
    ExpectInvalidArgument([&] { empty.GetIndexMetadata(0u); });
    EXPECT_EQ(nullptr, empty.GetIndexMetadata(W("any")));

    AutoVector<IIndexMetadata> given;
    for (const char* name : { "one", "two", "three" })
    {
        given.push_back(Index(name).Relinquish());
    }
    RURExtIndexMetadataList list(given, false);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(3u, list.GetIndexCount());
    ExpectInvalidArgument([&] { list.GetIndexMetadata(3u); });
    ExpectInvalidArgument([&] { list.RemoveIndexMetadata(3u); });
    AutoPtr<IIndexMetadata> removed = list.RemoveIndexMetadata(0u);
    EXPECT_EQ("one", removed->GetName().GetAsUTF8());
    EXPECT_EQ(2u, list.GetIndexCount());
    EXPECT_EQ("two", list.GetIndexMetadata(0u)->GetName().GetAsUTF8());
    const RURExtIndexMetadataList& constant = list;
    EXPECT_EQ(list.GetIndexMetadata(1u), constant.GetIndexMetadata(1u));
}

TEST_F(RURExtIndexMetadataListTest, PlainDescriptionsCannotSeek)
{
    AutoVector<RURExtIndexColumn> columns;
    columns.push_back(new RURExtIndexColumn(Column(0), RUREXT_SORT_DESCENDING));
    columns.push_back(new RURExtIndexColumn(Column(1), RUREXT_SORT_UNSPECIFIED));
    RURExtIndexMetadata index(W("pk"), RUREXT_INDEX_CLUSTERED, columns);
    EXPECT_TRUE(columns.empty());
    EXPECT_FALSE(index.IsUseable());
    ExpectInvalidOperation([&] { index.GetAsUseableIndexMetadata(); }, "GetAsUseableIndexMetadata");
    EXPECT_FALSE(index.IsPrimaryKey());
    EXPECT_FALSE(index.IsUnique());
    index.SetPrimaryKey(true);
    index.SetUnique(true);
    index.SetType(RUREXT_INDEX_HASHED);
    EXPECT_TRUE(index.IsPrimaryKey());
    EXPECT_TRUE(index.IsUnique());
    EXPECT_EQ(RUREXT_INDEX_HASHED, index.GetType());
    ASSERT_EQ(2u, index.GetIndexColumns().size());
    EXPECT_EQ(RUREXT_SORT_DESCENDING, index.GetIndexColumns()[0]->GetSortOrder());
    EXPECT_EQ(RUREXT_SORT_UNSPECIFIED, index.GetIndexColumns()[1]->GetSortOrder());

    AutoVector<RURExtIndexColumn> noColumns;
    ExpectAssertion([&] { RURExtIndexMetadata bad(W("x"), RUREXT_INDEX_OTHER, noColumns); }, "0 < in_columns.size()");
    AutoVector<RURExtIndexColumn> oneColumn;
    oneColumn.push_back(new RURExtIndexColumn(Column(0), RUREXT_SORT_ASCENDING));
    ExpectAssertion([&] { RURExtIndexMetadata bad(vireo_wstring(), RUREXT_INDEX_OTHER, oneColumn); },
                    "0 < in_name.GetLength()");
}

TEST_F(RURExtIndexMetadataListTest, IndexColumnsForwardToTheirColumn)
{
    Vireo::RUR::IColumn* column = Column(1);
    const RURExtIndexColumn indexColumn(column, RUREXT_SORT_ASCENDING);
    const RURExtIndexColumn copy(indexColumn);
    vireo_wstring ours;
    vireo_wstring theirs;
    copy.GetName(ours);
    column->GetName(theirs);
    EXPECT_EQ(theirs, ours);
    copy.GetLabel(ours);
    column->GetLabel(theirs);
    EXPECT_EQ(theirs, ours);
    copy.GetTableName(ours);
    column->GetTableName(theirs);
    EXPECT_EQ(theirs, ours);
    copy.GetCatalogName(ours);
    column->GetCatalogName(theirs);
    EXPECT_EQ(theirs, ours);
    copy.GetSchemaName(ours);
    column->GetSchemaName(theirs);
    EXPECT_EQ(theirs, ours);
    EXPECT_EQ(column->GetBaseName(), copy.GetBaseName());
    EXPECT_EQ(column->GetMetadata(), copy.GetMetadata());
    EXPECT_EQ(column->GetColumnMetadata(), copy.GetColumnMetadata());
    EXPECT_EQ(column->GetSearchable(), copy.GetSearchable());
    EXPECT_EQ(column->GetUpdatable(), copy.GetUpdatable());
    EXPECT_EQ(column->IsAutoUnique(), copy.IsAutoUnique());
    EXPECT_EQ(column->IsCaseSensitive(), copy.IsCaseSensitive());
    EXPECT_EQ(column->IsNullable(), copy.IsNullable());
    EXPECT_EQ(column->IsUnnamed(), copy.IsUnnamed());
    EXPECT_EQ(column->IsSortable(), copy.IsSortable());
    EXPECT_EQ(column->GetCollatingCoercibility(), copy.GetCollatingCoercibility());
    EXPECT_EQ(column->GetCollation().Get(), copy.GetCollation().Get());
    EXPECT_EQ(RUREXT_SORT_ASCENDING, copy.GetSortOrder());
    ExpectAssertion([&] { copy.LogColumn(nullptr); }, "in_log");
    ExpectAssertion([] { RURExtIndexColumn bad(nullptr, RUREXT_SORT_ASCENDING); }, "in_column");
}
