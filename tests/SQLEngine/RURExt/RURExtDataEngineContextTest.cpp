/*
 * Exercises the engine context through the TestSqlDataEngine harness: its copied properties, the
 * coercion handler and conversions table reached through its behavior provider, and its list of
 * registered parameters. Each test builds its own engine, takes the context from GetContext and
 * goes on from there to the provider and the handler, so no state passes from one test to the
 * next. The order of calls matters: a connection property is fixed for the context once it has
 * been read, and the recording handler is selected before the context is first requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IStatement.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/AttributeData.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::RUR::RURColumnMetadata;
using EngineTestHelpers::ExpectError;
using Vireo::TestSqlEngine::TestCoercionHandler;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Builds metadata for one SQL type code. The returned AutoPtr owns the object, so a test must
    // keep it in a named variable for as long as it passes references or raw pointers to it.
    AutoPtr<SqlTypeMetadata> Type(vireo_int16 in_type)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                            ->CreateNewSqlTypeMetadata(in_type, false, ZUZ_BUFFER_OWNED));
    }
}

TEST(RURExtDataEngineContextTest, PropertiesAreCopiedOnTheFirstRead)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    EXPECT_NE(nullptr, context.GetStatement());
    EXPECT_EQ(&engine.GetConnection(), context.GetStatement()->GetParentConnection());

    // The context already exists at this point, yet the read below returns "first". This property
    // is therefore copied when it is first read, not when the context is made.
    engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG,
                                       AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"first")));
    EXPECT_EQ("first", context.GetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG)->GetWStringValue().GetAsUTF8());
    // The context now holds its own copy, so a change on the connection must not reach it and the
    // next read still gives "first".
    engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG,
                                       AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"second")));
    EXPECT_EQ("first", context.GetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG)->GetWStringValue().GetAsUTF8());

    // The base node hook does nothing and succeeds.
    Vireo::TestSqlEngine::TestTerminal node("n");
    EXPECT_TRUE(node.UpdateMetadata(&context));

    // A null first argument makes the constructor throw, so the object named here never comes into
    // being.
    ExpectError<SEInvalidArgumentException>(
        [&engine] { RURExtDataEngineContext nothing(nullptr, &engine); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "RURExt/RURExtDataEngineContext", "*" } });
}

TEST(RURExtDataEngineContextTest, TheDefaultHooksDecline)
{
    TestSqlDataEngine engine;
    ICoercionHandler* handler = engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
    // The cast gives null both for a missing handler and for one of another class, so one check
    // covers both. It is an ASSERT because the lines below dereference the handler.
    ASSERT_NE(nullptr, dynamic_cast<RURExtCoercionHandler*>(handler));
    EXPECT_EQ(nullptr, engine.GetTestCoercionHandler());

    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> text = Type(SQL_VARCHAR);
    // The array holds borrowed pointers, so both AutoPtrs above have to outlive the span built
    // from it.
    const SqlTypeMetadata* candidates[] = { integer.Get(), text.Get() };
    // An empty AutoPtr is how a handler declines to choose a type. The default handler is expected
    // to do so for these hooks, even for two equal types.
    EXPECT_TRUE(handler->CoerceComparisonType(*integer, *text).IsNull());
    EXPECT_TRUE(handler->CoerceInType(*integer, Span<const SqlTypeMetadata* const>(candidates, 2)).IsNull());
    EXPECT_TRUE(handler->CoerceLikeType(*text, *text).IsNull());
    EXPECT_TRUE(handler->CoercePlusType(*integer, *integer).IsNull());
    EXPECT_TRUE(handler->CoerceUnionType(*integer, *text).IsNull());
    EXPECT_TRUE(handler->CoerceOtherType(*integer, *text).IsNull());
    EXPECT_TRUE(handler->CoerceAggrFunctionType(SE_FUNCT_SUM, *integer).IsNull());

    RURColumnMetadata left{ SharedPtr<Vireo::RUR::ICollation>() };
    RURColumnMetadata right{ SharedPtr<Vireo::RUR::ICollation>() };
    RURColumnMetadata result{ SharedPtr<Vireo::RUR::ICollation>() };
    // Nullability is set beforehand so that the check after the four column hooks can show that
    // they left the result as it was.
    result.m_nullable = Vireo::RUR::RUR_NO_NULLS;
    handler->CoerceOtherColumnMetadata(left, right, result);
    handler->CoerceUnionColumnMetadata(left, right, result);
    handler->CoerceLikeColumnMetadata(left, right, nullptr, &result);
    handler->CoerceAggrFunctionColumnMetadata(SE_FUNCT_MAX, left, result);
    EXPECT_EQ(Vireo::RUR::RUR_NO_NULLS, result.m_nullable);

    // The harness's conversions table: every pair converts until a test
    // says otherwise.
    ISupportedConversions* conversions = engine.GetContext().GetCustomBehaviorProvider()->GetSupportedConversions();
    ASSERT_NE(nullptr, conversions);
    EXPECT_TRUE(conversions->IsSupportedConversion(SQL_INTEGER, SQL_CHAR));
    // The table distinguishes direction: switching off INTEGER to CHAR leaves CHAR to INTEGER on.
    // The interface pointer fetched earlier sees the change, with no need to ask the provider
    // again.
    engine.SetSupportedConversion(SQL_INTEGER, SQL_CHAR, false);
    EXPECT_FALSE(conversions->IsSupportedConversion(SQL_INTEGER, SQL_CHAR));
    EXPECT_TRUE(conversions->IsSupportedConversion(SQL_CHAR, SQL_INTEGER));

    // A provider reports nothing before it is initialized.
    RURExtCustomBehaviorProvider bare;
    EXPECT_EQ(nullptr, bare.GetCoercionHandler());
    EXPECT_EQ(nullptr, bare.GetSupportedConversions());
}

TEST(RURExtDataEngineContextTest, TheTestHandlerRecordsAndAnswers)
{
    TestSqlDataEngine engine;
    // Selected before the first GetContext call, so that the provider of the new context hands out
    // the recording handler.
    engine.UseTestCoercionHandler();
    ICoercionHandler* handler = engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
    TestCoercionHandler* recording = engine.GetTestCoercionHandler();
    // Both pointers must name one object. Otherwise the answers set through one would not steer
    // the calls made through the other.
    ASSERT_EQ(handler, recording);

    // Answers are keyed by method name. A method with no entry declines, as CoerceMinusType does
    // below.
    recording->m_types["CoerceComparisonType"] = SQL_DOUBLE;
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> answer = handler->CoerceComparisonType(*integer, *integer);
    ASSERT_FALSE(answer.IsNull());
    EXPECT_EQ(SQL_DOUBLE, answer->GetSqlType());
    EXPECT_TRUE(handler->CoerceMinusType(*integer, *integer).IsNull());
    RURColumnMetadata column{ SharedPtr<Vireo::RUR::ICollation>() };
    handler->CoerceAggrFunctionColumnMetadata(SE_FUNCT_MIN, column, column);
    // The call is recorded before the exception leaves it, which is why CoerceLikeType still
    // appears as the last entry of m_calls.
    recording->m_throwing.insert("CoerceLikeType");
    EXPECT_THROW(handler->CoerceLikeType(*integer, *integer), ErrorException);
    // The outer parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{ "CoerceComparisonType", "CoerceMinusType",
                                         "CoerceAggrFunctionColumnMetadata", "CoerceLikeType" }),
              recording->m_calls);
}

// Taking the registered parameters leaves the context with none: the next
// statement's marker 1 gets its slot, and the taken lists keep theirs.
TEST(RURExtDataEngineContextTest, TakenParametersLeaveTheContextEmpty)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    // The SharedPtrs keep the parameters alive in the test, so the raw pointers compared below
    // stay valid after the context has given its lists away.
    SharedPtr<AEParameter> first(new AEParameter(1, false, &context));
    SharedPtr<AEParameter> defaulted(new AEParameter(0xFFFF, true, &context));
    context.AddParameter(first.Get());
    context.AddParameter(defaulted.Get());

    const RURExtStatementParameters taken = context.TakeParameters();
    // The full list keeps the order of registration, while the other two split it: the parameter
    // numbered 1 is non-default and the one made with 0xFFFF and true is a default.
    EXPECT_EQ((std::vector<AEParameter*>{ first.Get(), defaulted.Get() }), taken.GetParameters());
    EXPECT_EQ(std::vector<AEParameter*>{ first.Get() }, taken.GetNonDefaultParameters());
    EXPECT_EQ(std::vector<AEParameter*>{ defaulted.Get() }, taken.GetDefaultParameters());
    EXPECT_TRUE(context.GetParameters().empty());
    EXPECT_TRUE(context.GetNonDefaultParameters().empty());
    EXPECT_TRUE(context.GetDefaultParameters().empty());

    SharedPtr<AEParameter> next(new AEParameter(1, false, &context));
    context.AddParameter(next.Get());
    EXPECT_EQ(std::vector<AEParameter*>{ next.Get() }, context.GetNonDefaultParameters());
    EXPECT_EQ(std::vector<AEParameter*>{ first.Get() }, taken.GetNonDefaultParameters());

    context.ClearParameters();
    EXPECT_TRUE(context.GetParameters().empty());
    EXPECT_TRUE(context.GetNonDefaultParameters().empty());
    // Clearing frees slot 1 as taking does, so even the same parameter object can be registered a
    // second time.
    context.AddParameter(next.Get());
    EXPECT_EQ(std::vector<AEParameter*>{ next.Get() }, context.GetNonDefaultParameters());
}
