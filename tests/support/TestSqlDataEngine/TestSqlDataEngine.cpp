/*
 * Builds a working SQL engine over an in-memory store and gives tests its levers: limits, catalog
 * rows, functions, native queries, conversions and table creation. The setup base has to be
 * complete before the engine base, which is constructed from the statement the setup makes. The
 * overrides record what they were asked and answer from lists the test filled, in several cases
 * falling back to the real engine. Run prepares, executes and reads a statement into text lines;
 * Plan executes one with tree logging on and reads the tree back from the log.
 */
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnProperties.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURMessageSource.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "support/TestSqlDataEngine/TestScriptedMetadataHelper.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtColumnFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "Support/AttributeData.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/VireoSettingReader.h"

#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"
#include "support/TestDriver/TestRURStatement.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"
#include "support/TestSqlDataEngine/TestRecordingColumnFactory.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestStoreTableTemplate.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/SqlData.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "RUR/ResultType.h"
#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/Executor/ETree/ETTreeWalker.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/SQLState.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // The real message source, which can be told to lack some keys.
    class TestHidingMessageSource : public IMessageSource
    {
    public:
        TestHidingMessageSource() : m_source(new RUR::RURMessageSource(true))
        {
        }

        vireo_int32 GetNativeErrorCode(const vireo_wstring& in_msgKey,
                                       vireo_int32 in_componentId) override
        {
            // A hidden key answers -1, the same code that both LoadMessage overloads give beside
            // their placeholder text, so code and message stay in step.
            return IsHidden(in_msgKey) ? -1 : m_source->GetNativeErrorCode(in_msgKey, in_componentId);
        }

        using IMessageSource::LoadMessage;

        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId, vireo_wstring& out_message,
                         vireo_int32& out_nativeErrorCode) override
        {
            if (IsHidden(in_msgKey))
            {
                out_message = vireo_wstring(L"<hidden>");
                out_nativeErrorCode = -1;
                return;
            }
            m_source->LoadMessage(in_locale, in_msgKey, in_componentId, out_message,
                                  out_nativeErrorCode);
        }

        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId,
                         const std::vector<vireo_wstring>& in_msgParams,
                         vireo_wstring& out_message, vireo_int32& out_nativeErrorCode) override
        {
            if (IsHidden(in_msgKey))
            {
                out_message = vireo_wstring(L"<hidden>");
                out_nativeErrorCode = -1;
                return;
            }
            m_source->LoadMessage(in_locale, in_msgKey, in_componentId, in_msgParams,
                                  out_message, out_nativeErrorCode);
        }

        // Keys in UTF-8, filled through HideMessageKey. IsHidden converts the wide key to the same
        // form, and the match is exact, case included.
        std::set<std::string> m_hidden;

    private:
        bool IsHidden(const vireo_wstring& in_key) const
        {
            return 0 != m_hidden.count(in_key.GetAsUTF8());
        }

        SharedPtr<RUR::RURMessageSource> m_source;
    };

    // The conversions policy over the harness's table.
    class TestSqlDataEngine::TestSupportedConversions : public SQLEngine::ISupportedConversions
    {
    public:
        explicit TestSupportedConversions(const TestSqlDataEngine& in_engine) : m_engine(in_engine)
        {
        }

        bool IsSupportedConversion(vireo_int16 in_source, vireo_int16 in_target) const override
        {
            // Noted before the lookup, so questions about pairs without an entry show up too.
            m_engine.m_conversionQuestions.push_back(std::make_pair(in_source, in_target));
            const auto found = m_engine.m_conversions.find(std::make_pair(in_source, in_target));
            // A pair without an entry counts as supported, so a test lists just the ones it wants
            // refused. The pair is ordered: refusing integer to character says nothing about
            // character to integer.
            return (m_engine.m_conversions.end() == found) || found->second;
        }

    private:
        const TestSqlDataEngine& m_engine;
    };

    // Puts test objects into the slots of the engine's behaviour provider and leaves plain
    // pointers to some of them in the engine, where the test reaches them. The slots hold the
    // objects, so such a pointer must not be used once the provider is gone or its slot has been
    // filled again.
    class TestSqlDataEngine::TestBehaviorProvider : public SQLEngine::RURExtCustomBehaviorProvider
    {
    public:
        TestBehaviorProvider(TestSqlDataEngine& in_engine, RUR::IConnection& in_connection) :
            RURExtCustomBehaviorProvider(in_connection), m_engine(in_engine)
        {
        }

        void InitializeCoercionHandler() override
        {
            if (!m_engine.m_useTestHandler)
            {
                // Cleared so that GetTestCoercionHandler doesn't hand out a handler of an earlier
                // setup while the default one is in place.
                m_engine.m_testHandler = nullptr;
                RURExtCustomBehaviorProvider::InitializeCoercionHandler();
                return;
            }
            // UseTestCoercionHandler may run this a second time on a live provider; Reset then
            // replaces the earlier handler, and the engine's pointer moves to the new one.
            m_engine.m_testHandler = new TestCoercionHandler();
            m_coercionHandler.Reset(m_engine.m_testHandler);
        }

        void InitializeSupportedConversions() override
        {
            m_supportedConversions.Reset(new TestSupportedConversions(m_engine));
        }

        void InitializeColumnFactory() override
        {
            m_columnFactory.Reset(new TestRecordingColumnFactory(new SQLEngine::RURExtColumnFactory(&m_engine),
                                                                 m_engine.m_columnFactoryCalls));
        }

        // The default hashers until the engine switches identity hashing on.
        void InitializeHasherFactory() override
        {
            m_engine.m_hasherFactory = new TestIdentityHasherFactory();
            m_hasherFactory.Reset(m_engine.m_hasherFactory);
        }

        // Declines as the default does until the engine spies on functors.
        void InitializeFunctorFactory() override
        {
            m_engine.m_arithmeticFunctors = new TestArithmeticFunctorFactory(m_engine.m_functorJournal);
            m_functorFactory.Reset(m_engine.m_arithmeticFunctors);
        }

    private:
        TestSqlDataEngine& m_engine;
    };

    // The type information as a catalog source: the type name and the SQL
    // type of each row; every other column NULL.
    class TestSqlDataEngine::TestTypeInfoSource : public RUR::RURMetadataSource
    {
    public:
        TestTypeInfoSource(TestSqlDataEngine& in_engine, const RUR::RURRestrictionMap& in_restrictions) :
            RURMetadataSource(in_restrictions), m_engine(in_engine)
        {
        }

        void CloseCursor() override
        {
            // Counted in the engine, because the source may be gone when the test asks. Putting
            // the index back to -1 lets the rows be read again.
            ++m_engine.m_typeInfoCloses;
            m_current = -1;
        }

        bool Move(RUR::RURDirection, vireo_int32) override
        {
            // Steps one row whatever the direction and offset say. The index starts at -1, so the
            // first move lands on row 0; with the 24 default rows, the 25th move answers false.
            ++m_current;
            if (m_current == m_engine.m_typeInfoFailureRow)
            {
                // Disarmed before the throw, so the failure happens once and a later read of the
                // type information succeeds.
                m_engine.m_typeInfoFailureRow = -1;
                throw std::runtime_error("type information failed");
            }
            return m_current < static_cast<vireo_int32>(m_engine.m_typeInfoRows.size());
        }

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override
        {
            // at() throws when no row is current: before the first move the index -1 becomes a
            // huge unsigned number, and past the end it equals the size.
            const std::pair<std::string, vireo_int16>& row =
                m_engine.m_typeInfoRows.at(static_cast<std::size_t>(m_current));
            if (RUR::RUR_TYPE_NAME_COLUMN_TAG == in_tag)
            {
                return RUR::RURTypeUtilities::OutputWVarCharStringData(vireo_wstring::CreateFromUTF8(row.first),
                                                                      io_data, in_offset, in_maxSize);
            }
            if (RUR::RUR_DATA_TYPE_COLUMN_TAG == in_tag)
            {
                io_data->SetNull(false);
                // The copy is two bytes long, so this column's holder has to be a 16-bit integer.
                std::memcpy(io_data->GetBuffer(), &row.second, sizeof(row.second));
                return false;
            }
            io_data->SetNull(true);
            return false;
        }

    private:
        TestSqlDataEngine& m_engine;
        vireo_int32 m_current = -1;
    };

    // The order matters: the platform comes first, then driver, environment, connection and
    // statement, each built on the one before. The process-wide type objects and the connection's
    // properties are in place before the statement is made and before the engine base starts. The
    // destructor takes the setup down from the statement back to the platform.
    TestSqlDataEngineSetup::TestSqlDataEngineSetup() :
        m_processFactory(nullptr), m_engineStatement(nullptr), m_installedDriver(false), m_ownsSetup(true)
    {
        TestDriver::ResetTestDriver();
        Platform::InitializePlatform(false, Platform::DRIVER);
        m_driver.reset(new TestDriver::TestRURDriver());
        m_environment.reset(new TestDriver::TestRUREnvironment(m_driver.get()));
        // The ODBC interface, as the ODBC environment stores it.
        m_environment->SetProperty(RUR::RUR_ENV_DATA_ACCESS_API, AttributeData::MakeNewInt32AttributeData(0));
        m_connection.reset(new TestSqlConnection(m_environment.get()));
        // The message files lie beside the test programs, where the driver's
        // location points.
        if (nullptr == RUR::RURDriverSingleton::GetRURDriver())
        {
            VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
            // Done only when no driver is installed, so a driver that is already there is left
            // alone. The flag below tells the destructor whether the singleton is this setup's to
            // empty.
            RUR::RURDriverSingleton::SetInstance(m_driver.get(), 0);
            m_installedDriver = true;
        }
        // The engine's type rules read the process-wide type objects, which
        // a driver installs when it starts; they stay for the process.
        if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
        {
            SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        }
        // The cast gives null both when there is no factory and when there is one of another
        // class; either way a test factory is put in. A setup made later in the same process finds
        // that factory and uses it again.
        m_processFactory =
            dynamic_cast<TestTypeMetadataFactory*>(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance);
        if (nullptr == m_processFactory)
        {
            m_processFactory = new TestTypeMetadataFactory();
            SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(m_processFactory);
        }
        // The factory may still carry what an earlier engine left in it, so each setup starts from
        // zero creations and with the octet-length switch off.
        m_processFactory->m_created = 0;
        m_processFactory->m_storeOctetLengths = false;
        // A second factory, apart from the process-wide one, so a test can set and inspect the two
        // separately. The connection borrows it; the setup owns it.
        m_connectionFactoryHolder.reset(new TestTypeMetadataFactory());
        m_connection->SetSqlTypeMetadataFactory(m_connectionFactoryHolder.get());
        m_messageSource = new TestHidingMessageSource();
        // The reference count lives in the object, so a second SharedPtr made from the raw pointer
        // shares ownership with the first. The setup keeps its own pointer of the concrete class
        // to reach m_hidden.
        m_connection->SetMessageSource(SharedPtr<IMessageSource>(m_messageSource.Get()));
        // What the data-engine context reads when it is made: no catalog
        // names (so no current catalog is needed) and matching cases.
        m_connection->SetProperty(RUR::RUR_CONN_CATALOG_NAME,
                                  AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
        m_connection->SetProperty(RUR::RUR_CONN_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(4));
        m_connection->SetProperty(RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(3));
        m_connection->SetProperty(RUR::RUR_CONN_DATA_SOURCE_READ_ONLY,
                                  AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
        m_connection->SetProperty(RUR::RUR_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(0));
        m_statementListener.reset(new TypedDataTestFakes::RecordingWarningListener());
        m_testStatement.reset(new TestDriver::TestRURStatement(m_connection.get()));
        // Registered before an engine is built on the statement, so warnings posted while the
        // engine starts are caught as well.
        m_testStatement->RegisterWarningListener(m_statementListener.get());
        m_engineStatement = m_testStatement.get();
    }

    // Borrows a caller's statement and builds nothing. The connection and factory members stay
    // empty, so methods that need them, such as GetConnection, are for engines with a setup of
    // their own. With m_ownsSetup false the destructor leaves the process-wide state alone.
    TestSqlDataEngineSetup::TestSqlDataEngineSetup(RUR::IStatement* in_statement) :
        m_processFactory(nullptr), m_engineStatement(in_statement), m_installedDriver(false), m_ownsSetup(false)
    {
    }

    TestSqlDataEngineSetup::~TestSqlDataEngineSetup()
    {
        if (!m_ownsSetup)
        {
            return;
        }
        // Statement, connection, environment and driver go in this order, since each was built on
        // the next. The driver singleton is emptied before the driver object goes, or the process
        // would be left with a pointer to a deleted driver.
        m_testStatement.reset();
        m_connection.reset();
        m_messageSource = SharedPtr<TestHidingMessageSource>();
        if (m_installedDriver)
        {
            RUR::RURDriverSingleton::SetInstance(nullptr, 0);
        }
        m_environment.reset();
        m_driver.reset();
        Platform::UninitializePlatform();
        TestDriver::ResetTestDriver();
    }

    // m_engineStatement comes from the setup base, so that base has to be listed before the engine
    // base: bases are built in the order of declaration. For the same reason m_ownStore has to be
    // declared before m_store, which is bound to it.
    TestSqlDataEngine::TestSqlDataEngine(bool in_setDefaults) :
        RURExtSqlDataEngine(m_engineStatement, in_setDefaults),
        m_ownStore(new TestEngineStore()),
        m_store(*m_ownStore),
        m_testHandler(nullptr),
        m_useTestHandler(false)
    {
        SetDefaultTypeInfoRows();
    }

    // Works on the caller's statement and store, so tables can outlast one engine and be seen by
    // the next. Table creation is switched on and created tables are filled in the store, where
    // the other constructor leaves both switches at their defaults.
    TestSqlDataEngine::TestSqlDataEngine(RUR::IStatement* in_statement, TestEngineStore& io_store) :
        TestSqlDataEngineSetup(in_statement),
        RURExtSqlDataEngine(m_engineStatement, true),
        m_store(io_store),
        m_testHandler(nullptr),
        m_useTestHandler(false)
    {
        m_acceptsDdl = true;
        m_fillsCreatedTables = true;
        SetDefaultTypeInfoRows();
    }

    void TestSqlDataEngine::SetDefaultTypeInfoRows()
    {
        // The order counts: StoreColumnRows takes the first name whose SQL type matches, so a
        // SQL_WVARCHAR column is listed as Varchar and not as WVARCHAR.
        m_typeInfoRows = {
            { "CHAR", SQL_CHAR },
            { "VARCHAR", SQL_VARCHAR },
            { "LONG VARCHAR", SQL_LONGVARCHAR },
            { "WCHAR", SQL_WCHAR },
            { "Varchar", SQL_WVARCHAR },
            { "WVARCHAR", SQL_WVARCHAR },
            { "BINARY", SQL_BINARY },
            { "VARBINARY", SQL_VARBINARY },
            { "BIT", SQL_BIT },
            { "TINYINT", SQL_TINYINT },
            { "SMALLINT", SQL_SMALLINT },
            { "INTEGER", SQL_INTEGER },
            { "BIGINT", SQL_BIGINT },
            { "Decimal", SQL_DECIMAL },
            { "NUMERIC", SQL_NUMERIC },
            { "REAL", SQL_REAL },
            { "FLOAT", SQL_FLOAT },
            { "Double", SQL_DOUBLE },
            { "DATE", SQL_TYPE_DATE },
            { "TIME", SQL_TYPE_TIME },
            { "TIMESTAMP", SQL_TYPE_TIMESTAMP },
            { "INTERVAL DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR },
            { "INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND },
            { "GUID", SQL_GUID },
        };
    }

    TestSqlDataEngine::~TestSqlDataEngine()
    {
    }

    TestSqlConnection& TestSqlDataEngine::GetConnection()
    {
        return *m_connection;
    }

    void TestSqlDataEngine::SetLimit(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value)
    {
        // The value must be stored in the property's own type, so the declared type of the key
        // decides between 16 and 32 bits. A 16-bit limit keeps the low 16 bits alone: 65536 would
        // become 0.
        AttributeData* value = (ATTR_UINT16 == RUR::RURConnProperties::GetPropertyType(in_key))
                                   ? AttributeData::MakeNewUInt16AttributeData(
                                         static_cast<vireo_uint16>(in_value))
                                   : AttributeData::MakeNewUInt32AttributeData(in_value);
        m_connection->SetProperty(in_key, value);
    }

    void TestSqlDataEngine::SetKeywords(const std::string& in_keywords)
    {
        m_connection->SetProperty(
            RUR::RUR_CONN_KEYWORDS,
            AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(in_keywords)));
    }

    void TestSqlDataEngine::SetReturnEscapeClause(vireo_uint32 in_mask)
    {
        m_connection->SetProperty(RUR::RUR_CONN_RETURN_ESCAPE_CLAUSE,
                                  AttributeData::MakeNewUInt32AttributeData(in_mask));
    }

    void TestSqlDataEngine::HideMessageKey(const std::string& in_key)
    {
        m_messageSource->m_hidden.insert(in_key);
    }

    SharedPtr<IMessageSource> TestSqlDataEngine::GetMessageSource()
    {
        return SharedPtr<IMessageSource>(m_messageSource.Get());
    }

    void TestSqlDataEngine::SetDataEngineProperty(vireo_uint16 in_key, const std::string& in_value)
    {
        // Call it before the context is made. The context takes a snapshot of the properties then,
        // and a later change here doesn't reach it; Plan therefore works on the snapshot itself.
        SetProperty(static_cast<SQLEngine::RURExtDataEnginePropertyKey>(in_key),
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(in_value)));
    }

    std::string TestSqlDataEngine::GetDataEngineProperty(vireo_uint16 in_key)
    {
        return GetProperty(static_cast<SQLEngine::RURExtDataEnginePropertyKey>(in_key))->ToString().GetAsUTF8();
    }

    std::unique_ptr<SQLEngine::PSRootParseNode> TestSqlDataEngine::Parse(const vireo_wstring& in_sql)
    {
        // This path calls the parser directly and not through Prepare, so the engine properties
        // that bear on parsing are read here: this one for the limits, the one below for the tree
        // log.
        const bool ignoreLimits = ("Y" == GetDataEngineProperty(DE_PROPERTY_IGNORE_LIMITS));
        std::unique_ptr<SQLEngine::PSRootParseNode> root(
            SQLEngine::PSParser::Parse(m_connection.get(), in_sql, ignoreLimits));
        // The data engine's parse hook.
        if ("Y" == GetDataEngineProperty(DE_PROPERTY_PARSE_TREE_LOG))
        {
            // Made after the parse has succeeded, so text that doesn't parse throws before a log
            // is written.
            SQLEngine::PSParseTreeLog log(vireo_wstring(L"ParseTree.log"));
            log.LogTrace("Vireo::SQLEngine", "RURExtSqlDataEngine", "OnSqlParsed", "%s",
                         ("ParseTree " + std::string(58, '=')).c_str());
            log.DumpParseTreeToLog(root->GetRootNode());
        }
        return root;
    }

    std::unique_ptr<SQLEngine::PSRootParseNode> TestSqlDataEngine::Parse(const std::string& in_utf8Sql)
    {
        return Parse(vireo_wstring::CreateFromUTF8(in_utf8Sql));
    }

    std::unique_ptr<SQLEngine::PSRootParseNode> TestSqlDataEngine::Parse(const char* in_utf8Sql)
    {
        return Parse(std::string(in_utf8Sql));
    }

    std::string TestSqlDataEngine::ParseToText(const std::string& in_utf8Sql)
    {
        // The parsed tree is a temporary that lives to the end of the whole expression, so it is
        // still there while Print walks it.
        return ParseTreePrinter::Print(Parse(in_utf8Sql).get());
    }

    std::string TestSqlDataEngine::Generate(const std::string& in_utf8Sql, bool in_reservedFlag,
                                            bool in_useLimitSyntax)
    {
        std::unique_ptr<SQLEngine::PSRootParseNode> root = Parse(in_utf8Sql);
        SQLEngine::PSSql92Generator generator(in_reservedFlag, in_useLimitSyntax);
        // The generator gets a plain pointer, so root has to stay alive until the text has been
        // made.
        generator.SetRootNode(root.get());
        return generator.GenerateSqlStatement().GetAsUTF8();
    }

    std::string TestSqlDataEngine::GenerateFragment(const std::string& in_utf8Sql,
                                                    SQLEngine::PSNonTerminalType in_kind)
    {
        std::unique_ptr<SQLEngine::PSRootParseNode> root = Parse(in_utf8Sql);
        // The fragment is the first node of the kind that the search meets from the root, so a
        // statement with several must be worded so that the wanted one comes first. A missing node
        // throws and names the SQL, so a badly chosen statement shows at once.
        SQLEngine::PSParseNode* node = TestParseTreeBuilder::FindFirst(root->GetRootNode(), in_kind);
        if (nullptr == node)
        {
            throw std::logic_error("no node of the kind in: " + in_utf8Sql);
        }
        SQLEngine::PSSql92Generator generator(true, false);
        return generator.GenerateSqlFragment(node).GetAsUTF8();
    }
    SQLEngine::RURExtDataEngineContext& TestSqlDataEngine::GetContext()
    {
        // Qualified to reach the base's method of the same name; without the qualifier this method
        // would call itself.
        return *RURExtSqlDataEngine::GetContext();
    }

    AutoPtr<RUR::IQueryExecutor> TestSqlDataEngine::Prepare(const vireo_wstring& in_sqlText, bool in_flag)
    {
        return RURExtSqlDataEngine::Prepare(in_sqlText, in_flag);
    }

    // Chooses the source in a fixed order: special columns, then rows the test scripted for the
    // table ID, then the store's own columns if that is switched on, and last an empty pointer for
    // a catalog the harness doesn't have. Type information comes from m_typeInfoRows even when
    // rows were scripted under its ID, as the scripted rows are looked up for other IDs alone.
    AutoPtr<RUR::RURMetadataSource> TestSqlDataEngine::MakeNewMetadataTable(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        const std::vector<RUR::RURMetadataFilter*>&, const vireo_wstring&, const vireo_wstring&, bool)
    {
        if (RUR::MDT_SPECIAL_COLUMNS == in_tableID)
        {
            // The table name was left in m_specialColumnsTable by MakeNewMetadataResult, so that
            // call must come first. operator[] makes an empty list for an unknown table, which
            // gives a result without rows and no error.
            return AutoPtr<RUR::RURMetadataSource>(new TestSpecialColumnsSource(
                m_specialColumns, m_specialColumns.m_rowIdentifiers[m_specialColumnsTable], in_restrictions));
        }
        if (RUR::MDT_TYPE_INFO != in_tableID)
        {
            const auto rows = m_catalogRows.find(in_tableID);
            if (m_catalogRows.end() != rows)
            {
                return AutoPtr<RUR::RURMetadataSource>(new TestCatalogRowsSource(rows->second, in_restrictions));
            }
            if ((RUR::MDT_COLUMNS == in_tableID) && m_listsStoreColumns)
            {
                return AutoPtr<RUR::RURMetadataSource>(new TestCatalogRowsSource(StoreColumnRows(), in_restrictions));
            }
            return AutoPtr<RUR::RURMetadataSource>();
        }
        // Counted for each source made, so a test can tell whether the type information was read
        // again.
        ++m_typeInfoReads;
        return AutoPtr<RUR::RURMetadataSource>(new TestTypeInfoSource(*this, in_restrictions));
    }

    // Builds the columns catalog afresh from the tables now in the store, one row per column, so
    // tables created or dropped since the last read are reflected.
    TestCatalogRows TestSqlDataEngine::StoreColumnRows()
    {
        // Sizes as the result columns state them, in the catalog's signed
        // 32-bit columns.
        const auto clamped = [](vireo_uint64 in_size) {
            // Sizes can lie past the signed range: 4294967295 becomes 2147483647, where a plain
            // cast would give -1.
            return static_cast<vireo_int32>((in_size > 2147483647) ? 2147483647 : in_size);
        };
        TestCatalogRows rows;
        for (const SharedPtr<SQLEngine::RURExtResultSet>& table : m_store.Tables())
        {
            vireo_wstring name;
            table->GetTableName(name);
            RUR::IColumns& columns = *table->GetSelectColumns();
            for (vireo_uint16 c = 0; c < columns.GetColumnCount(); ++c)
            {
                const RUR::IColumn& column = *columns.GetColumn(c);
                const SqlTypeMetadata& type = *column.GetMetadata();
                vireo_wstring columnName;
                column.GetName(columnName);
                std::string typeName;
                for (const std::pair<std::string, vireo_int16>& info : m_typeInfoRows)
                {
                    // The first match wins and the rest of the loop changes nothing. A type that
                    // isn't in the list leaves the name empty.
                    if (typeName.empty() && (info.second == type.GetSqlType()))
                    {
                        typeName = info.first;
                    }
                }
                // Unknown nullability counts as nullable, since just an explicit no-nulls answer
                // makes this false.
                const bool isNullable = (RUR::RUR_NO_NULLS != column.IsNullable());
                std::map<RUR::RUROutputMetadataColumnTag, TestCatalogValue> row;
                row[RUR::RUR_TABLE_NAME_COLUMN_TAG] = CatalogText(name.GetAsUTF8());
                row[RUR::RUR_COLUMN_NAME_COLUMN_TAG] = CatalogText(columnName.GetAsUTF8());
                row[RUR::RUR_DATA_TYPE_COLUMN_TAG] = CatalogNumber(type.GetSqlType());
                row[RUR::RUR_TYPE_NAME_COLUMN_TAG] = CatalogText(typeName);
                row[RUR::RUR_COLUMN_SIZE_COLUMN_TAG] = CatalogNumber(clamped(type.GetColumnSize()));
                row[RUR::RUR_BUFFER_LENGTH_COLUMN_TAG] = CatalogNumber(clamped(type.GetOctetLength()));
                // A DECIMAL(10,2) column gets scale 2 and radix 10, an integer its own scale and
                // radix 10. For other types, DOUBLE among them, the row carries neither tag.
                if (type.IsExactNumericType() || type.IsIntegerType())
                {
                    row[RUR::RUR_DECIMAL_DIGITS_COLUMN_TAG] = CatalogNumber(type.GetScale());
                    row[RUR::RUR_NUM_PREC_RADIX_COLUMN_TAG] = CatalogNumber(10);
                }
                row[RUR::RUR_NULLABLE_COLUMN_TAG] = CatalogNumber(isNullable ? SQL_NULLABLE : SQL_NO_NULLS);
                row[RUR::RUR_SQL_DATA_TYPE_COLUMN_TAG] = CatalogNumber(type.GetSqlType());
                if (type.IsAnyCharacterType() || type.IsBinaryType())
                {
                    row[RUR::RUR_CHAR_OCTET_LENGTH_COLUMN_TAG] = CatalogNumber(clamped(type.GetOctetLength()));
                }
                // Catalog positions count from 1, the column index from 0.
                row[RUR::RUR_ORDINAL_POSITION_COLUMN_TAG] = CatalogNumber(c + 1);
                row[RUR::RUR_IS_NULLABLE_COLUMN_TAG] = CatalogText(isNullable ? "YES" : "NO");
                rows.push_back(row);
            }
        }
        return rows;
    }

    AutoPtr<RUR::IResult> TestSqlDataEngine::GetMetadataResultImplementation(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RUR::RURMetadataSource> in_source, std::vector<RUR::RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RUR::RURMetadataFilter*>& io_filters)
    {
        // With the switch off, the call goes past the direct base to RURDataEngine's version, so
        // nothing that RURExtSqlDataEngine adds to a catalog result takes part.
        if (m_sortCatalogResults)
        {
            return RURExtSqlDataEngine::GetMetadataResultImplementation(in_tableID, in_restrictions,
                                                                        std::move(in_source), io_outputColumns,
                                                                        io_filters);
        }
        return RUR::RURDataEngine::GetMetadataResultImplementation(in_tableID, in_restrictions, std::move(in_source),
                                                                   io_outputColumns, io_filters);
    }

    AutoPtr<SQLEngine::RURExtOperationHandlerFactory> TestSqlDataEngine::CreateOperationHandlerFactory()
    {
        if (!m_useHandlerFactory)
        {
            return AutoPtr<SQLEngine::RURExtOperationHandlerFactory>();
        }
        return AutoPtr<SQLEngine::RURExtOperationHandlerFactory>(new TestOperationHandlerFactory(m_handlerSwitches));
    }

    AutoPtr<SQLEngine::RURExtMetadataHelper> TestSqlDataEngine::CreateMetadataHelper()
    {
        if (!m_hasMetadataHelper)
        {
            return AutoPtr<SQLEngine::RURExtMetadataHelper>();
        }
        // A store that names no table or procedure.
        return AutoPtr<SQLEngine::RURExtMetadataHelper>(new TestScriptedMetadataHelper(
            std::vector<SQLEngine::RURExtMetadataIdentifier>(), std::vector<SQLEngine::RURExtMetadataIdentifier>()));
    }

    AutoPtr<RUR::IResult> TestSqlDataEngine::MakeNewMetadataResult(RUR::RURMetadataTableID in_tableID,
                                                                    const std::vector<Variant>& in_arguments,
                                                                    const vireo_wstring& in_escape,
                                                                    const vireo_wstring& in_identifierQuote,
                                                                    bool in_isMetadataID)
    {
        // Recorded before the base builds the result, because MakeNewMetadataTable isn't given
        // these arguments and finds the table by the name stored here.
        if (RUR::MDT_SPECIAL_COLUMNS == in_tableID)
        {
            SpecialColumnsRequest request;
            for (const Variant& argument : in_arguments)
            {
                request.m_arguments.push_back((Variant::TYPE_UINT16 == argument.GetValueType())
                                                  ? "u16:" + std::to_string(argument.GetUInt16Value())
                                                  : argument.GetWStringValue().GetAsUTF8());
            }
            request.m_escape = in_escape.GetAsUTF8();
            request.m_quote = in_identifierQuote.GetAsUTF8();
            request.m_isMetadataID = in_isMetadataID;
            m_specialColumns.m_requests.push_back(request);
            // The table's name is the fourth argument. A shorter list must still set the member,
            // or the lookup would use the table of the request before.
            m_specialColumnsTable = (in_arguments.size() > 3) ? in_arguments[3].GetWStringValue().GetAsUTF8() : "";
        }
        return RURExtSqlDataEngine::MakeNewMetadataResult(in_tableID, in_arguments, in_escape, in_identifierQuote,
                                                          in_isMetadataID);
    }

    SQLEngine::RURExtCustomBehaviorProvider* TestSqlDataEngine::CreateCustomBehaviorProvider()
    {
        // The plain pointer is kept for UseTestCoercionHandler, while the object itself goes to
        // the caller. The connection is asked from the statement and not taken from m_connection,
        // which is empty in an engine built over a caller's statement.
        m_provider = new TestBehaviorProvider(*this, *m_engineStatement->GetParentConnection());
        return m_provider;
    }

    TypedDataTestFakes::RecordingWarningListener& TestSqlDataEngine::GetStatementListener()
    {
        return *m_statementListener;
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestSqlDataEngine::OpenTable(const vireo_wstring& in_catalog,
                                                                       const vireo_wstring& in_schema,
                                                                       const vireo_wstring& in_table,
                                                                       SQLEngine::RURExtTableOpenType in_openType)
    {
        // Every lookup is recorded, found or not. The store goes by the table name alone, so
        // catalog and schema matter just for the record.
        m_openTableCalls.push_back(
            OpenTableCall{ in_catalog.GetAsUTF8(), in_schema.GetAsUTF8(), in_table.GetAsUTF8(), in_openType });
        return m_store.Open(in_table);
    }

    void TestSqlDataEngine::AddTable(const SharedPtr<TestDataSourceTable>& in_table)
    {
        m_store.Add(SharedPtr<SQLEngine::RURExtResultSet>(in_table.Get()));
    }

    void TestSqlDataEngine::AddTable(const SharedPtr<TestRowTable>& in_table)
    {
        m_store.Add(SharedPtr<SQLEngine::RURExtResultSet>(in_table.Get()));
    }

    namespace
    {
        // A table under creation that journals what is written into it.
        class TestTableTemplate : public SQLEngine::ITableTemplate
        {
        public:
            TestTableTemplate(std::vector<std::string>& io_journal, vireo_int32 in_truncatingColumn,
                              const std::function<void(const std::string&)>& in_onCall) :
                m_journal(io_journal), m_truncatingColumn(in_truncatingColumn), m_onCall(in_onCall)
            {
            }

            ~TestTableTemplate() override
            {
                // Written straight to the journal and not through Journal(), so that the test's
                // callback, which may throw, isn't run from a destructor.
                m_journal.push_back("~template");
            }

            void Finish() override
            {
                Journal("Finish()");
            }

            void AppendRow() override
            {
                Journal("AppendRow()");
            }

            bool WriteData(vireo_uint16 in_column, SqlData* in_data, vireo_int32 in_offset, bool) override
            {
                Journal("WriteData(" + std::to_string(in_column) + ", " + std::to_string(in_data->GetLength()) +
                        " bytes, " + std::to_string(in_offset) + ")");
                // Column numbers aren't negative, so a negative setting lets no column report
                // truncation. The comparison is made as int, which keeps a negative setting from
                // matching by wrap-around.
                return in_column == m_truncatingColumn;
            }

        private:
            void Journal(const std::string& in_call)
            {
                // Journaled before the callback runs, so a callback that throws to script a
                // failure leaves the failing call as the last entry before the destructor's.
                m_journal.push_back(in_call);
                if (m_onCall)
                {
                    m_onCall(in_call);
                }
            }

            std::vector<std::string>& m_journal;
            const vireo_int32 m_truncatingColumn;
            // Held by reference, so changing the engine's callback works on a template already
            // handed out. The engine, which also holds the journal, must outlive the template.
            const std::function<void(const std::string&)>& m_onCall;
        };
    }

    void TestSqlDataEngine::CreateTable(SharedPtr<SQLEngine::TableSpecification> in_table)
    {
        // With the switch off, the request goes to the base and nothing is journaled; the same
        // holds for BeginCreateTable and DropTable.
        if (!m_acceptsDdl)
        {
            SQLEngine::RURExtSqlDataEngine::CreateTable(in_table);
            return;
        }
        m_ddlJournal.push_back("CreateTable(" + in_table->GetName().GetAsUTF8() + ")");
        SharedPtr<TestRowTable> table = TestEngineStore::MakeTable(*in_table);
        m_store.Adopt(table);
    }

    AutoPtr<SQLEngine::ITableTemplate> TestSqlDataEngine::BeginCreateTable(
        SharedPtr<SQLEngine::TableSpecification> in_table)
    {
        if (!m_acceptsDdl)
        {
            return SQLEngine::RURExtSqlDataEngine::BeginCreateTable(in_table);
        }
        m_ddlJournal.push_back("BeginCreateTable(" + in_table->GetName().GetAsUTF8() + ")");
        // The switches are tried in order: giving no template beats filling the store, and filling
        // beats the journaling template. The truncating column and the callback thus have no
        // effect while m_fillsCreatedTables is on. The begin is journaled in all three cases.
        if (m_givesNoTableTemplate)
        {
            return AutoPtr<SQLEngine::ITableTemplate>();
        }
        if (m_fillsCreatedTables)
        {
            return AutoPtr<SQLEngine::ITableTemplate>(
                new TestStoreTableTemplate(m_store, TestEngineStore::MakeTable(*in_table)));
        }
        return AutoPtr<SQLEngine::ITableTemplate>(new TestTableTemplate(m_ddlJournal, m_truncatingColumn, m_onTemplateCall));
    }

    void TestSqlDataEngine::DropTable(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                      const vireo_wstring& in_table, SQLEngine::RURExtTableDropOption in_option)
    {
        if (!m_acceptsDdl)
        {
            SQLEngine::RURExtSqlDataEngine::DropTable(in_catalog, in_schema, in_table, in_option);
            return;
        }
        // Journaled before the store is asked, so the drop shows even if the removal fails. The
        // option goes in as its number and doesn't change what is removed.
        m_ddlJournal.push_back("DropTable(" + in_table.GetAsUTF8() + ", " +
                               std::to_string(static_cast<int>(in_option)) + ")");
        m_store.Remove(in_table);
    }

    void TestSqlDataEngine::ClearTables()
    {
        m_store.Clear();
    }

    SharedPtr<SQLEngine::RURExtProcedure> TestSqlDataEngine::OpenProcedure(const vireo_wstring& in_catalog,
                                                                          const vireo_wstring& in_schema,
                                                                          const vireo_wstring& in_procedure)
    {
        // Recorded before the search, so failed lookups are seen too. The search itself goes by
        // the name alone, and the first procedure that matches is given; without a match the
        // caller gets an empty pointer.
        m_procedureRequests.push_back(in_catalog.GetAsUTF8() + "|" + in_schema.GetAsUTF8() + "|" +
                                      in_procedure.GetAsUTF8());
        for (const SharedPtr<SQLEngine::RURExtProcedure>& procedure : m_procedures)
        {
            vireo_wstring name;
            procedure->GetProcedureName(name);
            if (name.IsEqual(in_procedure, false))
            {
                return procedure;
            }
        }
        return SharedPtr<SQLEngine::RURExtProcedure>();
    }

    void TestSqlDataEngine::AddProcedure(const SharedPtr<SQLEngine::RURExtProcedure>& in_procedure)
    {
        m_procedures.push_back(in_procedure);
    }

    SharedPtr<SQLEngine::RURExtNativeResultSet> TestSqlDataEngine::CreateNativeResultSet(
        const vireo_wstring& in_nativeText, const std::vector<vireo_wstring>& in_paramNames)
    {
        if (m_nextNativeQuery.IsNull())
        {
            return RURExtSqlDataEngine::CreateNativeResultSet(in_nativeText, in_paramNames);
        }
        SharedPtr<TestNativeQuery> query = m_nextNativeQuery;
        // A scripted query is handed out once: with the member cleared, the next native text goes
        // to the base unless SetNextNativeQuery is called again. Native values below work the same
        // way.
        m_nextNativeQuery = SharedPtr<TestNativeQuery>();
        query->Record(in_nativeText, in_paramNames);
        return SharedPtr<SQLEngine::RURExtNativeResultSet>(query.Get());
    }

    void TestSqlDataEngine::SetNextNativeQuery(const SharedPtr<TestNativeQuery>& in_query)
    {
        m_nextNativeQuery = in_query;
    }

    SharedPtr<SQLEngine::RURExtNativeValueExpression> TestSqlDataEngine::CreateNativeValueExpression(
        const vireo_wstring& in_nativeText, const std::vector<vireo_wstring>& in_paramNames)
    {
        if (m_nextNativeValue.IsNull())
        {
            return RURExtSqlDataEngine::CreateNativeValueExpression(in_nativeText, in_paramNames);
        }
        SharedPtr<TestNativeValue> value = m_nextNativeValue;
        m_nextNativeValue = SharedPtr<TestNativeValue>();
        value->Record(in_nativeText, in_paramNames);
        return SharedPtr<SQLEngine::RURExtNativeValueExpression>(value.Get());
    }

    void TestSqlDataEngine::SetNextNativeValue(const SharedPtr<TestNativeValue>& in_value)
    {
        m_nextNativeValue = in_value;
    }

    void TestSqlDataEngine::UseTestCoercionHandler()
    {
        // Set before the provider is touched, because InitializeCoercionHandler reads the flag. A
        // provider made later finds it set as well.
        m_useTestHandler = true;
        // A context made before keeps its provider: give it the handler now.
        if (nullptr != m_provider)
        {
            m_provider->InitializeCoercionHandler();
        }
    }

    TestIdentityHasherFactory& TestSqlDataEngine::GetTestHasherFactory()
    {
        // Called for its effect: making the context creates the provider, which fills
        // m_hasherFactory. Without it, a test that asks before the first statement would get the
        // error below. The factory is the provider's, so the returned reference must not outlive
        // it.
        GetContext();
        if (nullptr == m_hasherFactory)
        {
            throw std::logic_error("GetTestHasherFactory: the provider installed no hasher factory");
        }
        return *m_hasherFactory;
    }

    TestArithmeticFunctorFactory& TestSqlDataEngine::GetTestArithmeticFunctors()
    {
        // As with the hashers, the context has to exist first, since its provider sets the
        // pointer.
        GetContext();
        if (nullptr == m_arithmeticFunctors)
        {
            throw std::logic_error("GetTestArithmeticFunctors: the provider installed no functor factory");
        }
        return *m_arithmeticFunctors;
    }

    TestCoercionHandler* TestSqlDataEngine::GetTestCoercionHandler()
    {
        // A plain pointer into the provider, null while the default handler is in use. Ask again
        // after UseTestCoercionHandler, which may have replaced the handler.
        return m_testHandler;
    }

    SharedPtr<SQLEngine::AEValueExpr> TestSqlDataEngine::MakeParameter()
    {
        // The number goes up before it is used and isn't set back, so two parameters made by one
        // engine don't share a number. Asking for the context here makes it if there is none yet.
        return SharedPtr<SQLEngine::AEValueExpr>(new SQLEngine::AEParameter(++m_parameterCount, false, &GetContext()));
    }

    void TestSqlDataEngine::SetSupportedConversion(vireo_int16 in_source, vireo_int16 in_target,
                                                   bool in_supported)
    {
        m_conversions[std::make_pair(in_source, in_target)] = in_supported;
    }

    void TestSqlDataEngine::OfferScalarFunction(const SharedPtr<TestScalarFunction>& in_function,
                                                unsigned int in_argCount)
    {
        m_scalarFunctions.push_back(std::make_pair(in_function, in_argCount));
    }

    void TestSqlDataEngine::OfferAggregateFunction(const SharedPtr<TestAggregateFunction>& in_function)
    {
        m_aggregateFunctions.push_back(in_function);
    }

    SharedPtr<SQLEngine::RURExtScalarFunction> TestSqlDataEngine::OpenScalarFunction(const vireo_wstring& in_name,
                                                                                    unsigned int in_argCount)
    {
        m_functionLookups.push_back("scalar " + in_name.GetAsUTF8() + "/" + std::to_string(in_argCount));
        for (const auto& offered : m_scalarFunctions)
        {
            // Both the argument count and the name must match, so one name can be offered several
            // times with different counts; among equal offers the first wins.
            if ((offered.second == in_argCount) &&
                vireo_wstring::CreateFromUTF8(offered.first->m_name).IsEqual(in_name, false))
            {
                return SharedPtr<SQLEngine::RURExtScalarFunction>(offered.first.Get());
            }
        }
        return SharedPtr<SQLEngine::RURExtScalarFunction>();
    }

    SharedPtr<SQLEngine::RURExtAggregateFunction> TestSqlDataEngine::OpenAggregateFunction(
        const vireo_wstring& in_name, SQLEngine::SESetQuantifier in_setQuantifier, unsigned int in_argCount)
    {
        const bool isDistinct = (SQLEngine::SE_SET_QUANTIFIER_DISTINCT == in_setQuantifier);
        // A lookup for SUM(DISTINCT x) is noted as aggregate SUM DISTINCT/1; a quantifier other
        // than DISTINCT is noted as ALL.
        m_functionLookups.push_back("aggregate " + in_name.GetAsUTF8() + (isDistinct ? " DISTINCT/" : " ALL/") +
                                    std::to_string(in_argCount));
        for (const SharedPtr<TestAggregateFunction>& offered : m_aggregateFunctions)
        {
            // Aggregates are offered for one argument, so another count finds none. The quantifier
            // is recorded but doesn't decide the match.
            if ((1 == in_argCount) && vireo_wstring::CreateFromUTF8(offered->m_name).IsEqual(in_name, false))
            {
                return SharedPtr<SQLEngine::RURExtAggregateFunction>(offered.Get());
            }
        }
        return SharedPtr<SQLEngine::RURExtAggregateFunction>();
    }

    void TestSqlDataEngine::RefuseCharacterConversions(vireo_int16 in_source)
    {
        // One entry for each character type, because the table is asked about exact pairs. The way
        // back, from text to in_source, stays as it was.
        for (const vireo_int16 target :
             { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR })
        {
            SetSupportedConversion(in_source, target, false);
        }
    }

    TestTypeMetadataFactory& TestSqlDataEngine::GetProcessTypeFactory()
    {
        return *m_processFactory;
    }

    TestTypeMetadataFactory& TestSqlDataEngine::GetConnectionTypeFactory()
    {
        return *m_connectionFactoryHolder;
    }

    void TestSqlDataEngine::SetConnectionText(RUR::RURConnPropertyKey in_key, const std::string& in_value)
    {
        m_connection->SetProperty(in_key,
                                  AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(in_value)));
    }

    void TestSqlDataEngine::SetConnectionUInt32(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value)
    {
        m_connection->SetProperty(in_key, AttributeData::MakeNewUInt32AttributeData(in_value));
    }

    void TestSqlDataEngine::SetConnectionUInt16(RUR::RURConnPropertyKey in_key, vireo_uint16 in_value)
    {
        m_connection->SetProperty(in_key, AttributeData::MakeNewUInt16AttributeData(in_value));
    }
}
}

namespace
{
    // A Run parameter: FakeSource with a NULL per set, read off the sets'
    // position.
    class RunParameterSource : public TestExecutionDoubles::FakeSource
    {
    public:
        RunParameterSource(vireo_uint16 in_number, vireo_int16 in_sqlType,
                           const TestExecutionDoubles::FakeSets& in_sets) :
            FakeSource(in_number, in_sqlType), m_sets(in_sets)
        {
        }

        bool IsNull() override
        {
            // Sets count from 1, so set 2 reads m_setNulls[1]. Position 0 and positions past the
            // list answer that the value is not NULL.
            const vireo_uint32 set = m_sets.m_current;
            return (0 < set) && (set <= m_setNulls.size()) && m_setNulls[set - 1];
        }

        std::vector<bool> m_setNulls;

    private:
        // The position is read at each call and not copied, so the source follows the sets as the
        // executor moves through them. In Run the sets own their sources, so the reference holds
        // for the source's life.
        const TestExecutionDoubles::FakeSets& m_sets;
    };

    // Keeps every record posted to the statement, whole.
    class RunRecordListener : public TypedDataTestFakes::RecordingWarningListener
    {
    public:
        void PostWarning(const ErrorException& in_exception, DiagState in_state) override
        {
            m_posted.push_back(in_exception);
            // Both overloads add one exception and one state, so the two lists keep the same
            // indexes, which Texts relies on. The temporary SQLState lives until push_back has
            // copied its text.
            m_states.push_back(SQLState(in_state).c_str());
        }

        void PostWarning(const ErrorException& in_exception, const SQLState& in_state) override
        {
            m_posted.push_back(in_exception);
            m_states.push_back(in_state.c_str());
        }

        // Each record as "<SQLSTATE> <key>".
        std::vector<std::string> Texts() const
        {
            std::vector<std::string> texts;
            for (size_t i = 0; i < m_posted.size(); ++i)
            {
                texts.push_back(m_states[i] + " " + m_posted[i].GetMessageKeyOrText().GetAsUTF8());
            }
            return texts;
        }

        std::vector<ErrorException> m_posted;
        std::vector<std::string> m_states;
    };

    // The SQL type a Variant binds as.
    vireo_int16 RunSqlTypeOf(const Variant& in_value)
    {
        // Narrow and wide strings share one SQL type, so a marker may mix them between sets. A
        // NULL Variant has no case and would throw, which is why Run tests for NULL before it
        // asks.
        switch (in_value.GetValueType())
        {
            case Variant::TYPE_INT16:
                return SQL_SMALLINT;
            case Variant::TYPE_INT32:
                return SQL_INTEGER;
            case Variant::TYPE_INT64:
                return SQL_BIGINT;
            case Variant::TYPE_STRING:
            case Variant::TYPE_WSTRING:
                return SQL_VARCHAR;
            default:
                throw std::invalid_argument("Run binds no parameter of Variant type " +
                                            std::to_string(static_cast<int>(in_value.GetValueType())));
        }
    }

    template <typename T>
    std::string RunBytesOf(T in_value)
    {
        // Gives the value's bytes in the machine's own order, as they lie in a data buffer: a
        // 32-bit integer makes a string of four bytes, zero bytes included.
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    std::string RunBytesOf(const Variant& in_value, vireo_int16 in_sqlType)
    {
        switch (in_sqlType)
        {
            case SQL_SMALLINT:
                return RunBytesOf(in_value.GetInt16Value());
            case SQL_INTEGER:
                return RunBytesOf(in_value.GetInt32Value());
            case SQL_BIGINT:
                return RunBytesOf(in_value.GetInt64Value());
            default:
                // Run passes just the types that RunSqlTypeOf gives, so what is left here is text.
                // Wide text becomes UTF-8; narrow text goes in byte for byte.
                return (Variant::TYPE_WSTRING == in_value.GetValueType()) ? in_value.GetWStringValue().GetAsUTF8()
                                                                          : in_value.GetStringValue();
        }
    }

    // The fewest significant digits that read back as the same value, in
    // plain notation below 1e17 (30, not 3e+01): more digits than the
    // fewest still read back the same.
    template <typename Floating>
    std::string RunFloatingText(Floating in_value)
    {
        char text[64];
        int digits = 1;
        // Tries one digit, then two, until the text reads back equal in the value's own type: 0.1f
        // stops at 0.1, where a comparison as double would go on to 0.10000000149011612. Seventeen
        // digits are enough for a double. A NaN equals nothing, so the loop runs out and the last
        // text stands.
        for (; digits <= 17; ++digits)
        {
            std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(in_value));
            if (static_cast<Floating>(std::strtod(text, nullptr)) == in_value)
            {
                break;
            }
        }
        const double magnitude = std::fabs(static_cast<double>(in_value));
        if (std::isfinite(magnitude) && (1.0 <= magnitude) && (magnitude < 1e17))
        {
            // The format turns to exponents when the number has more integer digits than the
            // precision: 30 found with one digit is 3e+01. log10(30) is about 1.48, so
            // integerDigits is 2, and printing again with 2 digits gives 30. The bounds above keep
            // out zero, NaN and infinity, for which the logarithm gives no usable count.
            const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
            if (integerDigits > digits)
            {
                std::snprintf(text, sizeof(text), "%.*g", integerDigits, static_cast<double>(in_value));
            }
        }
        return text;
    }

    template <typename Integer>
    std::string RunIntegerText(const void* in_buffer)
    {
        Integer value;
        // Copied rather than read through a cast pointer, so the buffer's alignment doesn't
        // matter. In the next step to_string promotes one-byte types to int, so a tinyint 5 prints
        // as 5 and not as a character.
        std::memcpy(&value, in_buffer, sizeof(value));
        return std::to_string(value);
    }

    std::string RunCellText(SqlData& io_cell)
    {
        if (io_cell.IsNull())
        {
            return "NULL";
        }
        const SqlTypeMetadata& type = *io_cell.GetMetadata();
        const void* buffer = io_cell.GetBuffer();
        const bool isUnsigned = type.IsUnsigned();
        // Read for each type that isn't NULL, but used just by the time and timestamp cases, as
        // their number of fraction digits.
        const vireo_uint16 fraction = static_cast<vireo_uint16>(type.GetPrecision());
        // Text is dealt with before the switch, which therefore has no character cases. The quotes
        // set the text 'NULL' apart from a NULL cell. Quotes inside the text aren't doubled.
        if (type.IsAnyCharacterType())
        {
            return "'" + vireo_wstring(io_cell).GetAsUTF8() + "'";
        }
        switch (type.GetSqlType())
        {
            case SQL_BIT:
                return RunIntegerText<vireo_uint8>(buffer);
            case SQL_TINYINT:
                return isUnsigned ? RunIntegerText<vireo_uint8>(buffer) : RunIntegerText<vireo_int8>(buffer);
            case SQL_SMALLINT:
                return isUnsigned ? RunIntegerText<vireo_uint16>(buffer) : RunIntegerText<vireo_int16>(buffer);
            case SQL_INTEGER:
                return isUnsigned ? RunIntegerText<vireo_uint32>(buffer) : RunIntegerText<vireo_int32>(buffer);
            case SQL_BIGINT:
                return isUnsigned ? RunIntegerText<vireo_uint64>(buffer) : RunIntegerText<vireo_int64>(buffer);
            case SQL_REAL:
                return RunFloatingText(*static_cast<const float*>(buffer));
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return RunFloatingText(*static_cast<const double*>(buffer));
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return static_cast<const ZUZExactNumericType*>(buffer)->ToString(true);
            case SQL_TYPE_DATE:
                return static_cast<const ZUZDate*>(buffer)->ToString();
            case SQL_TYPE_TIME:
                return static_cast<const ZUZTime*>(buffer)->ToString(fraction, false);
            case SQL_TYPE_TIMESTAMP:
                return static_cast<const ZUZTimestamp*>(buffer)->ToString(fraction, false);
            default:
                // A type without a case gives its number and doesn't throw, so a row with an
                // interval column, say, can still be compared on its other cells.
                return "type " + std::to_string(type.GetSqlType());
        }
    }

    // The class of a join algorithm without its namespaces.
    std::string RunAlgorithmName(const Vireo::SQLEngine::IJoinAlgorithmAdapter& in_algorithm)
    {
        // typeid on a reference to a polymorphic object names the object's actual class and not
        // the adapter interface.
        const char* mangled = typeid(in_algorithm).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        // If demangling fails, the mangled name stands in. __cxa_demangle allocates the text with
        // malloc, so it is copied into the string before std::free; freeing a null pointer is
        // allowed.
        std::string name = ((0 == status) && (nullptr != demangled)) ? demangled : mangled;
        std::free(demangled);
        // Cuts after the last double colon, so Outer::Inner::Name becomes Name; a name without one
        // is kept whole.
        const size_t colon = name.rfind("::");
        return (std::string::npos == colon) ? name : name.substr(colon + 2);
    }

    // A node's address as the tree log prints it.
    std::string RunNodeAddress(const Vireo::SQLEngine::ETNode* in_node)
    {
        char text[32];
        // Plan compares this text with the one in the log, so the format must stay the same as the
        // log's.
        std::snprintf(text, sizeof(text), "%p", static_cast<const void*>(in_node));
        return text;
    }

    // One execution over the input sets, as the statement layer runs it,
    // posting to io_listener, which must live as long as the results are
    // read: the first failed set raises the error posted for it.
    void RunExecution(Vireo::RUR::IQueryExecutor& io_executor, TestExecutionDoubles::FakeSets& io_inputs,
                      RunRecordListener& io_listener)
    {
        const vireo_uint32 setCount = io_inputs.GetParameterSetCount();
        TestExecutionDoubles::FakeSets outputs(setCount);
        TestExecutionDoubles::FakeStatuses statuses(setCount);
        io_executor.Execute(&io_listener, &io_inputs, &outputs, &statuses);
        // A set's failure is read from its status after Execute has returned. Sets count from 1,
        // and the first failed one decides, even if later ones failed too.
        for (vireo_uint32 set = 1; set <= setCount; ++set)
        {
            if (Vireo::RUR::RUR_PARAMSET_ERROR != statuses.GetStatus(set))
            {
                continue;
            }
            for (const ErrorException& posted : io_listener.m_posted)
            {
                // Prefers the record that carries the set's number: with three sets and set 2
                // failed, a record for row 2 is thrown even if one for row 1 was posted earlier.
                // If none carries it, the first record posted is thrown below.
                if (static_cast<vireo_signed_native>(set) == posted.GetRowNumber())
                {
                    throw posted;
                }
            }
            if (!io_listener.m_posted.empty())
            {
                throw io_listener.m_posted.front();
            }
            throw std::logic_error("set " + std::to_string(set) + " failed without a record");
        }
    }

    // Stands between a node's text and its address in ETree.log. Plan picks out the node lines by
    // it and cuts the lines there.
    const char* const RUN_NODE_MARK = " (Node=";
}

namespace Vireo
{
namespace TestSqlEngine
{
    // Opens the file's own formatter to other tests, so they can word an expected double exactly
    // as Run prints it.
    std::string RunDoubleText(double in_value)
    {
        return RunFloatingText(in_value);
    }

    // Answers one line per row with the cells joined by bars, such as 1|'a'|NULL, or a count line
    // for a statement without rows. Each inner list of in_paramSets is one execution, its values
    // bound to the markers in order. A failed set is thrown as an error, so the caller gets either
    // all lines or none.
    std::vector<std::string> TestSqlDataEngine::Run(const std::string& in_sql,
                                                    const std::vector<std::vector<Variant>>& in_paramSets)
    {
        // Cleared first, so a run that throws doesn't leave the warnings of the run before; the
        // list is filled after all results have been read.
        m_runWarnings.clear();
        AutoPtr<RUR::IQueryExecutor> executor = Prepare(vireo_wstring::CreateFromUTF8(in_sql), false);
        // No parameter sets still means one execution, without parameters.
        const vireo_uint32 setCount = in_paramSets.empty() ? 1 : static_cast<vireo_uint32>(in_paramSets.size());
        TestExecutionDoubles::FakeSets inputs(setCount);
        const size_t markers = in_paramSets.empty() ? 0 : in_paramSets[0].size();
        for (size_t marker = 0; marker < markers; ++marker)
        {
            // Stands when a marker is NULL in all sets, since a NULL Variant says nothing of its
            // type. Otherwise a value decides: NULL in one set and a 64-bit 7 in the other give
            // SQL_BIGINT for both.
            vireo_int16 sqlType = SQL_INTEGER;
            // Starts at 1, so a marker bound to empty strings or NULLs alone doesn't get a text
            // type of length 0.
            vireo_uint64 length = 1;
            for (const std::vector<Variant>& set : in_paramSets)
            {
                // Tested before set[marker] is read, as a set shorter than the first would be read
                // past its end.
                if (markers != set.size())
                {
                    throw std::invalid_argument("Run: every parameter set binds every marker");
                }
                if (Variant::TYPE_NULL != set[marker].GetValueType())
                {
                    // The last value that isn't NULL wins here; the second loop over the sets then
                    // refuses a value of another type. The final type must be known before that
                    // loop turns values into bytes.
                    sqlType = RunSqlTypeOf(set[marker]);
                }
            }
            inputs.m_sources.emplace_back(
                new RunParameterSource(static_cast<vireo_uint16>(marker + 1), sqlType, inputs));
            // The sets own the source through a pointer to its base; this is the same object seen
            // as its own class, to reach m_setNulls. It stays in place when later markers are
            // added.
            RunParameterSource* source = static_cast<RunParameterSource*>(inputs.m_sources.back().get());
            for (const std::vector<Variant>& set : in_paramSets)
            {
                const bool isNull = (Variant::TYPE_NULL == set[marker].GetValueType());
                if (!isNull && (sqlType != RunSqlTypeOf(set[marker])))
                {
                    throw std::invalid_argument("Run: a marker binds one type in every set");
                }
                // Both lists grow by one per set, so index n holds set n + 1 in each. A NULL puts
                // in an empty string to keep the places equal.
                source->m_setNulls.push_back(isNull);
                source->m_setValues.push_back(isNull ? std::string() : RunBytesOf(set[marker], sqlType));
                length = std::max<vireo_uint64>(length, source->m_setValues.back().size());
            }
            AutoPtr<SqlTypeMetadata> type(
                GetProcessTypeFactory().CreateNewSqlTypeMetadata(sqlType, false, ZUZ_BUFFER_OWNED));
            if (SQL_VARCHAR == sqlType)
            {
                // Just the text type takes its length from the values: the longest in bytes over
                // all sets, so 'ab' and 'abcde' give 5 and the type has room for both.
                type->SetLength(length);
            }
            source->SetMetadata(std::move(type));
        }

        RunRecordListener listener;
        RunExecution(*executor, inputs, listener);

        std::vector<std::string> lines;
        RUR::IResults* results = executor->GetResults();
        // Set lines appear with two or more results, so a single result gives its bare rows or
        // count.
        const bool several = (1 < results->GetResultsCount());
        // Next is asked before the current result is fetched again, and a false answer ends the
        // loop. An execution without a current result gives no lines.
        for (RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
             result = results->Next() ? results->GetCurrentResult() : nullptr)
        {
            vireo_uint32 set = 0;
            if (several)
            {
                // The call in the condition fills set before it is read. A result that can't name
                // its set is headed set 0, a number no real set has.
                lines.push_back("set " + std::to_string(results->GetSourceParameterSet(set) ? set : 0));
            }
            if (RUR::ROW_COUNT == result->GetResultType())
            {
                vireo_uint64 count = 0;
                lines.push_back(result->GetRowCount(count) ? "count " + std::to_string(count) : "count unknown");
                continue;
            }
            // The cursor type is set before the first Move; the rows are then read once, forward.
            result->SetCursorType(RUR::RUR_FORWARD_ONLY);
            RUR::IColumns* columns = result->GetSelectColumns();
            try
            {
                while (result->Move(RUR::RUR_DIR_NEXT, 1))
                {
                    std::string row;
                    for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                    {
                        // A new holder for each cell, made to the column's metadata, so no NULL
                        // flag or length is left over from the cell before.
                        AutoPtr<SqlData> cell = GetConnection().GetSqlDataFactory()->CreateNewSqlData(
                            *columns->GetColumn(i)->GetMetadata());
                        // The value is asked for from offset 0 and the returned answer isn't used,
                        // so this one call has to bring the whole value.
                        result->RetrieveData(i, cell.Get(), 0, -1);
                        row += ((0 == i) ? "" : "|") + RunCellText(*cell);
                    }
                    lines.push_back(row);
                }
            }
            catch (...)
            {
                // A read that fails leaves no table open for the next run.
                result->CloseCursor();
                throw;
            }
            result->CloseCursor();
        }
        // Taken after the rows have been read, so warnings posted while fetching are included and
        // not just those of the execution.
        m_runWarnings = listener.Texts();
        return lines;
    }

    // Answers the executed operator tree, one indented line per node as logged but without its
    // address, and an algorithm line under each conditioned join. The log supplies the texts and
    // the live tree the join algorithms, so both are walked together and have to agree node by
    // node.
    std::vector<std::string> TestSqlDataEngine::Plan(const std::string& in_sql)
    {
        // The context snapshots the properties when it is made, so the
        // switch goes into the snapshot, for this run only.
        struct TreeLogSwitch
        {
            explicit TreeLogSwitch(AttributeData& io_snapshot) :
                m_snapshot(io_snapshot), m_value(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"Y")))
            {
                // Swap exchanges the contents, so the property now reads Y while m_value keeps the
                // former value. The second swap in the destructor puts it back, also when Plan
                // leaves by an exception.
                m_snapshot.Swap(*m_value);
            }
            ~TreeLogSwitch()
            {
                m_snapshot.Swap(*m_value);
            }
            AttributeData& m_snapshot;
            AutoPtr<AttributeData> m_value;
        } treeLog(*GetContext().GetProperty(SQLEngine::RUREXT_DATAENGINE_LOG_EXECUTION_TREE));
        // Has to exist before the statement runs, since ETree.log is looked for in this folder
        // afterwards.
        TestLogDirectory folder(VireoSettingReader::ReadSetting("LogLevel"));

        // Executed once: the executor keeps the tree it logged.
        AutoPtr<RUR::IQueryExecutor> executor = Prepare(vireo_wstring::CreateFromUTF8(in_sql), false);
        // One set without sources, so Plan is for statements that have no parameter markers.
        TestExecutionDoubles::FakeSets inputs(1);
        RunRecordListener listener;
        RunExecution(*executor, inputs, listener);

        const std::string path = folder.Path("ETree.log");
        if (!FileTestHelpers::Exists(path))
        {
            throw std::logic_error("Plan: no ETree.log written for " + in_sql);
        }
        std::vector<std::string> nodeLines;
        for (const std::string& line : FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(path)))
        {
            // Keeps the lines with a node address and drops whatever else the log holds, so that
            // line n of the rest belongs to node n of the walk.
            if (std::string::npos != line.find(RUN_NODE_MARK))
            {
                nodeLines.push_back(line);
            }
        }
        if (nodeLines.empty())
        {
            throw std::logic_error("Plan: ETree.log holds no tree for " + in_sql);
        }

        // The tree is alive in the executor: walked from the logged root,
        // each node stands on its own line.
        const std::string& rootLine = nodeLines.front();
        void* rootAddress = nullptr;
        // The last mark in the line counts, so a node text that holds the same characters isn't
        // taken for the address. Reading a pointer back with %p is defined for text printed in the
        // same run of the program, and the executor must still be alive for the node to be there.
        if (1 != std::sscanf(rootLine.c_str() + rootLine.rfind(RUN_NODE_MARK) + std::strlen(RUN_NODE_MARK), "%p",
                             &rootAddress))
        {
            throw std::logic_error("Plan: no root address in " + rootLine);
        }
        std::vector<std::string> plan;
        size_t at = 0;
        // at counts nodes and log lines together, one step per node, so after the loop it is the
        // size of the tree.
        for (SQLEngine::ETTreeWalker walker(static_cast<SQLEngine::ETNode*>(rootAddress)); walker.HasMore(); ++at)
        {
            SQLEngine::ETNode* node = walker.GetNext();
            // A tree with more nodes than the log gets an empty line here, which has no mark and
            // so fails the check below.
            const std::string& line = (at < nodeLines.size()) ? nodeLines[at] : std::string();
            const size_t mark = line.rfind(RUN_NODE_MARK);
            // What follows the mark must be exactly the node's address and a closing bracket. The
            // missing mark is tested first, because adding a length to npos would wrap around to a
            // small position.
            if ((std::string::npos == mark) ||
                (line.compare(mark + std::strlen(RUN_NODE_MARK), std::string::npos, RunNodeAddress(node) + ")") != 0))
            {
                throw std::logic_error("Plan: the log does not follow the tree at line " + std::to_string(at));
            }
            plan.push_back(line.substr(0, mark));
            const SQLEngine::ETConditionedJoin* join = dynamic_cast<const SQLEngine::ETConditionedJoin*>(node);
            if (nullptr != join)
            {
                // Four blanks deeper than the join's own line: a join indented by 2 has its
                // algorithm at 6. The line is added to the plan alone and doesn't advance at, as
                // the log has no such line.
                const size_t indent = line.find_first_not_of(' ');
                plan.push_back(std::string(indent + 4, ' ') + "algorithm " +
                               RunAlgorithmName(join->GetJoinAlgorithm()));
            }
        }
        // The loop catches a tree with more nodes than the log; this catches the opposite, such as
        // lines of a second tree in the same file.
        if (at != nodeLines.size())
        {
            throw std::logic_error("Plan: the log holds more nodes than the tree");
        }
        return plan;
    }
}
}
