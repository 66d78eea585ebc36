/*
 * Tests how conditions on a table become predicates that an index seek can serve. Conditions
 * written in SQL are extracted for the catalog's table T, and each resulting predicate is turned
 * into a short text that is compared with the expected one. Other tests give extraction hand-built
 * nodes, ask which type conversions keep a seek correct, and construct the predicate classes
 * directly to see what their constructors and casts refuse. Predicates point back to the
 * conditions they came from, so the fixture keeps both, along with the list that gives each
 * condition its position.
 */
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEInIndexablePredicate.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AEPrefixPredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    // The error's parameters name the source and the position of the check that raised it, which
    // tells two checks in one constructor apart. Moving such a check within its source changes the
    // text expected here.
    void ExpectSite(const std::function<void()>& in_action, const char* in_file, const char* in_line)
    {
        ExpectError<SEInvalidArgumentException>(in_action,
                                                { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { in_file, in_line } });
    }

    // The refusals come from the base class's source, so the name of the cast is what shows which
    // conversion was asked for.
    void ExpectRefusedCast(const std::function<void()>& in_action, const char* in_cast, const char* in_line)
    {
        ExpectError<SEInvalidOperationException>(
            in_action, { "HY000", SUPPORT_ERROR, "InvalidOperation", { in_cast, "Indexes/AEIndexablePredicate", in_line } });
    }

    class AEIndexesTest : public AECatalogFixture
    {
    protected:
        // The conditions and their predicates over the catalog's table T.
        void Extract(const std::vector<std::string>& in_sql)
        {
            m_conditions.clear();
            m_conjuncts.clear();
            for (const std::string& sql : in_sql)
            {
                // Relinquish hands the tree over to the unique_ptr, which becomes its only owner;
                // m_conjuncts gets a plain pointer at the same position.
                m_conditions.push_back(std::unique_ptr<AEBooleanExpr>(Condition(sql).Relinquish()));
                m_conjuncts.push_back(m_conditions.back().get());
            }
            // Swapping with an empty list gives extraction a clean start; the previous call's
            // predicates are destroyed with the local when the method ends, also when extraction
            // raises.
            AutoVector<AEIndexablePredicate> predicates;
            m_predicates.swap(predicates);
            // Writes straight into the member, so whatever was found before an error can still be
            // described afterwards.
            AEIndexUtilities::ExtractIndexablePredicates(m_t.get(), m_conjuncts, m_predicates);
        }

        // Writes a literal as its text and a column with its table. A column not bound to this
        // very T is written as "U.", which is enough because the conditions here use just those
        // two tables.
        std::string DescribeValue(const AEValueExpr* in_value) const
        {
            if (AE_NT_VX_LITERAL == in_value->GetNodeType())
            {
                return in_value->GetAsLiteral()->GetLiteralValue().GetAsUTF8();
            }
            vireo_wstring name;
            in_value->GetName(name);
            // The node type is tested first, so GetAsColumn is called only on a column.
            const bool ofT = (AE_NT_VX_COLUMN == in_value->GetNodeType()) &&
                             (m_t.get() == in_value->GetAsColumn()->GetNamedRelationalExpr());
            return (ofT ? "T." : "U.") + name.GetAsUTF8();
        }

        // Names each parent by its position among the conjuncts, as in " p1,p4". A parent that is
        // not in the list comes out as the list's size, such as p2 for two conjuncts, and so fails
        // the comparison.
        std::string DescribeParents(const AEIndexablePredicate& in_predicate) const
        {
            std::string parents;
            for (AEBooleanExpr* parent : in_predicate.GetParentBooleanExprs())
            {
                size_t index = 0;
                while ((index < m_conjuncts.size()) && (m_conjuncts[index] != parent))
                {
                    ++index;
                }
                parents += (parents.empty() ? " p" : ",p") + std::to_string(index);
            }
            return parents;
        }

        // A missing bound adds nothing. An inclusive minimum of 1 reads " >=1", an exclusive
        // maximum of 9 reads " <9".
        std::string DescribeBound(const char* in_side, const RangePredicateEndpoint* in_bound) const
        {
            if (nullptr == in_bound)
            {
                return "";
            }
            return std::string(" ") + in_side + (in_bound->m_isInclusive ? "=" : "") + DescribeValue(in_bound->m_value);
        }

        // "KIND column parents details", as the rows below write it.
        std::vector<std::string> Described() const
        {
            // Indexed by the predicate type's own value, hence the empty entries. IN and PREFIX
            // are picked out before the array is used, so their values need not lie within it.
            static const char* const KINDS[] = { "", "EQ", "RANGE", "", "NULL", "", "", "", "NOTNULL" };
            std::vector<std::string> described;
            for (const AEIndexablePredicate* predicate : m_predicates)
            {
                vireo_wstring column;
                m_t->GetColumn(predicate->GetIndexedColumn().second)->GetName(column);
                // Checked for each predicate, because the text gives the column's name but not its
                // table.
                EXPECT_EQ(m_t.get(), predicate->GetIndexedColumn().first);
                const IndexablePredicateType type = predicate->GetPredicateType();
                std::string text = (IPT_IN == type) ? "IN" : ((IPT_PREFIX == type) ? "PREFIX" : KINDS[type]);
                text += " " + column.GetAsUTF8() + DescribeParents(*predicate);
                // Adds what the kind carries: a value, a list, a prefix or bounds. The null tests
                // carry nothing more and fall to the default.
                switch (type)
                {
                    case IPT_EQUALITY:
                        text += " " + DescribeValue(predicate->GetAsEqualityPredicate()->GetComparisonValue());
                        break;
                    case IPT_IN:
                        for (AEValueExpr* value : predicate->GetAsInPredicate()->GetComparisonValues())
                        {
                            text += " " + DescribeValue(value);
                        }
                        break;
                    case IPT_PREFIX:
                        text += " '" + predicate->GetAsPrefixPredicate()->GetPrefix().GetAsUTF8() + "'";
                        break;
                    case IPT_RANGE:
                        text += DescribeBound(">", predicate->GetAsRangePredicate()->GetMinimum()) +
                                DescribeBound("<", predicate->GetAsRangePredicate()->GetMaximum());
                        break;
                    default:
                        break;
                }
                // A weaker predicate lets through rows that its condition refuses: LIKE 'abc%d'
                // seeks on 'abc', which also finds 'abcx', so the condition still has to be tested
                // on the rows found.
                if (predicate->IsLessSelectiveThanParentBoolExprs())
                {
                    text += " weaker";
                }
                described.push_back(text);
            }
            return described;
        }

        // Declared before the predicates that point into it and therefore destroyed after them.
        std::vector<std::unique_ptr<AEBooleanExpr>> m_conditions;
        std::vector<AEBooleanExpr*> m_conjuncts;
        AutoVector<AEIndexablePredicate> m_predicates;
    };

    // A comparison serves a seek on T when the other side is known before T is read. A column of U
    // qualifies, as in U.id = T.id, but T.small does not, since its value comes from the row being
    // sought. The same holds for IN lists, where one T column spoils the whole list. The
    // conversion also has to suit the column: a DATE can seek in stamp, but a TIMESTAMP cannot
    // seek in day.
    TEST_F(AEIndexesTest, ExtractionFindsWhatASeekCanServe)
    {
        // A LIKE prefix runs up to the first unescaped wildcard. If only percent signs follow it,
        // the predicate is exact; otherwise it is weaker. With '!' as escape, 'a!%b%' gives the
        // prefix a%b, while 'a!%' has no wildcard left and gives nothing, just like 'abc'. A lone
        // '%' matches each string that is not null, hence NOTNULL.
        const struct
        {
            // A second lower bound is dropped only while the range is still open: > 1 with > 5
            // leaves >1. Once > 1 and < 9 have paired, a further > 3 starts a range of its own.
            // Bounds that contradict each other, such as > 9 with <= 1, are still paired.
            std::vector<std::string> m_conjuncts;
            // The order counts in the comparison. In the row of five conjuncts the equality leads
            // though it was written fourth, and the ranges follow as id, small, uid though small
            // was written first. Parents are listed minimum first, so < 9 with >= 1 reads p1,p0.
            std::vector<std::string> m_predicates;
        } ROWS[] = {
            { {}, {} },
            // Comparisons of a column of T with a value.
            { { "T.id <> 5" }, {} },
            { { "T.id = T.small" }, {} },
            { { "T.id = 5" }, { "EQ id p0 5" } },
            { { "U.id = T.id" }, { "EQ id p0 U.id" } },
            { { "U.id = U.small" }, {} },
            { { "5 < T.id" }, { "RANGE id p0 >5" } },
            { { "5 >= T.id" }, { "RANGE id p0 <=5" } },
            { { "T.code = 1" }, {} },
            { { "T.id = '5'" }, { "EQ id p0 5" } },
            { { "T.day = TIMESTAMP '2020-01-02 03:04:05'" }, {} },
            { { "T.stamp = DATE '2020-01-02'" }, { "EQ stamp p0 2020-01-02" } },
            { { "(T.id, T.small) = (1, 2)" }, {} },
            // Bounds pair into ranges; a second bound of a side is dropped.
            { { "T.id > 1", "T.id < 9", "T.small > 0", "T.small >= 2" },
              { "RANGE id p0,p1 >1 <9", "RANGE small p2 >0" } },
            { { "T.id < 9", "T.id >= 1" }, { "RANGE id p1,p0 >=1 <9" } },
            { { "T.id > 1", "T.id > 5" }, { "RANGE id p0 >1" } },
            { { "T.id > 1", "T.id < 9", "T.id > 3" }, { "RANGE id p0,p1 >1 <9", "RANGE id p2 >3" } },
            { { "T.id > 9", "T.id <= 1" }, { "RANGE id p0,p1 >9 <=1" } },
            { { "T.small > 1", "T.id > 2", "T.uid < 3", "T.id = 4", "T.id < 0" },
              { "EQ id p3 4", "RANGE id p1,p4 >2 <0", "RANGE small p0 >1", "RANGE uid p2 <3" } },
            // IN over a list of values that convert to the column's type.
            { { "T.id IN (1, 2)" }, { "IN id p0 1 2" } },
            { { "T.id IN (1, 2, T.small)" }, {} },
            { { "T.id IN (1, U.id)" }, { "IN id p0 1 U.id" } },
            { { "T.id IN (SELECT id FROM U)" }, {} },
            { { "U.id IN (1, 2)" }, {} },
            { { "T.code IN (1, 2)" }, {} },
            { { "T.code IN ('a', 'b')" }, { "IN code p0 a b" } },
            // LIKE with a literal prefix.
            { { "T.name LIKE 'abc%'" }, { "PREFIX name p0 'abc'" } },
            { { "T.name LIKE 'abc%%'" }, { "PREFIX name p0 'abc'" } },
            { { "T.name LIKE 'abc%d'" }, { "PREFIX name p0 'abc' weaker" } },
            { { "T.name LIKE 'ab_c%'" }, { "PREFIX name p0 'ab' weaker" } },
            { { "T.name LIKE '%'" }, { "NOTNULL name p0" } },
            { { "T.name LIKE '%%'" }, { "NOTNULL name p0" } },
            { { "T.name LIKE '%abc'" }, {} },
            { { "T.name LIKE '_abc%'" }, {} },
            { { "T.name LIKE 'abc'" }, {} },
            { { "T.name LIKE ?" }, {} },
            { { "T.name LIKE ? ESCAPE 'ab'" }, {} },
            { { "U.name LIKE 'a%'" }, {} },
            { { "T.name LIKE 'a!%b%' ESCAPE '!'" }, { "PREFIX name p0 'a%b'" } },
            { { "T.name LIKE 'a!!%' ESCAPE '!'" }, { "PREFIX name p0 'a!'" } },
            { { "T.name LIKE 'a!_b%' ESCAPE '!'" }, { "PREFIX name p0 'a_b'" } },
            { { "T.name LIKE 'a!%' ESCAPE '!'" }, {} },
            { { "T.name LIKE 'abc%' ESCAPE ?" }, {} },
            { { "T.name LIKE 'abc' ESCAPE '%'" }, {} },
            // IS NULL and NOT (IS NULL); other shapes are left alone.
            { { "T.id IS NULL" }, { "NULL id p0" } },
            { { "NOT (T.id IS NULL)" }, { "NOTNULL id p0" } },
            { { "NOT (T.id = 5)" }, {} },
            { { "U.id IS NULL" }, {} },
            { { "'a' IS NULL" }, {} },
            { { "(T.id = 1) AND (T.id = 2)", "(T.id = 1) OR (T.id = 2)", "EXISTS (SELECT id FROM U)",
                "T.id = ANY (SELECT id FROM U)", "TRUE" },
              {} },
        };
        for (const auto& row : ROWS)
        {
            // The joined text serves only the trace; extraction gets the conjuncts one by one.
            std::string sql;
            for (const std::string& conjunct : row.m_conjuncts)
            {
                sql += (sql.empty() ? "" : " AND ") + conjunct;
            }
            SCOPED_TRACE(sql);
            Extract(row.m_conjuncts);
            EXPECT_EQ(row.m_predicates, Described());
        }
    }

    TEST_F(AEIndexesTest, AnInvalidEscapeRaisesAndKeepsWhatWasFound)
    {
        // 22025 marks a bad sequence: the escape stands before an ordinary character ('a!x%') or
        // at the pattern's end ('a%!'). 22019 marks a bad escape character: a wildcard, or more
        // than one character; its parameter is the escape as written.
        const struct
        {
            const char* m_sql;
            const char* m_sqlState;
            const char* m_key;
            std::vector<std::string> m_params;
        } ROWS[] = {
            { "T.name LIKE 'a!x%' ESCAPE '!'", "22025", "InvalidEscapeSequence", {} },
            { "T.name LIKE 'a%!' ESCAPE '!'", "22025", "InvalidEscapeSequence", {} },
            { "T.name LIKE 'a%' ESCAPE '%'", "22019", "InvalidEscapeChar", { "%" } },
            { "T.name LIKE 'a%' ESCAPE '_'", "22019", "InvalidEscapeChar", { "_" } },
            { "T.name LIKE 'a%' ESCAPE 'ab'", "22019", "InvalidEscapeChar", { "ab" } },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(row.m_sql);
            // The faulty LIKE stands third, with usable conditions on both sides, to show what is
            // kept and what is no longer reached.
            ExpectSqlError([&] { Extract({ "T.id = 1", "T.id > 3", row.m_sql, "T.small = 2" }); }, row.m_sqlState,
                           row.m_key, row.m_params);
            // The equality before the error stays and T.small = 2 is not reached. T.id > 3 is
            // missing although it came first: a bound could still pair with a later one, and
            // ranges are not in the list when extraction stops midway.
            EXPECT_EQ(std::vector<std::string>{ "EQ id p0 1" }, Described());
        }
    }

    TEST_F(AEIndexesTest, ExtractionRefusesANullConjunctAndAnUnknownOperator)
    {
        // Shared by both refusals, so that the last check shows that neither left a predicate
        // behind.
        AutoVector<AEIndexablePredicate> predicates;
        // The braces make a list holding one null pointer, not an empty list, which would be
        // accepted.
        ExpectSite([&] { AEIndexUtilities::ExtractIndexablePredicates(m_t.get(), { nullptr }, predicates); },
                   "Indexes/AEIndexUtilities", "1033");
        // The operands are an ordinary T.id and 1, so the operator forced in by the cast is the
        // only thing to refuse.
        AEComparison unknown(&m_engine.GetContext(), static_cast<SEComparisonType>(6), Row({ "T.id" }), Row({ "1" }));
        ExpectError<SEInvalidOperationException>(
            [&] { AEIndexUtilities::ExtractIndexablePredicates(m_t.get(), { &unknown }, predicates); },
            { "HY000", SUPPORT_ERROR, "InvalidOperation", { "ProcessComparison", "Indexes/AEIndexUtilities", "408" } });
        EXPECT_TRUE(predicates.empty());
    }

    TEST_F(AEIndexesTest, AProxyColumnOverTheRelationIsItsColumnAndAnExpressionIsNot)
    {
        // Held by a SharedPtr because the same proxy goes into both the comparison and the null
        // test below. The 2 is the position of small in T.
        SharedPtr<AEValueExpr> proxy(new AEProxyColumn(Value("T.small"), m_scope, m_t.get(), 2));
        AutoPtr<AEValueList> left(new AEValueList());
        left->AddNode(proxy);
        AEComparison byProxy(&m_engine.GetContext(), SE_COMP_LE, std::move(left), Row({ "7" }));
        AutoPtr<AEValueList> tested(new AEValueList());
        tested->AddNode(proxy);
        AENullPredicate nullProxy(std::move(tested));
        // A value computed over the column is not the column.
        SharedPtr<AEValueExpr> sum(new Vireo::TestSqlEngine::TestValue("sum", AE_NT_VX_ADD, { Value("T.id"), Value("1") }));
        // Given the type of an integer column, so that the shape of the expression, and not its
        // type, is what rules it out.
        static_cast<Vireo::TestSqlEngine::TestValue*>(sum.Get())->SetType(*Type(SQL_INTEGER));
        AutoPtr<AEValueList> expression(new AEValueList());
        expression->AddNode(sum);
        AEComparison overExpression(&m_engine.GetContext(), SE_COMP_EQ, std::move(expression), Row({ "5" }));
        // Filled by hand instead of through Extract, since these nodes do not come from SQL text.
        // The positions p0 and p1 refer to this list.
        m_conjuncts = { &byProxy, &nullProxy, &overExpression };
        AEIndexUtilities::ExtractIndexablePredicates(m_t.get(), m_conjuncts, m_predicates);
        // The range comes after the null test although its comparison was first, and the sum
        // yields nothing.
        EXPECT_EQ((std::vector<std::string>{ "NULL small p1", "RANGE small p0 <=7" }), Described());
    }

    TEST_F(AEIndexesTest, OnlyConversionsThatKeepTheMatchingRowsServeASeek)
    {
        // Interval families: the target's finest field at least as fine as
        // the source's.
        const struct
        {
            vireo_int16 m_type;
            // Year-month intervals are family 0 and day-time intervals family 1; no conversion
            // between the two is supported.
            int m_family;
            // Grows with finer fields, and is comparable only within one family: year 0 and month
            // 1, or day 0 up to second 3.
            int m_finest;
        } INTERVALS[] = {
            { SQL_INTERVAL_YEAR, 0, 0 },          { SQL_INTERVAL_MONTH, 0, 1 },
            { SQL_INTERVAL_YEAR_TO_MONTH, 0, 1 }, { SQL_INTERVAL_DAY, 1, 0 },
            { SQL_INTERVAL_HOUR, 1, 1 },          { SQL_INTERVAL_MINUTE, 1, 2 },
            { SQL_INTERVAL_SECOND, 1, 3 },        { SQL_INTERVAL_DAY_TO_HOUR, 1, 1 },
            { SQL_INTERVAL_DAY_TO_MINUTE, 1, 2 }, { SQL_INTERVAL_DAY_TO_SECOND, 1, 3 },
            { SQL_INTERVAL_HOUR_TO_MINUTE, 1, 2 }, { SQL_INTERVAL_HOUR_TO_SECOND, 1, 3 },
            { SQL_INTERVAL_MINUTE_TO_SECOND, 1, 3 },
        };
        for (const auto& source : INTERVALS)
        {
            for (const auto& target : INTERVALS)
            {
                // Day to hour passes, as 1 >= 0. Hour to day fails, as 0 < 1: different hours
                // would fall on the same day.
                const bool expected = (source.m_family == target.m_family) && (target.m_finest >= source.m_finest);
                EXPECT_EQ(expected, AEIndexUtilities::IsSupportedConversionForIndexing(*Type(source.m_type),
                                                                                       *Type(target.m_type)))
                    << source.m_type << " to " << target.m_type;
            }
            // The two directions differ: an interval cannot seek among integers, but an integer
            // can seek among intervals of each kind.
            EXPECT_FALSE(AEIndexUtilities::IsSupportedConversionForIndexing(*Type(source.m_type), *Type(SQL_INTEGER)));
            EXPECT_TRUE(AEIndexUtilities::IsSupportedConversionForIndexing(*Type(SQL_INTEGER), *Type(source.m_type)));
        }
        // A timestamp turned into a date or time loses a part, so a seek could match rows that the
        // comparison would not; the widening way round is fine. Numbers and dates do not seek in
        // text, where one value may have several spellings, such as '5' and '05'. Text may seek
        // among numbers.
        const struct
        {
            vireo_int16 m_source;
            vireo_int16 m_target;
            bool m_supported;
        } ROWS[] = {
            { SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, false }, { SQL_TYPE_TIMESTAMP, SQL_TYPE_TIME, false },
            { SQL_TYPE_TIMESTAMP, SQL_DATE, false },      { SQL_TYPE_TIMESTAMP, SQL_TIME, false },
            { SQL_TIMESTAMP, SQL_TYPE_DATE, false },      { SQL_TIMESTAMP, SQL_TIME, false },
            { SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, true }, { SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, true },
            { SQL_TYPE_TIME, SQL_TYPE_DATE, true },       { SQL_INTEGER, SQL_CHAR, false },
            { SQL_DOUBLE, SQL_WVARCHAR, false },          { SQL_TYPE_DATE, SQL_VARCHAR, false },
            { SQL_VARCHAR, SQL_INTEGER, true },           { SQL_WCHAR, SQL_VARCHAR, true },
            { SQL_CHAR, SQL_INTERVAL_DAY, true },         { SQL_INTEGER, SQL_DECIMAL, true },
        };
        for (const auto& row : ROWS)
        {
            EXPECT_EQ(row.m_supported,
                      AEIndexUtilities::IsSupportedConversionForIndexing(*Type(row.m_source), *Type(row.m_target)))
                << row.m_source << " to " << row.m_target;
        }
        // A type of the data source's own is never a seek target.
        AutoPtr<SqlTypeMetadata> custom = Type(SQL_INTEGER);
        // The rest of the type stays SQL_INTEGER, so the two answers below differ only in which
        // side carries the user type.
        custom->SetUserDataType(1);
        EXPECT_FALSE(AEIndexUtilities::IsSupportedConversionForIndexing(*Type(SQL_INTEGER), *custom));
        EXPECT_TRUE(AEIndexUtilities::IsSupportedConversionForIndexing(*custom, *Type(SQL_INTEGER)));
    }

    TEST_F(AEIndexesTest, PredicatesCheckTheirPartsAndAnswerOnlyTheirOwnKind)
    {
        AutoPtr<AEBooleanExpr> comparison = Condition("T.id > 1");
        // Serves twice: its subquery in place of a value list is what AEInIndexablePredicate
        // refuses, and it is a second parent distinct from the comparison.
        AutoPtr<AEBooleanExpr> in = Condition("T.id IN (SELECT id FROM U)");
        AEBooleanExpr* parent = comparison.Get();
        // Child 1 of the comparison is its right-hand list, whose first entry is the literal 1.
        AEValueExpr* value = comparison->GetChild(1)->GetChild(0)->GetAsValueExpr();
        const char* const BASE = "Indexes/AEIndexablePredicate";
        // The cast selects the constructor for a single parent; the calls with a vector go to the
        // other one, which has checks of its own.
        ExpectSite([&] { AEIndexablePredicate(IPT_NULL, static_cast<AEBooleanExpr*>(nullptr), m_t.get(), 0); }, BASE,
                   "28");
        ExpectSite([&] { AEIndexablePredicate(IPT_NULL, parent, nullptr, 0); }, BASE, "28");
        // 14 is just past the last column that T accepts: column 13 is used successfully below.
        ExpectSite([&] { AEIndexablePredicate(IPT_NULL, parent, m_t.get(), 14); }, BASE, "29");
        ExpectSite([&] { AEIndexablePredicate(IPT_RANGE, std::vector<AEBooleanExpr*>{ parent }, nullptr, 0); }, BASE,
                   "43");
        ExpectSite([&] { AEIndexablePredicate(IPT_RANGE, std::vector<AEBooleanExpr*>{ parent }, m_t.get(), 14); },
                   BASE, "44");
        // The vector has a valid first entry, so this shows that each parent is checked and not
        // only the first.
        ExpectSite([&] { AEIndexablePredicate(IPT_RANGE, std::vector<AEBooleanExpr*>{ parent, nullptr }, m_t.get(), 0); },
                   BASE, "51");
        ExpectSite([&] { AEEqualityPredicate(parent, m_t.get(), 0, nullptr); }, "Indexes/AEEqualityPredicate", "30");
        ExpectSite([&] { AEInIndexablePredicate(in->GetAsInPredicate(), m_t.get(), 0); },
                   "Indexes/AEInIndexablePredicate", "30");
        ExpectSite([&] { AEPrefixPredicate(parent, m_t.get(), 6, vireo_wstring(L""), true); },
                   "Indexes/AEPrefixPredicate", "31");
        // A range needs at least one bound; with only a maximum, as in upper below, it is
        // accepted.
        ExpectSite([&] { AERangePredicate(m_t.get(), 0, nullptr, nullptr); }, "Indexes/AERangePredicate", "78");

        RangePredicateEndpoint low = { parent, value, true };
        RangePredicateEndpoint high = { in.Get(), value, false };
        AERangePredicate both(m_t.get(), 0, &low, &high);
        AERangePredicate upper(m_t.get(), 0, nullptr, &high);
        // Changed after both ranges were built: the checks that follow still see the old values,
        // so a range keeps its own copies and the caller's endpoints may go away.
        low.m_isInclusive = false;
        high.m_parentBooleanExpr = nullptr;
        EXPECT_TRUE(both.GetMinimum()->m_isInclusive);
        EXPECT_EQ(in.Get(), upper.GetMaximum()->m_parentBooleanExpr);
        EXPECT_EQ(nullptr, upper.GetMinimum());
        // The parents are those of the bounds that exist, minimum before maximum.
        EXPECT_EQ((std::vector<AEBooleanExpr*>{ parent, in.Get() }), both.GetParentBooleanExprs());
        EXPECT_EQ(std::vector<AEBooleanExpr*>{ in.Get() }, upper.GetParentBooleanExprs());

        AEIndexablePredicate notNull(IPT_NOT_NULL, parent, m_t.get(), 13);
        AEEqualityPredicate equality(parent, m_t.get(), 0, value);
        AEPrefixPredicate whole(parent, m_t.get(), 6, vireo_wstring(L"ab"), true);
        // Differs from whole only in the last argument, which says whether the prefix covers the
        // entire condition; false makes the predicate weaker.
        AEPrefixPredicate part(parent, m_t.get(), 6, vireo_wstring(L"ab"), false);
        const struct
        {
            AEIndexablePredicate* m_predicate;
            IndexablePredicateType m_type;
            bool m_weaker;
        } KINDS[] = {
            { &notNull, IPT_NOT_NULL, false }, { &equality, IPT_EQUALITY, false }, { &whole, IPT_PREFIX, false },
            { &part, IPT_PREFIX, true },       { &both, IPT_RANGE, false },
        };
        for (const auto& kind : KINDS)
        {
            AEIndexablePredicate* predicate = kind.m_predicate;
            // The same object through a pointer to const, which selects the const overloads of the
            // casts.
            const AEIndexablePredicate* readOnly = predicate;
            EXPECT_EQ(kind.m_type, predicate->GetPredicateType());
            EXPECT_EQ(kind.m_weaker, predicate->IsLessSelectiveThanParentBoolExprs());
            // There is no cast for the null tests, so notNull has to be refused by all four.
            const struct
            {
                IndexablePredicateType m_type;
                const char* m_cast;
                const char* m_line;
                // The casts return pointers to different classes; as const void* they fit one
                // table and can be compared by address.
                std::function<const void*()> m_modifiable;
                std::function<const void*()> m_readOnly;
            } CASTS[] = {
                { IPT_EQUALITY, "GetAsEqualityPredicate", "83", [&] { return predicate->GetAsEqualityPredicate(); },
                  [&] { return readOnly->GetAsEqualityPredicate(); } },
                { IPT_IN, "GetAsInPredicate", "96", [&] { return predicate->GetAsInPredicate(); },
                  [&] { return readOnly->GetAsInPredicate(); } },
                { IPT_PREFIX, "GetAsPrefixPredicate", "109", [&] { return predicate->GetAsPrefixPredicate(); },
                  [&] { return readOnly->GetAsPrefixPredicate(); } },
                { IPT_RANGE, "GetAsRangePredicate", "122", [&] { return predicate->GetAsRangePredicate(); },
                  [&] { return readOnly->GetAsRangePredicate(); } },
            };
            for (const auto& cast : CASTS)
            {
                if (cast.m_type == kind.m_type)
                {
                    EXPECT_NE(nullptr, cast.m_modifiable());
                    // Both overloads must lead to the same object.
                    EXPECT_EQ(cast.m_modifiable(), cast.m_readOnly());
                    continue;
                }
                ExpectRefusedCast([&] { cast.m_modifiable(); }, cast.m_cast, cast.m_line);
                ExpectRefusedCast([&] { cast.m_readOnly(); }, cast.m_cast, cast.m_line);
            }
        }
        // The casts give the pair the relation and column types that GetIndexedColumn uses, so
        // that the two pairs can be compared.
        EXPECT_EQ(std::make_pair(static_cast<AERelationalExpr*>(m_t.get()), static_cast<vireo_uint16>(13)),
                  notNull.GetIndexedColumn());
    }
}
