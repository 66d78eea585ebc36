#ifndef VIREO_TESTS_SQLENGINE_AEREWRITEFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AEREWRITEFIXTURE_H

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestValues.h"

namespace EngineTestHelpers
{
    // Trees for the rewrites of the optimizer: tables named freely (each
    // with the columns of the catalog's T), conditions written as
    // AECatalogFixture::Condition reads them with columns "name.column",
    // and a compact picture of a tree to compare shapes with:
    //   Select[cond](operand), Join<I|L|R|F>[cond](left, right),
    //   Cross(left, right), Sub(operand), Query(operand), a table's name;
    //   (a AND b), (a OR b), NOT a, TRUE, t1.id = 1, t1.name LIKE x% ESCAPE #,
    //   t1.id IS NULL, t1.id IN (1, 2), EXISTS Sub(...), t1.id > ALL Sub(...).
    class AERewriteFixture : public AECatalogFixture
    {
    protected:
        typedef Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr> RelPtr;
        typedef Vireo::Support::AutoPtr<Vireo::SQLEngine::AEBooleanExpr> CondPtr;

        // The source the tree manipulator's errors name.
        static constexpr const char* MANIPULATOR_FILE = "AEManipulator/AETreeManipulator";

        // A table node known by in_name, with the columns of the catalog's
        // T (INTEGER id and uid, DOUBLE ratio, VARCHAR name ...); column
        // references "in_name.x" bind to the latest table of that name.
        // in_key, when given, is the name the column references use
        // instead (several tables of one name: a self-join). Cond and Val
        // bind when they run, and the arguments of one call run in an order
        // the compiler picks: make a table in a statement of its own before
        // a call that also takes a condition naming it.
        RelPtr Tab(const std::string& in_name, const std::string& in_key = std::string())
        {
            Vireo::TestSqlEngine::TestTable* table =
                new Vireo::TestSqlEngine::TestTable(in_name, Vireo::TestSqlEngine::CatalogColumns("T"));
            m_tables[in_key.empty() ? in_name : in_key] = table;
            return RelPtr(table);
        }

        Vireo::TestSqlEngine::TestTable& Rel(const std::string& in_name)
        {
            return *m_tables.at(in_name);
        }

        // A value: "name.column", "?", NULL, or a literal.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Val(const std::string& in_text)
        {
            const size_t dot = in_text.find('.');
            if ((std::string::npos != dot) && (0 != m_tables.count(in_text.substr(0, dot))))
            {
                Vireo::TestSqlEngine::TestTable& table = Rel(in_text.substr(0, dot));
                return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(
                    Vireo::TestSqlEngine::MakeColumnRef(table, in_text.substr(dot + 1), m_scope).Get());
            }
            if ("NULL" == in_text)
            {
                return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(new Vireo::SQLEngine::AENull());
            }
            return Value(in_text);
        }

        CondPtr Cond(const std::string& in_sql)
        {
            return ConditionOver(
                in_sql, [this](const std::string& in_text) { return Val(in_text); },
                [this](const std::string& in_table, const std::vector<std::string>& in_columns) {
                    return SubQuery(in_table, in_columns);
                });
        }

        static RelPtr Cross(RelPtr in_left, RelPtr in_right)
        {
            return RelPtr(new Vireo::SQLEngine::AECrossJoin(std::move(in_left), std::move(in_right)));
        }

        static RelPtr Join(Vireo::SQLEngine::AEJoinType in_type, RelPtr in_left, RelPtr in_right, CondPtr in_condition)
        {
            return RelPtr(
                new Vireo::SQLEngine::AEJoin(in_type, std::move(in_left), std::move(in_right), std::move(in_condition)));
        }

        static RelPtr Select(RelPtr in_operand, CondPtr in_condition)
        {
            return RelPtr(new Vireo::SQLEngine::AESelect(std::move(in_operand), std::move(in_condition)));
        }

        static RelPtr Sub(RelPtr in_operand)
        {
            return RelPtr(new Vireo::SQLEngine::AESubQuery(std::move(in_operand), Vireo::Support::vireo_wstring(),
                                                           false, Vireo::SQLEngine::AE_QS_NONE));
        }

        static Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQuery> Query(RelPtr in_operand)
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQuery>(new Vireo::SQLEngine::AEQuery(
                Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQueryOperation>(in_operand.Relinquish())));
        }

        // The node of the kind after in_skip others, in pre-order from in_root.
        static Vireo::SQLEngine::AERelationalExpr* Find(Vireo::SQLEngine::AENode* in_root,
                                                        Vireo::SQLEngine::AENodeType in_type, int in_skip = 0)
        {
            for (Vireo::SQLEngine::AETreeWalker walker(in_root); walker.HasMore();)
            {
                Vireo::SQLEngine::AENode* node = walker.GetNext();
                if ((in_type == node->GetNodeType()) && (0 == in_skip--))
                {
                    return node->GetAsRelationalExpr();
                }
            }
            ADD_FAILURE() << "no node of kind " << in_type;
            return nullptr;
        }

    public:
        // The compact picture of a sub-tree (see the class comment).
        static std::string Shape(const Vireo::SQLEngine::AENode* in_node);

    private:
        static std::string ShapeOfChildren(const Vireo::SQLEngine::AENode* in_node, const char* in_separator);
        static std::string ShapeOfValue(const Vireo::SQLEngine::AEValueExpr* in_value);
        static std::string ShapeOfBoolean(const Vireo::SQLEngine::AEBooleanExpr* in_condition);

        std::map<std::string, Vireo::TestSqlEngine::TestTable*> m_tables;
    };

    inline std::string AERewriteFixture::ShapeOfChildren(const Vireo::SQLEngine::AENode* in_node,
                                                         const char* in_separator)
    {
        std::string text;
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            text += ((0 == i) ? "" : in_separator) + Shape(in_node->GetChild(i));
        }
        return text;
    }

    inline std::string AERewriteFixture::ShapeOfValue(const Vireo::SQLEngine::AEValueExpr* in_value)
    {
        using namespace Vireo::SQLEngine;
        switch (in_value->GetNodeType())
        {
            case AE_NT_VX_COLUMN:
            {
                Vireo::Support::vireo_wstring table;
                Vireo::Support::vireo_wstring column;
                in_value->GetAsColumn()->GetNamedRelationalExpr()->GetTableName(table);
                in_value->GetName(column);
                return table.GetAsUTF8() + "." + column.GetAsUTF8();
            }
            case AE_NT_VX_LITERAL:
                return in_value->GetAsLiteral()->GetLiteralValue().GetAsUTF8();
            case AE_NT_VX_NULL:
                return "NULL";
            case AE_NT_VX_PARAMETER:
                return "?";
            case AE_NT_VX_COUNTSTAR:
                return "COUNT(*)";
            case AE_NT_VX_AGGR_FN:
            {
                static const char* const NAMES[] = { "AVG", "COUNT", "COUNT*", "MAX", "MIN",
                                                     "STDDEV", "STDDEV_POP", "SUM", "VAR", "VAR_POP" };
                const AEAggrFunction* function = in_value->GetAsAggrFunction();
                return std::string(NAMES[function->GetFunctionID()]) + "(" +
                       ((SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier()) ? "DISTINCT " : "") +
                       Shape(function->GetOperand()) + ")";
            }
            default:
                return in_value->GetLogString().GetAsUTF8() + "(" + ShapeOfChildren(in_value, ", ") + ")";
        }
    }

    inline std::string AERewriteFixture::ShapeOfBoolean(const Vireo::SQLEngine::AEBooleanExpr* in_condition)
    {
        using namespace Vireo::SQLEngine;
        static const char* const OPERATORS[] = { " = ", " <> ", " > ", " >= ", " < ", " <= " };
        switch (in_condition->GetNodeType())
        {
            case AE_NT_BX_AND:
                return "(" + ShapeOfChildren(in_condition, " AND ") + ")";
            case AE_NT_BX_OR:
                return "(" + ShapeOfChildren(in_condition, " OR ") + ")";
            case AE_NT_BX_NOT:
                return "NOT " + Shape(in_condition->GetChild(0));
            case AE_NT_BX_BOOLEANTRUE:
                return "TRUE";
            case AE_NT_BX_COMPARISON:
                return Shape(in_condition->GetChild(0)) + OPERATORS[in_condition->GetAsComparison()->GetComparisonOp()] +
                       Shape(in_condition->GetChild(1));
            case AE_NT_BX_QUANTIFIEDCOMPARISON:
            {
                const AEQuantifiedComparison* quantified = in_condition->GetAsQuantifiedComparison();
                return Shape(in_condition->GetChild(0)) + OPERATORS[quantified->GetComparisonOp()] +
                       ((SE_QUANTIFIER_ALL == quantified->GetQuantifierType()) ? "ALL " : "ANY ") +
                       Shape(in_condition->GetChild(1));
            }
            case AE_NT_BX_LIKE:
            {
                const AENode* escape = (2 < in_condition->GetChildCount()) ? in_condition->GetChild(2) : nullptr;
                return Shape(in_condition->GetChild(0)) + " LIKE " + Shape(in_condition->GetChild(1)) +
                       ((nullptr == escape) ? "" : " ESCAPE " + Shape(escape));
            }
            case AE_NT_BX_NULL:
                return Shape(in_condition->GetChild(0)) + " IS NULL";
            case AE_NT_BX_IN:
            {
                const AENode* right = in_condition->GetChild(1);
                const std::string list = Shape(right);
                return Shape(in_condition->GetChild(0)) + " IN " +
                       ((AE_NT_VALUELIST == right->GetNodeType()) ? "(" + list + ")" : list);
            }
            case AE_NT_BX_EXISTS:
                return "EXISTS " + Shape(in_condition->GetChild(0));
            default:
                return in_condition->GetLogString().GetAsUTF8();
        }
    }

    inline std::string AERewriteFixture::Shape(const Vireo::SQLEngine::AENode* in_node)
    {
        using namespace Vireo::SQLEngine;
        if (nullptr == in_node)
        {
            return "<none>";
        }
        if (in_node->IsBooleanExpr())
        {
            return ShapeOfBoolean(in_node->GetAsBooleanExpr());
        }
        if (AE_NT_VALUELIST == in_node->GetNodeType())
        {
            return ShapeOfChildren(in_node, ", ");
        }
        if (in_node->IsValueExpr())
        {
            return ShapeOfValue(in_node->GetAsValueExpr());
        }
        switch (in_node->GetNodeType())
        {
            case AE_NT_RX_TABLE:
            {
                Vireo::Support::vireo_wstring name;
                in_node->GetAsRelationalExpr()->GetAsNamedRelationalExpr()->GetTableName(name);
                return name.GetAsUTF8();
            }
            case AE_NT_RX_SELECT:
                return "Select[" + Shape(in_node->GetChild(1)) + "](" + Shape(in_node->GetChild(0)) + ")";
            case AE_NT_RX_JOIN:
            {
                static const char* const TYPES = "ILRF";
                return std::string("Join") + TYPES[in_node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType()] + "[" +
                       Shape(in_node->GetChild(2)) + "](" + Shape(in_node->GetChild(0)) + ", " +
                       Shape(in_node->GetChild(1)) + ")";
            }
            case AE_NT_RX_CROSSJOIN:
                return "Cross(" + ShapeOfChildren(in_node, ", ") + ")";
            case AE_NT_RX_SUBQUERY:
                return "Sub(" + ShapeOfChildren(in_node, ", ") + ")";
            case AE_NT_STMT_QUERY:
                return "Query(" + ShapeOfChildren(in_node, ", ") + ")";
            default:
            {
                std::string name = in_node->GetLogString().GetAsUTF8();
                const size_t colon = name.find(':');
                name = (std::string::npos == colon) ? name : name.substr(0, colon);
                name = (0 == name.compare(0, 2, "AE")) ? name.substr(2) : name;
                return name + "(" + ShapeOfChildren(in_node, ", ") + ")";
            }
        }
    }
}

#endif
