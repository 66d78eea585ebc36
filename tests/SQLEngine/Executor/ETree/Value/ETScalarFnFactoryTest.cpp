// The scalar-function factory over calls typed by the real semantic layer
// from SQL text: each call gets scripted argument nodes, as the materializer
// hands them over, and the test reads the node built or the error raised.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatabaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExtractFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSignFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTruncateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZTimestamp.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDateTimeTables.h"
#include "support/TestSqlDataEngine/TestNumericTables.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "vireotrace.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // Compared with the end of the reported source name, so the directories in front of it don't
    // matter.
    const std::string SFF_SITE = "ETree/Value/ETScalarFnFactory";

    // s: the character and date-time columns the string and EXTRACT rules
    // tell apart; one row, never read.
    RowTablePtr MakeScalarFnTableS()
    {
        // Statements find the columns by these names. w is the wide character case, c and lv are
        // narrow ones, dd is a date without the week field for EXTRACT, and bt is the BIT that ABS
        // and SIGN refuse.
        return RowTablePtr(new TestRowTable("s",
                                            { TypedColumn("w", SQL_WVARCHAR), TypedColumn("c", SQL_CHAR),
                                              TypedColumn("lv", SQL_LONGVARCHAR), TypedColumn("dd", SQL_TYPE_DATE),
                                              TypedColumn("tt", SQL_TYPE_TIME), TypedColumn("bt", SQL_BIT),
                                              TypedColumn("bi", SQL_BIGINT), TypedColumn("x", SQL_DOUBLE) },
                                            {}, false));
    }

    // Searches depth first and looks at a node before its children, so of nested calls the outer
    // one is returned. The result is null when the tree holds no scalar-function call.
    AEScalarFn* FirstScalarFnIn(AENode* in_node)
    {
        // Covers a null root as well as a null child met during the recursion.
        if (nullptr == in_node)
        {
            return nullptr;
        }
        if (AE_NT_VX_SCALAR_FN == in_node->GetNodeType())
        {
            return in_node->GetAsValueExpr()->GetAsScalarFn();
        }
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            if (AEScalarFn* found = FirstScalarFnIn(in_node->GetChild(i)))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Gives a test for one concrete class of a family. Two instances of a template are unrelated
    // classes, so a node of ETAsciiFn<std::string> fails the test for ETAsciiFn<vireo_wstring>.
    template <typename T>
    std::function<bool(ETScalarFn*)> Member()
    {
        return [](ETScalarFn* in_node) { return nullptr != dynamic_cast<T*>(in_node); };
    }

    class ETScalarFnFactoryTest : public ValueLeafTest
    {
    protected:
        // The executor is built over an empty statement list, because the tests only use its
        // context, which the factory takes as an argument. m_engine belongs to the base class and
        // so exists before m_executor is initialized from it.
        ETScalarFnFactoryTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            // The statements in the tests select from one of these five tables; a new statement
            // over another table needs it added here first.
            m_engine.AddTable(MakeRowTableT());
            m_engine.AddTable(MakeOneRowTableOne());
            m_engine.AddTable(MakeNumericTableNum());
            m_engine.AddTable(MakeDateTimeTableDt());
            m_engine.AddTable(MakeScalarFnTableS());
        }

        // The first scalar-function call of the statement, as built.
        AEScalarFn& CallOf(const std::string& in_sql)
        {
            // The build is kept in m_build because the returned reference points into its
            // statement. Each CallOf replaces it, so a call from an earlier CallOf must not be
            // used afterwards.
            m_build = TestStatementBuild::Run(m_engine, in_sql);
            // Raises a build failure here, so a statement that can't be built is reported as such
            // and not as one without a call.
            m_build.Rethrow();
            AEScalarFn* call = FirstScalarFnIn(m_build.GetStatement());
            if (nullptr == call)
            {
                throw std::logic_error("no scalar-function call in " + in_sql);
            }
            return *call;
        }

        // The factory over the call with one scripted node per expected
        // argument (none: a null list).
        AutoPtr<ETScalarFn> Make(AEScalarFn& in_call)
        {
            AutoPtr<ETValueList> list;
            // Follows the call's expected types and not its SQL arguments, so a call typed by hand
            // gets a list that fits its metadata.
            if (0 != in_call.GetExpectedArgMetadata().size())
            {
                list.Reset(new ETValueList());
                for (size_t i = 0; i < in_call.GetExpectedArgMetadata().size(); ++i)
                {
                    // Each argument is the same empty text whatever type is expected, so when two
                    // calls build different members the choice must come from the call and not
                    // from these nodes.
                    list->AddNode(SharedPtr<ETValueExpr>(TestETScriptedValue::Text("").Get()));
                }
            }
            // Deleting a node whose count is not 0 aborts: the holder's
            // delete checks the count the factory hands out.
            return AutoPtr<ETScalarFn>(ETScalarFnFactory::MakeNewScalarFn(in_call, *m_executor.GetContext(), list));
        }

        // A call of in_id that no statement produces, with an INTEGER result.
        static AutoPtr<AEScalarFn> HandBuilt(vireo_int32 in_id)
        {
            // Without argument types Make passes a null list, and the cast above lets a test use
            // numbers that are not in the enumeration, such as 76 or -1.
            std::vector<SqlTypeMetadata*> none;
            return AutoPtr<AEScalarFn>(new AEScalarFn(vireo_wstring(L"F"), static_cast<SEScalarFnID>(in_id),
                                                      LeafType(SQL_INTEGER), AutoPtr<Vireo::RUR::RURColumnMetadata>(),
                                                      AutoPtr<AEValueList>(), none));
        }

        // What the factory raised for the statement's call; the scripted
        // nodes all gone after.
        LeafOutcome Refusal(const std::string& in_sql)
        {
            AEScalarFn& call = CallOf(in_sql);
            // Counted before Make creates the argument nodes, so the same count afterwards means
            // that they were all destroyed.
            const int liveBefore = TestETScriptedValue::Live();
            // A node that is built after all is dropped inside the lambda, so the count below
            // holds then too; the caller sees the missing refusal by the empty key.
            LeafOutcome outcome = LeafOutcomeOf([&] { Make(call); });
            EXPECT_EQ(liveBefore, TestETScriptedValue::Live()) << in_sql;
            return outcome;
        }

        TestSqlDataEngine& Engine()
        {
            return m_engine;
        }

        RURExtQueryExecutor m_executor;
        // Owns the statement behind the reference that CallOf returns.
        TestStatementBuild m_build;
    };

    struct SffRow
    {
        // The identifier the semantic layer has to give the call, checked before the node is
        // built.
        int m_id;
        const char* m_sql;
        // The expected log name. It is the same for all members of a template family, which is why
        // m_isMember is needed to tell them apart.
        const char* m_label;
        vireo_uint32 m_children;
        // Empty where a row checks only the label and the number of children.
        std::function<bool(ETScalarFn*)> m_isMember;
    };
}

// One row per identifier from 0 to 75, each over a realistic statement, the
// typed families on the axis their rule reads.
TEST_F(ETScalarFnFactoryTest, EveryIdentifierBuildsItsNode)
{
    // Rows of one family differ in the column they use: ASCII(w) has to build the vireo_wstring
    // member and ASCII(b) the std::string one. Several identifiers may share a class, as CURDATE
    // and CURRENT_DATE both build ETCurDateFn. POWER has no member test here because its choice
    // depends on an engine property and has a test of its own.
    const std::vector<SffRow> rows = {
        // Rule S on expected argument 0: the wide member over a WCHAR
        // argument, although the result is an integer.
        { SE_FN_ASCII, "SELECT {fn ASCII(w)} FROM s", "ETAsciiFn", 1, Member<ETAsciiFn<vireo_wstring>>() },
        { SE_FN_ASCII, "SELECT {fn ASCII(b)} FROM t", "ETAsciiFn", 1, Member<ETAsciiFn<std::string>>() },
        { SE_FN_CHAR, "SELECT {fn CHAR(a)} FROM t", "ETCharFn", 1, nullptr },
        { SE_FN_CONCAT, "SELECT {fn CONCAT(b, b)} FROM t", "ETConcatFn", 2, nullptr },
        { SE_FN_INSERT, "SELECT {fn INSERT(w, 1, 1, w)} FROM s", "ETInsertFn", 4, Member<ETInsertFn<vireo_wstring>>() },
        { SE_FN_INSERT, "SELECT {fn INSERT(b, 1, 1, b)} FROM t", "ETInsertFn", 4, Member<ETInsertFn<std::string>>() },
        { SE_FN_LCASE, "SELECT {fn LCASE(w)} FROM s", "ETLCaseFn", 1, Member<ETLCaseFn<vireo_wstring>>() },
        { SE_FN_LCASE, "SELECT {fn LCASE(lv)} FROM s", "ETLCaseFn", 1, Member<ETLCaseFn<std::string>>() },
        { SE_FN_LEFT, "SELECT {fn LEFT(b, 1)} FROM t", "ETLeftFn", 2, nullptr },
        // Rule C on argument node 0 as written: an INTEGER node is not
        // character data, so the wide member.
        { SE_FN_LENGTH, "SELECT {fn LENGTH(a)} FROM t", "ETLengthFn", 1, Member<ETLengthFn<vireo_wstring>>() },
        { SE_FN_LENGTH, "SELECT {fn LENGTH(b)} FROM t", "ETLengthFn", 1, Member<ETLengthFn<std::string>>() },
        { SE_FN_LOCATE2, "SELECT {fn LOCATE(w, w)} FROM s", "ETLocate2Fn", 2, Member<ETLocate2Fn<vireo_wstring>>() },
        { SE_FN_LOCATE3, "SELECT {fn LOCATE(b, b, 1)} FROM t", "ETLocate3Fn", 3, nullptr },
        { SE_FN_LTRIM, "SELECT {fn LTRIM(b)} FROM t", "ETLTrimFn", 1, nullptr },
        { SE_FN_REPEAT, "SELECT {fn REPEAT(b, 2)} FROM t", "ETRepeatFn", 2, nullptr },
        { SE_FN_REPLACE, "SELECT {fn REPLACE(b, b, b)} FROM t", "ETReplaceFn", 3, nullptr },
        { SE_FN_RIGHT, "SELECT {fn RIGHT(b, 1)} FROM t", "ETRightFn", 2, nullptr },
        { SE_FN_RTRIM, "SELECT {fn RTRIM(b)} FROM t", "ETRTrimFn", 1, nullptr },
        { SE_FN_SOUNDEX, "SELECT {fn SOUNDEX(w)} FROM s", "ETSoundExFn", 1, Member<ETSoundExFn<vireo_wstring>>() },
        { SE_FN_SPACE, "SELECT {fn SPACE(a)} FROM t", "ETSpaceFn", 1, nullptr },
        { SE_FN_SUBSTRING3, "SELECT {fn SUBSTRING(b, 1, 1)} FROM t", "ETSubstring3Fn", 3, nullptr },
        { SE_FN_SUBSTRING2, "SELECT {fn SUBSTRING(b, 1)} FROM t", "ETSubstring2Fn", 2, nullptr },
        { SE_FN_UCASE, "SELECT {fn UCASE(c)} FROM s", "ETUCaseFn", 1, Member<ETUCaseFn<std::string>>() },
        { SE_FN_CURDATE, "SELECT {fn CURDATE()} FROM one", "ETCurDateFn", 0, Member<ETCurDateFn>() },
        { SE_FN_CURTIME, "SELECT {fn CURTIME()} FROM one", "ETCurTimeFn", 0, Member<ETCurTimeFn>() },
        { SE_FN_CURRENT_DATE, "SELECT CURRENT_DATE FROM one", "ETCurDateFn", 0, Member<ETCurDateFn>() },
        { SE_FN_CURRENT_TIME, "SELECT CURRENT_TIME FROM one", "ETCurTimeFn", 0, Member<ETCurTimeFn>() },
        { SE_FN_CURRENT_TIME1, "SELECT CURRENT_TIME(2) FROM one", "ETCurrentTime1Fn", 1, nullptr },
        { SE_FN_CURRENT_TIMESTAMP, "SELECT CURRENT_TIMESTAMP FROM one", "ETCurTimestampFn", 0, nullptr },
        { SE_FN_CURRENT_TIMESTAMP1, "SELECT CURRENT_TIMESTAMP(2) FROM one", "ETCurTimestamp1Fn", 1, nullptr },
        { SE_FN_DAYNAME, "SELECT {fn DAYNAME(ts)} FROM dt", "ETDayNameFn", 1, nullptr },
        { SE_FN_DAYOFMONTH, "SELECT {fn DAYOFMONTH(ts)} FROM dt", "ETDayOfMonthFn", 1, nullptr },
        { SE_FN_DAYOFWEEK, "SELECT {fn DAYOFWEEK(ts)} FROM dt", "ETDayOfWeekFn", 1, nullptr },
        { SE_FN_DAYOFYEAR, "SELECT {fn DAYOFYEAR(ts)} FROM dt", "ETDayOfYearFn", 1, nullptr },
        { SE_FN_EXTRACT, "SELECT {fn EXTRACT(HOUR FROM ds)} FROM dt", "ETExtractFn", 2,
          Member<ETExtractFn<ZUZDaySecondInterval>>() },
        { SE_FN_EXTRACT, "SELECT {fn EXTRACT(YEAR FROM ts)} FROM dt", "ETExtractFn", 2,
          Member<ETExtractFn<ZUZTimestamp>>() },
        { SE_FN_HOUR, "SELECT {fn HOUR(ts)} FROM dt", "ETHourFn", 1, nullptr },
        { SE_FN_MINUTE, "SELECT {fn MINUTE(ts)} FROM dt", "ETMinuteFn", 1, nullptr },
        { SE_FN_MONTH, "SELECT {fn MONTH(ts)} FROM dt", "ETMonthFn", 1, nullptr },
        { SE_FN_MONTHNAME, "SELECT {fn MONTHNAME(ts)} FROM dt", "ETMonthNameFn", 1, nullptr },
        { SE_FN_NOW, "SELECT {fn NOW()} FROM one", "ETNowFn", 0, Member<ETNowFn>() },
        { SE_FN_QUARTER, "SELECT {fn QUARTER(ts)} FROM dt", "ETQuarterFn", 1, nullptr },
        { SE_FN_SECOND, "SELECT {fn SECOND(ts)} FROM dt", "ETSecondFn", 1, nullptr },
        { SE_FN_TIMESTAMPADD, "SELECT {fn TIMESTAMPADD(SQL_TSI_DAY, 1, ts)} FROM dt", "ETTimestampAddFn", 3, nullptr },
        { SE_FN_TIMESTAMPDIFF, "SELECT {fn TIMESTAMPDIFF(SQL_TSI_DAY, ts, ts)} FROM dt", "ETTimestampDiffFn", 3,
          nullptr },
        { SE_FN_WEEK, "SELECT {fn WEEK(ts)} FROM dt", "ETWeekFn", 1, nullptr },
        { SE_FN_WEEK_ISO, "SELECT {fn WEEK_ISO(ts)} FROM dt", "ETWeekIsoFn", 1, nullptr },
        { SE_FN_YEAR, "SELECT {fn YEAR(ts)} FROM dt", "ETYearFn", 1, nullptr },
        // Rule N on the result's value type, signedness included.
        { SE_FN_ABS, "SELECT {fn ABS(ut)} FROM num", "ETAbsFn", 1, Member<ETAbsFn<unsigned char>>() },
        { SE_FN_ABS, "SELECT {fn ABS(n)} FROM num", "ETAbsFn", 1, Member<ETAbsFn<ZUZExactNumericType>>() },
        { SE_FN_ACOS, "SELECT {fn ACOS(d)} FROM num", "ETACosFn", 1, nullptr },
        { SE_FN_ASIN, "SELECT {fn ASIN(d)} FROM num", "ETASinFn", 1, nullptr },
        { SE_FN_ATAN, "SELECT {fn ATAN(d)} FROM num", "ETATanFn", 1, nullptr },
        { SE_FN_ATAN2, "SELECT {fn ATAN2(d, d)} FROM num", "ETATan2Fn", 2, nullptr },
        { SE_FN_CEILING, "SELECT {fn CEILING(r)} FROM num", "ETCeilingFn", 1, Member<ETCeilingFn<float>>() },
        { SE_FN_COS, "SELECT {fn COS(d)} FROM num", "ETCosFn", 1, nullptr },
        { SE_FN_COT, "SELECT {fn COT(d)} FROM num", "ETCotFn", 1, nullptr },
        { SE_FN_DEGREES, "SELECT {fn DEGREES(d)} FROM num", "ETDegreesFn", 1, nullptr },
        { SE_FN_EXP, "SELECT {fn EXP(d)} FROM num", "ETExpFn", 1, nullptr },
        { SE_FN_FLOOR, "SELECT {fn FLOOR(sb)} FROM num", "ETFloorFn", 1, Member<ETFloorFn<long long>>() },
        { SE_FN_LOG, "SELECT {fn LOG(d)} FROM num", "ETLogFn", 1, nullptr },
        { SE_FN_LOG10, "SELECT {fn LOG10(d)} FROM num", "ETLog10Fn", 1, nullptr },
        { SE_FN_MOD, "SELECT {fn MOD(si, si)} FROM num", "ETModFn", 2, Member<ETModFn<int>>() },
        { SE_FN_PI, "SELECT {fn PI()} FROM one", "ETPiFn", 0, nullptr },
        { SE_FN_POWER, "SELECT {fn POWER(d, si)} FROM num", "ETPowerFn", 2, nullptr },
        { SE_FN_RADIANS, "SELECT {fn RADIANS(d)} FROM num", "ETRadiansFn", 1, nullptr },
        { SE_FN_RAND0, "SELECT {fn RAND()} FROM one", "ETRand0Fn", 0, nullptr },
        { SE_FN_RAND1, "SELECT {fn RAND(k)} FROM one", "ETRand1Fn", 1, nullptr },
        { SE_FN_ROUND, "SELECT {fn ROUND(us, 1)} FROM num", "ETRoundFn", 2, Member<ETRoundFn<unsigned short>>() },
        // Rule G with the unsigned members.
        { SE_FN_SIGN, "SELECT {fn SIGN(ui)} FROM num", "ETSignFn", 1, Member<ETSignFn<unsigned int>>() },
        { SE_FN_SIGN, "SELECT {fn SIGN(st)} FROM num", "ETSignFn", 1, Member<ETSignFn<signed char>>() },
        { SE_FN_SIGN, "SELECT {fn SIGN(d)} FROM num", "ETSignFn", 1, Member<ETSignFn<double>>() },
        { SE_FN_SIN, "SELECT {fn SIN(d)} FROM num", "ETSinFn", 1, nullptr },
        { SE_FN_SQRT, "SELECT {fn SQRT(d)} FROM num", "ETSqrtFn", 1, nullptr },
        { SE_FN_TAN, "SELECT {fn TAN(d)} FROM num", "ETTanFn", 1, nullptr },
        { SE_FN_TRUNCATE, "SELECT {fn TRUNCATE(ub, 1)} FROM num", "ETTruncateFn", 2,
          Member<ETTruncateFn<unsigned long long>>() },
        { SE_FN_DATABASE, "SELECT {fn DATABASE()} FROM one", "ETDatabaseFn", 0, Member<ETDatabaseFn>() },
        { SE_FN_IFNULL, "SELECT {fn IFNULL(b, b)} FROM t", "ETIfNullFn", 2, nullptr },
        { SE_FN_NULL, "SELECT {fn NULL()} FROM one", "ETNullFn", 0, nullptr },
        { SE_FN_USER, "SELECT {fn USER()} FROM one", "ETUserFn", 0, nullptr },
        // LOWER and UPPER exactly as LCASE and UCASE.
        { SE_FN_LOWER, "SELECT LOWER(w) FROM s", "ETLCaseFn", 1, Member<ETLCaseFn<vireo_wstring>>() },
        { SE_FN_UPPER, "SELECT UPPER(b) FROM t", "ETUCaseFn", 1, Member<ETUCaseFn<std::string>>() },
    };
    // One flag per identifier below SE_FN_UNKNOWN, set as the rows are run and checked at the end.
    std::vector<bool> seen(SE_FN_UNKNOWN, false);
    // Marked in advance, since the factory builds no node for these two; their refusal is tested
    // separately.
    seen[SE_FN_CONVERT] = seen[SE_FN_CAST] = true;
    for (const SffRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // Caught per row, so one statement that fails to build or is refused doesn't keep the
        // later rows from running.
        try
        {
            AEScalarFn& call = CallOf(row.m_sql);
            EXPECT_EQ(row.m_id, static_cast<int>(call.GetScalarFnID()));
            // Marked by the identifier the call really has and not by the row's, so a row whose
            // SQL leads to another function doesn't count as cover for its own.
            seen[call.GetScalarFnID()] = true;
            // Declared inside the try block, so the node is gone before the next row's CallOf
            // replaces the statement it was made from.
            AutoPtr<ETScalarFn> node = Make(call);
            EXPECT_EQ(row.m_label, node->GetLogString().GetAsUTF8());
            EXPECT_EQ(row.m_children, node->GetChildCount());
            // An empty function tests as false, which skips rows without a member test.
            if (row.m_isMember)
            {
                ETScalarFn* built = node.Get();
                // On a failure typeid gives the class of the object itself and not of the pointer,
                // so the message names the member that was built instead.
                EXPECT_TRUE(row.m_isMember(built)) << typeid(*built).name();
            }
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
    // Finds identifiers without a row, for example one newly added to the enumeration ahead of
    // SE_FN_UNKNOWN.
    for (int id = 0; id < SE_FN_UNKNOWN; ++id)
    {
        EXPECT_TRUE(seen[id]) << "identifier " << id << " has no row";
    }
}

// POWER's member follows the exponent's expected type, which data-engine
// property 17 decides for an integer exponent.
TEST_F(ETScalarFnFactoryTest, PowerFollowsItsExponentsType)
{
    // Collects the exponent's type under each setting for the comparison after the loop.
    std::vector<vireo_int16> exponents;
    for (const char* setting : { "Y", "N" })
    {
        SCOPED_TRACE(setting);
        // The engine reads its properties once, so each setting gets its own.
        TestSqlDataEngine engine;
        // Has to come before the statement is built, as the types are settled during the build.
        engine.SetDataEngineProperty(17, setting);
        engine.AddTable(MakeNumericTableNum());
        // Local to the turn of the loop: it owns the statement, and the call and node below are
        // used only while it lives.
        TestStatementBuild build = TestStatementBuild::Run(engine, "SELECT {fn POWER(d, si)} FROM num");
        build.Rethrow();
        AEScalarFn& call = *FirstScalarFnIn(build.GetStatement());
        // The context is still that of the fixture's engine; the setting reaches the factory
        // through the types in the call alone.
        AutoPtr<ETScalarFn> node = Make(call);
        // Index 1 is the exponent, si in the statement; index 0 is the base.
        exponents.push_back(call.GetExpectedArgMetadata()[1]->GetSqlType());
        // The test doesn't fix which setting gives which type. Each turn accepts INTEGER or DOUBLE
        // with the member to match, and the comparison after the loop demands two different types,
        // so one setting must give INTEGER and the other DOUBLE.
        if (SQL_INTEGER == exponents.back())
        {
            EXPECT_NE(nullptr, dynamic_cast<ETPowerFn<int>*>(node.Get()));
        }
        else
        {
            EXPECT_EQ(SQL_DOUBLE, exponents.back());
            EXPECT_NE(nullptr, dynamic_cast<ETPowerFn<double>*>(node.Get()));
        }
    }
    // The property does decide the exponent's type.
    EXPECT_NE(exponents[0], exponents[1]);
}

TEST_F(ETScalarFnFactoryTest, UncoveredTypesAreRefusedWithTheirNames)
{
    struct
    {
        const char* m_sql;
        const char* m_key;
        // Only the leading parameters of the error are compared, so it may carry more than the row
        // lists.
        std::vector<std::string> m_firstParams;
    } rows[] = {
        { "SELECT {fn ABS(bt)} FROM s", "InvalidSqlDataType", { "SQL_BIT" } },
        { "SELECT {fn SIGN(bt)} FROM s", "InvalidSqlDataType", { "SQL_BIT" } },
        { "SELECT {fn EXTRACT(week FROM dd)} FROM s", "InvalidExtractType", { "SQL_TYPE_DATE", "week" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        try
        {
            const LeafOutcome outcome = Refusal(row.m_sql);
            EXPECT_EQ(row.m_key, outcome.m_key);
            // Guards the indexing in the loop below, where an error with too few parameters would
            // be read past its end.
            ASSERT_LE(row.m_firstParams.size(), outcome.m_params.size());
            for (size_t i = 0; i < row.m_firstParams.size(); ++i)
            {
                EXPECT_EQ(row.m_firstParams[i], outcome.m_params[i]);
            }
            // Only this error has its source checked here; the row for EXTRACT compares the type
            // and the field name.
            if (std::string("InvalidSqlDataType") == row.m_key)
            {
                // The type name comes first and the source second; the third parameter is counted
                // but not compared.
                ASSERT_EQ(3u, outcome.m_params.size());
                // Compares the tail of the source name. If the name were shorter than SFF_SITE,
                // the unsigned subtraction would wrap and substr would throw, which the handler
                // below turns into a failure of this row.
                EXPECT_EQ(SFF_SITE, outcome.m_params[1].substr(outcome.m_params[1].size() - SFF_SITE.size()));
            }
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
}

// Types no statement gives, set on the statement's call before the factory
// reads it: each rule reads its own metadata and nothing else.
TEST_F(ETScalarFnFactoryTest, RulesReadTheirOwnMetadata)
{
    // A change made to a call between its build and the factory's reading of it.
    typedef std::function<void(AEScalarFn&)> SffChange;
    // Makes a change that sets one SQL type: a negative in_which selects the result, 0 or more the
    // expected argument at that index. So -1 with SQL_INTEGER retypes the result of LCASE, and 0
    // with SQL_BIT the argument of ASCII.
    auto sqlTypeOf = [](int in_which, vireo_int16 in_type) -> SffChange {
        return [in_which, in_type](AEScalarFn& io_call) {
            const SqlTypeMetadata* type =
                (in_which < 0) ? io_call.GetMetadata() : io_call.GetExpectedArgMetadata()[in_which];
            // The call hands out its metadata as const, so the cast is needed to alter it in
            // place. The change ends with the statement, which the next row's CallOf replaces.
            const_cast<SqlTypeMetadata*>(type)->SetSqlType(in_type);
        };
    };
    struct
    {
        const char* m_sql;
        SffChange m_change;
        // Empty when the factory is expected to build the node in spite of the change.
        const char* m_key;
        // Mostly type names, but for the BIGINT exponent of POWER the first entry is the type's
        // ODBC number, -5.
        std::vector<std::string> m_firstParams;
    } rows[] = {
        { "SELECT {fn LCASE(b)} FROM t", sqlTypeOf(-1, SQL_INTEGER), "InvalidSqlDataType", { "SQL_INTEGER" } },
        // ASCII reads argument 0, not its INTEGER result.
        { "SELECT {fn ASCII(b)} FROM t", sqlTypeOf(0, SQL_BIT), "InvalidSqlDataType", { "SQL_BIT" } },
        // INSERT reads the character flag only, and never raises.
        { "SELECT {fn INSERT(b, 1, 1, b)} FROM t",
          [](AEScalarFn& io_call) { const_cast<SqlTypeMetadata*>(io_call.GetMetadata())->SetIsCharacterType(false); },
          "", {} },
        // SIGN typed INTEGER over a DOUBLE argument would read a double's
        // bytes as an integer.
        { "SELECT {fn SIGN(d)} FROM num", sqlTypeOf(-1, SQL_INTEGER), "InvalidSqlDataType", { "SQL_DOUBLE" } },
        { "SELECT {fn POWER(d, si)} FROM num", sqlTypeOf(1, SQL_BIGINT), "IncompatibleArgTypeForScalarFn",
          { "-5", "2", "POWER" } },
        { "SELECT {fn EXTRACT(YEAR FROM ts)} FROM dt", sqlTypeOf(1, SQL_VARCHAR), "InvalidSqlDataType",
          { "SQL_VARCHAR" } },
        // The semantic layer refuses these two; the factory does too.
        { "SELECT {fn EXTRACT(Year FROM ts)} FROM dt", sqlTypeOf(1, SQL_TYPE_TIME), "InvalidExtractType",
          { "SQL_TYPE_TIME", "Year" } },
        { "SELECT {fn EXTRACT(YEAR FROM ts)} FROM dt", sqlTypeOf(1, SQL_INTERVAL_MONTH), "InvalidExtractType",
          { "SQL_INTERVAL_MONTH", "YEAR" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // Built anew for each row, so a change made by one row can't reach the next.
        AEScalarFn& call = CallOf(row.m_sql);
        row.m_change(call);
        const int liveBefore = TestETScriptedValue::Live();
        LeafOutcome outcome = LeafOutcomeOf([&] {
            AutoPtr<ETScalarFn> node = Make(call);
            // Reached only when Make doesn't throw, which is expected for the INSERT row alone.
            // Its argument b is narrow, yet with the character flag cleared on the result the wide
            // member has to be built.
            EXPECT_NE(nullptr, dynamic_cast<ETInsertFn<vireo_wstring>*>(node.Get()));
        });
        // By now the lambda has dropped any node that was built, so the count has to match after a
        // success as well as after a refusal.
        EXPECT_EQ(liveBefore, TestETScriptedValue::Live());
        // For the INSERT row both keys are empty, which is how a call without an error is
        // reported.
        EXPECT_EQ(row.m_key, outcome.m_key);
        ASSERT_LE(row.m_firstParams.size(), outcome.m_params.size());
        for (size_t i = 0; i < row.m_firstParams.size(); ++i)
        {
            EXPECT_EQ(row.m_firstParams[i], outcome.m_params[i]);
        }
    }
}

TEST_F(ETScalarFnFactoryTest, ConvertCastAndUnknownIdentifiersBuildNothing)
{
    for (int id : { SE_FN_CONVERT, SE_FN_CAST })
    {
        // Built by hand, so the identifier reaches the factory without a statement having to
        // produce it.
        AutoPtr<AEScalarFn> call = HandBuilt(id);
        const LeafOutcome outcome = LeafOutcomeOf([&] { Make(*call); });
        EXPECT_EQ("LogicError", outcome.m_key) << id;
        // For this error the source is the first of two parameters, while InvalidSqlDataType
        // carries it second.
        ASSERT_EQ(2u, outcome.m_params.size());
        EXPECT_EQ(SFF_SITE, outcome.m_params[0].substr(outcome.m_params[0].size() - SFF_SITE.size()));
    }
    const struct
    {
        vireo_int32 m_id;
        const char* m_text;
    } unknown[] = { { 76, "Invalid enum value 76" }, { -1, "Invalid enum value 4294967295" } };
    // The assertion prints the identifier as an unsigned 32-bit number, so 76 stays 76 while -1
    // becomes 4294967295, which is 2^32 - 1.
    for (const auto& row : unknown)
    {
        AutoPtr<AEScalarFn> call = HandBuilt(row.m_id);
        const LeafOutcome outcome = LeafOutcomeOf([&] { Make(*call); });
        // Stops the test on any other outcome, since the checks below read the assertion's text
        // from the first parameter.
        ASSERT_EQ("assertion", outcome.m_key);
        EXPECT_NE(std::string::npos, outcome.m_params[0].find(row.m_text)) << outcome.m_params[0];
        EXPECT_NE(std::string::npos, outcome.m_params[0].find("MakeNewScalarFn:Executor/ETree/Value/ETScalarFnFactory"))
            << outcome.m_params[0];
    }
}

// EXTRACT takes its field from the literal and needs exactly two expected
// types; the assertion names the factory.
TEST_F(ETScalarFnFactoryTest, ExtractWithoutTwoExpectedTypesFailsTheAssertion)
{
    // The field name is in place as a literal, so the missing second type is what the factory has
    // to object to.
    AutoPtr<AEValueList> arguments(new AEValueList());
    arguments->AddNode(SharedPtr<AEValueExpr>(new AELiteral(PS_LITERAL_CHARSTR, vireo_wstring(L"HOUR"), false, false)));
    // One type where EXTRACT needs two. The vector holds plain pointers, so the AutoPtr has to let
    // go of the metadata.
    std::vector<SqlTypeMetadata*> expected = { LeafType(SQL_TYPE_TIMESTAMP).Relinquish() };
    AEScalarFn call(vireo_wstring(L"EXTRACT"), SE_FN_EXTRACT, LeafType(SQL_INTEGER), AutoPtr<Vireo::RUR::RURColumnMetadata>(),
                    arguments, expected);
    const int liveBefore = TestETScriptedValue::Live();
    // Make creates one scripted node to go with the one type; the last check below shows that it
    // was destroyed along with the refusal.
    const LeafOutcome outcome = LeafOutcomeOf([&] { Make(call); });
    ASSERT_EQ("assertion", outcome.m_key);
    EXPECT_NE(std::string::npos, outcome.m_params[0].find("MakeNewScalarFn:Executor/ETree/Value/ETScalarFnFactory"));
    // This is the text of the condition in the factory, so renaming the variable or rewording the
    // check there means changing this line as well.
    EXPECT_NE(std::string::npos, outcome.m_params[0].find("expectedMeta.size() == 2")) << outcome.m_params[0];
    EXPECT_EQ(liveBefore, TestETScriptedValue::Live());
}

// A node's constructor that fails frees the node and the list.
TEST_F(ETScalarFnFactoryTest, AFailedConstructorLeavesNothing)
{
    // UCASE takes one argument and is handed two nodes below, which makes its constructor fail.
    AEScalarFn& call = CallOf("SELECT {fn UCASE(b)} FROM t");
    // Taken before the two nodes are created, so the count can only match once both are gone.
    const int liveBefore = TestETScriptedValue::Live();
    AutoPtr<ETValueList> list(new ETValueList());
    list->AddNode(SharedPtr<ETValueExpr>(TestETScriptedValue::Text("").Get()));
    list->AddNode(SharedPtr<ETValueExpr>(TestETScriptedValue::Text("").Get()));
    const LeafOutcome outcome =
        LeafOutcomeOf([&] { ETScalarFnFactory::MakeNewScalarFn(call, *m_executor.GetContext(), list); });
    EXPECT_EQ("assertion", outcome.m_key);
    // The local list is still in scope here, so an equal count shows that the nodes were destroyed
    // during the call and not by this AutoPtr at the end of the test.
    EXPECT_EQ(liveBefore, TestETScriptedValue::Live());
    // A class without arguments drops a list it is handed.
    AEScalarFn& now = CallOf("SELECT {fn NOW()} FROM one");
    AutoPtr<ETValueList> extra(new ETValueList());
    extra->AddNode(SharedPtr<ETValueExpr>(TestETScriptedValue::Text("").Get()));
    // The statement for NOW has replaced the one for UCASE, so the call obtained at the top of
    // this test can't be used any more.
    AutoPtr<ETScalarFn> node(ETScalarFnFactory::MakeNewScalarFn(now, *m_executor.GetContext(), extra));
    // The node is still alive at this point, so the extra argument was dropped at construction and
    // isn't held by the node.
    EXPECT_EQ(liveBefore, TestETScriptedValue::Live());
}

namespace
{
    // A suite of its own for the sake of its name: GoogleTest runs suites whose names end in
    // DeathTest ahead of the others.
    class ETScalarFnFactoryDeathTest : public ETScalarFnFactoryTest
    {
    };
}

// With the process trace on, a refusal is traced under the factory's name,
// with the stack, before it is raised; with it off nothing is written. The
// child process keeps the trace switch to itself.
TEST_F(ETScalarFnFactoryDeathTest, RefusalsAreTracedOnlyWithTheTraceOn)
{
    // Built outside the death statement, so that statement holds just the trace switch, the
    // factory call and the abort.
    AEScalarFn& call = CallOf("SELECT {fn ABS(bt)} FROM s");
    for (const int mode : { 1, 0 })
    {
        // Passes only if the child dies and its error output matches the pattern. With the trace
        // on, the trace line, the stack and "caught" must come in that order, and [0-9]+ leaves
        // the line number open so that edits to the factory don't break the match. With it off,
        // "caught" must be the whole output.
        EXPECT_DEATH(
            {
                Vireo::vireo_trace_mode = mode;
                try
                {
                    Make(call);
                }
                catch (const SESqlErrorException&)
                {
                    // Shows that the refusal was raised and reached the handler. Because the
                    // exception is handled here, the abort that follows is what ends the child, as
                    // EXPECT_DEATH requires.
                    fputs("caught\n", stderr);
                }
                abort();
            },
            (1 == mode) ? "MakeNewScalarFn:[0-9]+\tThrowing: "
                          "Vireo::SQLEngine::SESqlErrorException\\(SE_ERR_INVALID_SQL_TYPE\\).*Current stack trace:.*caught"
                        : "^caught\n$");
    }
}
