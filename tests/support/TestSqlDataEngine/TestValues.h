#ifndef VIREO_TESTS_TESTVALUES_H
#define VIREO_TESTS_TESTVALUES_H

#include <string>

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

// Literal values written as in SQL, for tables of engine test cases keyed
// by the SQL they stand for.
namespace Vireo
{
namespace TestSqlEngine
{
    // 'abc' (character), N'abc' (wide character), 12 (unsigned integer),
    // 2.5 (decimal), 1E3 (approximate), DATE '2020-01-02', TIMESTAMP
    // '2020-01-02 03:04:05',
    // INTERVAL '5' DAY or INTERVAL '5' DAY TO HOUR(4) (the leading
    // precision in parentheses, 2 without). Anything else fails the
    // assertion.
    Support::SharedPtr<SQLEngine::AEValueExpr> MakeLiteralValue(const std::string& in_sql);
}
}

#endif
