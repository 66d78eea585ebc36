/*
 * Loads the message text for each error key in a table and checks that it exists and shows its
 * parameters. A row gives the key, the component whose texts hold it and the number of parameters.
 * The test fills that many recognisable values in, renders the text through the engine's message
 * source and searches the result for them. No query is built; the engine serves only to supply the
 * source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/IMessageSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::Support;
using Vireo::TestSqlEngine::TestSqlDataEngine;

// Every key the query builders raise, and the nodes they build, has a text
// in its component's file, and the text shows each parameter the raise site
// gives it.
TEST(AEBuilderMessagesTest, EveryBuilderKeyRendersItsParameters)
{
    struct KeyRow
    {
        const char* m_key;
        // Part of the lookup and not just a label: InvalidArgument is listed under both
        // SQL_ENGINE_ERROR and SUPPORT_ERROR, and each must have its own text.
        vireo_int32 m_component;
        // Has to equal the number of values the raise site passes. If it is larger than the text
        // uses, the search for the extra value fails.
        size_t m_paramCount;
    };
    // A key newly raised by a builder needs a row here to be covered. Rows with a count of 0 check
    // only that the text is found, is not empty and has no percent sign.
    const KeyRow rows[] = {
        { "InvalidParseTree", SQL_ENGINE_ERROR, 2 },
        { "InvalidArgument", SQL_ENGINE_ERROR, 2 },
        { "LogicError", SQL_ENGINE_ERROR, 2 },
        { "InvalidAET", SQL_ENGINE_ERROR, 2 },
        { "InvalidOperation", SUPPORT_ERROR, 3 },
        { "InvalidArgument", SUPPORT_ERROR, 2 },
        { "NonGroupingColInSelList", SQL_ENGINE_ERROR, 1 },
        { "DynParamNotAllowed", SQL_ENGINE_ERROR, 1 },
        { "ExprInGroupByNotRowBased", SQL_ENGINE_ERROR, 0 },
        { "OrderByExprNotInSelectDistinct", SQL_ENGINE_ERROR, 0 },
        { "OrderByExprNotInSelectList", SQL_ENGINE_ERROR, 0 },
        { "OrderByInSubQueryWithoutTop", SQL_ENGINE_ERROR, 0 },
        { "NoColumnNameSpecifiedRelationNameUnknown", SQL_ENGINE_ERROR, 1 },
        { "AggrFunctionInWhere", SQL_ENGINE_ERROR, 0 },
        { "AggrFunctionInOn", SQL_ENGINE_ERROR, 0 },
        { "MultiExprsInSubQuery", SQL_ENGINE_ERROR, 0 },
        { "LikePredicateRequiresCharTypes", SQL_ENGINE_ERROR, 0 },
        { "InvalidNumberColumnsSet", SQL_ENGINE_ERROR, 1 },
        { "IncompatibleSetColumnTypes", SQL_ENGINE_ERROR, 3 },
        { "TableValueConstructorRowsInconsistentCardinality", SQL_ENGINE_ERROR, 0 },
        { "InvalidNumberInsertValues", SQL_ENGINE_ERROR, 2 },
        { "RecursiveWithClauseNotSupported", SQL_ENGINE_ERROR, 0 },
        { "SearchOrCycleClauseWithoutRecursive", SQL_ENGINE_ERROR, 0 },
        { "CorrelationSpecInvalidNumColumns", SQL_ENGINE_ERROR, 3 },
        { "CteNameNotUniqueWithinWithClause", SQL_ENGINE_ERROR, 1 },
        { "TableOrViewNotFound", SQL_ENGINE_ERROR, 1 },
        { "MultiPartColNameNotBound", SQL_ENGINE_ERROR, 1 },
        // The rest of the errors the builders and value nodes raise.
        { "MaxPrecisionExceeded", SQL_ENGINE_ERROR, 2 },
        { "AggrFunctionAliasInPivot", SQL_ENGINE_ERROR, 0 },
        { "AggrFnAndSubQueryInGroupBy", SQL_ENGINE_ERROR, 0 },
        { "AggrFunctionNotInSelListOrHaving", SQL_ENGINE_ERROR, 0 },
        { "DuplicatedColumnName", SQL_ENGINE_ERROR, 1 },
        { "IncompatibleBinaryOperandTypes", SQL_ENGINE_ERROR, 3 },
        { "IncompatibleColumnTypes", SQL_ENGINE_ERROR, 1 },
        { "InvalidColumnPrefix", SQL_ENGINE_ERROR, 1 },
        { "InvalidOperandTypeForSetFn", SQL_ENGINE_ERROR, 2 },
        { "InvalidOrderByExpression", SQL_ENGINE_ERROR, 0 },
        { "InvalidOrderByColumn", SQL_ENGINE_ERROR, 1 },
        { "NoColumnNameSpecified", SQL_ENGINE_ERROR, 2 },
        { "NonUniqueColRef", SQL_ENGINE_ERROR, 1 },
        { "OrderByPositionNumberOutOfRange", SQL_ENGINE_ERROR, 0 },
        { "TableOrCorNameNotUnique", SQL_ENGINE_ERROR, 1 },
        { "TableRefMatchesMultipleCtes", SQL_ENGINE_ERROR, 1 },
        { "DmlOnCteNotSupported", SQL_ENGINE_ERROR, 0 },
        { "InvalidSqlDataTypeSpecified", SQL_ENGINE_ERROR, 1 },
        { "OddNumberHexDigitsNotSupported", SQL_ENGINE_ERROR, 1 },
        { "ColumnNotFound", SQL_ENGINE_ERROR, 1 },
        { "ColumnNotReferToUnpivotOperand", SQL_ENGINE_ERROR, 1 },
        { "StoredProcedureNotFound", SQL_ENGINE_ERROR, 1 },
        { "CannotQueryParameterValueDuringPassdown", SQL_ENGINE_ERROR, 0 },
        { "CatalogNotSupported", SQL_ENGINE_ERROR, 0 },
        { "SchemaNotSupported", SQL_ENGINE_ERROR, 0 },
        { "LOBInOrderByOrGroupBy", SQL_ENGINE_ERROR, 0 },
    };
    TestSqlDataEngine engine;
    SharedPtr<IMessageSource> source = engine.GetMessageSource();
    for (const KeyRow& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        std::vector<vireo_wstring> params;
        for (size_t i = 0; i < row.m_paramCount; ++i)
        {
            // A count of 3 gives param1x, param2x and param3x. The closing x keeps one name from
            // being found inside a longer one, as param1 would be inside param10, so each value
            // must appear in its own right.
            params.push_back(vireo_wstring::CreateFromUTF8("param" + std::to_string(i + 1) + "x"));
        }
        vireo_wstring text;
        // A start value that LoadMessage has to overwrite; if it is still -1 afterwards, no code
        // was delivered for the key.
        vireo_int32 code = -1;
        // The text and the code come back through the last two arguments.
        source->LoadMessage("en-US", vireo_wstring::CreateFromUTF8(row.m_key), row.m_component, params, text, code);
        EXPECT_NE(-1, code);
        const std::string rendered = text.GetAsUTF8();
        EXPECT_FALSE(rendered.empty());
        // A percent sign left in the text counts as a placeholder that was not filled. For the
        // same reason, none of these messages may contain a literal percent sign.
        EXPECT_EQ(std::string::npos, rendered.find('%')) << rendered;
        for (const vireo_wstring& param : params)
        {
            // Only the presence of each value is checked, so a translation or rewording may put
            // them in another order.
            EXPECT_NE(std::string::npos, rendered.find(param.GetAsUTF8())) << rendered;
        }
    }
}
