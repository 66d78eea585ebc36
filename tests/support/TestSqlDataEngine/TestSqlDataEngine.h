#ifndef VIREO_TESTS_TESTSQLDATAENGINE_H
#define VIREO_TESTS_TESTSQLDATAENGINE_H

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURMetadataTableID.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/SharedPtr.h"
#include "Support/Variant.h"
#include "Support/VireoTypes.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestCatalogRowsSource.h"
#include "support/TestSqlDataEngine/TestEngineStore.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestRecordingColumnFactory.h"
#include "support/TestSqlDataEngine/TestSpecialColumnsSource.h"

namespace Vireo
{
namespace Support
{
    class IMessageSource;
    class vireo_wstring;
}

namespace SQLEngine
{
    class AEValueExpr;
    class RURExtCustomBehaviorProvider;
    class RURExtNativeResultSet;
    class RURExtNativeValueExpression;
    class RURExtProcedure;
    class RURExtDataEngineContext;
    class RURExtMetadataHelper;
    class RURExtResultSet;
}

namespace RUR
{
    class IQueryExecutor;
    class IStatement;
    class RURMetadataFilter;
    class RURMetadataSource;
}

namespace TestDriver
{
    class TestRURDriver;
    class TestRUREnvironment;
    class TestRURStatement;
}

namespace TestSqlEngine
{
    class TestAggregateFunction;
    class TestCoercionHandler;
    class TestIdentityHasherFactory;
    class TestArithmeticFunctorFactory;
    class TestDataSourceTable;
    class TestNativeQuery;
    class TestNativeValue;
    class TestRowTable;
    class TestScalarFunction;
    class TestSqlConnection;
    class TestTypeMetadataFactory;

    class TestHidingMessageSource;

    // What the harness's engine needs before it is built: the driver, the
    // connection and the statement the engine serves. A base of the harness,
    // so that it comes first and goes last.
    class TestSqlDataEngineSetup
    {
    protected:
        TestSqlDataEngineSetup();
        // Over a statement of a running driver, which made everything else.
        explicit TestSqlDataEngineSetup(RUR::IStatement* in_statement);
        ~TestSqlDataEngineSetup();

        TestTypeMetadataFactory* m_processFactory;
        std::unique_ptr<TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<TestSqlConnection> m_connection;
        std::unique_ptr<TestTypeMetadataFactory> m_connectionFactoryHolder;
        Support::SharedPtr<TestHidingMessageSource> m_messageSource;
        std::unique_ptr<TypedDataTestFakes::RecordingWarningListener> m_statementListener;
        std::unique_ptr<TestDriver::TestRURStatement> m_testStatement;
        // The statement the engine serves: the test statement, or the
        // driver's.
        RUR::IStatement* m_engineStatement;
        bool m_installedDriver;
        bool m_ownsSetup;

    private:
        TestSqlDataEngineSetup(const TestSqlDataEngineSetup&) = delete;
        TestSqlDataEngineSetup& operator=(const TestSqlDataEngineSetup&) = delete;
    };

    // A DOUBLE as Run writes it: the fewest significant digits that read
    // back the same value, in plain notation below 1e17.
    std::string RunDoubleText(double in_value);

    // The shared harness of the engine's tests: a connection over the real
    // RURConnection with its default properties (no catalog names, matching
    // identifier cases), the real message source over the engine's message
    // file beside the test programs, a statement with a recording warning
    // listener, the data-engine properties with their defaults, a
    // type-information catalog, and Parse as the data engine will call the
    // parser. One per test; it installs its driver for the message source
    // while it lives.
    class TestSqlDataEngine : private TestSqlDataEngineSetup, public SQLEngine::RURExtSqlDataEngine
    {
    public:
        // The data-engine property keys the parser reads.
        static const vireo_uint16 DE_PROPERTY_IGNORE_LIMITS = 6;
        static const vireo_uint16 DE_PROPERTY_PARSE_TREE_LOG = 7;

        // The data-engine properties start with their defaults unless told
        // otherwise.
        explicit TestSqlDataEngine(bool in_setDefaults = true);

        // The engine of a statement of the engine's test driver: over the
        // driver's own connection and statement, the process's store, DDL
        // accepted. The test-only parts (GetConnection, the listener, the
        // type factories, SetLimit and the other connection setters, Run and
        // Plan) need the first form.
        TestSqlDataEngine(RUR::IStatement* in_statement, TestEngineStore& io_store);

        ~TestSqlDataEngine() override;

        TestSqlConnection& GetConnection();

        // A per-test value of a limit key (RUR_CONN_MAX_...), 16- or 32-bit
        // as the key is typed.
        void SetLimit(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value);

        // RUR_CONN_KEYWORDS, UTF-8.
        void SetKeywords(const std::string& in_keywords);

        // RUR_CONN_RETURN_ESCAPE_CLAUSE.
        void SetReturnEscapeClause(vireo_uint32 in_mask);

        // From now on the message source has no text for the key.
        void HideMessageKey(const std::string& in_key);

        // The message source the connection hands out.
        Support::SharedPtr<Support::IMessageSource> GetMessageSource();

        // A wide-string data-engine property, stored through SetProperty:
        // set it before the first GetContext, which snapshots them.
        void SetDataEngineProperty(vireo_uint16 in_key, const std::string& in_value);
        // The engine's value as UTF-8 text (a number in decimal).
        std::string GetDataEngineProperty(vireo_uint16 in_key);

        // What the data engine does: the parser over the connection, limits
        // ignored when property 6 is "Y"; with property 7 "Y", a header line
        // and the tree dumped to "ParseTree.log" under "LogPath".
        std::unique_ptr<SQLEngine::PSRootParseNode> Parse(const Support::vireo_wstring& in_sql);
        std::unique_ptr<SQLEngine::PSRootParseNode> Parse(const std::string& in_utf8Sql);
        std::unique_ptr<SQLEngine::PSRootParseNode> Parse(const char* in_utf8Sql);

        // Parse, printed by ParseTreePrinter.
        std::string ParseToText(const std::string& in_utf8Sql);

        // Parse, then the statement as PSSql92Generator prints it, UTF-8.
        std::string Generate(const std::string& in_utf8Sql, bool in_reservedFlag = true,
                             bool in_useLimitSyntax = false);

        // Parse, then the fragment of the first node of the kind in
        // pre-order, as the pivot-column naming prints it (flags true,
        // false). No such node: std::logic_error.
        std::string GenerateFragment(const std::string& in_utf8Sql, SQLEngine::PSNonTerminalType in_kind);

        // The engine's data-engine context, made on first use. Its behaviour
        // provider installs the default hooks, or the recording test
        // coercion handler once UseTestCoercionHandler was called; its
        // conversions policy answers from the table below.
        SQLEngine::RURExtDataEngineContext& GetContext();

        // The engine's own preparation.
        Support::AutoPtr<RUR::IQueryExecutor> Prepare(const Support::vireo_wstring& in_sqlText,
                                                      bool in_flag) override;

        // The type information (rows below), the rows a test set for a
        // catalog, and once ListStoreColumns was called the columns of the
        // store's tables (as their result columns describe them); every
        // other catalog is empty.
        Support::AutoPtr<RUR::RURMetadataSource> MakeNewMetadataTable(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
            const std::vector<RUR::RURMetadataFilter*>& in_filters, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, bool in_isMetadataID) override;

        // Catalog results go through the engine's own pipeline (default
        // sources, standard sort orders) once SortCatalogResults(true) was
        // called; until then they are filtered only, in the sources' order.
        Support::AutoPtr<RUR::IResult> GetMetadataResultImplementation(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
            Support::AutoPtr<RUR::RURMetadataSource> in_source,
            std::vector<RUR::RUROutputMetadataColumn*>& io_outputColumns,
            std::vector<RUR::RURMetadataFilter*>& io_filters) override;

        void SortCatalogResults(bool in_sort)
        {
            m_sortCatalogResults = in_sort;
        }

        // SQLColumns lists the store's tables (the test driver's).
        void ListStoreColumns()
        {
            m_listsStoreColumns = true;
        }

        // A helper of the default catalog sources once SetHasMetadataHelper(true)
        // was called; none before, as the engine's default.
        Support::AutoPtr<SQLEngine::RURExtMetadataHelper> CreateMetadataHelper() override;

        void SetHasMetadataHelper(bool in_hasHelper)
        {
            m_hasMetadataHelper = in_hasHelper;
        }

        // The rows MakeNewMetadataTable serves for a catalog other than the
        // type information; a catalog without rows set gets no source.
        void SetCatalogRows(RUR::RURMetadataTableID in_tableID, const TestCatalogRows& in_rows)
        {
            m_catalogRows[in_tableID] = in_rows;
        }

        // Records a best-row-identifier request (table 9) in the special
        // columns, then builds the result as every data engine does.
        Support::AutoPtr<RUR::IResult> MakeNewMetadataResult(
            RUR::RURMetadataTableID in_tableID, const std::vector<Support::Variant>& in_arguments,
            const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
            bool in_isMetadataID) override;

        // The row identifiers table 9 answers from (by the table name asked
        // for), the requests it received, its failure switch and closes.
        TestSpecialColumns& SpecialColumns()
        {
            return m_specialColumns;
        }

        // From now on every executor gets a TestOperationHandlerFactory
        // over the switches below; until then none, as the engine's
        // default.
        void UseHandlerFactory(bool in_use)
        {
            m_useHandlerFactory = in_use;
        }

        TestHandlerSwitches& HandlerSwitches()
        {
            return m_handlerSwitches;
        }

        // The data engine's functor factory: with m_spy set it makes spy
        // comparisons and records each (TestFunctorSpies.h).
        TestFunctorFactory::Journal& FunctorJournal()
        {
            return m_functorJournal;
        }

        Support::AutoPtr<SQLEngine::RURExtOperationHandlerFactory> CreateOperationHandlerFactory() override;

        // The harness's provider over the connection.
        SQLEngine::RURExtCustomBehaviorProvider* CreateCustomBehaviorProvider() override;

        // The rows of the type information: type name and SQL type, in
        // catalog order. The defaults list the standard names, some in mixed
        // case, and "Varchar" a second time as SQL_WVARCHAR.
        std::vector<std::pair<std::string, vireo_int16>>& TypeInfoRows()
        {
            return m_typeInfoRows;
        }

        // The next read of the type information fails with std::runtime_error
        // at the row of that number (0 the first), once.
        void FailTypeInfoOnceAtRow(vireo_int32 in_row)
        {
            m_typeInfoFailureRow = in_row;
        }

        // How often the type information was read, and closed.
        int GetTypeInfoReads() const
        {
            return m_typeInfoReads;
        }

        int GetTypeInfoCloses() const
        {
            return m_typeInfoCloses;
        }

        // The statement's listener: every warning and error posted to it.
        TypedDataTestFakes::RecordingWarningListener& GetStatementListener();
        // The tables added below, by table name (case-insensitive); null for
        // any other name. They are kept in the engine's store: a store of
        // its own for a test's harness, the process's for the driver's.
        Support::SharedPtr<SQLEngine::RURExtResultSet> OpenTable(const Support::vireo_wstring& in_catalog,
                                                                 const Support::vireo_wstring& in_schema,
                                                                 const Support::vireo_wstring& in_table,
                                                                 SQLEngine::RURExtTableOpenType in_openType) override;
        // One OpenTable call as the engine made it.
        struct OpenTableCall
        {
            std::string m_catalog;
            std::string m_schema;
            std::string m_table;
            SQLEngine::RURExtTableOpenType m_openType;
        };

        // Every OpenTable call, in order, found or not.
        const std::vector<OpenTableCall>& GetOpenTableCalls() const
        {
            return m_openTableCalls;
        }

        // A table OpenTable hands out from now on: one without rows, or one
        // over rows (MakeRowTableT, MakeRowTableU, MakeRowTableD).
        void AddTable(const Support::SharedPtr<TestDataSourceTable>& in_table);
        void AddTable(const Support::SharedPtr<TestRowTable>& in_table);
        // OpenTable hands out nothing from now on.
        void ClearTables();

        // With m_acceptsDdl (else the base's refusals): DDL on the
        // in-memory catalog, each call journaled in m_ddlJournal
        // as "CreateTable(<name>)", "BeginCreateTable(<name>)" and
        // "DropTable(<name>, <option>)". CreateTable adds a writable
        // TestRowTable over the TableSpecification's columns (names and types);
        // DropTable removes the table of that name. BeginCreateTable gives a
        // template (none with m_givesNoTableTemplate) that journals
        // "AppendRow()", "WriteData(<column>, <n> bytes, <offset>)",
        // "Finish()" and, when destroyed, "~template"; its WriteData
        // reports column m_truncatingColumn (from 0) truncated, and
        // m_onTemplateCall (when set) hears each call after it is journaled.
        void CreateTable(Support::SharedPtr<SQLEngine::TableSpecification> in_table) override;
        Support::AutoPtr<SQLEngine::ITableTemplate> BeginCreateTable(
            Support::SharedPtr<SQLEngine::TableSpecification> in_table) override;
        void DropTable(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                       const Support::vireo_wstring& in_table, SQLEngine::RURExtTableDropOption in_option) override;

        bool m_acceptsDdl = false;
        std::vector<std::string> m_ddlJournal;
        bool m_givesNoTableTemplate = false;
        // The driver's form: BeginCreateTable gives a template that fills a
        // new writable table of the columns, which joins the store at
        // Finish (TestStoreTableTemplate), in place of the journaling one.
        bool m_fillsCreatedTables = false;
        vireo_int32 m_truncatingColumn = -1;
        std::function<void(const std::string&)> m_onTemplateCall;

        // From the next GetContext on: the recording handler.
        void UseTestCoercionHandler();

        // The recording handler of the context; null with the default one.
        TestCoercionHandler* GetTestCoercionHandler();

        // The context's hasher factory (making the context): the default
        // hashers, or identity hashing once its m_isIdentity is set.
        TestIdentityHasherFactory& GetTestHasherFactory();

        // The context's functor factory (making the context): it declines
        // arithmetic, as the default does, until its m_arithmeticSpy is set.
        TestArithmeticFunctorFactory& GetTestArithmeticFunctors();

        // A new parameter marker of the context, numbered 1, 2, ... in the
        // order made; its type is inferred where it is placed.
        Support::SharedPtr<SQLEngine::AEValueExpr> MakeParameter();

        // The conversions policy's answer for a pair of SQL types; every
        // pair not set converts.
        void SetSupportedConversion(vireo_int16 in_source, vireo_int16 in_target, bool in_supported);

        // Every pair the conversions policy was asked about, in order.
        const std::vector<std::pair<vireo_int16, vireo_int16>>& GetConversionQuestions() const
        {
            return m_conversionQuestions;
        }

        // A scalar function OpenScalarFunction hands out from now on for its
        // name (any case) with in_argCount arguments.
        void OfferScalarFunction(const Support::SharedPtr<TestScalarFunction>& in_function,
                                 unsigned int in_argCount);
        // An aggregate function OpenAggregateFunction hands out from now on
        // for its name (any case) with one argument, whatever the quantifier.
        void OfferAggregateFunction(const Support::SharedPtr<TestAggregateFunction>& in_function);

        // Every function lookup in order: "scalar <name>/<count>" and
        // "aggregate <name> ALL|DISTINCT/<count>", the name as asked.
        const std::vector<std::string>& GetFunctionLookups() const
        {
            return m_functionLookups;
        }

        Support::SharedPtr<SQLEngine::RURExtScalarFunction> OpenScalarFunction(const Support::vireo_wstring& in_name,
                                                                               unsigned int in_argCount) override;
        Support::SharedPtr<SQLEngine::RURExtAggregateFunction> OpenAggregateFunction(
            const Support::vireo_wstring& in_name, SQLEngine::SESetQuantifier in_setQuantifier,
            unsigned int in_argCount) override;

        // From now on values of in_source convert to no character type.
        void RefuseCharacterConversions(vireo_int16 in_source);

        // The process-wide type factory (installed by the first harness, its
        // counter and octet-length mode reset by each) and the connection's.
        TestTypeMetadataFactory& GetProcessTypeFactory();
        TestTypeMetadataFactory& GetConnectionTypeFactory();

        // A connection property, UTF-8 text or a 32-bit number (catalog
        // support, schema term, current catalog, read-only, access mode).
        // The data source starts writable: read-only "N", access mode 0.
        void SetConnectionText(RUR::RURConnPropertyKey in_key, const std::string& in_value);
        void SetConnectionUInt32(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value);
        // For the 16-bit properties (RUR_CONN_SHOULD_COMPRESS,
        // RUR_CONN_NULL_COLLATION), whose GetUInt16Value refuses a 32-bit
        // value.
        void SetConnectionUInt16(RUR::RURConnPropertyKey in_key, vireo_uint16 in_value);

        // The procedures added below, by name (case-insensitive); null for
        // any other name. Every request is kept as "catalog|schema|name".
        Support::SharedPtr<SQLEngine::RURExtProcedure> OpenProcedure(const Support::vireo_wstring& in_catalog,
                                                                     const Support::vireo_wstring& in_schema,
                                                                     const Support::vireo_wstring& in_procedure) override;
        void AddProcedure(const Support::SharedPtr<SQLEngine::RURExtProcedure>& in_procedure);
        const std::vector<std::string>& GetProcedureRequests() const
        {
            return m_procedureRequests;
        }

        // The next pass-through query is the one given, once it recorded
        // the text and the parameter names; with none given, the base
        // refuses as a store without pass-through does.
        Support::SharedPtr<SQLEngine::RURExtNativeResultSet> CreateNativeResultSet(
            const Support::vireo_wstring& in_nativeText,
            const std::vector<Support::vireo_wstring>& in_paramNames) override;
        void SetNextNativeQuery(const Support::SharedPtr<TestNativeQuery>& in_query);

        // Every CreateColumn call the context's column factory received, in
        // order; the factory hands each to the engine's default one.
        const std::vector<ColumnFactoryCall>& GetColumnFactoryCalls() const
        {
            return m_columnFactoryCalls;
        }
        // The same for pass-through values: the next one is the value given,
        // once it recorded the text and the names; with none, the base
        // refuses.
        Support::SharedPtr<SQLEngine::RURExtNativeValueExpression> CreateNativeValueExpression(
            const Support::vireo_wstring& in_nativeText,
            const std::vector<Support::vireo_wstring>& in_paramNames) override;
        void SetNextNativeValue(const Support::SharedPtr<TestNativeValue>& in_value);

        // The statement prepared through Prepare and executed once over the
        // parameter sets (none: one set without parameters), as the
        // statement layer runs it. Set k binds element k - 1: marker i takes
        // value i, an INT16 as SMALLINT, an INT32 as INTEGER, an INT64 as
        // BIGINT, text as VARCHAR (UTF-8), Variant::Null() as NULL of the
        // type the marker has in the other sets (INTEGER in none). The lines
        // back: per result, one line per row, or "count <n>" for a row
        // count; with more than one result, each result's lines follow a
        // line "set <k>" of the parameter set it reports. A row's cells are
        // joined by "|": NULL as NULL, an integer or exact numeric in
        // decimal (a DECIMAL with its scale's digits), a DOUBLE, FLOAT or
        // REAL in the fewest digits that read back the same value,
        // character data in single quotes, a date, time or timestamp in ISO
        // form, another type as "type <n>". A statement that fails to
        // prepare, or a failed set, raises the engine's error; warnings are
        // kept in GetRunWarnings.
        std::vector<std::string> Run(const std::string& in_sql,
                                     const std::vector<std::vector<Support::Variant>>& in_paramSets = {});

        // The records posted to the statement while the last Run executed
        // it and read its rows, as "<SQLSTATE> <key>".
        const std::vector<std::string>& GetRunWarnings() const
        {
            return m_runWarnings;
        }

        // The execution tree of the statement, as the engine writes it to
        // "ETree.log" under data-engine property 8 "Y" when it executes the
        // statement once (no parameters): one line per node, four blanks
        // per level, without the node addresses; under each
        // "ETConditionedJoin" line one more level down, a line
        // "algorithm <class>" naming its join algorithm. While it runs,
        // property 8 is "Y" and "LogPath" a folder of its own; both are
        // back as they were afterwards. Errors as Run's.
        std::vector<std::string> Plan(const std::string& in_sql);

    private:
        TestSqlDataEngine(const TestSqlDataEngine&) = delete;
        TestSqlDataEngine& operator=(const TestSqlDataEngine&) = delete;

        void SetDefaultTypeInfoRows();

        class TestBehaviorProvider;
        class TestSupportedConversions;
        class TestTypeInfoSource;

        std::unique_ptr<TestEngineStore> m_ownStore;
        TestEngineStore& m_store;
        std::vector<OpenTableCall> m_openTableCalls;
        std::vector<std::pair<Support::SharedPtr<TestScalarFunction>, unsigned int>> m_scalarFunctions;
        std::vector<Support::SharedPtr<TestAggregateFunction>> m_aggregateFunctions;
        std::vector<std::string> m_functionLookups;
        std::map<std::pair<vireo_int16, vireo_int16>, bool> m_conversions;
        mutable std::vector<std::pair<vireo_int16, vireo_int16>> m_conversionQuestions;
        std::vector<std::pair<std::string, vireo_int16>> m_typeInfoRows;
        vireo_int32 m_typeInfoFailureRow = -1;
        int m_typeInfoReads = 0;
        int m_typeInfoCloses = 0;
        TestBehaviorProvider* m_provider = nullptr;
        TestIdentityHasherFactory* m_hasherFactory = nullptr;
        TestArithmeticFunctorFactory* m_arithmeticFunctors = nullptr;
        TestCoercionHandler* m_testHandler;
        bool m_useTestHandler;
        vireo_uint16 m_parameterCount = 0;
        std::vector<Support::SharedPtr<SQLEngine::RURExtProcedure>> m_procedures;
        std::vector<std::string> m_procedureRequests;
        Support::SharedPtr<TestNativeQuery> m_nextNativeQuery;
        Support::SharedPtr<TestNativeValue> m_nextNativeValue;
        bool m_sortCatalogResults = false;
        bool m_hasMetadataHelper = false;
        std::map<RUR::RURMetadataTableID, TestCatalogRows> m_catalogRows;
        bool m_listsStoreColumns = false;

        // SQLColumns' rows over the store's tables.
        TestCatalogRows StoreColumnRows();
        std::vector<ColumnFactoryCall> m_columnFactoryCalls;
        TestSpecialColumns m_specialColumns;
        std::string m_specialColumnsTable;
        bool m_useHandlerFactory = false;
        TestHandlerSwitches m_handlerSwitches;
        TestFunctorFactory::Journal m_functorJournal;
        std::vector<std::string> m_runWarnings;
    };
}
}

#endif
