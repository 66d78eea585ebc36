/*
 * Gives the relational and statement node tests a common base: an engine, one query scope and
 * short factories that turn names and column numbers into AE nodes. A test usually goes from
 * Source to Table, then to Ref or Column for references into it, and gathers values with List
 * before handing them to the node it checks. AutoPtr results have one owner and are moved or
 * relinquished into a parent, while SharedPtr values can be held by the test and the tree
 * together. TearDown compares the live counts with zero, so a leftover reference fails the test
 * that kept it. The free functions after the fixture pair one exception type with its expected
 * SQLSTATE, component and message key.
 */
#ifndef VIREO_TESTS_SQLENGINE_AERELATIONALFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AERELATIONALFIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace EngineTestHelpers
{
    // A row-count statement over one value list, standing for the
    // data-changing statements the tests need only the shape of.
    class TestRowCountStatement :
        public Vireo::SQLEngine::AEUnaryExprT<Vireo::SQLEngine::AERowCountStatement, Vireo::SQLEngine::AEValueList,
                                              Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList>>
    {
    public:
        // The default argument is evaluated at each call, so two statements built without
        // arguments get separate empty lists, never a null one.
        explicit TestRowCountStatement(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList> in_list =
                Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList>(new Vireo::SQLEngine::AEValueList())) :
            AEUnaryExprT(std::move(in_list))
        {
        }

        // Goes straight to the visitor's default handler, so no handler for a particular statement
        // type is chosen for this node.
        void AcceptVisitor(Vireo::SQLEngine::AENodeVisitor& in_visitor) override
        {
            in_visitor.DefaultVisit(this);
        }

        // The caller owns the returned copy and should put it in an owning pointer at once.
        TestRowCountStatement* Clone() const override
        {
            return new TestRowCountStatement(*this);
        }

        // Borrows the type of a GRANT statement, so code that switches on the node type treats
        // this node as one.
        Vireo::SQLEngine::AENodeType GetNodeType() const override
        {
            return Vireo::SQLEngine::AE_NT_STMT_GRANT;
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"TestRowCountStatement");
        }

        const Vireo::RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
        {
            return Vireo::RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT;
        }

    private:
        // Private, so code outside the class has to copy through Clone.
        TestRowCountStatement(const TestRowCountStatement&) = default;
    };

    // The engine harness, a query scope, and tables of the data source as
    // the relational and statement nodes meet them. Every test must end
    // without a live data-source table or test node.
    class AERelationalFixture : public testing::Test
    {
    protected:
        typedef Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr> RelationPtr;
        typedef Vireo::Support::SharedPtr<Vireo::SQLEngine::AEColumn> ColumnPtr;

        AERelationalFixture() : m_scope(new Vireo::SQLEngine::AEQueryScope())
        {
        }

        // Runs after the locals of the test body are gone but before the fixture's members are
        // destroyed. A derived fixture that keeps nodes or tables in a member must therefore
        // release them first and call this last.
        void TearDown() override
        {
            EXPECT_EQ(0, Vireo::TestSqlEngine::TestDataSourceTable::Live());
            EXPECT_EQ(0, Vireo::TestSqlEngine::LiveTestNodes());
        }

        // INTEGER columns of the given names.
        static std::vector<Vireo::TestSqlEngine::TestColumnSpec> IntegerColumns(
            const std::vector<std::string>& in_names);

        // A data-source table "c.s.t", "s.t" or "t" of INTEGER columns.
        static Vireo::TestSqlEngine::DataSourceTablePtr Source(const std::string& in_name,
                                                               const std::vector<std::string>& in_columns)
        {
            // Column numbers in the tests are positions in in_columns, counted from 0: with { "k",
            // "g", "v" } column 2 is v.
            return Vireo::TestSqlEngine::MakeDataSourceTable(in_name, IntegerColumns(in_columns));
        }

        // A table node over a data-source table, aliased when in_alias is given.
        static Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> Table(
            const Vireo::TestSqlEngine::DataSourceTablePtr& in_source, const char* in_alias = nullptr)
        {
            // The reference count lives in the object, so a second SharedPtr made from the raw
            // pointer shares the count with in_source.
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> table(new Vireo::SQLEngine::AETable(
                Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtResultSet>(in_source.Get())));
            // Without an alias the name is left alone and the table goes by its source name:
            // "c.s.sales" is then found as sales.
            if (nullptr != in_alias)
            {
                table->SetCorName(W(in_alias));
            }
            return table;
        }

        // A reference to column in_column of a named relation, in the scope.
        ColumnPtr Ref(Vireo::SQLEngine::AENamedRelationalExpr& in_relation, vireo_uint16 in_column)
        {
            // The column refers to in_relation by address. Passing ownership of the relation to a
            // parent later is fine, because the node itself does not move.
            return ColumnPtr(new Vireo::SQLEngine::AEColumn(&in_relation, in_column, m_scope));
        }

        // A list of the given values, in order.
        static Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList> List(
            const std::vector<Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>>& in_values)
        {
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList> list(new Vireo::SQLEngine::AEValueList());
            for (const Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>& value : in_values)
            {
                // Adds the given object itself, so a test that kept its own pointer can compare it
                // with what the tree returns.
                list->AddNode(value);
            }
            return list;
        }

        // An unsigned integer or a character literal as the statement writes
        // it ("'x'").
        static Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Integer(const char* in_text)
        {
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(
                new Vireo::SQLEngine::AELiteral(Vireo::SQLEngine::PS_LITERAL_USINT, W(in_text), false, true));
        }

        // The quotes belong to in_text. A PIVOT entry made from "'a'" still gives a column named
        // a, without them.
        static Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Text(const char* in_text)
        {
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(
                new Vireo::SQLEngine::AELiteral(Vireo::SQLEngine::PS_LITERAL_CHARSTR, W(in_text), false, true));
        }

        // Ref as a value.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Column(
            Vireo::SQLEngine::AENamedRelationalExpr& in_relation, vireo_uint16 in_column)
        {
            // The new pointer takes its reference while the temporary from Ref still holds one, so
            // the count cannot drop to zero in between.
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(Ref(in_relation, in_column).Get());
        }

        // Met before any file-local helper of the same name in a unity batch.
        static Vireo::Support::vireo_wstring W(const char* in_text)
        {
            // The qualification is needed: a plain W here would find this member again and recurse
            // without end.
            return EngineTestHelpers::W(in_text);
        }

        static std::string U8(const Vireo::Support::vireo_wstring& in_text)
        {
            return EngineTestHelpers::U8(in_text);
        }

        static std::string NameOf(const Vireo::RUR::IColumn& in_column)
        {
            Vireo::Support::vireo_wstring name;
            in_column.GetName(name);
            return name.GetAsUTF8();
        }

        // Declared before m_scope, so the engine is built first and destroyed last, after the
        // fixture has let go of the scope.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEQueryScope> m_scope;
    };

    // The inline is needed because more than one test source includes this header; without it the
    // linker would meet the definition twice.
    inline std::vector<Vireo::TestSqlEngine::TestColumnSpec> AERelationalFixture::IntegerColumns(
        const std::vector<std::string>& in_names)
    {
        std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns;
        for (const std::string& name : in_names)
        {
            columns.push_back(Vireo::TestSqlEngine::TypedColumn(name, 4 /* SQL_INTEGER */));
        }
        return columns;
    }

    // The engine's internal errors with the site's fixed source text.
    inline void ExpectInvalidArgumentAt(const std::function<void()>& in_action, const char* in_file)
    {
        // in_file is a source path without its extension and names the place that throws, which
        // need not be the node's own source. A null clause given to a scope node is reported from
        // "Include/SQLEngine/AETree/AEBinaryExprT".
        ExpectError<Vireo::SQLEngine::SEInvalidArgumentException>(
            in_action, { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument", { in_file, "*" } });
    }

    // Differs from its neighbours in two ways: the component is SUPPORT_ERROR, and the operation
    // comes before the file in the parameters.
    inline void ExpectInvalidOperationAt(const std::function<void()>& in_action, const char* in_operation,
                                         const char* in_file)
    {
        ExpectError<Vireo::SQLEngine::SEInvalidOperationException>(
            in_action, { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation", { in_operation, in_file, "*" } });
    }

    inline void ExpectInvalidAetAt(const std::function<void()>& in_action, const char* in_file)
    {
        ExpectError<Vireo::SQLEngine::AEInvalidAetException>(
            in_action, { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidAET", { in_file, "*" } });
    }

    // Fits calls made at the wrong time, such as asking a WITH clause for its scope identifier
    // before a scope node holds it.
    inline void ExpectLogicErrorAt(const std::function<void()>& in_action, const char* in_file)
    {
        ExpectError<Vireo::SQLEngine::SELogicErrorException>(
            in_action, { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError", { in_file, "*" } });
    }

    // A SQL error of the engine's table.
    inline void ExpectEngineSqlError(const std::function<void()>& in_action, const char* in_sqlState, const char* in_key,
                               const std::vector<std::string>& in_params)
    {
        // The state is left to the caller because it varies: a duplicated column name gives 42000,
        // a VALUES row of the wrong length 21S01. in_params must follow the order of the message,
        // as in { "3", "2" } for three columns wanted and two values given.
        ExpectError<Vireo::SQLEngine::SESqlErrorException>(
            in_action, { in_sqlState, Vireo::Support::SQL_ENGINE_ERROR, in_key, in_params });
    }
}

#endif
