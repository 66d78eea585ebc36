#include <functional>
#include <regex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"
#include "Support/DataRequest.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;

namespace
{
    std::string AssertionText(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "no assertion";
    }
}

// An engine assertion names its source as the engine's raise sites do: a
// source by its path under SQLEngine/, a header by its path from the tree's
// root, whichever folder the library was compiled in (a unity batch of the
// build folder, or a clone whose objects the compiler cache handed over).
TEST(ETAssertionSiteTest, AnAssertionNamesItsSourceUnderTheEngineNotTheBuildFolder)
{
    EngineTestHelpers::ETDataFactories factories;
    RowTablePtr table(new TestRowTable("B", { TypedColumn("b", SQL_INTEGER) }, {}, false));
    ETValueSubQuery subquery(AutoPtr<ETRelationalExpr>(new TestSubqueryRelation(table, 0)),
                             *table->GetSelectColumns()->GetColumn(0)->GetMetadata(), false, nullptr);
    subquery.Open();
    const std::string source = AssertionText([&] { subquery.Open(); });
    EXPECT_TRUE(std::regex_match(source, std::regex("Assertion Failed at Open:Executor/ETree/Value/"
                                                    "ETValueSubQuery\\.cpp:[0-9]+: !m_isOpen")))
        << source;

    ETValueList list;
    list.AddNode(SharedPtr<ETValueExpr>(new TestScriptedValue("item")));
    DataRequest request(SQL_INTEGER, false);
    const std::string header = AssertionText([&] { list.RetrieveData(1, request); });
    EXPECT_TRUE(std::regex_match(header, std::regex("Assertion Failed at GetNode:Include/SQLEngine/Executor/ETree/"
                                                    "ETNodeListT\\.h:[0-9]+: in_index < m_nodes\\.size\\(\\)")))
        << header;
}
