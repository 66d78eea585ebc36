#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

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
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/SqlData.h"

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
            m_engine.m_conversionQuestions.push_back(std::make_pair(in_source, in_target));
            const auto found = m_engine.m_conversions.find(std::make_pair(in_source, in_target));
            return (m_engine.m_conversions.end() == found) || found->second;
        }

    private:
        const TestSqlDataEngine& m_engine;
    };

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
                m_engine.m_testHandler = nullptr;
                RURExtCustomBehaviorProvider::InitializeCoercionHandler();
                return;
            }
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
            ++m_engine.m_typeInfoCloses;
            m_current = -1;
        }

        bool Move(RUR::RURDirection, vireo_int32) override
        {
            ++m_current;
            if (m_current == m_engine.m_typeInfoFailureRow)
            {
                m_engine.m_typeInfoFailureRow = -1;
                throw std::runtime_error("type information failed");
            }
            return m_current < static_cast<vireo_int32>(m_engine.m_typeInfoRows.size());
        }

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override
        {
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

    TestSqlDataEngineSetup::TestSqlDataEngineSetup() : m_processFactory(nullptr), m_installedDriver(false)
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
            RUR::RURDriverSingleton::SetInstance(m_driver.get(), 0);
            m_installedDriver = true;
        }
        // The engine's type rules read the process-wide type objects, which
        // a driver installs when it starts; they stay for the process.
        if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
        {
            SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        }
        m_processFactory =
            dynamic_cast<TestTypeMetadataFactory*>(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance);
        if (nullptr == m_processFactory)
        {
            m_processFactory = new TestTypeMetadataFactory();
            SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(m_processFactory);
        }
        m_processFactory->m_created = 0;
        m_processFactory->m_storeOctetLengths = false;
        m_connectionFactoryHolder.reset(new TestTypeMetadataFactory());
        m_connection->SetSqlTypeMetadataFactory(m_connectionFactoryHolder.get());
        m_messageSource = new TestHidingMessageSource();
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
        m_testStatement->RegisterWarningListener(m_statementListener.get());
    }

    TestSqlDataEngineSetup::~TestSqlDataEngineSetup()
    {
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

    TestSqlDataEngine::TestSqlDataEngine(bool in_setDefaults) :
        RURExtSqlDataEngine(m_testStatement.get(), in_setDefaults), m_testHandler(nullptr), m_useTestHandler(false)
    {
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
        SetProperty(static_cast<SQLEngine::RURExtDataEnginePropertyKey>(in_key),
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(in_value)));
    }

    std::string TestSqlDataEngine::GetDataEngineProperty(vireo_uint16 in_key)
    {
        return GetProperty(static_cast<SQLEngine::RURExtDataEnginePropertyKey>(in_key))->ToString().GetAsUTF8();
    }

    std::unique_ptr<SQLEngine::PSRootParseNode> TestSqlDataEngine::Parse(const vireo_wstring& in_sql)
    {
        const bool ignoreLimits = ("Y" == GetDataEngineProperty(DE_PROPERTY_IGNORE_LIMITS));
        std::unique_ptr<SQLEngine::PSRootParseNode> root(
            SQLEngine::PSParser::Parse(m_connection.get(), in_sql, ignoreLimits));
        // The data engine's parse hook.
        if ("Y" == GetDataEngineProperty(DE_PROPERTY_PARSE_TREE_LOG))
        {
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
        return ParseTreePrinter::Print(Parse(in_utf8Sql).get());
    }

    std::string TestSqlDataEngine::Generate(const std::string& in_utf8Sql, bool in_reservedFlag,
                                            bool in_useLimitSyntax)
    {
        std::unique_ptr<SQLEngine::PSRootParseNode> root = Parse(in_utf8Sql);
        SQLEngine::PSSql92Generator generator(in_reservedFlag, in_useLimitSyntax);
        generator.SetRootNode(root.get());
        return generator.GenerateSqlStatement().GetAsUTF8();
    }

    std::string TestSqlDataEngine::GenerateFragment(const std::string& in_utf8Sql,
                                                    SQLEngine::PSNonTerminalType in_kind)
    {
        std::unique_ptr<SQLEngine::PSRootParseNode> root = Parse(in_utf8Sql);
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
        return *RURExtSqlDataEngine::GetContext();
    }

    AutoPtr<RUR::IQueryExecutor> TestSqlDataEngine::Prepare(const vireo_wstring& in_sqlText, bool in_flag)
    {
        return RURExtSqlDataEngine::Prepare(in_sqlText, in_flag);
    }

    AutoPtr<RUR::RURMetadataSource> TestSqlDataEngine::MakeNewMetadataTable(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        const std::vector<RUR::RURMetadataFilter*>&, const vireo_wstring&, const vireo_wstring&, bool)
    {
        if (RUR::MDT_SPECIAL_COLUMNS == in_tableID)
        {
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
            return AutoPtr<RUR::RURMetadataSource>();
        }
        ++m_typeInfoReads;
        return AutoPtr<RUR::RURMetadataSource>(new TestTypeInfoSource(*this, in_restrictions));
    }

    AutoPtr<RUR::IResult> TestSqlDataEngine::GetMetadataResultImplementation(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RUR::RURMetadataSource> in_source, std::vector<RUR::RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RUR::RURMetadataFilter*>& io_filters)
    {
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
            m_specialColumnsTable = (in_arguments.size() > 3) ? in_arguments[3].GetWStringValue().GetAsUTF8() : "";
        }
        return RURExtSqlDataEngine::MakeNewMetadataResult(in_tableID, in_arguments, in_escape, in_identifierQuote,
                                                          in_isMetadataID);
    }

    SQLEngine::RURExtCustomBehaviorProvider* TestSqlDataEngine::CreateCustomBehaviorProvider()
    {
        m_provider = new TestBehaviorProvider(*this, *m_connection);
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
        m_openTableCalls.push_back(
            OpenTableCall{ in_catalog.GetAsUTF8(), in_schema.GetAsUTF8(), in_table.GetAsUTF8(), in_openType });
        for (const SharedPtr<SQLEngine::RURExtResultSet>& table : m_tables)
        {
            vireo_wstring name;
            table->GetTableName(name);
            if (name.IsEqual(in_table, false))
            {
                TestRowTable* rows = dynamic_cast<TestRowTable*>(table.Get());
                return (nullptr == rows) ? table : rows->OpenCursor();
            }
        }
        return SharedPtr<SQLEngine::RURExtResultSet>();
    }

    void TestSqlDataEngine::AddTable(const SharedPtr<TestDataSourceTable>& in_table)
    {
        m_tables.push_back(SharedPtr<SQLEngine::RURExtResultSet>(in_table.Get()));
    }

    void TestSqlDataEngine::AddTable(const SharedPtr<TestRowTable>& in_table)
    {
        m_tables.push_back(SharedPtr<SQLEngine::RURExtResultSet>(in_table.Get()));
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
                return in_column == m_truncatingColumn;
            }

        private:
            void Journal(const std::string& in_call)
            {
                m_journal.push_back(in_call);
                if (m_onCall)
                {
                    m_onCall(in_call);
                }
            }

            std::vector<std::string>& m_journal;
            const vireo_int32 m_truncatingColumn;
            const std::function<void(const std::string&)>& m_onCall;
        };
    }

    void TestSqlDataEngine::CreateTable(SharedPtr<SQLEngine::TableSpecification> in_table)
    {
        if (!m_acceptsDdl)
        {
            SQLEngine::RURExtSqlDataEngine::CreateTable(in_table);
            return;
        }
        m_ddlJournal.push_back("CreateTable(" + in_table->GetName().GetAsUTF8() + ")");
        std::vector<TestColumnSpec> columns;
        RUR::IColumns& specColumns = *in_table->GetColumns();
        for (vireo_uint16 i = 0; i < specColumns.GetColumnCount(); ++i)
        {
            vireo_wstring name;
            specColumns.GetColumn(i)->GetName(name);
            const SqlTypeMetadata& type = *specColumns.GetColumn(i)->GetMetadata();
            columns.push_back(TypedColumn(name.GetAsUTF8(), type.GetSqlType()));
            if (type.IsAnyCharacterType() || type.IsBinaryType())
            {
                columns.back().m_length = type.GetColumnSize();
            }
        }
        AddTable(SharedPtr<TestRowTable>(new TestRowTable(in_table->GetName().GetAsUTF8(), columns, {}, true)));
    }

    AutoPtr<SQLEngine::ITableTemplate> TestSqlDataEngine::BeginCreateTable(
        SharedPtr<SQLEngine::TableSpecification> in_table)
    {
        if (!m_acceptsDdl)
        {
            return SQLEngine::RURExtSqlDataEngine::BeginCreateTable(in_table);
        }
        m_ddlJournal.push_back("BeginCreateTable(" + in_table->GetName().GetAsUTF8() + ")");
        if (m_givesNoTableTemplate)
        {
            return AutoPtr<SQLEngine::ITableTemplate>();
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
        m_ddlJournal.push_back("DropTable(" + in_table.GetAsUTF8() + ", " +
                               std::to_string(static_cast<int>(in_option)) + ")");
        for (auto table = m_tables.begin(); table != m_tables.end(); ++table)
        {
            vireo_wstring name;
            (*table)->GetTableName(name);
            if (name.IsEqual(in_table, false))
            {
                m_tables.erase(table);
                return;
            }
        }
    }

    void TestSqlDataEngine::ClearTables()
    {
        m_tables.clear();
    }

    SharedPtr<SQLEngine::RURExtProcedure> TestSqlDataEngine::OpenProcedure(const vireo_wstring& in_catalog,
                                                                          const vireo_wstring& in_schema,
                                                                          const vireo_wstring& in_procedure)
    {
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
        m_useTestHandler = true;
        // A context made before keeps its provider: give it the handler now.
        if (nullptr != m_provider)
        {
            m_provider->InitializeCoercionHandler();
        }
    }

    TestIdentityHasherFactory& TestSqlDataEngine::GetTestHasherFactory()
    {
        GetContext();
        if (nullptr == m_hasherFactory)
        {
            throw std::logic_error("GetTestHasherFactory: the provider installed no hasher factory");
        }
        return *m_hasherFactory;
    }

    TestArithmeticFunctorFactory& TestSqlDataEngine::GetTestArithmeticFunctors()
    {
        GetContext();
        if (nullptr == m_arithmeticFunctors)
        {
            throw std::logic_error("GetTestArithmeticFunctors: the provider installed no functor factory");
        }
        return *m_arithmeticFunctors;
    }

    TestCoercionHandler* TestSqlDataEngine::GetTestCoercionHandler()
    {
        return m_testHandler;
    }

    SharedPtr<SQLEngine::AEValueExpr> TestSqlDataEngine::MakeParameter()
    {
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
        m_functionLookups.push_back("aggregate " + in_name.GetAsUTF8() + (isDistinct ? " DISTINCT/" : " ALL/") +
                                    std::to_string(in_argCount));
        for (const SharedPtr<TestAggregateFunction>& offered : m_aggregateFunctions)
        {
            if ((1 == in_argCount) && vireo_wstring::CreateFromUTF8(offered->m_name).IsEqual(in_name, false))
            {
                return SharedPtr<SQLEngine::RURExtAggregateFunction>(offered.Get());
            }
        }
        return SharedPtr<SQLEngine::RURExtAggregateFunction>();
    }

    void TestSqlDataEngine::RefuseCharacterConversions(vireo_int16 in_source)
    {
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
