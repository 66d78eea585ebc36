/*
 * Exercises column metadata, single columns, owning and borrowing column lists, and index-mapped
 * views over those lists. The fixture builds a column from new type metadata and a metadata object
 * that carries just a name, then hands it to a list as a raw pointer or through an AutoPtr. A
 * counting subclass keeps the number of live columns in one static counter, which the fixture
 * zeroes on construction and checks on destruction. A test that creates counted columns must
 * therefore have given up all of them by the end of its body.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../Support/Exceptions/ExceptionTestFakes.h"
#include "../ErrorExpectations.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURColumnsView.h"
#include "RUR/RURCustomMetadataColumn.h"
#include "RUR/RURMetadataColumns.h"
#include "RUR/RUROutputMetadataColumn.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::AssertionText;
using RURTestHelpers::ExpectError;
using RURTestHelpers::Narrow;

namespace
{
    // Counts the columns alive, so that a test sees every delete.
    class CountedColumn : public RURResultSetColumn
    {
    public:
        // The count rises in the body, after the base constructor has accepted the metadata. If
        // the base throws, neither this body nor the destructor runs, so a refused column leaves
        // the count balanced.
        CountedColumn(AutoPtr<SqlTypeMetadata> in_metadata,
                      AutoPtr<RURColumnMetadata> in_columnMetadata) :
            RURResultSetColumn(in_metadata, in_columnMetadata)
        {
            ++s_alive;
        }

        ~CountedColumn() override
        {
            --s_alive;
        }

        static int s_alive;
    };

    int CountedColumn::s_alive = 0;

    class RURColumns : public testing::Test
    {
    protected:
        RURColumns() : m_factory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
            CountedColumn::s_alive = 0;
        }

        // Runs after the locals of the test body are gone, so a counted column still alive here
        // has leaked.
        ~RURColumns() override
        {
            EXPECT_EQ(0, CountedColumn::s_alive);
        }

        AutoPtr<SqlTypeMetadata> Type()
        {
            return AutoPtr<SqlTypeMetadata>(
                m_factory.CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
        }

        // The null collation makes the constructor take the default one, so these columns pass the
        // column constructor's collation check.
        AutoPtr<RURColumnMetadata> Metadata(const char* in_name)
        {
            AutoPtr<RURColumnMetadata> metadata(new RURColumnMetadata(SharedPtr<ICollation>()));
            metadata->m_name = vireo_wstring(in_name);
            return metadata;
        }

        // The caller owns the raw pointer until an owning list or a smart pointer takes it.
        IColumn* Column(const char* in_name)
        {
            return new CountedColumn(Type(), Metadata(in_name));
        }

        // The names of the list's columns, in order.
        static std::string Names(const IColumns& in_columns)
        {
            std::string names;
            for (vireo_uint16 i = 0; i < in_columns.GetColumnCount(); ++i)
            {
                vireo_wstring name;
                in_columns.GetColumn(i)->GetName(name);
                // The comma depends on the text gathered so far, so an empty first name would
                // bring no comma after it.
                names += (names.empty() ? "" : ",") + Narrow(name);
            }
            return names;
        }

        // The offending number is expected as text, since it is a parameter of the error message.
        RURTestHelpers::ExpectedError BadNum(const char* in_number)
        {
            return { "HY000", RUR_ERROR, "InvalidColumnNum", { in_number } };
        }

        // Declared before the factory, which is built from its address. Members are constructed in
        // this order and destroyed in reverse, so the utilities outlive the factory.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_factory;
    };
}

TEST_F(RURColumns, MetadataDefaultsKeepNullAndEmptyApart)
{
    // The extra parentheses keep this an object; without them the line would declare a function.
    RURColumnMetadata metadata((SharedPtr<ICollation>()));
    EXPECT_EQ(RURColumnMetadata::GetDefaultCollation().Get(), metadata.m_collation.Get());
    EXPECT_EQ("BINARY", Narrow(metadata.m_collation->GetCollationName()));
    // Null means "not given" for these names, and the column falls back on that for its base
    // names. The names in the second loop start as empty text instead.
    for (const vireo_wstring* nullName : { &metadata.m_label, &metadata.m_baseName,
                                           &metadata.m_baseTableName })
    {
        EXPECT_TRUE(nullName->IsNull());
    }
    for (const vireo_wstring* emptyName : { &metadata.m_name, &metadata.m_tableName,
                                            &metadata.m_schemaName, &metadata.m_catalogName })
    {
        EXPECT_FALSE(emptyName->IsNull());
        EXPECT_EQ(0, emptyName->GetLength());
    }
    // Plain numbers pin the underlying values, so renumbering an enumeration fails here even if
    // its names stay the same.
    EXPECT_EQ(2, metadata.m_nullable);
    EXPECT_EQ(3, metadata.m_searchable);
    EXPECT_EQ(0, metadata.m_updatable);
    EXPECT_EQ(2, metadata.m_collatingCoercibility);
    EXPECT_FALSE(metadata.m_autoUnique);
    EXPECT_TRUE(metadata.m_caseSensitive);
    EXPECT_TRUE(metadata.m_unnamed);
    EXPECT_TRUE(metadata.m_sortable);
    EXPECT_EQ(0U, metadata.GetType());
}

TEST_F(RURColumns, MetadataEqualityAndClone)
{
    // One shared collation object keeps the collation from causing a difference between the two.
    SharedPtr<ICollation> collation(new RURBinaryCollation());
    RURColumnMetadata a(collation);
    RURColumnMetadata b(collation);
    EXPECT_TRUE(a == b);
    // Clone returns a raw pointer that the caller must delete. The clone shares the collation
    // object instead of copying it.
    std::unique_ptr<RURColumnMetadata> clone(a.Clone());
    EXPECT_TRUE(*clone == a);
    EXPECT_EQ(collation.Get(), clone->m_collation.Get());

    // Each entry changes a single field, which must be enough to break equality. The first one
    // turns a null label into an empty one, so equality has to tell null from empty.
    const struct
    {
        const char* m_name;
        void (*m_change)(RURColumnMetadata&);
    } changes[] = {
        { "empty label", [](RURColumnMetadata& m) { m.m_label = vireo_wstring(L""); } },
        { "catalog", [](RURColumnMetadata& m) { m.m_catalogName = vireo_wstring(L"c"); } },
        { "nullable", [](RURColumnMetadata& m) { m.m_nullable = RUR_NO_NULLS; } },
        { "coercibility",
          [](RURColumnMetadata& m) { m.m_collatingCoercibility = RURCollatingCoercibility(1); } },
        { "sortable", [](RURColumnMetadata& m) { m.m_sortable = false; } },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.m_name);
        // A new clone for each entry keeps earlier changes from hiding a field that the comparison
        // misses.
        std::unique_ptr<RURColumnMetadata> changed(a.Clone());
        change.m_change(*changed);
        // Compared from both sides, because the operator could test a field unevenly.
        EXPECT_FALSE(a == *changed);
        EXPECT_FALSE(*changed == a);
    }
}

TEST_F(RURColumns, DefaultCollationCanBeReplaced)
{
    // The default is shared by the whole process. This reference keeps the original alive while it
    // is replaced, and lets the test put it back.
    SharedPtr<ICollation> original = RURColumnMetadata::GetDefaultCollation();
    RURColumnMetadata before((SharedPtr<ICollation>()));
    SharedPtr<ICollation> replacement(new RURBinaryCollation());
    RURColumnMetadata::SetDefaultCollation(replacement);
    EXPECT_EQ(replacement.Get(), RURColumnMetadata::GetDefaultCollation().Get());
    EXPECT_EQ(replacement.Get(), RURColumnMetadata(SharedPtr<ICollation>()).m_collation.Get());
    // Metadata takes its collation at construction, so a later change of the default does not
    // reach it.
    EXPECT_EQ(original.Get(), before.m_collation.Get());
    // Without this, later tests in the same process would run with the replacement. The checks
    // above do not end the test when they fail, so this line is still reached.
    RURColumnMetadata::SetDefaultCollation(original);
    EXPECT_EQ(original.Get(), RURColumnMetadata::GetDefaultCollation().Get());
}

TEST_F(RURColumns, BaseNamesFallBackOnlyWhenNull)
{
    AutoPtr<RURColumnMetadata> metadata = Metadata("n");
    metadata->m_tableName = vireo_wstring(L"t");
    // Passing the AutoPtr by name hands the metadata over and leaves the local one null, which the
    // next line checks.
    RURResultSetColumn column(Type(), metadata);
    EXPECT_TRUE(metadata.IsNull());
    EXPECT_EQ("n", Narrow(column.GetBaseName()));
    EXPECT_EQ("t", Narrow(column.GetBaseTableName()));
    // Starts with text, so the null seen afterwards must have been written by GetLabel. Unlike the
    // base names, the label does not fall back to the name.
    vireo_wstring label(L"x");
    column.GetLabel(label);
    EXPECT_TRUE(label.IsNull());

    // An empty base name is a given value: the result is "" and not the fallback "n".
    column.GetColumnMetadata()->m_baseName = vireo_wstring(L"");
    column.GetColumnMetadata()->m_baseTableName = vireo_wstring(L"bt");
    EXPECT_FALSE(column.GetBaseName().IsNull());
    EXPECT_EQ("", Narrow(column.GetBaseName()));
    EXPECT_EQ("bt", Narrow(column.GetBaseTableName()));
}

TEST_F(RURColumns, ColumnWithoutCollationIsRefusedAndFreed)
{
    AutoPtr<RURColumnMetadata> metadata = Metadata("n");
    // Has to be cleared after construction, since the constructor would replace a null collation
    // with the default.
    metadata->m_collation = SharedPtr<ICollation>();
    ExpectError([&] { CountedColumn column(Type(), metadata); },
                { "HY000", SUPPORT_ERROR, "InvalidArgument", { "RURColumn.cpp", "*" } });
    // The metadata was handed over before the refusal and is not given back, so the caller has
    // nothing left to delete.
    EXPECT_TRUE(metadata.IsNull());
    ExpectError([&] { RUROutputMetadataColumn column(Type(), AutoPtr<RURColumnMetadata>(),
                                                      RUR_CATALOG_COLUMN_TAG, MDD_NONE); },
                { "HY000", SUPPORT_ERROR, "InvalidArgument", { "RURColumn.cpp", "*" } });
}

TEST_F(RURColumns, OutputColumnOverridesAndReplaces)
{
    RUROutputMetadataColumn column(Type(), Metadata("n"), RUR_TABLE_NAME_COLUMN_TAG, MDD_NULL);
    EXPECT_EQ(RUR_TABLE_NAME_COLUMN_TAG, column.m_columnTag);
    EXPECT_EQ(MDD_NULL, column.m_derivedColumnID);

    SharedPtr<ICollation> collation(new RURBinaryCollation());
    column.OverrideCollation(collation);
    EXPECT_EQ(collation.Get(), column.GetCollation().Get());
    EXPECT_NE("no assertion",
              AssertionText([&] { column.OverrideCollation(SharedPtr<ICollation>()); }));

    SqlTypeMetadata* type = column.GetMetadata();
    // A null argument means "keep what is there": this call changes the name alone, and the second
    // one below changes the type alone.
    column.ReplaceMetadata(AutoPtr<SqlTypeMetadata>(), Metadata("replaced"));
    vireo_wstring name;
    column.GetName(name);
    EXPECT_EQ("replaced", Narrow(name));
    EXPECT_EQ(type, column.GetMetadata());
    AutoPtr<SqlTypeMetadata> newType(
        m_factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    // Read before newType is handed over, so that the column's pointer can be compared afterwards.
    SqlTypeMetadata* expected = newType.Get();
    column.ReplaceMetadata(newType, AutoPtr<RURColumnMetadata>());
    EXPECT_EQ(expected, column.GetMetadata());
    column.GetName(name);
    EXPECT_EQ("replaced", Narrow(name));

    RURCustomMetadataColumn custom(Type(), Metadata("c"), 42);
    EXPECT_EQ(42, custom.m_customColumnID);
}

TEST_F(RURColumns, LogColumnWritesNameAndType)
{
    RURResultSetColumns columns(true);
    columns.AddColumn(Column("abc"));
    ExceptionTestFakes::FakeLogger log(LOG_TRACE);
    columns.LogColumns(&log);
    // Taken from the metadata, so the test does not depend on the spelling of the type name.
    const std::string type = Narrow(columns.GetColumn(0)->GetMetadata()->GetTypeName());
    const std::vector<std::string> expected = { "LogFunctionEntrance:LogColumns",
                                                "LogFunctionEntrance:LogColumn",
                                                "LogTrace:\tName: abc",
                                                "LogTrace:\tType: " + type };
    EXPECT_EQ(expected, log.m_calls);
    EXPECT_NE("no assertion", AssertionText([&] { columns.LogColumns(nullptr); }));
}

TEST_F(RURColumns, LookupByNameAndNumber)
{
    // The four names differ by case, by duplication and by a trailing space. "abc" must give 1:
    // not 0, which differs in case, nor 2, the later duplicate, nor 3, which has the space.
    RURResultSetColumns columns(true);
    columns.AddColumn(Column("ABC"));
    columns.AddColumn(Column("abc"));
    columns.AddColumn(Column("abc"));
    columns.AddColumn(Column("abc "));
    EXPECT_EQ(1, columns.GetColumnIndex(vireo_wstring(L"abc")));
    EXPECT_EQ(1, columns.GetColumnIndex(std::string("abc")));
    EXPECT_EQ(columns.GetColumn(1), columns.GetColumn(std::string("abc")));
    EXPECT_EQ(columns.GetColumn(0), columns.GetColumn(vireo_wstring(L"ABC")));
    EXPECT_EQ(3, columns.GetColumnIndex(std::string("abc ")));
    ExpectError([&] { columns.GetColumn(std::string("Abc")); },
                { "HY000", RUR_ERROR, "InvalidColumnName", { "Abc" } });
    // With four columns, 4 is the first number out of range.
    ExpectError([&] { columns.GetColumn(4); }, BadNum("4"));
    ExpectError([&] { columns.RemoveColumn(65535); }, BadNum("65535"));
    ExpectError([&] { columns.RemoveColumn(std::string("x")); },
                { "HY000", RUR_ERROR, "InvalidColumnName", { "x" } });
    // The refused removals must leave the list as it was.
    EXPECT_EQ(4, columns.GetColumnCount());
}

TEST_F(RURColumns, InsertRemoveAndOwnership)
{
    {
        RURResultSetColumns columns(true);
        columns.AddColumn(Column("a"));
        columns.AddColumn(AutoPtr<IColumn>(Column("b")));
        columns.AddColumn(Column("c"));
        columns.InsertColumn(Column("z"), 0);
        EXPECT_EQ("z,a,b,c", Names(columns));
        // The list holds four columns here, so 5 lies even beyond the append position 4; the
        // column still goes to the end.
        columns.InsertColumn(Column("y"), 5);
        EXPECT_EQ("z,a,b,c,y", Names(columns));

        // The removed column is the caller's, owning list or not.
        std::unique_ptr<IColumn> removed(columns.RemoveColumn(1));
        EXPECT_EQ("z,b,c,y", Names(columns));
        removed.reset(columns.RemoveColumn(vireo_wstring(L"c")));
        removed.reset(columns.RemoveColumn(std::string("y")));
        EXPECT_EQ("z,b", Names(columns));
        // Five columns were made. Each reset deleted the column held before, so a and c are gone,
        // while z and b are in the list and y is in the holder.
        EXPECT_EQ(3, CountedColumn::s_alive);
    }
    EXPECT_EQ(0, CountedColumn::s_alive);

    std::unique_ptr<IColumn> kept(Column("kept"));
    {
        RURResultSetColumns borrowed(false);
        borrowed.AddColumn(kept.get());
        // A list that does not own its columns cannot accept an owning holder, as nobody would
        // delete the column later.
        EXPECT_NE("no assertion",
                  AssertionText([&] { borrowed.AddColumn(AutoPtr<IColumn>(Column("x"))); }));
        EXPECT_NE("no assertion", AssertionText([&] { borrowed.AddColumn(nullptr); }));
        borrowed.RemoveAllColumns();
        EXPECT_EQ(0, borrowed.GetColumnCount());
    }
    // The refused holder deleted its column; the borrowed one is still here.
    EXPECT_EQ(1, CountedColumn::s_alive);
    kept.reset();
}

TEST_F(RURColumns, ViewMappings)
{
    RURResultSetColumns columns(true);
    columns.AddColumn(Column("a"));
    columns.AddColumn(Column("b"));
    columns.AddColumn(Column("c"));

    // View position 0 shows list column 2, and position 1 shows column 0.
    RURColumnsView view({ 2, 0 }, columns);
    EXPECT_EQ("c,a", Names(view));
    EXPECT_EQ(2, view.GetMappedIndex(0));
    RURColumnsView copy(view);
    EXPECT_EQ("c,a", Names(copy));
    // A position past the end fails an assertion in GetColumn, but throws an invalid argument
    // error in GetMappedIndex.
    EXPECT_NE("no assertion", AssertionText([&] { view.GetColumn(2); }));
    const RURTestHelpers::ExpectedError invalid = { "HY000", SUPPORT_ERROR, "InvalidArgument", {} };
    ExpectError([&] { view.GetMappedIndex(2); }, invalid);

    EXPECT_EQ(0, RURColumnsView(std::vector<vireo_uint16>(), columns).GetColumnCount());
    ExpectError([&] { RURColumnsView bad({ 3 }, columns); }, invalid);
    ExpectError([&] { RURColumnsView bad({ 0 }, AutoPtr<IColumns>()); }, invalid);
    // All entries are valid indices, so the size alone is refused: 65535 entries are too many, and
    // 65534 are accepted below.
    ExpectError([&] { RURColumnsView bad(std::vector<vireo_uint16>(65535, 0), columns); },
                invalid);
    EXPECT_EQ(65534, RURColumnsView(std::vector<vireo_uint16>(65534, 1), columns).GetColumnCount());

    // An owned list goes with the view, also when the view is refused.
    AutoPtr<IColumns> owned(new RURResultSetColumns(true));
    static_cast<RURResultSetColumns*>(owned.Get())->AddColumn(Column("o"));
    // Index 1 is out of range for a list of one column. The constructor has already taken the
    // list, so column "o" is deleted with it and just a, b and c remain alive.
    ExpectError([&] { RURColumnsView bad({ 1 }, owned); }, invalid);
    EXPECT_EQ(3, CountedColumn::s_alive);
    owned.Reset(new RURResultSetColumns(true));
    static_cast<RURResultSetColumns*>(owned.Get())->AddColumn(Column("o"));
    {
        // A mapping may name the same column twice.
        RURColumnsView ownedView({ 0, 0 }, owned, nullptr);
        EXPECT_EQ("o,o", Names(ownedView));
    }
    EXPECT_EQ(3, CountedColumn::s_alive);
}

TEST_F(RURColumns, MetadataColumnsNumberCustomColumnsLast)
{
    std::vector<RUROutputMetadataColumn*> output;
    for (const char* name : { "o0", "o1", "o2", "o3" })
    {
        output.push_back(new RUROutputMetadataColumn(Type(), Metadata(name), RUR_CATALOG_COLUMN_TAG,
                                                     MDD_NONE));
    }
    std::vector<RURCustomMetadataColumn*> custom = { new RURCustomMetadataColumn(
        Type(), Metadata("c0"), 7) };
    {
        // The list borrows the columns of both vectors. They are not counted columns, so the
        // fixture would not notice a leak, and the test deletes them itself once the list is gone.
        RURMetadataColumns columns(&output, &custom);
        EXPECT_EQ(5, columns.GetColumnCount());
        EXPECT_EQ("o0,o1,o2,o3,c0", Names(columns));
        // The output columns take numbers 0 to 3, so the first custom column is number 4.
        EXPECT_EQ(custom[0], columns.GetColumn(4));
        ExpectError([&] { columns.GetColumn(5); }, BadNum("5"));
    }
    for (IColumn* column : output)
    {
        delete column;
    }
    delete custom[0];
}
