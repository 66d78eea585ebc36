#ifndef VIREO_TESTS_SQLENGINE_AEBUILDERFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AEBUILDERFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

namespace EngineTestHelpers
{
    // The relational fixture with the builders' view of the harness: scopes
    // of the engine, parsed statements kept for the test's length, and
    // nodes and names taken from them.
    class AEBuilderFixture : public AERelationalFixture
    {
    protected:
        typedef Vireo::Support::SharedPtr<Vireo::SQLEngine::AEQueryScope> ScopePtr;

        // The identifier case rules (57 and 98); before the first scope.
        void SetIdentifierCases(vireo_uint16 in_unquoted, vireo_uint16 in_quoted)
        {
            m_engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_IDENTIFIER_CASE,
                                                 Vireo::Support::AttributeData::MakeNewUInt16AttributeData(in_unquoted));
            m_engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE,
                                                 Vireo::Support::AttributeData::MakeNewUInt16AttributeData(in_quoted));
        }

        ScopePtr TopScope()
        {
            return Vireo::SQLEngine::AEQueryScope::CreateQueryScope(m_engine);
        }

        // The statement's parse tree, kept until the test ends.
        Vireo::SQLEngine::PSParseNode* ParseStatement(const std::string& in_sql)
        {
            m_trees.push_back(m_engine.Parse(in_sql));
            return m_trees.back()->GetRootNode();
        }

        // The first node of the kind in the statement.
        Vireo::SQLEngine::PSParseNode* ParseNode(const std::string& in_sql, Vireo::SQLEngine::PSNonTerminalType in_kind)
        {
            Vireo::SQLEngine::PSParseNode* node =
                Vireo::TestSqlEngine::TestParseTreeBuilder::FindFirst(ParseStatement(in_sql), in_kind);
            EXPECT_NE(nullptr, node) << in_sql;
            return node;
        }

        // The name of the first column reference of "SELECT <in_column> FROM X".
        Vireo::SQLEngine::AEQColumnName ColumnName(const std::string& in_column)
        {
            Vireo::SQLEngine::AEQColumnName name;
            Vireo::SQLEngine::AEColumnBuilder::GetQualifiedColumnName(
                &m_engine.GetContext(), ParseNode("SELECT " + in_column + " FROM X", Vireo::SQLEngine::PS_NT_COLUMN_REFERENCE),
                name);
            return name;
        }

        // The parse node of the expression in "SELECT <in_expression> FROM X".
        Vireo::SQLEngine::PSParseNode* ExpressionNode(const std::string& in_expression)
        {
            Vireo::SQLEngine::PSParseNode* item =
                ParseNode("SELECT " + in_expression + " FROM X", Vireo::SQLEngine::PS_NT_DERIVED_COLUMN);
            return (nullptr == item) ? nullptr : item->GetChild(0);
        }

        std::vector<std::unique_ptr<Vireo::SQLEngine::PSRootParseNode>> m_trees;
    };
}

#endif
