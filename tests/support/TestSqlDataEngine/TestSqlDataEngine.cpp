#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

#include <stdexcept>

#include "RUR/RURConnProperties.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURMessageSource.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/VireoSettingReader.h"

#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"
#include "support/TestDriver/TestRURStatement.h"
#include "support/TestSqlDataEngine/ParseTreePrinter.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // The real message source, which can be told to lack some keys.
    class TestSqlDataEngine::HidingMessageSource : public IMessageSource
    {
    public:
        HidingMessageSource() : m_source(new RUR::RURMessageSource(true))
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

    private:
        TestSqlDataEngine& m_engine;
    };

    TestSqlDataEngine::TestSqlDataEngine() :
        m_processFactory(nullptr), m_testHandler(nullptr), m_useTestHandler(false), m_installedDriver(false)
    {
        TestDriver::ResetTestDriver();
        Platform::InitializePlatform(false, Platform::DRIVER);
        m_driver.reset(new TestDriver::TestRURDriver());
        m_environment.reset(new TestDriver::TestRUREnvironment(m_driver.get()));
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
        m_messageSource = new HidingMessageSource();
        m_connection->SetMessageSource(SharedPtr<IMessageSource>(m_messageSource.Get()));
    }

    TestSqlDataEngine::~TestSqlDataEngine()
    {
        ReleaseContext();
        m_tables.clear();
        m_statement.reset();
        m_connection.reset();
        m_messageSource = SharedPtr<HidingMessageSource>();
        if (m_installedDriver)
        {
            RUR::RURDriverSingleton::SetInstance(nullptr, 0);
        }
        m_environment.reset();
        m_driver.reset();
        Platform::UninitializePlatform();
        TestDriver::ResetTestDriver();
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
        m_dataEngineProperties[in_key] = in_value;
    }

    std::string TestSqlDataEngine::GetDataEngineProperty(vireo_uint16 in_key) const
    {
        const auto it = m_dataEngineProperties.find(in_key);
        return (m_dataEngineProperties.end() == it) ? std::string("N") : it->second;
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

    SQLEngine::RURExtDataEngineContext* TestSqlDataEngine::CreateContext()
    {
        if (nullptr == m_statement)
        {
            m_statement.reset(new TestDriver::TestRURStatement(m_connection.get()));
        }
        m_testHandler = nullptr;
        return new SQLEngine::RURExtDataEngineContext(m_statement.get(),
                                                      new TestBehaviorProvider(*this, *m_connection));
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestSqlDataEngine::OpenTable(const vireo_wstring&, const vireo_wstring&,
                                                                       const vireo_wstring& in_table,
                                                                       SQLEngine::RURExtTableOpenType)
    {
        for (const SharedPtr<TestDataSourceTable>& table : m_tables)
        {
            vireo_wstring name;
            table->GetTableName(name);
            if (name.IsEqual(in_table, false))
            {
                return SharedPtr<SQLEngine::RURExtResultSet>(table.Get());
            }
        }
        return SharedPtr<SQLEngine::RURExtResultSet>();
    }

    void TestSqlDataEngine::AddTable(const SharedPtr<TestDataSourceTable>& in_table)
    {
        m_tables.push_back(in_table);
    }

    void TestSqlDataEngine::ClearTables()
    {
        m_tables.clear();
    }

    void TestSqlDataEngine::UseTestCoercionHandler()
    {
        m_useTestHandler = true;
        ReleaseContext();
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
}
}
