#ifndef VIREO_TESTS_TESTSQLDATAENGINE_H
#define VIREO_TESTS_TESTSQLDATAENGINE_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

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
    class RURExtDataEngineContext;
    class RURExtResultSet;
}

namespace TestDriver
{
    class TestRURDriver;
    class TestRUREnvironment;
    class TestRURStatement;
}

namespace TestSqlEngine
{
    class TestCoercionHandler;
    class TestDataSourceTable;
    class TestSqlConnection;
    class TestTypeMetadataFactory;

    // The shared harness of the engine's tests: a connection over the real
    // RURConnection with its default properties, the real message source over
    // the engine's message file beside the test programs, the data-engine
    // properties, and Parse as the data engine will call the parser. One per
    // test; it installs its driver for the message source while it lives.
    class TestSqlDataEngine : public SQLEngine::RURExtSqlDataEngine
    {
    public:
        // The data-engine property keys the parser reads.
        static const vireo_uint16 DE_PROPERTY_IGNORE_LIMITS = 6;
        static const vireo_uint16 DE_PROPERTY_PARSE_TREE_LOG = 7;

        TestSqlDataEngine();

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

        // "Y" or "N" (the default) for the keys above.
        void SetDataEngineProperty(vireo_uint16 in_key, const std::string& in_value);
        std::string GetDataEngineProperty(vireo_uint16 in_key) const;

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

        // The data-engine context of a test statement on the connection,
        // made on first use. Its behaviour provider installs the default
        // coercion handler, or the recording test handler when
        // UseTestCoercionHandler was called before; its conversions policy
        // answers from the table below.
        SQLEngine::RURExtDataEngineContext& GetContext();
        // The tables added below, by table name (case-insensitive); null for
        // any other name.
        Support::SharedPtr<SQLEngine::RURExtResultSet> OpenTable(const Support::vireo_wstring& in_catalog,
                                                                 const Support::vireo_wstring& in_schema,
                                                                 const Support::vireo_wstring& in_table,
                                                                 SQLEngine::RURExtTableOpenType in_openType) override;
        // A table OpenTable hands out from now on.
        void AddTable(const Support::SharedPtr<TestDataSourceTable>& in_table);
        // OpenTable hands out nothing from now on.
        void ClearTables();

        // From the next GetContext on: the recording handler.
        void UseTestCoercionHandler();

        // The recording handler of the context; null with the default one.
        TestCoercionHandler* GetTestCoercionHandler();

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

        // The process-wide type factory (installed by the first harness, its
        // counter and octet-length mode reset by each) and the connection's.
        TestTypeMetadataFactory& GetProcessTypeFactory();
        TestTypeMetadataFactory& GetConnectionTypeFactory();

        // A connection property, UTF-8 text or a 32-bit number (catalog
        // support, schema term, current catalog, read-only, access mode).
        void SetConnectionText(RUR::RURConnPropertyKey in_key, const std::string& in_value);
        void SetConnectionUInt32(RUR::RURConnPropertyKey in_key, vireo_uint32 in_value);

    protected:
        SQLEngine::RURExtDataEngineContext* CreateContext() override;

    private:
        TestSqlDataEngine(const TestSqlDataEngine&) = delete;
        TestSqlDataEngine& operator=(const TestSqlDataEngine&) = delete;

        class HidingMessageSource;
        class TestBehaviorProvider;
        class TestSupportedConversions;

        TestTypeMetadataFactory* m_processFactory;
        std::unique_ptr<TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<TestSqlConnection> m_connection;
        std::unique_ptr<TestTypeMetadataFactory> m_connectionFactoryHolder;
        Support::SharedPtr<HidingMessageSource> m_messageSource;
        std::map<vireo_uint16, std::string> m_dataEngineProperties;
        std::unique_ptr<TestDriver::TestRURStatement> m_statement;
        std::vector<Support::SharedPtr<TestDataSourceTable>> m_tables;
        std::map<std::pair<vireo_int16, vireo_int16>, bool> m_conversions;
        mutable std::vector<std::pair<vireo_int16, vireo_int16>> m_conversionQuestions;
        TestCoercionHandler* m_testHandler;
        bool m_useTestHandler;
        bool m_installedDriver;
        vireo_uint16 m_parameterCount = 0;
    };
}
}

#endif
