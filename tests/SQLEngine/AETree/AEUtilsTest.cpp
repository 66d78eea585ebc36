/*
 * Exercises the static helpers of AEUtils: type rules, name building, catalog and schema
 * adjustment, the read-only guard, parse tree reading, tree searches and metadata copying. Most
 * checks run over a table of rows, with SCOPED_TRACE naming the row that fails. Tests that depend
 * on connection properties build a new TestSqlDataEngine for each row, so no setting carries over,
 * while the SQL texts are parsed with the fixture's m_engine. Errors are compared by SQL state,
 * message key and parameters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "Support/AutoVector.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;

namespace
{
    // Lets the tables hold narrow literals while the helpers under test take wide strings.
    vireo_wstring W(const char* in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }

    // Adds nothing to the catalog fixture; it gives these tests a suite name of their own.
    class AEUtilsTest : public AECatalogFixture
    {
    };
}

TEST_F(AEUtilsTest, TypeRules)
{
    // The order of the arguments matters where neither type outranks the other: CHAR with BINARY
    // gives CHAR, BINARY with CHAR gives BINARY, and of two interval types the first stays.
    // Elsewhere rank decides, so VARCHAR gives way to INTEGER, and NUMERIC to GUID.
    const struct
    {
        vireo_int16 m_first;
        vireo_int16 m_second;
        vireo_int16 m_result;
    } precedence[] = {
        { SQL_INTEGER, SQL_VARCHAR, SQL_INTEGER },   { SQL_VARCHAR, SQL_WCHAR, SQL_WCHAR },
        { SQL_CHAR, SQL_BINARY, SQL_CHAR },          { SQL_BINARY, SQL_CHAR, SQL_BINARY },
        { SQL_DATE, SQL_TYPE_DATE, SQL_TYPE_DATE },  { SQL_TIMESTAMP, SQL_TYPE_DATE, SQL_TIMESTAMP },
        { SQL_BIT, SQL_TINYINT, SQL_TINYINT },       { SQL_GUID, SQL_NUMERIC, SQL_GUID },
        { SQL_INTERVAL_SECOND, SQL_INTERVAL_DAY, SQL_INTERVAL_SECOND },
    };
    for (const auto& row : precedence)
    {
        SCOPED_TRACE(std::to_string(row.m_first) + " " + std::to_string(row.m_second));
        EXPECT_EQ(row.m_result, AEUtils::ComputeTypeUsingPrecedence(row.m_first, row.m_second));
    }
    // For an integer type one set flag is not enough, both must be set. SQL_DOUBLE yields true
    // even with neither.
    EXPECT_FALSE(AEUtils::IsCoercedTypeUnsigned(SQL_INTEGER, true, false));
    EXPECT_TRUE(AEUtils::IsCoercedTypeUnsigned(SQL_INTEGER, true, true));
    EXPECT_TRUE(AEUtils::IsCoercedTypeUnsigned(SQL_DOUBLE, false, false));
    // BIT counts as numeric, like NUMERIC itself.
    EXPECT_TRUE(AEUtils::IsTypeNumeric(Type(SQL_BIT).Get()));
    EXPECT_TRUE(AEUtils::IsTypeNumeric(Type(SQL_NUMERIC).Get()));
    EXPECT_FALSE(AEUtils::IsTypeNumeric(Type(SQL_VARCHAR).Get()));

    // The character is removed when it stands at both ends, and one from each end at most. "'abc"
    // stays whole because its end does not match, and a lone "'" counts as both ends and becomes
    // empty. A two-character m_char strips nothing, even from a quoted text.
    const struct
    {
        const char* m_text;
        const char* m_char;
        const char* m_result;
    } strips[] = {
        { "'abc'", "'", "abc" }, { "'", "'", "" }, { "'abc", "'", "'abc" }, { "abc'", "'", "abc'" },
        { "", "'", "" },        { "''", "'", "" }, { "'abc'", "''", "'abc'" },
    };
    for (const auto& row : strips)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_result, AEUtils::StripCharFromEnds(W(row.m_text), W(row.m_char)).GetAsUTF8());
    }
    EXPECT_EQ("'", g_singleQuote.GetAsUTF8());
}

TEST_F(AEUtilsTest, QualifiedNames)
{
    // Leading empty parts vanish together with their dots, but an empty schema after a catalog
    // keeps its place: "c..t" cannot be mistaken for table t in schema c, as "c.t" would be. With
    // every qualifier part empty, the column stands alone without a leading dot.
    const struct
    {
        const char* m_catalog;
        const char* m_schema;
        const char* m_table;
        const char* m_column;
        const char* m_qualifier;
        const char* m_text;
    } rows[] = {
        { "c", "s", "t", "x", "c.s.t", "c.s.t.x" }, { "c", "", "t", "x", "c..t", "c..t.x" },
        { "", "s", "t", "x", "s.t", "s.t.x" },     { "", "", "t", "x", "t", "t.x" },
        { "", "", "", "x", "", "x" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        AEQColumnName name;
        name.m_catalog = W(row.m_catalog);
        name.m_schema = W(row.m_schema);
        name.m_table = W(row.m_table);
        name.m_column = W(row.m_column);
        EXPECT_EQ(row.m_qualifier, AEUtils::GetQualifier(name).GetAsUTF8());
        EXPECT_EQ(row.m_text, AEUtils::GetQColString(name).GetAsUTF8());
    }
    AEQColumnName noColumn;
    noColumn.m_table = W("t");
    noColumn.m_column = W("");
    // The table name is set, so the empty column alone makes the call invalid.
    ExpectInvalidArgument([&] { AEUtils::GetQColString(noColumn); });
    // The overload for a column follows the same rule: catalog cat, no schema, table T.
    EXPECT_EQ("cat..T.name", AEUtils::GetQColString(Col("T.name").Get()).GetAsUTF8());
    // The cast picks the overload for columns; a bare nullptr would not say which one is meant.
    ExpectInvalidArgument([] { AEUtils::GetQColString(static_cast<const AEColumn*>(nullptr)); });
}

TEST_F(AEUtilsTest, CatalogAndSchemaAdjustment)
{
    const struct
    {
        const char* m_case;
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_catalog;
        const char* m_schema;
        // Asks for an empty catalog to be replaced by the current one. This happens just when the
        // connection has catalogs, and a catalog that was given is never overwritten.
        bool m_useCurrent;
        // Null marks a row that must succeed. For the others it is the expected message key, and
        // the two result columns after it are not read.
        const char* m_key;
        const char* m_resultCatalog;
        const char* m_resultSchema;
    } rows[] = {
        { "a catalog without catalogs", "N", "schema", "c", "", false, "CatalogNotSupported", "", "" },
        { "a schema moves into an empty catalog", "Y", "", "", "s", false, nullptr, "s", "" },
        { "a schema with a catalog, no schemas", "Y", "", "c", "s", false, "SchemaNotSupported", "", "" },
        { "a schema without catalogs or schemas", "N", "", "", "s", false, "SchemaNotSupported", "", "" },
        { "the current catalog filled in", "Y", "schema", "", "s", true, nullptr, "current", "s" },
        { "the current catalog not asked for", "Y", "schema", "", "s", false, nullptr, "", "s" },
        { "no current catalog without catalogs", "N", "schema", "", "s", true, nullptr, "", "s" },
        { "a catalog given stays", "Y", "schema", "c", "s", true, nullptr, "c", "s" },
    };
    // An empty schema term stands for a source without schemas. A schema given there is taken as
    // the catalog if that place is free and catalogs exist: catalog "" and schema "s" become "s"
    // and "". With catalog "c" already given there is no room for it, and the call fails.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        TestSqlDataEngine engine;
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, row.m_catalogs);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, row.m_schemaTerm);
        // Set for every row, so rows that expect an empty catalog show that the value was left
        // alone, not that it was missing.
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "current");
        vireo_wstring catalog = W(row.m_catalog);
        vireo_wstring schema = W(row.m_schema);
        if (nullptr != row.m_key)
        {
            ExpectError<SESqlErrorException>(
                [&] { AEUtils::AdjustCatalogAndSchema(&engine.GetContext(), catalog, schema, row.m_useCurrent); },
                { "HYC00", SQL_ENGINE_ERROR, row.m_key, {} });
            // Both strings are passed in to be changed, so a refused call must leave them as they
            // were given.
            EXPECT_EQ(row.m_catalog, catalog.GetAsUTF8());
            EXPECT_EQ(row.m_schema, schema.GetAsUTF8());
            continue;
        }
        AEUtils::AdjustCatalogAndSchema(&engine.GetContext(), catalog, schema, row.m_useCurrent);
        EXPECT_EQ(row.m_resultCatalog, catalog.GetAsUTF8());
        EXPECT_EQ(row.m_resultSchema, schema.GetAsUTF8());
    }
    vireo_wstring catalog;
    vireo_wstring schema;
    // A null context is caught by an assertion on the parameter, not reported as an SQL error.
    ExpectAssertion([&] { AEUtils::AdjustCatalogAndSchema(nullptr, catalog, schema, false); }, "in_context");
}

// The read-only guard fails closed: only "N" (in any case) with access
// mode 0 lets a statement write.
TEST_F(AEUtilsTest, ReadOnlyGuard)
{
    // Six texts with two access modes make twelve cases, of which two may write: "N" and "n" with
    // mode 0. An empty or unknown text counts as read-only.
    for (const char* readOnly : { "N", "n", "Y", "y", "", "x" })
    {
        for (vireo_uint32 accessMode : { 0u, 1u })
        {
            SCOPED_TRACE(std::string(readOnly) + " " + std::to_string(accessMode));
            TestSqlDataEngine engine;
            engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, readOnly);
            engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, accessMode);
            // Indexing the empty text is valid: its first character is the terminating zero, which
            // matches neither letter.
            const bool writable = (0 == accessMode) && (('N' == readOnly[0]) || ('n' == readOnly[0]));
            if (writable)
            {
                // Success has no result to compare; returning without an exception is the check.
                AEUtils::CheckReadOnly(&engine.GetContext(), SE_INSERT_STR);
                continue;
            }
            // The statement name passed in comes back as the message parameter, so the error names
            // the refused operation.
            ExpectError<SESqlErrorException>([&] { AEUtils::CheckReadOnly(&engine.GetContext(), SE_INSERT_STR); },
                                             { "42000", SQL_ENGINE_ERROR, "InvalidOpDriverReadOnly", { "INSERT" } });
        }
    }
}

TEST_F(AEUtilsTest, NamesAndParseTreeReading)
{
    const std::vector<vireo_wstring> names = { W("A"), W("b"), W("a") };
    // With false as the first argument, "A" and "a" clash, and the error names the later spelling,
    // "a". An empty third argument selects the message about the column alone; with "q" the
    // message names the correlation as well.
    ExpectError<SESqlErrorException>([&] { AEUtils::CheckNameUniqueness(false, names, vireo_wstring(L"")); },
                                     { "42000", SQL_ENGINE_ERROR, "NonUniqueColRef", { "a" } });
    ExpectError<SESqlErrorException>([&] { AEUtils::CheckNameUniqueness(false, names, W("q")); },
                                     { "42000", SQL_ENGINE_ERROR, "CorrelationSpecNonUniqueColumns", { "q", "a" } });
    // With true the same list passes, since the two spellings then count as different names.
    AEUtils::CheckNameUniqueness(true, names, W("q"));

    const struct
    {
        PSNonTerminalType m_type;
        SEComparisonType m_comparison;
    } comparisons[] = {
        { PS_NT_EQUALS_OP, SE_COMP_EQ }, { PS_NT_NOT_EQUALS_OP, SE_COMP_NE },
        { PS_NT_GREATER_THAN_OP, SE_COMP_GT }, { PS_NT_GREATER_THAN_OR_EQUALS_OP, SE_COMP_GE },
        { PS_NT_LESS_THAN_OP, SE_COMP_LT }, { PS_NT_LESS_THAN_OR_EQUALS_OP, SE_COMP_LE },
    };
    for (const auto& row : comparisons)
    {
        EXPECT_EQ(row.m_comparison, AEUtils::TranslatePTComparisonType(row.m_type));
    }
    // LIKE is a predicate too, but not one of the six comparisons, and it is refused instead of
    // being mapped to a default.
    ExpectInvalidArgument([] { AEUtils::TranslatePTComparisonType(PS_NT_LIKE); });
    EXPECT_EQ(SE_QUANTIFIER_ALL, AEUtils::TranslatePTQuantifierFlag(PS_FLAG_ALL));
    EXPECT_EQ(SE_QUANTIFIER_ANY, AEUtils::TranslatePTQuantifierFlag(PS_FLAG_ANY));
    ExpectInvalidArgument([] { AEUtils::TranslatePTQuantifierFlag(PS_FLAG_DISTINCT); });

    // Set quantifiers of a query specification (child 0) and a set function.
    const struct
    {
        const char* m_sql;
        SESetQuantifier m_quantifier;
    } quantifiers[] = {
        { "SELECT a FROM t", SE_SET_QUANTIFIER_ALL },
        { "SELECT DISTINCT a FROM t", SE_SET_QUANTIFIER_DISTINCT },
        { "SELECT ALL a FROM t", SE_SET_QUANTIFIER_ALL },
    };
    for (const auto& row : quantifiers)
    {
        SCOPED_TRACE(row.m_sql);
        std::unique_ptr<PSRootParseNode> root = m_engine.Parse(row.m_sql);
        PSParseNode* select = AEUtils::FindNextParseNodeOfType(root->GetRootNode(), PS_DT_PARENT, vireo_wstring());
        // Goes down through first children until it meets the SELECT statement. That is the sole
        // exit from the loop, so each text in the table must parse to a tree with such a node on
        // this path.
        while (PS_NT_SELECT_STATEMENT != select->GetNonTerminalType())
        {
            select = select->GetChild(0);
        }
        EXPECT_EQ(row.m_quantifier, AEUtils::GetSetQuantifier(select, 0));
    }
    // Owns the parse tree; the raw node pointers collected below stay valid while it lives.
    std::unique_ptr<PSRootParseNode> root = m_engine.Parse("SELECT c.s.t.x, t.*, y, * FROM t");
    // One entry per column reference, in the order of the select list. The empty string stands for
    // a reference that leaves m_column empty.
    const char* const expected[] = { "c.s.t.x", "t.*", "y", "" };
    int index = 0;
    std::vector<PSParseNode*> references;
    PSParseNode* node = root->GetRootNode();
    // Needs a named std::function because the lambda calls itself. It records a node before its
    // children, which keeps the references in text order.
    std::function<void(PSParseNode*)> collect = [&](PSParseNode* in_node) {
        // The data type is tested first, so the nonterminal type is read just from parent nodes.
        if ((PS_DT_PARENT == in_node->GetDataType()) && (PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType()))
        {
            references.push_back(in_node);
        }
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            collect(in_node->GetChild(i));
        }
    };
    collect(node);
    // A lone * names no column.
    ASSERT_EQ(4u, references.size());
    for (PSParseNode* reference : references)
    {
        SCOPED_TRACE(index);
        AEQColumnName name;
        AEUtils::GetColumnNames(reference, name);
        // GetQColString rejects an empty column name, so that case is turned into an empty text
        // without calling it.
        EXPECT_EQ(expected[index++], name.m_column.IsEmpty() ? std::string() : AEUtils::GetQColString(name).GetAsUTF8());
    }
    AEQColumnName unread;
    // A part of a column reference is not a reference itself, and reading names from it is
    // refused.
    EXPECT_THROW(AEUtils::GetColumnNames(references[0]->GetChild(0), unread), SEInvalidParseTreeException);

    // The first identifier of a text, the root itself first.
    EXPECT_EQ(nullptr, AEUtils::FindNextParseNodeOfType(node, PS_DT_IDENTIFIER, W("X")));
    // The search for "X" just above found nothing, so the text comparison respects case.
    PSParseNode* x = AEUtils::FindNextParseNodeOfType(node, PS_DT_IDENTIFIER, W("x"));
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(x, AEUtils::FindNextParseNodeOfType(x, PS_DT_IDENTIFIER, W("x")));
}

TEST_F(AEUtilsTest, TreeSearchesAndColumnAttributes)
{
    SharedPtr<AEValueExpr> id = Value("T.id");
    // A parameter under a minus sign, next to the same shape over a column below. Together they
    // show that the negation alone does not make a dynamic parameter.
    SharedPtr<TestValue> negated(new TestValue("-", AE_NT_VX_NEGATE, { ValuePtr(new TestValue("?", AE_NT_VX_PARAMETER)) }));
    SharedPtr<TestValue> negatedColumn(new TestValue("-", AE_NT_VX_NEGATE, { id }));
    EXPECT_TRUE(AEUtils::IsDynamicParameter(TestValue("?", AE_NT_VX_PARAMETER)));
    // The check looks through the negation to its operand.
    EXPECT_TRUE(AEUtils::IsDynamicParameter(*negated));
    EXPECT_FALSE(AEUtils::IsDynamicParameter(*negatedColumn));
    EXPECT_FALSE(AEUtils::IsDynamicParameter(*id));
    // The search descends from the node it is given, but tests that node first: asking the same
    // tree for a negation returns its root.
    EXPECT_EQ(negated->GetChild(0), AEUtils::FindNextAENodeOfType(negated.Get(), AE_NT_VX_PARAMETER));
    EXPECT_EQ(negated.Get(), AEUtils::FindNextAENodeOfType(negated.Get(), AE_NT_VX_NEGATE));
    EXPECT_EQ(nullptr, AEUtils::FindNextAENodeOfType(negatedColumn.Get(), AE_NT_VX_PARAMETER));

    // Nullability and coercibility copied, the collation shared.
    Vireo::RUR::RURColumnMetadata destination{ MakeCollation(COLLATION_B) };
    AEUtils::CopyColMetadata(Col("T.name").Get(), &destination);
    EXPECT_EQ(Vireo::RUR::RUR_NULLABLE, destination.m_nullable);
    // Compares pointers, not contents: the copy has to refer to the very same collation object.
    EXPECT_EQ(Col("T.name")->GetColumnMetadata()->m_collation.Get(), destination.m_collation.Get());
    Vireo::RUR::RURColumnMetadata source{ MakeCollation(COLLATION_A) };
    source.m_nullable = Vireo::RUR::RUR_NO_NULLS;
    source.m_collatingCoercibility = static_cast<Vireo::RUR::RURCollatingCoercibility>(1);
    AEUtils::CopyColMetadata(&source, &destination);
    EXPECT_EQ(Vireo::RUR::RUR_NO_NULLS, destination.m_nullable);
    EXPECT_EQ(1, static_cast<int>(destination.m_collatingCoercibility));
    EXPECT_EQ(source.m_collation.Get(), destination.m_collation.Get());
    // Source and destination may be the same object.
    AEUtils::CopyColMetadata(&source, &source);
    // Assignment copies every field and shares the collation.
    destination = source;
    EXPECT_TRUE(destination == source);
    EXPECT_EQ(source.m_collation.Get(), destination.m_collation.Get());
    // As with GetQColString, the cast chooses between the overloads, which take a column or its
    // metadata.
    ExpectAssertion([&] { AEUtils::CopyColMetadata(static_cast<Vireo::RUR::RURColumnMetadata*>(nullptr), &source); },
                    "in_srcMetadata");

    AutoVector<SqlTypeMetadata> declared;
    // Relinquish makes the temporary pointer let go of the type, so it is not destroyed at the end
    // of the statement while the vector still holds it.
    declared.push_back(Type(SQL_INTEGER).Relinquish());
    // A list in which each type is known passes; the null added next is what makes the second call
    // fail, and the message shows it as NULL.
    AEUtils::CheckNativeParameterForNullMetadata(declared);
    declared.push_back(nullptr);
    ExpectError<SESqlErrorException>([&] { AEUtils::CheckNativeParameterForNullMetadata(declared); },
                                     { "42000", SQL_ENGINE_ERROR, "InvalidSqlDataTypeSpecified", { "NULL" } });
}
