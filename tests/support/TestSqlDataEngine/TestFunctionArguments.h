#ifndef VIREO_TESTS_TESTFUNCTIONARGUMENTS_H
#define VIREO_TESTS_TESTFUNCTIONARGUMENTS_H

#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

namespace Vireo
{
namespace TestSqlEngine
{
    class TestSqlDataEngine;

    // The arguments of a function call as the call builder hands them over:
    // the select list of "SELECT <arguments> FROM F", built by the engine's
    // select-list builder over the table F of Columns(). Keywords are written
    // as quoted literals ('SQL_TSI_DAY', 'SECOND', 'VARCHAR').
    class TestFunctionArguments
    {
    public:
        explicit TestFunctionArguments(TestSqlDataEngine& in_engine);

        ~TestFunctionArguments();

        // The list; it and its nodes live as long as this object.
        SQLEngine::AEValueList* Build(const std::string& in_arguments);

        // The columns of F, one per type the typing rules tell apart:
        // si SMALLINT, i INTEGER, dbl DOUBLE, dec DECIMAL(10,2),
        // num NUMERIC(6,4), v5 v10 v30 v50 v97 v98 v1000
        // v4000 v5000 VARCHAR(n), w5 WVARCHAR(5), ts6 TIMESTAMP(6), d DATE,
        // t TIME, isec INTERVAL SECOND(5,3), ids INTERVAL DAY TO SECOND(3)
        // and bin VARBINARY(16).
        static std::vector<TestColumnSpec> Columns();

    private:
        TestFunctionArguments(const TestFunctionArguments&) = delete;
        TestFunctionArguments& operator=(const TestFunctionArguments&) = delete;

        TestSqlDataEngine& m_engine;
        std::unique_ptr<TestTable> m_table;
        std::vector<Support::SharedPtr<SQLEngine::AEQueryScope>> m_scopes;
        std::vector<std::unique_ptr<SQLEngine::PSRootParseNode>> m_trees;
        // Last, so that the lists go before the table their columns name.
        std::vector<std::unique_ptr<SQLEngine::AEValueList>> m_lists;
    };
}
}

#endif
