#ifndef VIREO_TESTS_SQLENGINE_AEQUERYBUILDFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AEQUERYBUILDFIXTURE_H

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

namespace EngineTestHelpers
{
    // Queries built from SQL text as the query statement builder builds
    // them: a top-level scope of the harness engine, the top-level SELECT
    // through the query builder and any other query through the relational
    // builder with a scope of its own. Tables: T(a INTEGER NOT NULL,
    // b VARCHAR(10), c DECIMAL(10,2)), U(x, a, c, d) and V(v) of INTEGER.
    class AEQueryBuildFixture : public AEBuilderFixture
    {
    protected:
        AEQueryBuildFixture()
        {
            using namespace Vireo::TestSqlEngine;
            TestColumnSpec a = TypedColumn("a", 4);
            a.m_nullable = Vireo::RUR::RUR_NO_NULLS;
            TestColumnSpec b = TypedColumn("b", 12);
            TestColumnSpec c = TypedColumn("c", 3);
            c.m_precision = 10;
            c.m_scale = 2;
            m_engine.AddTable(MakeDataSourceTable("T", { a, b, c }));
            m_engine.AddTable(Source("U", { "x", "a", "c", "d" }));
            m_engine.AddTable(Source("V", { "v" }));
        }

        void TearDown() override
        {
            m_scope = ScopePtr();
            m_trees.clear();
            m_engine.ClearTables();
            AEBuilderFixture::TearDown();
        }

        // The statement's query; the statement scope stays in m_scope.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr> BuildQuery(const std::string& in_sql)
        {
            using namespace Vireo::SQLEngine;
            PSParseNode* root = ParseStatement(in_sql);
            m_scope = TopScope();
            if ((PS_DT_PARENT == root->GetDataType()) && (PS_NT_TOP_LEVEL_SELECT_STATEMENT == root->GetNonTerminalType()))
            {
                return AEQueryBuilder::BuildTopLevelSelectStatement(*root->GetAsNonTerminalParseNode(), m_scope);
            }
            AERelationalExprBuilder builder(m_scope, true);
            return builder.Build(root);
        }

        // The node's class and, below it, its children in order:
        // "AEProject(AETable,AEValueList(...))"; a node without children
        // shows its whole log string.
        static std::string Shape(const Vireo::SQLEngine::AENode* in_node)
        {
            const std::string log = in_node->GetLogString().GetAsUTF8();
            const vireo_uint32 count = in_node->GetChildCount();
            if (0 == count)
            {
                return log;
            }
            std::string shape = log.substr(0, log.find(':')) + "(";
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                shape += ((0 == i) ? "" : ",") + Shape(in_node->GetChild(i));
            }
            return shape + ")";
        }

        // A condition or value in short: AND(p,q), OR(p,q), NOT(p), "a >= 1"
        // for a comparison, a column as its unquoted qualified name, a
        // literal as its text, a value list of one as its element; other
        // nodes as their class over their children.
        static std::string Brief(const Vireo::SQLEngine::AENode* in_node)
        {
            using namespace Vireo::SQLEngine;
            const std::string log = in_node->GetLogString().GetAsUTF8();
            const std::string kind = log.substr(0, log.find(':'));
            const vireo_uint32 count = in_node->GetChildCount();
            auto child = [&](vireo_uint32 in_index) { return Brief(in_node->GetChild(in_index)); };
            if ("AEAnd" == kind || "AEOr" == kind)
            {
                return kind.substr(2) + "(" + child(0) + "," + child(1) + ")";
            }
            if ("AENot" == kind)
            {
                return "NOT(" + child(0) + ")";
            }
            if ("AEComparison" == kind)
            {
                return child(0) + " " + log.substr(log.find(':') + 2) + " " + child(1);
            }
            if ("AEColumn" == kind)
            {
                std::string name;
                for (char ch : log.substr(kind.size() + 2))
                {
                    if ('"' != ch)
                    {
                        name += ch;
                    }
                }
                return name;
            }
            if ("AELiteral" == kind)
            {
                return log.substr(kind.size() + 2, log.find(';') - kind.size() - 2);
            }
            if (("AEValueList" == kind) && (1 == count))
            {
                return child(0);
            }
            std::string brief = (0 == count) ? log : kind;
            if (0 != count)
            {
                brief += "(";
                for (vireo_uint32 i = 0; i < count; ++i)
                {
                    brief += ((0 == i) ? "" : ",") + child(i);
                }
                brief += ")";
            }
            return brief;
        }

        // The classes of the first children from the node down, relational
        // nodes only: "AEProject AESelect AETable".
        static std::string Stack(const Vireo::SQLEngine::AENode* in_node)
        {
            std::string stack;
            while (nullptr != in_node)
            {
                const std::string log = in_node->GetLogString().GetAsUTF8();
                stack += (stack.empty() ? "" : " ") + log.substr(0, log.find(':'));
                const Vireo::SQLEngine::AENode* next = nullptr;
                if (0 != in_node->GetChildCount())
                {
                    next = in_node->GetChild(0);
                }
                in_node = ((nullptr != next) && next->IsRelationalExpr()) ? next : nullptr;
            }
            return stack;
        }

        // The names of the relation's columns, hidden ones included, joined
        // by spaces.
        static std::string Names(Vireo::SQLEngine::AERelationalExpr& in_relation)
        {
            std::string names;
            for (vireo_uint16 i = 0; i < in_relation.GetColumnCount(); ++i)
            {
                Vireo::Support::vireo_wstring name;
                in_relation.GetColumn(i)->GetName(name);
                names += ((0 == i) ? "" : " ") + name.GetAsUTF8();
            }
            return names;
        }

        // The key and parameters of the error the query raises,
        // "Key(p1,p2)"; "built" when it builds.
        std::string ErrorOf(const std::string& in_sql)
        {
            const std::string outcome = Outcome(in_sql);
            return (0 == outcome.find("error ")) ? outcome.substr(6) : "built";
        }

        // The query in brief, or "error Key(p1,p2)" for the error it raises.
        std::string Outcome(const std::string& in_sql)
        {
            try
            {
                return Brief(BuildQuery(in_sql).Get());
            }
            catch (const Vireo::Support::ErrorException& error)
            {
                std::string text = "error " + error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
                const std::vector<std::string> params = ParamsOf(error);
                for (size_t i = 0; i < params.size(); ++i)
                {
                    text += ((0 == i) ? "" : ",") + params[i];
                }
                return text + ")";
            }
        }

        // Each row's query has the outcome the row gives: the tree in
        // brief or "error Key(p1,p2)".
        template <typename RowT, size_t N>
        void ExpectOutcomes(const RowT (&in_rows)[N])
        {
            for (const RowT& row : in_rows)
            {
                SCOPED_TRACE(row.m_sql);
                EXPECT_EQ(row.m_outcome, Outcome(row.m_sql));
            }
        }

        ScopePtr m_scope;
    };
}

#endif
