/*
 * Checks three kinds of function call node: the plain scalar function, CAST with its optional
 * format, and the custom function that wraps a function object of the data store. Small builders
 * make a call from a name, an ID and column names, and hand it the argument list and the expected
 * argument types. The tests then follow a call through naming, comparison, copying, and taking and
 * resetting its arguments. The last ones run UpdateMetadata, which can keep the call's types,
 * replace them or fail without touching them.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;

namespace
{
    // Returned in an AutoPtr so that a type nobody takes is freed; code that fills a vector of
    // bare pointers has to call Relinquish.
    AutoPtr<SqlTypeMetadata> ScalarFnType(vireo_int16 in_sqlType)
    {
        return AutoPtr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                              ZUZ_BUFFER_OWNED));
    }

    class AEScalarFnTest : public AEValueFixture
    {
    protected:
        // Arguments "T.a" and the like; none: no list at all.
        AutoPtr<AEValueList> Arguments(const std::vector<std::string>& in_arguments)
        {
            if (in_arguments.empty())
            {
                // A null list is not the same as an empty one: it is what makes a call report no
                // children at all.
                return AutoPtr<AEValueList>();
            }
            AutoPtr<AEValueList> list(new AEValueList());
            for (const std::string& argument : in_arguments)
            {
                list->AddNode("?" == argument ? m_engine.MakeParameter() : Value(argument));
            }
            return list;
        }

        // A DOUBLE call of the function with one expected DOUBLE per argument.
        static AutoPtr<AEScalarFn> Call(const char* in_name, SEScalarFnID in_id, AutoPtr<AEValueList> in_arguments)
        {
            // Nothing owns these bare pointers until the constructor takes them over and empties
            // the vector.
            std::vector<SqlTypeMetadata*> expected;
            // Has to be read before in_arguments is moved into the node below. A null list counts
            // as 0 and so gives no expected types.
            const vireo_uint32 count = in_arguments.IsNull() ? 0 : in_arguments->GetChildCount();
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                expected.push_back(ScalarFnType(SQL_DOUBLE).Relinquish());
            }
            return AutoPtr<AEScalarFn>(new AEScalarFn(W(in_name), in_id, ScalarFnType(SQL_DOUBLE),
                                                      AutoPtr<RUR::RURColumnMetadata>(), std::move(in_arguments),
                                                      expected));
        }

        AutoPtr<AEScalarFn> Call(const char* in_name, SEScalarFnID in_id, const std::vector<std::string>& in_arguments)
        {
            return Call(in_name, in_id, Arguments(in_arguments));
        }

        AutoPtr<AEScalarFn> Cast(const char* in_format)
        {
            // CAST is built without expected argument types although it has one argument.
            std::vector<SqlTypeMetadata*> expected;
            // A null in_format becomes a null string, which stands for a CAST without a format.
            return AutoPtr<AEScalarFn>(new AECastFn(W("CAST"), SE_FN_CAST, ScalarFnType(SQL_VARCHAR),
                                                    AutoPtr<RUR::RURColumnMetadata>(), Arguments({ "T.a" }), expected,
                                                    (nullptr == in_format) ? vireo_wstring() : W(in_format)));
        }

        AutoPtr<AECustomScalarFn> Custom(const char* in_name, size_t in_expected,
                                         const std::vector<std::string>& in_arguments)
        {
            // The function declares in_expected INTEGER parameters and a BIGINT result. That
            // number is independent of the arguments passed, so Custom("myfn", 2, { "T.a" }) is a
            // two-parameter function called with one.
            SharedPtr<TestScalarFunction> function(
                new TestScalarFunction(in_name, std::vector<vireo_int16>(in_expected, SQL_INTEGER), SQL_BIGINT));
            return AutoPtr<AECustomScalarFn>(new AECustomScalarFn(SharedPtr<RURExtScalarFunction>(function.Get()),
                                                                  Arguments(in_arguments)));
        }
    };
}

TEST_F(AEScalarFnTest, EachFunctionNodeNamesItsKindAndFunction)
{
    // A CAST logs its format and not its function name. The format is put in double quotes and a
    // quote inside it is doubled, so a"b is logged as "a""b"; with no format nothing follows the
    // colon and space.
    const struct
    {
        // Held as the common base class, so each row gives up its concrete pointer with Relinquish
        // and wraps it again.
        AutoPtr<AEValueExpr> m_node;
        AENodeType m_type;
        const char* m_log;
    } rows[] = {
        { AutoPtr<AEValueExpr>(Call("ABS", SE_FN_ABS, { "T.a" }).Relinquish()), AE_NT_VX_SCALAR_FN, "AEScalarFn: ABS" },
        { AutoPtr<AEValueExpr>(Cast(nullptr).Relinquish()), AE_NT_VX_CAST_FN, "AECastFn: " },
        { AutoPtr<AEValueExpr>(Cast("").Relinquish()), AE_NT_VX_CAST_FN, "AECastFn: " },
        { AutoPtr<AEValueExpr>(Cast("a\"b").Relinquish()), AE_NT_VX_CAST_FN, "AECastFn: FORMAT: \"a\"\"b\"" },
        { AutoPtr<AEValueExpr>(Custom("myfn", 1, { "T.a" }).Relinquish()), AE_NT_VX_CUSTOM_SCALAR_FN,
          "AECustomScalarFn: myfn" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        EXPECT_EQ(row.m_type, row.m_node->GetNodeType());
        EXPECT_EQ(row.m_log, row.m_node->GetLogString().GetAsUTF8());
        EXPECT_TRUE(row.m_node->IsUnnamed());
    }
}

TEST_F(AEScalarFnTest, MoreThanTwoArgumentsNameAConversionType)
{
    // The function stays CONVERT and just the number of arguments grows from 0 to 3; the answer
    // turns true at the third.
    const struct
    {
        std::vector<std::string> m_arguments;
        bool m_convertType;
    } rows[] = { { {}, false }, { { "T.a" }, false }, { { "T.a", "T.b" }, false }, { { "T.a", "T.b", "T.c" }, true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_arguments.size());
        EXPECT_EQ(row.m_convertType, Call("CONVERT", SE_FN_CONVERT, row.m_arguments)->HasConvertTypeParameter());
    }
}

// A call without arguments has no children, and one null dependency.
TEST_F(AEScalarFnTest, ACallWithoutArgumentsHasNoChild)
{
    // This one passes a null list directly, while the custom call gets its null list from
    // Arguments, which turns an empty vector into one.
    AutoPtr<AEValueExpr> now(Call("NOW", SE_FN_NOW, AutoPtr<AEValueList>()).Relinquish());
    AutoPtr<AEValueExpr> custom(Custom("myfn", 0, {}).Relinquish());
    for (AEValueExpr* node : { now.Get(), custom.Get() })
    {
        SCOPED_TRACE(node->GetLogString().GetAsUTF8());
        EXPECT_EQ(0u, node->GetChildCount());
        // Index 0 is the place of the argument list, so asking for it when there is no list is an
        // invalid operation. Index 1 lies beyond that single place and is an invalid argument,
        // with or without arguments.
        ExpectInvalidOperation([&] { node->GetChild(0); }, "GetChild");
        ExpectInvalidArgument([&] { node->GetChild(1); });
        std::vector<AENode*> dependencies;
        node->GetDirectDependencies(dependencies);
        // A missing argument list is reported as a null entry and not left out, so code that walks
        // the dependencies of a call has to expect null.
        EXPECT_EQ(std::vector<AENode*>{ nullptr }, dependencies);
        EXPECT_FALSE(node->IsDynamicParameterExpr());
    }

    AutoPtr<AEScalarFn> abs = Call("ABS", SE_FN_ABS, { "?" });
    EXPECT_TRUE(abs->IsDynamicParameterExpr());
    // The whole argument list is the one child; the arguments themselves are children of the list.
    ASSERT_EQ(1u, abs->GetChildCount());
    EXPECT_EQ(abs->GetArguments(), abs->GetChild(0));
    EXPECT_EQ(abs.Get(), abs->GetArguments()->GetParent());
    ExpectInvalidArgument([&] { abs->GetChild(1); });
    std::vector<AENode*> dependencies;
    abs->GetDirectDependencies(dependencies);
    EXPECT_EQ(std::vector<AENode*>{ abs->GetArguments() }, dependencies);
}

TEST_F(AEScalarFnTest, EqualityComparesTheFunctionNotItsArguments)
{
    // Plain calls ignore the case of the name, so ABS equals abs and myfn equals MYFN, but calls
    // with different IDs differ even when both are named ABS. The case does count for a CAST
    // format and for a custom function's name.
    const struct
    {
        // In the labels, "/2" is the number of parameters the custom function declares. Two calls
        // of myfn/2 are equal with one argument and with two, while myfn/2 and myfn/3 differ
        // although both get T.a.
        const char* m_pair;
        AutoPtr<AEValueExpr> m_left;
        AutoPtr<AEValueExpr> m_right;
        // Nodes of different kinds are expected to be unequal even where name and ID agree, as
        // with CAST built as a plain call against a real CAST node.
        bool m_equal;
    } rows[] = {
        { "ABS(a), ABS(b)", AutoPtr<AEValueExpr>(Call("ABS", SE_FN_ABS, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("abs", SE_FN_ABS, { "T.b" }).Relinquish()), true },
        { "ABS(a), SIGN(a)", AutoPtr<AEValueExpr>(Call("ABS", SE_FN_ABS, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("SIGN", SE_FN_SIGN, { "T.a" }).Relinquish()), false },
        { "myfn(a), MYFN(b)", AutoPtr<AEValueExpr>(Call("myfn", SE_FN_UNKNOWN, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("MYFN", SE_FN_UNKNOWN, { "T.b" }).Relinquish()), true },
        { "myfn(a), otherfn(a)", AutoPtr<AEValueExpr>(Call("myfn", SE_FN_UNKNOWN, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("otherfn", SE_FN_UNKNOWN, { "T.a" }).Relinquish()), false },
        { "ABS(a) named ABS as unknown", AutoPtr<AEValueExpr>(Call("ABS", SE_FN_ABS, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("ABS", SE_FN_UNKNOWN, { "T.a" }).Relinquish()), false },
        { "unknown ABS, ABS(a)", AutoPtr<AEValueExpr>(Call("ABS", SE_FN_UNKNOWN, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("ABS", SE_FN_ABS, { "T.a" }).Relinquish()), false },
        { "CAST YYYY, CAST yyyy", AutoPtr<AEValueExpr>(Cast("YYYY").Relinquish()),
          AutoPtr<AEValueExpr>(Cast("yyyy").Relinquish()), false },
        { "CAST YYYY, CAST YYYY", AutoPtr<AEValueExpr>(Cast("YYYY").Relinquish()),
          AutoPtr<AEValueExpr>(Cast("YYYY").Relinquish()), true },
        { "CAST, CAST", AutoPtr<AEValueExpr>(Cast(nullptr).Relinquish()),
          AutoPtr<AEValueExpr>(Cast(nullptr).Relinquish()), true },
        { "CAST, CAST YYYY", AutoPtr<AEValueExpr>(Cast(nullptr).Relinquish()),
          AutoPtr<AEValueExpr>(Cast("YYYY").Relinquish()), false },
        { "CAST as a call, CAST", AutoPtr<AEValueExpr>(Call("CAST", SE_FN_CAST, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Cast(nullptr).Relinquish()), false },
        { "custom myfn/2, myfn/2", AutoPtr<AEValueExpr>(Custom("myfn", 2, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Custom("myfn", 2, { "T.b", "T.c" }).Relinquish()), true },
        { "custom myfn/2, MYFN/2", AutoPtr<AEValueExpr>(Custom("myfn", 2, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Custom("MYFN", 2, { "T.a" }).Relinquish()), false },
        { "custom myfn/2, myfn/3", AutoPtr<AEValueExpr>(Custom("myfn", 2, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Custom("myfn", 3, { "T.a" }).Relinquish()), false },
        { "custom myfn, unknown myfn", AutoPtr<AEValueExpr>(Custom("myfn", 1, { "T.a" }).Relinquish()),
          AutoPtr<AEValueExpr>(Call("myfn", SE_FN_UNKNOWN, { "T.a" }).Relinquish()), false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_pair);
        // Asked from both sides, because in a mixed pair each node answers with its own kind's
        // comparison, and both must agree.
        EXPECT_EQ(row.m_equal, row.m_left->IsEqual(row.m_right.Get()));
        EXPECT_EQ(row.m_equal, row.m_right->IsEqual(row.m_left.Get()));
    }
    AutoPtr<AEScalarFn> abs = Call("ABS", SE_FN_ABS, { "T.a" });
    // Comparing with null is an assertion failure, not a plain "not equal".
    ExpectAssertion([&] { abs->IsEqual(nullptr); }, "in_another");
    AutoPtr<AECustomScalarFn> custom = Custom("myfn", 1, { "T.a" });
    ExpectAssertion([&] { custom->IsEqual(nullptr); }, "in_another");
}

// The node owns the expected argument types it was handed; a copy owns
// copies of them and of the arguments.
TEST_F(AEScalarFnTest, TheNodeTakesOverTheArgumentTypesAndACopyDuplicatesThem)
{
    std::vector<SqlTypeMetadata*> expected{ ScalarFnType(SQL_DOUBLE).Relinquish(),
                                            ScalarFnType(SQL_BIGINT).Relinquish() };
    // Keeps the addresses, because the constructor empties the vector it is given. They show below
    // that the node holds these very objects and that a copy does not.
    const std::vector<SqlTypeMetadata*> handed = expected;
    AutoPtr<RUR::RURColumnMetadata> column(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
    // The metadata is deliberately given a name here: the node must drop the name and report
    // itself unnamed, yet keep the case sensitivity it was handed.
    column->m_name = W("named");
    column->m_unnamed = false;
    column->m_caseSensitive = false;
    AEScalarFn power(W("POWER"), SE_FN_POWER, ScalarFnType(SQL_DOUBLE), std::move(column),
                     Arguments({ "T.c", "?" }), expected);
    // An emptied vector marks the change of owner; had the pointers stayed in it, the caller could
    // not tell that they must no longer be deleted here.
    EXPECT_TRUE(expected.empty());
    ASSERT_EQ(2u, power.GetExpectedArgMetadata().size());
    EXPECT_EQ(handed[0], power.GetExpectedArgMetadata().data()[0]);
    EXPECT_EQ(handed[1], power.GetExpectedArgMetadata().data()[1]);
    // The given column metadata stands, unnamed.
    EXPECT_FALSE(power.IsCaseSensitive());
    EXPECT_TRUE(power.IsUnnamed());
    vireo_wstring name;
    power.GetName(name);
    EXPECT_TRUE(name.IsNull());

    AutoPtr<AEScalarFn> copy(power.Clone());
    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ("POWER", copy->GetScalarFnName().GetAsUTF8());
    EXPECT_EQ(SE_FN_POWER, copy->GetScalarFnID());
    EXPECT_TRUE(copy->IsDynamicParameterExpr());
    ASSERT_EQ(2u, copy->GetExpectedArgMetadata().size());
    for (size_t i = 0; i < 2; ++i)
    {
        // The original call is still alive, so the handed types can be read for the comparison:
        // other objects, same SQL types.
        EXPECT_NE(handed[i], copy->GetExpectedArgMetadata().data()[i]);
        EXPECT_EQ(handed[i]->GetSqlType(), copy->GetExpectedArgMetadata().data()[i]->GetSqlType());
    }
    ASSERT_TRUE(copy->HasArguments());
    EXPECT_NE(power.GetArguments(), copy->GetArguments());
    EXPECT_EQ(copy.Get(), copy->GetArguments()->GetParent());
    // The copied list is a different object with its parent set to the copy, but its contents have
    // to match the original's.
    EXPECT_TRUE(copy->GetArguments()->IsEquivalent(power.GetArguments()));

    AutoPtr<AEScalarFn> cast = Cast("YYYY");
    AutoPtr<AEScalarFn> castCopy(cast->Clone());
    EXPECT_EQ("YYYY", castCopy->GetAsCastFn()->GetFormatString().GetAsUTF8());
    EXPECT_TRUE(castCopy->IsEqual(cast.Get()));
    // Changing the copy's format makes the two unequal, which shows that the format is not shared
    // with the original.
    castCopy->GetAsCastFn()->SetFormatString(W("MM"));
    EXPECT_FALSE(castCopy->IsEqual(cast.Get()));
}

TEST_F(AEScalarFnTest, ArgumentsCanBeTakenAndSetOnceAgain)
{
    AutoPtr<AEScalarFn> abs = Call("ABS", SE_FN_ABS, { "T.a" });
    AutoPtr<AECustomScalarFn> custom = Custom("myfn", 1, { "T.a" });
    // TakeArguments and SetArguments are called on the concrete nodes through these functions, so
    // that plain and custom calls can go through the same steps while everything else uses the
    // base class.
    const struct
    {
        AEValueExpr* m_node;
        std::function<AutoPtr<AEValueList>()> m_take;
        std::function<void(AutoPtr<AEValueList>)> m_set;
    } rows[] = {
        { abs.Get(), [&] { return abs->TakeArguments(); },
          [&](AutoPtr<AEValueList> l) { abs->SetArguments(std::move(l)); } },
        { custom.Get(), [&] { return custom->TakeArguments(); },
          [&](AutoPtr<AEValueList> l) { custom->SetArguments(std::move(l)); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_node->GetLogString().GetAsUTF8());
        AutoPtr<AEValueList> taken = row.m_take();
        ASSERT_FALSE(taken.IsNull());
        EXPECT_EQ(0u, row.m_node->GetChildCount());
        // Once taken, the list is gone and a second take is an error, not a null result.
        ExpectInvalidOperation([&] { row.m_take(); }, "TakeArguments");
        // A null list is refused while the place is empty, and the refusal must leave it empty:
        // the real replacement below still has to be accepted.
        ExpectInvalidArgument([&] { row.m_set(AutoPtr<AEValueList>()); });
        AutoPtr<AEValueList> replacement = Arguments({ "T.b" });
        // The address is remembered first, since the move leaves replacement without the list.
        AEValueList* expected = replacement.Get();
        row.m_set(std::move(replacement));
        EXPECT_EQ(expected, row.m_node->GetChild(0));
        EXPECT_EQ(row.m_node, expected->GetParent());
        // Arguments can be set just when there are none; to exchange them, they must be taken
        // first. The refused list must not displace the one already there.
        ExpectInvalidOperation([&] { row.m_set(Arguments({ "T.c" })); }, "SetArguments");
        EXPECT_EQ(expected, row.m_node->GetChild(0));
    }

    ExpectInvalidOperation([&] { abs->GetAsCastFn(); }, "GetAsCastFn");
    // The const reference selects the const overload, which has to refuse in the same way.
    const AEScalarFn& constAbs = *abs;
    ExpectInvalidOperation([&] { constAbs.GetAsCastFn(); }, "GetAsCastFn");
    AutoPtr<AEScalarFn> cast = Cast(nullptr);
    // A CAST node answers to both views, as a cast and as a scalar function, and both give the
    // same object.
    EXPECT_EQ(cast.Get(), cast->GetAsCastFn());
    EXPECT_EQ(cast.Get(), cast->GetAsScalarFn());
    EXPECT_EQ(custom.Get(), custom->GetAsCustomScalarFn());
}

// The data store's function is told the argument types and decides whether
// its result type is read again.
TEST_F(AEScalarFnTest, ACustomFunctionRereadsItsTypeOnlyWhenItAsks)
{
    for (const bool answer : { false, true })
    {
        SCOPED_TRACE(answer);
        SharedPtr<TestScalarFunction> function(
            new TestScalarFunction("myfn", { SQL_INTEGER, SQL_VARCHAR }, SQL_BIGINT));
        AECustomScalarFn call(SharedPtr<RURExtScalarFunction>(function.Get()), Arguments({ "T.a", "T.b" }));
        EXPECT_EQ(SQL_BIGINT, call.GetMetadata()->GetSqlType());
        // The call hands out the function's own array of input types; the data pointers are
        // compared, so an equal copy would fail.
        EXPECT_EQ(function->GetInputMetadata().data(), call.GetExpectedArgMetadata().data());
        EXPECT_EQ(2u, call.GetExpectedArgMetadata().size());
        // Changes the function's result type after the call was built. The call has its own
        // metadata object with BIGINT in it, so the new DOUBLE can reach it just through
        // UpdateMetadata.
        function->SetOutputType(SQL_DOUBLE);
        function->m_updateAnswer = answer;
        call.UpdateMetadata(m_engine.GetContext());
        ASSERT_EQ(1u, function->m_updates.size());
        // The types passed on are those of the actual arguments, T.a and T.b in order.
        EXPECT_EQ((std::vector<vireo_int16>{ SQL_INTEGER, SQL_VARCHAR }), function->m_updates[0]);
        EXPECT_TRUE(function->m_reservedAlwaysNull);
        // Both rounds see a function that now returns DOUBLE, but the call follows it just when
        // the answer was true; otherwise BIGINT stays.
        EXPECT_EQ(answer ? SQL_DOUBLE : SQL_BIGINT, call.GetMetadata()->GetSqlType());
        EXPECT_NE(function->GetOutputMetadata(), call.GetMetadata());

        // A copy shares the function and reads its type again.
        AutoPtr<AECustomScalarFn> copy(call.Clone());
        EXPECT_EQ(function.Get(), copy->GetScalarFunction().Get());
        // DOUBLE is expected in both rounds: after a false answer the original still says BIGINT,
        // while its copy has picked up the function's present type.
        EXPECT_EQ(SQL_DOUBLE, copy->GetMetadata()->GetSqlType());
        EXPECT_EQ(copy.Get(), copy->GetArguments()->GetParent());
    }
    // A call without arguments still has to inform the function once, with an empty list of types,
    // even though there is no argument list to read.
    SharedPtr<TestScalarFunction> function(new TestScalarFunction("nowish", {}, SQL_TYPE_TIMESTAMP));
    AECustomScalarFn call(SharedPtr<RURExtScalarFunction>(function.Get()), AutoPtr<AEValueList>());
    call.UpdateMetadata(m_engine.GetContext());
    ASSERT_EQ(1u, function->m_updates.size());
    EXPECT_TRUE(function->m_updates[0].empty());
}

// A refresh that the scalar-function rules refuse raises their error and
// leaves the call's types as they were.
TEST_F(AEScalarFnTest, ARefusedRefreshLeavesTheCallUnchanged)
{
    // As the data engine's default table has it: no timestamp is a number.
    m_engine.SetSupportedConversion(SQL_TYPE_TIMESTAMP, SQL_NUMERIC, false);
    m_engine.SetSupportedConversion(SQL_TYPE_TIMESTAMP, SQL_DECIMAL, false);
    // The call is built with DOUBLE as result and expected argument type, and nothing checks the
    // timestamp argument until the refresh does.
    AutoPtr<AEScalarFn> abs = Call("ABS", SE_FN_ABS, { "V.ts" });
    // The addresses are kept so that the checks below can tell untouched types from equal ones put
    // in their place.
    const SqlTypeMetadata* type = abs->GetMetadata();
    const SqlTypeMetadata* argumentType = abs->GetExpectedArgMetadata().data()[0];
    bool refused = false;
    // Just an ErrorException counts as the refusal; any other exception leaves the test and fails
    // it.
    try
    {
        abs->UpdateMetadata(m_engine.GetContext());
    }
    catch (const ErrorException&)
    {
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(type, abs->GetMetadata());
    EXPECT_EQ(SQL_DOUBLE, abs->GetMetadata()->GetSqlType());
    ASSERT_EQ(1u, abs->GetExpectedArgMetadata().size());
    EXPECT_EQ(argumentType, abs->GetExpectedArgMetadata().data()[0]);
}

// A refresh takes the new type only when the SQL type, sign or length
// changes: a precision of its own stays, a new kind of argument replaces the
// result and the expected argument types.
TEST_F(AEScalarFnTest, ARefreshTakesOnlyANewKindOfType)
{
    // The call starts out as DECIMAL in both rounds. T.c is DECIMAL too, so the kind stays the
    // same; W.dbl is DOUBLE and brings a new kind.
    for (const char* argument : { "T.c", "W.dbl" })
    {
        SCOPED_TRACE(argument);
        AutoPtr<SqlTypeMetadata> decimal = ScalarFnType(SQL_DECIMAL);
        // Column T.c has a precision of 10, so the 12 set here shows whether the refresh kept the
        // call's own type or took one derived from the argument.
        decimal->SetPrecision(12);
        decimal->SetScale(2);
        // The expected argument type starts as DECIMAL as well, so that its replacement can be
        // seen in the DOUBLE round.
        std::vector<SqlTypeMetadata*> expected{ ScalarFnType(SQL_DECIMAL).Relinquish() };
        AEScalarFn abs(W("ABS"), SE_FN_ABS, std::move(decimal), AutoPtr<RUR::RURColumnMetadata>(),
                       Arguments({ argument }), expected);
        const SqlTypeMetadata* before = abs.GetMetadata();
        const SqlTypeMetadata* argumentBefore = abs.GetExpectedArgMetadata().data()[0];
        abs.UpdateMetadata(m_engine.GetContext());
        ASSERT_EQ(1u, abs.GetExpectedArgMetadata().size());
        if (std::string("T.c") == argument)
        {
            // Same object, same precision of 12: a difference in precision alone must not replace
            // the type.
            EXPECT_EQ(before, abs.GetMetadata());
            EXPECT_EQ(12, abs.GetMetadata()->GetPrecision());
            EXPECT_EQ(argumentBefore, abs.GetExpectedArgMetadata().data()[0]);
        }
        else
        {
            // Result and expected argument type have to change together; with just one replaced,
            // the call would declare a DOUBLE result over a DECIMAL argument, or the reverse.
            EXPECT_EQ(SQL_DOUBLE, abs.GetMetadata()->GetSqlType());
            EXPECT_NE(argumentBefore, abs.GetExpectedArgMetadata().data()[0]);
            EXPECT_EQ(SQL_DOUBLE, abs.GetExpectedArgMetadata().data()[0]->GetSqlType());
        }
    }
}
