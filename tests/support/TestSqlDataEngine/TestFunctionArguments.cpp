#include "support/TestSqlDataEngine/TestFunctionArguments.h"

#include <sql.h>
#include <sqlext.h>
#include <stdexcept>

#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Length (leading precision of an interval), precision and scale; -1
        // keeps the type's default.
        TestColumnSpec FunctionArgumentColumn(const char* in_name, vireo_int16 in_sqlType, vireo_uint64 in_length,
                                              vireo_int16 in_precision = -1, vireo_int16 in_scale = -1)
        {
            return { in_name, in_sqlType, false, in_length, in_precision, in_scale, RUR::RUR_NULLABLE,
                     RUR::RUR_PRED_SEARCHABLE, RUR::RUR_WRITE, true, COLLATION_A, 2 };
        }
    }

    TestFunctionArguments::TestFunctionArguments(TestSqlDataEngine& in_engine) :
        m_engine(in_engine), m_table(new TestTable("F", Columns()))
    {
    }

    TestFunctionArguments::~TestFunctionArguments()
    {
    }

    std::vector<TestColumnSpec> TestFunctionArguments::Columns()
    {
        return { FunctionArgumentColumn("si", SQL_SMALLINT, 0),
                 FunctionArgumentColumn("i", SQL_INTEGER, 0),
                 FunctionArgumentColumn("dbl", SQL_DOUBLE, 0),
                 FunctionArgumentColumn("dec", SQL_DECIMAL, 0, 10, 2),
                 FunctionArgumentColumn("num", SQL_NUMERIC, 0, 6, 4),
                 FunctionArgumentColumn("v5", SQL_VARCHAR, 5),
                 FunctionArgumentColumn("v10", SQL_VARCHAR, 10),
                 FunctionArgumentColumn("v30", SQL_VARCHAR, 30),
                 FunctionArgumentColumn("v50", SQL_VARCHAR, 50),
                 FunctionArgumentColumn("v97", SQL_VARCHAR, 97),
                 FunctionArgumentColumn("v98", SQL_VARCHAR, 98),
                 FunctionArgumentColumn("v1000", SQL_VARCHAR, 1000),
                 FunctionArgumentColumn("v4000", SQL_VARCHAR, 4000),
                 FunctionArgumentColumn("v5000", SQL_VARCHAR, 5000),
                 FunctionArgumentColumn("w5", SQL_WVARCHAR, 5),
                 FunctionArgumentColumn("ts6", SQL_TYPE_TIMESTAMP, 0, 6),
                 FunctionArgumentColumn("d", SQL_TYPE_DATE, 0),
                 FunctionArgumentColumn("t", SQL_TYPE_TIME, 0),
                 FunctionArgumentColumn("isec", SQL_INTERVAL_SECOND, 5, 3),
                 FunctionArgumentColumn("ids", SQL_INTERVAL_DAY_TO_SECOND, 2, 3),
                 FunctionArgumentColumn("bin", SQL_VARBINARY, 16) };
    }

    AEValueList* TestFunctionArguments::Build(const std::string& in_arguments)
    {
        m_trees.push_back(m_engine.Parse("SELECT " + in_arguments + " FROM F"));
        PSParseNode* selectList = TestParseTreeBuilder::FindFirst(m_trees.back()->GetRootNode(), PS_NT_SELECT_LIST);
        if (nullptr == selectList)
        {
            throw std::logic_error("no select list in: " + in_arguments);
        }
        m_scopes.push_back(AEQueryScope::CreateQueryScope(m_engine));
        m_scopes.back()->AddTableSymbol(m_table.get());
        m_scopes.back()->SetCurrentClause(AE_QS_SELECT_LIST);
        AESelectListBuilder builder(m_scopes.back());
        m_lists.emplace_back(builder.Build(selectList).Relinquish());
        return m_lists.back().get();
    }
}
}
