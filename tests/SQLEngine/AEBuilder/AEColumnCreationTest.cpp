/*
 * Parses NATIVE escapes and checks the columns that CreateColumn makes from their definitions: the
 * name, SQL type and size must match the SQL text. Nodes are cut out of a parse tree and built
 * against the fixture's top scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"
#include "SQLEngine/EngineInternalErrors.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    typedef AEBuilderFixture AEColumnCreationTest;

    std::string ColumnNameOf(const Vireo::RUR::IColumn& in_column)
    {
        vireo_wstring name;
        in_column.GetName(name);
        return name.GetAsUTF8();
    }
}

TEST_F(AEColumnCreationTest, DeclaredColumnsComeFromTheColumnFactory)
{
    ScopePtr scope = TopScope();
    PSParseNode* root = ParseStatement(
        "{NATIVE 'q' COLUMNS (x VARCHAR(10), z INTERVAL DAY(3) TO SECOND(2))}");
    PSParseNode* list = TestParseTreeBuilder::FindFirst(root, PS_NT_COLUMN_DEFINITION_LIST);
    // Stops the test here, as the next lines dereference the list.
    ASSERT_NE(nullptr, list);
    PSParseNode* first = list->GetChild(0);
    // CreateColumn hands back a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Vireo::RUR::IColumn> text(CreateColumn(first, *scope));
    EXPECT_EQ("x", ColumnNameOf(*text));
    EXPECT_EQ(12, text->GetMetadata()->GetSqlType());
    EXPECT_EQ(10u, text->GetMetadata()->GetColumnSize());

    // An interval column is asked for under the connection's name of its
    // SQL type, which the default factory does not list among type names.
    ExpectSqlError([&]() { delete CreateColumn(list->GetChild(1), *scope); }, "42000", "InvalidSqlDataTypeSpecified",
                   { "SQL_INTERVAL_DAY_TO_SECOND" });

    std::unique_ptr<Vireo::RUR::IColumn> returned(
        CreateColumn(ParseNode("SELECT {NATIVE 'f' RETURNING VARCHAR(7)} FROM T", PS_NT_RETURNING_CLAUSE), *scope));
    // A RETURNING clause gives a type but no column name, so the name is empty while VARCHAR(7)
    // still supplies the size.
    EXPECT_EQ("", ColumnNameOf(*returned));
    EXPECT_EQ(7u, returned->GetMetadata()->GetColumnSize());
}
