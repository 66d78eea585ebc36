/*
 * Exercises the sources that answer the catalog calls for tables, catalogs, schemas and columns,
 * in two ways. Through TablesRows a whole catalog call runs: the engine makes a source over the
 * names its metadata helper gives, the RUR layer filters the rows, and the selected cells are
 * joined to text. Through TablesSourceCell a source is moved and read by tag with no layer in
 * between, which shows its own values and refusals. Three engines feed these paths: one builds the
 * sources itself, one leaves them to the engine's defaults, and one lists the tables made by DDL.
 */
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "RUR/BadColumnException.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/RURDirection.h"
#include "RUR/RURException.h"
#include "RUR/RURMetadataFilter.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/RURExt/Metadata/RURExtCatalogSchemasOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtColumnsMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtTablesMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestScriptedMetadataHelper.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The order counts: sources walk the names as they are listed, and unsorted results are
    // compared in that order.
    typedef std::vector<RURExtMetadataIdentifier> TablesNames;

    // A null pointer becomes a default-constructed string, which the results show as NULL, written
    // "-" in the expected rows.
    RURExtMetadataIdentifier TablesName(const char* in_catalog, const char* in_schema, const char* in_name)
    {
        RURExtMetadataIdentifier name;
        name.m_catalog = (nullptr == in_catalog) ? vireo_wstring() : W(in_catalog);
        name.m_schema = (nullptr == in_schema) ? vireo_wstring() : W(in_schema);
        name.m_name = (nullptr == in_name) ? vireo_wstring() : W(in_name);
        return name;
    }

    // A source takes ownership of its helper, so a new one is built for each source. The second
    // list of the scripted helper is left empty.
    AutoPtr<RURExtMetadataHelper> TablesHelper(const TablesNames& in_names)
    {
        return AutoPtr<RURExtMetadataHelper>(new TestScriptedMetadataHelper(in_names, TablesNames()));
    }

    // The application's C encodings, as the ODBC layer reports them.
    struct TablesOdbcContext : IConnection::OdbcContext
    {
        // Connections are handed this object by reference and may read it until they are
        // destroyed, so a context has to be declared before the engine that uses it.
        TablesOdbcContext(EncodingType in_char, EncodingType in_wchar) : m_char(in_char), m_wchar(in_wchar) {}
        EncodingType GetSqlCCharEncoding() const override { return m_char; }
        EncodingType GetSqlCWCharEncoding() const override { return m_wchar; }
        EncodingType m_char;
        EncodingType m_wchar;
    };

    // The harness's data engine whose catalog calls are answered by the
    // engine's own source over the scripted names, wrapped by the RUR
    // layer's filtering result; restrictions may replace the ones the RUR
    // layer derives from the arguments.
    class TablesSourceEngine : public TestSqlDataEngine
    {
    public:
        bool IsODBCVersion3() override
        {
            return m_odbc3;
        }

        // Builds the source for the five ids under test over the current m_names, so names changed
        // between two calls show in the second. For those ids the filters, the escape and the
        // quote are not read here; filtering is left to the source and the result around it.
        AutoPtr<RURMetadataSource> MakeNewMetadataTable(RURMetadataTableID in_tableID, RURRestrictionMap& in_restrictions,
                                                        const std::vector<RURMetadataFilter*>& in_filters,
                                                        const vireo_wstring& in_escape,
                                                        const vireo_wstring& in_identifierQuote,
                                                        bool in_isMetadataID) override
        {
            // The replacement is total: once Restrict has been called, the restrictions derived
            // from the arguments are ignored, not merged.
            const RURRestrictionMap& restrictions = m_replaceRestrictions ? m_restrictions : in_restrictions;
            switch (in_tableID)
            {
                case MDT_TABLES:
                    return AutoPtr<RURMetadataSource>(
                        new RURExtTablesMetadataSource(restrictions, TablesHelper(m_names), this));
                case MDT_CATALOGS_ONLY:
                    return AutoPtr<RURMetadataSource>(
                        new RURExtCatalogsOnlyMetadataSource(restrictions, TablesHelper(m_names)));
                case MDT_SCHEMAS_ONLY:
                    return AutoPtr<RURMetadataSource>(
                        new RURExtSchemasOnlyMetadataSource(restrictions, TablesHelper(m_names)));
                case MDT_CATALOG_SCHEMAS_ONLY:
                    return AutoPtr<RURMetadataSource>(
                        new RURExtCatalogSchemasOnlyMetadataSource(restrictions, TablesHelper(m_names)));
                case MDT_COLUMNS:
                    return AutoPtr<RURMetadataSource>(
                        new RURExtColumnsMetadataSource(restrictions, TablesHelper(m_names), this));
                // Other ids get the restrictions of the call itself, so Restrict has no effect on
                // them.
                default:
                    return TestSqlDataEngine::MakeNewMetadataTable(in_tableID, in_restrictions, in_filters, in_escape,
                                                                   in_identifierQuote, in_isMetadataID);
            }
        }

        // Adds to what earlier calls set, and no call takes a restriction back. A test that needs
        // none again uses a new engine.
        void Restrict(RUROutputMetadataColumnTag in_tag, const char* in_value)
        {
            m_replaceRestrictions = true;
            m_restrictions[in_tag] = W(in_value);
        }

        // Picks the date and time codes of the columns call: a date is reported as 91 when true
        // and as 9 when false.
        bool m_odbc3 = true;
        TablesNames m_names;
        bool m_replaceRestrictions = false;
        RURRestrictionMap m_restrictions;
    };

    // A value as text: "-" for NULL, a number, or the text.
    std::string TablesValueText(SqlData& in_cell, vireo_int16 in_sqlType)
    {
        // Tested before the buffer is read, because a NULL cell has no value there to convert.
        if (in_cell.IsNull())
        {
            return "-";
        }
        switch (in_sqlType)
        {
            case SQL_SMALLINT:
                // The cast has to match the width the cell was created with, 16 bits here and 32
                // bits for SQL_INTEGER. Types outside these two cases must be convertible to a
                // string.
                return std::to_string(*static_cast<const vireo_int16*>(in_cell.GetBuffer()));
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(in_cell.GetBuffer()));
            default:
                return vireo_wstring(in_cell).GetAsUTF8();
        }
    }

    // One cell of a result as text.
    std::string TablesCellText(TestSqlDataEngine& in_engine, IResult& in_result, vireo_uint16 in_column)
    {
        // The cell is created from the column's own metadata, so its buffer has the type that
        // TablesValueText then reads.
        const SqlTypeMetadata* metadata = in_result.GetSelectColumns()->GetColumn(in_column)->GetMetadata();
        AutoPtr<SqlData> cell = in_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        in_result.RetrieveData(in_column, cell.Get(), 0, -1);
        return TablesValueText(*cell, metadata->GetSqlType());
    }

    // Every row of the catalog call, the given columns joined by "|"; a null
    // argument text is a null argument.
    std::vector<std::string> TablesRows(TestSqlDataEngine& io_engine, RURMetadataTableID in_id,
                                        const std::vector<const char*>& in_arguments,
                                        const std::vector<vireo_uint16>& in_columns)
    {
        std::vector<Variant> arguments;
        for (const char* argument : in_arguments)
        {
            // Null arguments are passed as null strings and not left out, so the later arguments
            // keep their positions.
            arguments.push_back(Variant((nullptr == argument) ? vireo_wstring() : W(argument)));
        }
        AutoPtr<IResult> result = io_engine.MakeNewMetadataResult(in_id, arguments, W("\\"), W("\""), false);
        std::vector<std::string> rows;
        // The result starts before its first row, so the first Move lands on it, and an empty
        // result gives an empty vector.
        while (result->Move(RUR_DIR_NEXT, 1))
        {
            std::string row;
            for (vireo_uint16 column : in_columns)
            {
                // An empty text stays visible between two bars, as distinct from "-" for NULL.
                row += (row.empty() ? "" : "|") + TablesCellText(io_engine, *result, column);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Six tables: null catalogs, catalogs Sales and SALES, schema s1 under
    // both.
    TablesNames SixTables()
    {
        // Sales and SALES differ just in case, which tells a comparison that ignores case from one
        // that does not. Schema s2 occurs under Sales and under a null catalog, so a list of
        // schemas must fold the two while a list of pairs must keep both.
        return { TablesName(nullptr, nullptr, "t1"), TablesName("Sales", "s1", "t2"), TablesName("SALES", "s1", "t3"),
                 TablesName("Sales", "s2", "t4"),    TablesName("Other", "s3", "t5"),  TablesName(nullptr, "s2", "t6") };
    }

    // A filter that records its deletion by its id and passes everything.
    class TablesCountingFilter : public RURMetadataFilter
    {
    public:
        // Keeps a reference to the list, so the list must outlive the filter; the destructor still
        // writes to it.
        TablesCountingFilter(RUROutputMetadataColumnTag in_tag, int in_id, std::vector<int>& io_deletes) :
            RURMetadataFilter(in_tag), m_id(in_id), m_deletes(io_deletes)
        {
        }
        ~TablesCountingFilter() override { m_deletes.push_back(m_id); }
        bool Filter() const override { return true; }
        // There is no value to compare, so a source that was given such filters is not moved in
        // these tests, just handed the filters and destroyed.
        SqlData* GetSqlData() const override { return nullptr; }
        void LogFilter(ILogger*) const override {}
        void Accept(RURMetadataRestrictionGenerator*) const override {}

    private:
        int m_id;
        std::vector<int>& m_deletes;
    };

    // A value of the source read directly, as TablesCellText writes it.
    std::string TablesSourceCell(TestSqlDataEngine& in_engine, RURMetadataSource& in_source,
                                 RUROutputMetadataColumnTag in_tag, vireo_int16 in_sqlType)
    {
        // The factory hands over a raw pointer that the caller owns. The metadata is declared
        // before the cell made from it and so outlives it.
        std::unique_ptr<SqlTypeMetadata> metadata(
            in_engine.GetConnection().GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                          ZUZ_BUFFER_OWNED));
        AutoPtr<SqlData> cell = in_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        in_source.GetMetadata(in_tag, cell.Get(), 0, -1);
        return TablesValueText(*cell, in_sqlType);
    }
}

TEST(RURExtTablesCatalogSourcesTest, NamesOfTheFourSources)
{
    // Four null arguments ask for no filtering. The same list serves the catalog and schema calls
    // as well.
    const std::vector<const char*> none(4, nullptr);
    {
        SCOPED_TRACE("tables");
        TablesSourceEngine engine;
        engine.m_names = SixTables();
        EXPECT_EQ((std::vector<std::string>{ "-|-|t1|TABLE|-", "Sales|s1|t2|TABLE|-", "SALES|s1|t3|TABLE|-",
                                              "Sales|s2|t4|TABLE|-", "Other|s3|t5|TABLE|-", "-|s2|t6|TABLE|-" }),
                  TablesRows(engine, MDT_TABLES, none, { 0, 1, 2, 3, 4 }));
        // Case-insensitive; a null catalog passes no catalog restriction.
        engine.Restrict(RUR_CATALOG_COLUMN_TAG, "sales");
        EXPECT_EQ((std::vector<std::string>{ "Sales|s1|t2", "SALES|s1|t3", "Sales|s2|t4" }),
                  TablesRows(engine, MDT_TABLES, none, { 0, 1, 2 }));
        // Restrictions are combined with the one above. "S2" alone would keep t4 and t6, but t6
        // has no catalog and "sales" drops it; "T4" then matches t4 despite its case.
        engine.Restrict(RUR_SCHEMA_COLUMN_TAG, "S2");
        engine.Restrict(RUR_TABLE_NAME_COLUMN_TAG, "T4");
        EXPECT_EQ((std::vector<std::string>{ "Sales|s2|t4" }), TablesRows(engine, MDT_TABLES, none, { 0, 1, 2 }));
    }
    {
        // The filters ignore case as the data source does (its identifier
        // case is mixed): both spellings of the catalog pass.
        SCOPED_TRACE("tables, catalog and schema filters");
        TablesSourceEngine engine;
        engine.m_names = SixTables();
        // The catalog argument "Sales" lets t2 and t3 through, whose catalogs are Sales and SALES;
        // t4 drops out because its schema is s2.
        EXPECT_EQ((std::vector<std::string>{ "Sales|s1|t2", "SALES|s1|t3" }),
                  TablesRows(engine, MDT_TABLES, { "Sales", "s1", nullptr, nullptr }, { 0, 1, 2 }));
    }
    {
        SCOPED_TRACE("catalogs only");
        TablesSourceEngine engine;
        engine.m_names = SixTables();
        // Duplicates are removed with case respected and in the order of first appearance. The six
        // tables leave four rows: NULL from t1, then Sales, SALES and Other.
        EXPECT_EQ((std::vector<std::string>{ "-", "Sales", "SALES", "Other" }),
                  TablesRows(engine, MDT_CATALOGS_ONLY, none, { 0 }));
        // No restriction is applied here.
        engine.Restrict(RUR_CATALOG_COLUMN_TAG, "sales");
        EXPECT_EQ((std::vector<std::string>{ "-", "Sales", "SALES", "Other" }),
                  TablesRows(engine, MDT_CATALOGS_ONLY, none, { 0 }));
    }
    {
        SCOPED_TRACE("schemas only");
        TablesSourceEngine engine;
        engine.m_names = SixTables();
        // Schema s1 appears once although t2 and t3 have it under two catalogs, and s2 once for t4
        // and t6.
        EXPECT_EQ((std::vector<std::string>{ "-", "s1", "s2", "s3" }), TablesRows(engine, MDT_SCHEMAS_ONLY, none, { 1 }));
        engine.Restrict(RUR_CATALOG_COLUMN_TAG, "sales");
        // Unlike the list of catalogs, this one obeys the catalog restriction: t2 and t3 give s1,
        // t4 gives s2, and the null schema and s3 disappear.
        EXPECT_EQ((std::vector<std::string>{ "s1", "s2" }), TablesRows(engine, MDT_SCHEMAS_ONLY, none, { 1 }));
    }
    {
        SCOPED_TRACE("catalogs and schemas");
        TablesSourceEngine engine;
        engine.m_names = SixTables();
        // Repeats the pair of t2, so the seven tables must still give six rows.
        engine.m_names.push_back(TablesName("Sales", "s1", "t7"));
        EXPECT_EQ((std::vector<std::string>{ "-|-", "Sales|s1", "SALES|s1", "Sales|s2", "Other|s3", "-|s2" }),
                  TablesRows(engine, MDT_CATALOG_SCHEMAS_ONLY, none, { 0, 1 }));
        engine.Restrict(RUR_CATALOG_COLUMN_TAG, "sales");
        // The count stays at six because this source, too, leaves the catalog restriction alone.
        EXPECT_EQ(6u, TablesRows(engine, MDT_CATALOG_SCHEMAS_ONLY, none, { 0, 1 }).size());
    }
    {
        SCOPED_TRACE("no tables");
        TablesSourceEngine engine;
        // With no names there must be no row at all, not even one with a NULL catalog or schema.
        for (RURMetadataTableID id : { MDT_TABLES, MDT_CATALOGS_ONLY, MDT_SCHEMAS_ONLY, MDT_CATALOG_SCHEMAS_ONLY })
        {
            EXPECT_TRUE(TablesRows(engine, id, none, { 0 }).empty()) << id;
        }
    }
}

// The table-type filter stays with the RUR layer, which drops every row for
// views.
TEST(RURExtTablesCatalogSourcesTest, TableTypeFilterStaysWithTheResult)
{
    TablesSourceEngine engine;
    engine.m_names = SixTables();
    // The rows carry the type TABLE, so "VIEW" matches none of the six and "TABLE" matches each of
    // them.
    EXPECT_TRUE(TablesRows(engine, MDT_TABLES, { nullptr, nullptr, nullptr, "VIEW" }, { 2 }).empty());
    EXPECT_EQ(6u, TablesRows(engine, MDT_TABLES, { nullptr, nullptr, nullptr, "TABLE" }, { 2 }).size());
}

// PassdownFilters moves ownership. Filters on catalog, schema and table name leave the caller's
// vector and belong to the source from then on; the rest stay in the vector, in order, and remain
// the caller's to delete.
TEST(RURExtTablesCatalogSourcesTest, PassdownFiltersTakesCatalogSchemaAndName)
{
    // Each filter: its tag and an id; the same id is the same pointer.
    struct Offered
    {
        RUROutputMetadataColumnTag m_tag;
        int m_id;
    };
    const struct
    {
        const char* m_name;
        std::vector<Offered> m_filters;
        // Ids expected to be left in the vector after the call.
        std::vector<int> m_remaining;
        // Ids expected to be deleted during the call itself. With catalog filters 1 and 3 offered,
        // 3 replaces 1, so 1 goes at once and 3 is kept until the source is destroyed.
        std::vector<int> m_deletedAtOnce;
    } cases[] = {
        { "three taken, order kept", { { RUR_CATALOG_COLUMN_TAG, 1 }, { RUR_TABLE_TYPE_COLUMN_TAG, 2 },
                                        { RUR_SCHEMA_COLUMN_TAG, 3 }, { RUR_COLUMN_NAME_COLUMN_TAG, 4 },
                                        { RUR_TABLE_NAME_COLUMN_TAG, 5 } },
          { 2, 4 }, {} },
        { "the later catalog filter wins",
          { { RUR_CATALOG_COLUMN_TAG, 1 }, { RUR_TABLE_TYPE_COLUMN_TAG, 2 }, { RUR_CATALOG_COLUMN_TAG, 3 } }, { 2 }, { 1 } },
        { "the same pointer twice", { { RUR_TABLE_NAME_COLUMN_TAG, 1 }, { RUR_TABLE_NAME_COLUMN_TAG, 1 } }, {}, {} },
        { "a procedure name stays", { { RUR_PROCEDURE_NAME_COLUMN_TAG, 1 }, { RUR_SCHEMA_COLUMN_TAG, 2 } }, { 1 }, {} },
        { "none", {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        TestSqlDataEngine engine;
        std::vector<int> deletes;
        std::map<int, RURMetadataFilter*> byId;
        std::vector<RURMetadataFilter*> filters;
        for (const Offered& offered : c.m_filters)
        {
            // One object per id, so an id listed twice offers the same pointer twice. Deleting per
            // entry instead of per object would then free it twice.
            if (0 == byId.count(offered.m_id))
            {
                byId[offered.m_id] = new TablesCountingFilter(offered.m_tag, offered.m_id, deletes);
            }
            filters.push_back(byId[offered.m_id]);
        }
        std::unique_ptr<RURExtTablesMetadataSource> source(
            new RURExtTablesMetadataSource(RURRestrictionMap(), TablesHelper(TablesNames()), &engine));
        // Nothing moves the source afterwards; the test is about who owns the filters, not about
        // which rows they pass.
        source->PassdownFilters(filters);
        std::vector<RURMetadataFilter*> expected;
        for (int id : c.m_remaining)
        {
            expected.push_back(byId[id]);
        }
        EXPECT_EQ(expected, filters);
        EXPECT_EQ(c.m_deletedAtOnce, deletes);
        // The source deletes the rest of what it took, each once.
        source.reset();
        // In the first case five filters were offered and two remain, so three must be deleted by
        // now.
        EXPECT_EQ(byId.size() - c.m_remaining.size(), deletes.size());
        // What is left in the vector was not taken, so it is freed here, after the source is gone.
        for (RURMetadataFilter* left : filters)
        {
            delete left;
        }
        EXPECT_EQ(byId.size(), deletes.size());
        // A set of the recorded ids as large as the number of objects shows that no id was
        // recorded twice in place of another.
        EXPECT_EQ(byId.size(), std::set<int>(deletes.begin(), deletes.end()).size());
    }
}

TEST(RURExtTablesCatalogSourcesTest, CommonRefusals)
{
    TestSqlDataEngine engine;
    const RURRestrictionMap none;
    // Puts the five constructors behind one signature, so the checks below are written once. The
    // index used in the loop also selects the entry of the unanswered tags, so both lists must
    // keep the same order.
    const std::vector<std::function<RURMetadataSource*(AutoPtr<RURExtMetadataHelper>)>> makers = {
        [&](AutoPtr<RURExtMetadataHelper> h) { return new RURExtTablesMetadataSource(none, std::move(h), &engine); },
        [&](AutoPtr<RURExtMetadataHelper> h) { return new RURExtCatalogsOnlyMetadataSource(none, std::move(h)); },
        [&](AutoPtr<RURExtMetadataHelper> h) { return new RURExtSchemasOnlyMetadataSource(none, std::move(h)); },
        [&](AutoPtr<RURExtMetadataHelper> h) { return new RURExtCatalogSchemasOnlyMetadataSource(none, std::move(h)); },
        [&](AutoPtr<RURExtMetadataHelper> h) { return new RURExtColumnsMetadataSource(none, std::move(h), &engine); },
    };
    // Per source, a tag it does not answer.
    const RUROutputMetadataColumnTag unanswered[] = { RUR_COLUMN_NAME_COLUMN_TAG, RUR_SCHEMA_COLUMN_TAG,
                                                      RUR_CATALOG_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG,
                                                      RUR_TABLE_TYPE_COLUMN_TAG };
    for (size_t i = 0; i < makers.size(); ++i)
    {
        SCOPED_TRACE(i);
        // An empty helper is refused by the constructor itself, so no source exists afterwards and
        // nothing has to be freed.
        EXPECT_THROW(makers[i](AutoPtr<RURExtMetadataHelper>()), SEInvalidArgumentException);
        std::unique_ptr<RURMetadataSource> source(makers[i](TablesHelper({ TablesName("c", "s", "t") })));
        // The unsupported direction must be refused without using up the one row, which the
        // forward move further down still expects to find.
        ExpectError<RURException>([&] { source->Move(static_cast<RURDirection>(4), 1); },
                                  { "HY000", RUR_ERROR, "ResultSetTraverseDirNotSupported",
                                    { "4" } });
        // The columns source would have to open c.s.t on its first move, and this engine has no
        // such table. Its rows and tags are covered by the tests below.
        if (4 == i)
        {
            continue;
        }
        ASSERT_TRUE(source->Move(RUR_DIR_NEXT, 0));
        // The source stands on a valid row here, so the refusal concerns the tag alone: a tag the
        // source does not answer is an error, not a NULL.
        ExpectError<BadColumnException>([&] { TablesSourceCell(engine, *source, unanswered[i], SQL_WVARCHAR); },
                                        { "HY000", RUR_ERROR, "InvalidColumnNum",
                                          { std::to_string(static_cast<int>(unanswered[i])) } });
        // One name makes one row, so the second move ends the source.
        EXPECT_FALSE(source->Move(RUR_DIR_NEXT, 0));
    }
}

namespace
{
    // Starts from the harness's spec for the type and overrides what the cases vary. The INTEGER
    // case passes length 0 and precision -1 and still expects a size of 10, so that size comes
    // from the type; FLOAT with 53 and DECIMAL with 10 report the precision passed in.
    TestColumnSpec TablesColumn(const char* in_name, vireo_int16 in_sqlType, vireo_uint64 in_length,
                                vireo_int16 in_precision, RURNullable in_nullable, bool in_isUnsigned = false)
    {
        TestColumnSpec spec = TypedColumn(in_name, in_sqlType);
        spec.m_length = in_length;
        spec.m_precision = in_precision;
        spec.m_nullable = in_nullable;
        spec.m_isUnsigned = in_isUnsigned;
        return spec;
    }

    // The connection's data-access context of a columns case.
    enum TablesContextKind
    {
        TABLES_ODBC_CONTEXT,
        TABLES_OTHER_CONTEXT,
        TABLES_NO_CONTEXT
    };

    // Every answered tag of the first row, as
    // "DATA_TYPE|TYPE_NAME|COLUMN_SIZE|BUFFER_LENGTH|DECIMAL_DIGITS|NUM_PREC_RADIX|NULLABLE|SQL_DATA_TYPE|
    // SQL_DATETIME_SUB|CHAR_OCTET_LENGTH|ORDINAL_POSITION|IS_NULLABLE|UNSIGNED_ATTRIBUTE".
    std::string TablesColumnRow(TestSqlDataEngine& in_engine, RURMetadataSource& in_source)
    {
        // The order here is the order of the fields in the expected rows. The second member fixes
        // how a cell is created and read, so it has to be one of the types TablesValueText
        // handles.
        const std::pair<RUROutputMetadataColumnTag, vireo_int16> tags[] = {
            { static_cast<RUROutputMetadataColumnTag>(15), SQL_SMALLINT },
            { static_cast<RUROutputMetadataColumnTag>(16), SQL_WVARCHAR },
            { static_cast<RUROutputMetadataColumnTag>(17), SQL_INTEGER },
            { static_cast<RUROutputMetadataColumnTag>(18), SQL_INTEGER },
            { static_cast<RUROutputMetadataColumnTag>(19), SQL_SMALLINT },
            { static_cast<RUROutputMetadataColumnTag>(20), SQL_INTEGER },
            { static_cast<RUROutputMetadataColumnTag>(21), SQL_SMALLINT },
            { static_cast<RUROutputMetadataColumnTag>(23), SQL_SMALLINT },
            { static_cast<RUROutputMetadataColumnTag>(24), SQL_SMALLINT },
            { static_cast<RUROutputMetadataColumnTag>(25), SQL_INTEGER },
            { static_cast<RUROutputMetadataColumnTag>(26), SQL_INTEGER },
            { static_cast<RUROutputMetadataColumnTag>(27), SQL_WVARCHAR },
            { static_cast<RUROutputMetadataColumnTag>(58), SQL_SMALLINT },
        };
        std::string row;
        for (const auto& tag : tags)
        {
            row += (row.empty() ? "" : "|") + TablesSourceCell(in_engine, in_source, tag.first, tag.second);
        }
        return row;
    }
}

TEST(RURExtTablesCatalogSourcesTest, ColumnsRowTable)
{
    // Each case is a table with a single column, described through the source and compared as one
    // line of text. The cases vary the type, the data-access context, the C encoding and the ODBC
    // version.
    const struct
    {
        const char* m_name;
        TestColumnSpec m_column;
        TablesContextKind m_context;
        // Used for the narrow and the wide encoding alike, so these cases do not show which of the
        // two was consulted; MaxCodepointSizeByContext separates them.
        EncodingType m_cEncoding;
        bool m_odbc3;
        // For text, the fourth field is the length times the largest code point: 1000 * 4 = 4000
        // under UTF-8 and 7 * 1 = 7 under Latin-1. An unknown encoding gives -4, which is
        // SQL_NO_TOTAL, and so does 600000000 * 4 = 2400000000, as it passes the 32-bit maximum of
        // 2147483647. A context that is not ODBC counts four bytes whatever the encoding, so 7
        // gives 28. DECIMAL(10) needs 12, two more than its digits, and a timestamp with three
        // fractional digits has the size 19 + 1 + 3 = 23.
        const char* m_row;
    } cases[] = {
        { "integer", TablesColumn("i", SQL_INTEGER, 0, -1, RUR_NO_NULLS), TABLES_ODBC_CONTEXT, ENC_UTF8, true,
          "4|INTEGER|10|4|0|10|0|4|-|-|1|NO|0" },
        { "unsigned bigint, unknown nullability", TablesColumn("b", SQL_BIGINT, 0, -1, RUR_NULLABLE_UNKNOWN, true),
          TABLES_ODBC_CONTEXT, ENC_UTF8, true, "-5|BIGINT|20|20|0|10|2|-5|-|-|1||1" },
        { "varchar under UTF-8", TablesColumn("v", SQL_VARCHAR, 1000, -1, RUR_NULLABLE), TABLES_ODBC_CONTEXT,
          ENC_UTF8, true, "12|VARCHAR|1000|4000|-|-|1|12|-|1000|1|YES|-" },
        { "varchar under Latin-1", TablesColumn("v", SQL_VARCHAR, 7, -1, RUR_NULLABLE), TABLES_ODBC_CONTEXT,
          ENC_LATIN1, true, "12|VARCHAR|7|7|-|-|1|12|-|7|1|YES|-" },
        { "varchar, unknown encoding", TablesColumn("v", SQL_VARCHAR, 7, -1, RUR_NULLABLE), TABLES_ODBC_CONTEXT,
          ENC_INVALID, true, "12|VARCHAR|7|-4|-|-|1|12|-|7|1|YES|-" },
        { "varchar, overflowing buffer", TablesColumn("v", SQL_VARCHAR, 600000000, -1, RUR_NULLABLE),
          TABLES_ODBC_CONTEXT, ENC_UTF8, true, "12|VARCHAR|600000000|-4|-|-|1|12|-|600000000|1|YES|-" },
        { "varchar, not ODBC", TablesColumn("v", SQL_VARCHAR, 7, -1, RUR_NULLABLE), TABLES_OTHER_CONTEXT, ENC_LATIN1,
          true, "12|VARCHAR|7|28|-|-|1|12|-|7|1|YES|-" },
        { "float", TablesColumn("f", SQL_FLOAT, 0, 53, RUR_NULLABLE), TABLES_ODBC_CONTEXT, ENC_UTF8, true,
          "6|FLOAT|53|8|-|2|1|6|-|-|1|YES|0" },
        { "decimal", TablesColumn("d", SQL_DECIMAL, 0, 10, RUR_NULLABLE), TABLES_ODBC_CONTEXT, ENC_UTF8, true,
          "3|DECIMAL|10|12|0|10|1|3|-|-|1|YES|0" },
        { "date, ODBC 3", TablesColumn("d", SQL_TYPE_DATE, 0, -1, RUR_NULLABLE), TABLES_ODBC_CONTEXT, ENC_UTF8, true,
          "91|TYPE_DATE|10|6|-|-|1|9|1|-|1|YES|-" },
        { "date, ODBC 2", TablesColumn("d", SQL_TYPE_DATE, 0, -1, RUR_NULLABLE), TABLES_ODBC_CONTEXT, ENC_UTF8, false,
          "9|TYPE_DATE|10|6|-|-|1|9|1|-|1|YES|-" },
        { "timestamp, ODBC 2", TablesColumn("t", SQL_TYPE_TIMESTAMP, 0, 3, RUR_NULLABLE), TABLES_ODBC_CONTEXT,
          ENC_UTF8, false, "11|TYPE_TIMESTAMP|23|16|3|-|1|9|3|-|1|YES|-" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Both contexts are declared before the engine, so they are destroyed after it and its
        // connection does not refer to a dead object.
        TablesOdbcContext odbc(c.m_cEncoding, c.m_cEncoding);
        IConnection::DataAccessApiContext other(1);
        TablesSourceEngine engine;
        // Set before the source reads any value. It changes just the first field of the date
        // cases, 91 against 9; the type name and the fields for SQL_DATA_TYPE and SQL_DATETIME_SUB
        // stay the same.
        engine.m_odbc3 = c.m_odbc3;
        if (TABLES_ODBC_CONTEXT == c.m_context)
        {
            engine.GetConnection().SetDataAccessApiContext(odbc);
        }
        else if (TABLES_OTHER_CONTEXT == c.m_context)
        {
            engine.GetConnection().SetDataAccessApiContext(other);
        }
        // The name has to match what the helper gives below, because the source opens the table
        // through the engine by that name.
        engine.AddTable(MakeDataSourceTable("c.s.t", { c.m_column }));
        RURExtColumnsMetadataSource source(RURRestrictionMap(), TablesHelper({ TablesName("c", "s", "t") }), &engine);
        ASSERT_TRUE(source.Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ(c.m_row, TablesColumnRow(engine, source));
        // These tags are answered with NULL whatever the column is, in contrast to tag 91 further
        // down, which the source refuses with an error.
        for (int nullTag : { 4, 22, 77, 90, 98, 99, 100, 107 })
        {
            EXPECT_EQ("-", TablesSourceCell(engine, source, static_cast<RUROutputMetadataColumnTag>(nullTag),
                                            SQL_WVARCHAR))
                << nullTag;
        }
        ExpectError<BadColumnException>(
            [&] { TablesSourceCell(engine, source, static_cast<RUROutputMetadataColumnTag>(91), SQL_WVARCHAR); },
            { "HY000", RUR_ERROR, "InvalidColumnNum", { "91" } });
        // The table has one column, so there is no second row.
        EXPECT_FALSE(source.Move(RUR_DIR_NEXT, 0));
    }
}

TEST(RURExtTablesCatalogSourcesTest, ColumnsNeedAContextForBufferLength)
{
    TablesSourceEngine engine;
    // A fixed-size column comes first and a text column second, so the test can show that just the
    // second one needs the context. The engine is deliberately given none.
    engine.AddTable(MakeDataSourceTable("c.s.t", { TablesColumn("i", SQL_INTEGER, 0, -1, RUR_NULLABLE),
                                                   TablesColumn("v", SQL_VARCHAR, 7, -1, RUR_NULLABLE) }));
    RURExtColumnsMetadataSource source(RURRestrictionMap(), TablesHelper({ TablesName("c", "s", "t") }), &engine);
    // Before the first row there is no column.
    EXPECT_THROW(TablesSourceCell(engine, source, static_cast<RUROutputMetadataColumnTag>(26), SQL_INTEGER),
                 std::runtime_error);
    ASSERT_TRUE(source.Move(RUR_DIR_NEXT, 0));
    // The buffer length of an INTEGER follows from its type, so it is answered without a context.
    EXPECT_EQ("4", TablesSourceCell(engine, source, static_cast<RUROutputMetadataColumnTag>(18), SQL_INTEGER));
    ASSERT_TRUE(source.Move(RUR_DIR_NEXT, 0));
    try
    {
        // The length of a VARCHAR buffer depends on the encoding that the context reports, so the
        // missing context surfaces here, when the value is read, and not when the source moves to
        // the row.
        TablesSourceCell(engine, source, static_cast<RUROutputMetadataColumnTag>(18), SQL_INTEGER);
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("Vireo::RUR::GetDataAccessApiContext(): Context not set!", e.what());
    }
}

// Rows come table by table in the helper's order, columns in table order; a
// table without columns gives none; the column-name filter stays with the
// RUR layer.
TEST(RURExtTablesCatalogSourcesTest, ColumnsRowsThroughTheFilteringResult)
{
    // Narrow and wide text both take up to four bytes per code point under these encodings.
    TablesOdbcContext odbc(ENC_UTF8, ENC_UTF16_LE);
    TablesSourceEngine engine;
    engine.GetConnection().SetDataAccessApiContext(odbc);
    engine.AddTable(MakeDataSourceTable("c.s.b", { TablesColumn("x", SQL_INTEGER, 0, -1, RUR_NULLABLE),
                                                   TablesColumn("y", SQL_WVARCHAR, 5, -1, RUR_NULLABLE),
                                                   TablesColumn("z", SQL_INTEGER, 0, -1, RUR_NULLABLE) }));
    engine.AddTable(MakeDataSourceTable("c.s.empty", {}));
    engine.AddTable(MakeDataSourceTable("c.s.a", { TablesColumn("x", SQL_DOUBLE, 0, -1, RUR_NULLABLE) }));
    // The last two names differ from the registered c.s.a in their catalog and still yield its
    // column. The rows must carry the catalog the helper gave, "C" and "d", not the one the table
    // was registered with.
    engine.m_names = { TablesName("c", "s", "b"), TablesName("c", "s", "empty"), TablesName("C", "s", "a"),
                       TablesName("d", "s", "a") };
    // The last field is the ordinal position. It starts again at 1 for each table, so it is not a
    // running row number.
    EXPECT_EQ((std::vector<std::string>{ "c|s|b|x|1", "c|s|b|y|2", "c|s|b|z|3", "C|s|a|x|1", "d|s|a|x|1" }),
              TablesRows(engine, MDT_COLUMNS, { nullptr, nullptr, nullptr, nullptr }, { 0, 1, 2, 3, 16 }));
    // Column x is INTEGER in b, with a buffer of 4 bytes, and DOUBLE in a, with 8; the type is
    // taken from the table being walked and not carried over from the one before.
    EXPECT_EQ((std::vector<std::string>{ "c|b|x|4", "C|a|x|8", "d|a|x|8" }),
              TablesRows(engine, MDT_COLUMNS, { nullptr, nullptr, nullptr, "x" }, { 0, 2, 3, 7 }));
    engine.Restrict(RUR_CATALOG_COLUMN_TAG, "c");
    // Column y is a WVARCHAR of length 5, and UTF-16 needs up to four bytes per code point, so the
    // buffer is 5 * 4 = 20.
    EXPECT_EQ((std::vector<std::string>{ "c|b|y|20" }),
              TablesRows(engine, MDT_COLUMNS, { nullptr, nullptr, nullptr, "y" }, { 0, 2, 3, 7 }));
}

// The message names the table the helper gave, names escaped, a null one as
// NULL.
TEST(RURExtTablesCatalogSourcesTest, ColumnsOfATableThatDoesNotOpen)
{
    TablesSourceEngine engine;
    // No table is registered, so the one the helper names cannot be opened. The names hold a quote
    // and a backslash to show the escaping, and a null schema that must appear as NULL without
    // quotes.
    RURExtColumnsMetadataSource source(RURRestrictionMap(), TablesHelper({ TablesName("a\"b", nullptr, "x\\y") }),
                                       &engine);
    try
    {
        // The table is opened while moving, so the error belongs to this call. A table that does
        // not open is an error, whereas one without columns is passed over.
        source.Move(RUR_DIR_NEXT, 0);
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const std::runtime_error& e)
    {
        // Searches for the text instead of comparing the whole message, so wording around it may
        // differ.
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find("Vireo::RURExt::RURExtSqlDataEngine::OpenTable(\"a\\\"b\", NULL, "
                                             "\"x\\\\y\", TABLE_OPEN_READ_ONLY) returned NULL, even though that "
                                             "Catalog/Schema/TableName was returned from the metadata helper!"))
            << e.what();
    }
}

namespace
{
    // The harness's data engine with its default catalog sources over
    // scripted names, sorted as every catalog call is.
    class TablesDefaultSourcesEngine : public TestSqlDataEngine
    {
    public:
        // The default sources ask for their helper here, so nothing else has to be overridden.
        // Each call builds a new helper from the names held at that moment.
        AutoPtr<RURExtMetadataHelper> CreateMetadataHelper() override
        {
            return TablesHelper(m_names);
        }

        TablesNames m_names;
    };
}

TEST(RURExtTablesCatalogSourcesTest, TablesAndColumnsCallsEndToEnd)
{
    TablesOdbcContext odbc(ENC_UTF8, ENC_UTF16_LE);
    TablesDefaultSourcesEngine engine;
    engine.GetConnection().SetDataAccessApiContext(odbc);
    // Without this the rows would come in the helper's order, which the names below deliberately
    // do not sort.
    engine.SortCatalogResults(true);
    engine.AddTable(MakeDataSourceTable("c.s.b", { TablesColumn("x", SQL_INTEGER, 0, -1, RUR_NULLABLE),
                                                   TablesColumn("y", SQL_VARCHAR, 5, -1, RUR_NULLABLE) }));
    engine.AddTable(MakeDataSourceTable("c.s.a", { TablesColumn("k", SQL_DOUBLE, 0, -1, RUR_NO_NULLS) }));
    // The schema r table is not registered, yet the columns call expects b's columns x and y under
    // it: the rows show the schema that the helper names.
    engine.m_names = { TablesName("c", "s", "b"), TablesName("c", "s", "a"), TablesName("c", "r", "b") };
    const std::vector<const char*> none(4, nullptr);
    // The type is the same throughout, so catalog, schema and name decide: r comes before s, and
    // within s table a comes before b.
    EXPECT_EQ((std::vector<std::string>{ "c|r|b|TABLE", "c|s|a|TABLE", "c|s|b|TABLE" }),
              TablesRows(engine, MDT_TABLES, none, { 0, 1, 2, 3 }));
    EXPECT_EQ((std::vector<std::string>{ "c|s|a|TABLE", "c|s|b|TABLE" }),
              TablesRows(engine, MDT_TABLES, { "c", "s", nullptr, nullptr }, { 0, 1, 2, 3 }));
    EXPECT_TRUE(TablesRows(engine, MDT_TABLES, { "c", "s", "a", "VIEW" }, { 2 }).empty());
    // Sorted by catalog, schema and table, then by ordinal position, so x stays ahead of y within
    // b.
    EXPECT_EQ((std::vector<std::string>{ "r|b|x|1", "r|b|y|2", "s|a|k|1", "s|b|x|1", "s|b|y|2" }),
              TablesRows(engine, MDT_COLUMNS, none, { 1, 2, 3, 16 }));
    // Four arguments narrow the result to one column. Its type code is 12 for VARCHAR, and the
    // buffer is 5 * 4 = 20 bytes under UTF-8.
    EXPECT_EQ((std::vector<std::string>{ "s|b|y|12|20" }),
              TablesRows(engine, MDT_COLUMNS, { "c", "s", "b", "y" }, { 1, 2, 3, 4, 7 }));
}

namespace
{
    // The execution harness as a store whose catalog lists the tables DDL
    // made, for as long as the engine still opens them; catalog results are
    // sorted, for an ODBC application.
    class TablesDdlEngine : public TestExecutionDoubles::ExecutionEngine
    {
    public:
        TablesDdlEngine()
        {
            // Outlives every engine, which may read it while it is destroyed.
            static TablesOdbcContext odbc(ENC_UTF8, ENC_UTF16_LE);
            GetConnection().SetDataAccessApiContext(odbc);
            SortCatalogResults(true);
            m_scripted = false;
            m_acceptsDdl = true;
            SetConnectionUInt32(RUR_CONN_CREATE_TABLE, 0x1);
            SetConnectionUInt32(RUR_CONN_DROP_TABLE, 0x1);
            SetConnectionText(RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            SetConnectionUInt32(RUR_CONN_ACCESS_MODE, 0);
            // VARCHAR names one type here: under the sorted type information
            // the harness's WVARCHAR alias "Varchar" would come first and win.
            std::vector<std::pair<std::string, vireo_int16>>& types = TypeInfoRows();
            // Erasing invalidates the iterator, so the loop has to end right after it; the first
            // match is the one removed.
            for (auto type = types.begin(); type != types.end(); ++type)
            {
                if ("Varchar" == type->first)
                {
                    types.erase(type);
                    break;
                }
            }
        }

        void CreateTable(SharedPtr<TableSpecification> in_table) override
        {
            // The base class creates the table first. If it throws, the name is not recorded and
            // the catalog does not list a table that was never made.
            TestSqlDataEngine::CreateTable(in_table);
            // A store without catalogs or schemas: an unqualified name has none.
            m_created.push_back(TablesName(nullptr, nullptr, in_table->GetName().GetAsUTF8().c_str()));
        }

        // Lists what can be opened now, not what was once created. A dropped table keeps its entry
        // in m_created but no longer opens, so it vanishes from the catalog without any handling
        // of DROP here.
        AutoPtr<RURExtMetadataHelper> CreateMetadataHelper() override
        {
            TablesNames names;
            for (const RURExtMetadataIdentifier& name : m_created)
            {
                // The table opened for this check is a temporary and is let go at once, so probing
                // leaves no table open.
                if (!OpenTable(name.m_catalog, name.m_schema, name.m_name, TABLE_OPEN_READ_ONLY).IsNull())
                {
                    names.push_back(name);
                }
            }
            return TablesHelper(names);
        }

        // Runs the text through Prepare/Execute; every posted record fails.
        void Run(const char* in_sql)
        {
            // The executor is held until the run has finished, since Execute works on it by
            // reference.
            AutoPtr<IQueryExecutor> executor = PrepareSql(in_sql);
            TestExecutionDoubles::ExecutionRun run(1);
            run.Execute(*executor);
            EXPECT_TRUE(run.m_listener.m_posted.empty()) << in_sql;
        }

        TablesNames m_created;
    };
}

// A table made by DDL is in the tables and columns calls with its declared
// columns, and leaves them when dropped.
TEST(RURExtTablesCatalogSourcesTest, TableMadeByDdlShowsUntilDropped)
{
    TablesDdlEngine engine;
    const std::vector<const char*> none(4, nullptr);
    engine.Run("CREATE TABLE p (a DOUBLE)");
    EXPECT_EQ((std::vector<std::string>{ "p|TABLE" }), TablesRows(engine, MDT_TABLES, none, { 2, 3 }));
    // Made after p but expected before it, because the catalog results are sorted by name and not
    // by creation.
    engine.Run("CREATE TABLE n (k INTEGER, v VARCHAR(10))");
    EXPECT_EQ((std::vector<std::string>{ "-|-|n|TABLE", "-|-|p|TABLE" }),
              TablesRows(engine, MDT_TABLES, none, { 0, 1, 2, 3 }));
    EXPECT_EQ((std::vector<std::string>{ "n|TABLE" }),
              TablesRows(engine, MDT_TABLES, { nullptr, nullptr, "n", nullptr }, { 2, 3 }));
    // Fields are table, column, type code, type name, size and position. VARCHAR(10) reports its
    // declared length, INTEGER its 10 digits and DOUBLE the size 53.
    EXPECT_EQ((std::vector<std::string>{ "n|k|4|INTEGER|10|1", "n|v|12|VARCHAR|10|2", "p|a|8|DOUBLE|53|1" }),
              TablesRows(engine, MDT_COLUMNS, none, { 2, 3, 4, 5, 6, 16 }));
    // The calls that follow must show that n is gone from both catalogs, with and without a name
    // filter, while p keeps its table row and its column.
    engine.Run("DROP TABLE n");
    EXPECT_EQ((std::vector<std::string>{ "p|TABLE" }), TablesRows(engine, MDT_TABLES, none, { 2, 3 }));
    EXPECT_TRUE(TablesRows(engine, MDT_TABLES, { nullptr, nullptr, "n", nullptr }, { 2 }).empty());
    EXPECT_EQ((std::vector<std::string>{ "p|a" }), TablesRows(engine, MDT_COLUMNS, none, { 2, 3 }));
    EXPECT_TRUE(TablesRows(engine, MDT_COLUMNS, { nullptr, nullptr, "n", nullptr }, { 2 }).empty());
}

// The wide encoding serves wide columns, the narrow one the others.
TEST(RURExtTablesCatalogSourcesTest, MaxCodepointSizeByContext)
{
    const struct
    {
        TablesContextKind m_context;
        // The two encodings differ in the ODBC cases, so the size reveals which one was used. With
        // Latin-1 narrow and UTF-16 wide, SQL_VARCHAR gives 1 and SQL_WVARCHAR gives 4.
        EncodingType m_char;
        EncodingType m_wchar;
        vireo_int16 m_sqlType;
        // The most bytes one code point can take: 1 for Latin-1, 4 for UTF-8 and UTF-32, and also
        // 4 for UTF-16, where a surrogate pair is two units of two bytes. An unknown encoding
        // gives 0, and a context that is not ODBC gives 4 even though the encodings listed in its
        // row are Latin-1.
        int m_size;
    } cases[] = {
        { TABLES_ODBC_CONTEXT, ENC_LATIN1, ENC_UTF16_LE, SQL_VARCHAR, 1 },
        { TABLES_ODBC_CONTEXT, ENC_LATIN1, ENC_UTF16_LE, SQL_WVARCHAR, 4 },
        { TABLES_ODBC_CONTEXT, ENC_UTF8, ENC_LATIN1, SQL_WCHAR, 1 },
        { TABLES_ODBC_CONTEXT, ENC_UTF32_LE, ENC_LATIN1, SQL_CHAR, 4 },
        { TABLES_ODBC_CONTEXT, ENC_INVALID, ENC_LATIN1, SQL_VARCHAR, 0 },
        { TABLES_ODBC_CONTEXT, ENC_LATIN1, ENC_INVALID, SQL_WVARCHAR, 0 },
        { TABLES_OTHER_CONTEXT, ENC_LATIN1, ENC_LATIN1, SQL_VARCHAR, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_char) + "/" + std::to_string(c.m_wchar) + " " + std::to_string(c.m_sqlType));
        // Declared ahead of the engine for the same reason as in the columns test: the connection
        // refers to the context for as long as it lives.
        TablesOdbcContext odbc(c.m_char, c.m_wchar);
        IConnection::DataAccessApiContext other(1);
        TestSqlDataEngine engine;
        if (TABLES_ODBC_CONTEXT == c.m_context)
        {
            engine.GetConnection().SetDataAccessApiContext(odbc);
        }
        else
        {
            engine.GetConnection().SetDataAccessApiContext(other);
        }
        std::unique_ptr<SqlTypeMetadata> metadata(
            engine.GetConnection().GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(c.m_sqlType, false,
                                                                                       ZUZ_BUFFER_OWNED));
        // The function needs just a connection and the column's type, so it is called without
        // building a source.
        EXPECT_EQ(c.m_size, RURExtPartiallyFilteredMetadataSource::GetMaxSqlCCodepointSize(engine.GetConnection(),
                                                                                            *metadata));
    }
}
