/*
 * Checks which rows each kind of metadata filter lets through, and the parsing and logging behind
 * that. Tables of cases pair a function that makes a filter with rows and expected answers, and
 * ExpectRows runs them against the filter and then against its clone. The identifier case property
 * of the connection is set before a filter is made, as it decides whether ordinary arguments and
 * patterns respect case. Separate tests call the static parsing functions directly, where null,
 * empty and "%" each have their own meaning. The last tests cover visiting, failed assertions and
 * log output.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sqlext.h>

#include "../../Support/Exceptions/ExceptionTestFakes.h"
#include "MetadataFilterTestHelpers.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AttributeData.h"
#include "Support/InvalidOperationException.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // A row: text, or null for a NULL value.
    struct FilterRow
    {
        const char* m_text;
        bool m_passes;
    };

    struct StringFilterCase
    {
        const char* m_name;
        // A function and not a ready filter, so that one case can be built anew for each
        // connection setting.
        std::function<AutoPtr<RURMetadataFilter>(IConnection&)> m_make;
        std::vector<FilterRow> m_rows;
    };

    const vireo_wstring DQ("\"");
    const vireo_wstring ESC("\\");

    void ExpectRows(const RURMetadataFilter& in_filter, const std::vector<FilterRow>& in_rows)
    {
        for (const FilterRow& row : in_rows)
        {
            SCOPED_TRACE(row.m_text ? row.m_text : "<NULL>");
            // A passing row first, so no stale bytes of it can decide.
            in_filter.Filter(vireo_wstring("SALES"));
            // Keeps NULL and empty apart: a null m_text gives a null vireo_wstring, while "" gives
            // an empty one that is not null.
            const vireo_wstring text = row.m_text ? vireo_wstring(row.m_text) : vireo_wstring();
            EXPECT_EQ(row.m_passes, in_filter.Filter(text));
        }
    }
}

class StringMetadataFilterTest : public MetadataFilterTest
{
};

// On a data source whose identifiers are case-sensitive.
TEST_F(StringMetadataFilterTest, EachClassAndItsCloneAnswerTheRowsOfTheirRule)
{
    // With a case-sensitive source, a case that still matches regardless of case, such as a quoted
    // identifier, does so by the rule of its own class.
    Conn().SetProperty(RUR_CONN_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(SQL_IC_SENSITIVE));
    const std::vector<StringFilterCase> cases = {
        {"identifier, null", [](IConnection& c) {
             // A null argument means no restriction, so even a NULL row passes.
             return AutoPtr<RURMetadataFilter>(new IDMetadataFilter(c, vireo_wstring(), DQ, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"x", true}, {"", true}, {nullptr, true}}},
        {"identifier, quoted", [](IConnection& c) {
             // The quotes are removed and case is ignored even for a quoted name. Blanks in the
             // row do count, so "Sales " fails.
             return AutoPtr<RURMetadataFilter>(new IDMetadataFilter(c, vireo_wstring("\"Sales\""), DQ, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"SALES", true}, {"sales", true}, {"Sales ", false}, {"SALE", false}, {nullptr, false}}},
        {"identifier, trailing blanks", [](IConnection& c) {
             // Only the argument is trimmed: it becomes "Sales", and the row "Sales  " no longer
             // matches although it equals the text passed in.
             return AutoPtr<RURMetadataFilter>(new IDMetadataFilter(c, vireo_wstring("Sales  "), DQ, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"SALES", true}, {"Sales  ", false}}},
        {"ordinary", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring("Sales"), RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"Sales", true}, {"SALES", false}, {"Sales ", false}, {"", false}, {nullptr, false}}},
        {"ordinary, empty", [](IConnection& c) {
             // An empty argument is a value and not a missing one: it accepts the empty row and
             // rejects NULL.
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring(""), RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"", true}, {"a", false}, {nullptr, false}}},
        {"ordinary, null", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring(), RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"a", true}, {nullptr, true}}},
        {"ordinary, %", [](IConnection& c) {
             // Ordinary arguments have no wildcards, so this matches a catalog named "%" and
             // nothing broader.
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring("%"), RUR_CATALOG_COLUMN_TAG, true));
         },
         {{"%", true}, {"cat", false}}},
        {"pattern SAL%", [](IConnection& c) {
             // The % may stand for no characters at all, so "SAL" passes. The pattern has to match
             // from the start, so "XSAL" fails.
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring("SAL%"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"SALES", true}, {"SAL", true}, {"sales", false}, {"XSAL", false}, {nullptr, false}}},
        {"pattern with escape", [](IConnection& c) {
             // The pattern is S\_1 once the C++ escape is read. The underscore is then literal;
             // without the backslash it would match the X in "SX1".
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring("S\\_1"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"S_1", true}, {"SX1", false}}},
        {"pattern, null", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring(), ESC, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"x", true}, {nullptr, true}}},
        {"value list", [](IConnection& c) {
             // Entries lose their quotes, ignore case even on this source and must match the whole
             // value: TABLE does not accept "SYSTEM TABLE".
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring("'TABLE','VIEW'"), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", true}, {"table", true}, {"VIEW", true}, {"SYSTEM TABLE", false}, {nullptr, false}}},
        {"value list, trailing comma", [](IConnection& c) {
             // A single comma at the end is dropped. If it made an empty entry, the row "" would
             // pass.
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring("TABLE,"), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", true}, {"", false}}},
        {"value list, null", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring(), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", true}, {nullptr, true}}},
        {"value list, %", [](IConnection& c) {
             // Only a list that is exactly "%" means every type, and then NULL passes too.
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring("%"), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", true}, {nullptr, true}}},
        {"value list, blank %", [](IConnection& c) {
             // The leading blank stops the text from being exactly "%". It is then trimmed as a
             // normal entry, which matches a literal "%" only.
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring(" %"), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"%", true}, {"TABLE", false}}},
        {"value list, empty", [](IConnection& c) {
             // An empty list selects nothing, the opposite of the null list, which selects
             // everything.
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring(""), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", false}, {"", false}, {nullptr, false}}},
        {"value list, blanks", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new VLMetadataFilter(c, vireo_wstring("   "), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true));
         },
         {{"TABLE", false}, {"   ", false}}},
        {"null or empty", [](IConnection& c) {
             // There is no trimming here: a single blank counts as a value and fails.
             return AutoPtr<RURMetadataFilter>(new IsNullOrEmptyMetadataFilter(c, RUR_CATALOG_COLUMN_TAG, true));
         },
         {{nullptr, true}, {"", true}, {" ", false}, {"cat", false}}},
        {"narrow ordinary", [](IConnection& c) {
             // The last argument, false, asks for a narrow filter. The rows are still passed as
             // vireo_wstring, and the answers stay those of the wide one.
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring("Sales"), RUR_TABLE_NAME_COLUMN_TAG, false));
         },
         {{"Sales", true}, {"SALES", false}}},
    };
    for (const StringFilterCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const AutoPtr<RURMetadataFilter> filter = c.m_make(Conn());
        ExpectRows(*filter, c.m_rows);
        const AutoPtr<RURMetadataFilter> copy = filter->Clone();
        // Applied to a reference to the polymorphic base, typeid gives the class of the object
        // itself, so a clone of the wrong class is caught.
        const RURMetadataFilter& filterObject = *filter;
        const RURMetadataFilter& copyObject = *copy;
        EXPECT_EQ(typeid(filterObject), typeid(copyObject));
        EXPECT_EQ(filter->GetTag(), copy->GetTag());
        EXPECT_EQ(Describe(*filter), Describe(*copy));
        // A filter judges the value held in its SqlData. A clone that shared it would see rows
        // meant for the original.
        EXPECT_NE(filter->GetSqlData(), copy->GetSqlData());
        EXPECT_EQ(filter->GetSqlData()->GetMetadata()->GetSqlType(),
                  copy->GetSqlData()->GetMetadata()->GetSqlType());
        // Run after the original has answered all its rows, so state left over in that filter must
        // not show in the copy.
        ExpectRows(*copy, c.m_rows);
    }
}

// Where the data source ignores the case of identifiers (SQL_IDENTIFIER_CASE
// other than SQL_IC_SENSITIVE), patterns and ordinary arguments match names
// in any case, as identifiers already do; the escape still escapes.
TEST_F(StringMetadataFilterTest, PatternsAndNamesIgnoreCaseWhereTheDataSourceDoes)
{
    const std::vector<StringFilterCase> cases = {
        {"ordinary", [](IConnection& c) {
             // Only case is forgiven: "Sales " still fails on its trailing blank.
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring("Sales"), RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"Sales", true}, {"SALES", true}, {"sales", true}, {"Sales ", false}, {"", false}, {nullptr, false}}},
        {"narrow ordinary", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new OAMetadataFilter(c, vireo_wstring("SAMPLEDB"), RUR_SCHEMA_COLUMN_TAG, false));
         },
         {{"sampledb", true}, {"SampleDB", true}, {"sample", false}}},
        {"pattern %ORD%", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring("%ORD%"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"orders", true}, {"recent_orders", true}, {"ORDERS", true}, {"shipments", false}, {nullptr, false}}},
        {"narrow pattern", [](IConnection& c) {
             // The underscore stands for exactly one character: it takes the l of "SALES" and the
             // 1 of "sa1es", but "sales2" has one character too many.
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring("Sa_es"), ESC, RUR_TABLE_NAME_COLUMN_TAG, false));
         },
         {{"SALES", true}, {"sa1es", true}, {"sales2", false}}},
        {"pattern with escape", [](IConnection& c) {
             return AutoPtr<RURMetadataFilter>(new PVMetadataFilter(c, vireo_wstring("S\\_1"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true));
         },
         {{"s_1", true}, {"S_1", true}, {"SX1", false}}},
    };
    for (const vireo_uint16 identifierCase : { SQL_IC_UPPER, SQL_IC_LOWER, SQL_IC_MIXED })
    {
        // Set before the filter is made, so the new setting holds both while it is built and while
        // it answers rows.
        Conn().SetProperty(RUR_CONN_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(identifierCase));
        for (const StringFilterCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_name) + ", identifier case " + std::to_string(identifierCase));
            const AutoPtr<RURMetadataFilter> filter = c.m_make(Conn());
            ExpectRows(*filter, c.m_rows);
            // The temporary clone lives until ExpectRows returns.
            ExpectRows(*filter->Clone(), c.m_rows);
        }
    }
}

TEST_F(StringMetadataFilterTest, NumericFiltersAndTheirClonesAnswerTheirRows)
{
    // The same class compares in two ways, depending on the column tag. For the scope tag a row
    // passes when it is NULL or at least the filter value: with 1, the rows 1 and 2 pass and 0
    // fails. For the data type tag it has to be equal: with 4, the rows 5, 1 and NULL fail.
    const SmallIntMetadataFilter scope(Conn(), RUR_SCOPE_COLUMN_TAG, 1);
    const SmallIntMetadataFilter dataType(Conn(), RUR_DATA_TYPE_COLUMN_TAG, 4);
    const IntegerSetMetadataFilter set(Conn(), RUR_UDT_DATA_TYPE_COLUMN_TAG, {12, -9});
    // An empty set means no restriction and passes NULL as well, whereas a set with members
    // rejects NULL.
    const IntegerSetMetadataFilter empty(Conn(), RUR_UDT_DATA_TYPE_COLUMN_TAG, {});
    // The clones are taken before the originals see a row, so the second pass starts from unused
    // copies.
    const AutoPtr<RURMetadataFilter> copies[] = {scope.Clone(), dataType.Clone(), set.Clone(),
                                                 empty.Clone()};
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass ? "clones" : "originals");
        const RURMetadataFilter& s = pass ? *copies[0] : static_cast<const RURMetadataFilter&>(scope);
        const RURMetadataFilter& d = pass ? *copies[1] : static_cast<const RURMetadataFilter&>(dataType);
        const RURMetadataFilter& i = pass ? *copies[2] : static_cast<const RURMetadataFilter&>(set);
        const RURMetadataFilter& e = pass ? *copies[3] : static_cast<const RURMetadataFilter&>(empty);
        const vireo_int16 small[] = {0, 1, 2, 4, 5};
        EXPECT_FALSE(FilterNumber(s, &small[0]));
        EXPECT_TRUE(FilterNumber(s, &small[1]));
        EXPECT_TRUE(FilterNumber(s, &small[2]));
        EXPECT_TRUE(FilterNumber<vireo_int16>(s, nullptr));
        EXPECT_TRUE(FilterNumber(d, &small[3]));
        EXPECT_FALSE(FilterNumber(d, &small[4]));
        EXPECT_FALSE(FilterNumber(d, &small[1]));
        // A NULL row after a matching one: the old bytes do not decide.
        EXPECT_TRUE(FilterNumber(d, &small[3]));
        EXPECT_FALSE(FilterNumber<vireo_int16>(d, nullptr));
        // The row 9 guards the sign: the set holds -9 and must not accept 9.
        const vireo_int32 wide[] = {12, -9, 9, 0};
        EXPECT_TRUE(FilterNumber(i, &wide[0]));
        EXPECT_TRUE(FilterNumber(i, &wide[1]));
        EXPECT_FALSE(FilterNumber(i, &wide[2]));
        EXPECT_FALSE(FilterNumber<vireo_int32>(i, nullptr));
        EXPECT_TRUE(FilterNumber(e, &wide[3]));
        EXPECT_TRUE(FilterNumber<vireo_int32>(e, nullptr));
        EXPECT_EQ("IS 119 12,-9", Describe(i));
        EXPECT_EQ("IS 119 ", Describe(e));
        EXPECT_EQ("SI 65 1", Describe(s));
    }
}

TEST(MetadataFilterStatics, ValueListsParseIntoTheirEntries)
{
    struct Case
    {
        const char* m_value;
        const char* m_quote;
        std::vector<std::string> m_entries;
        // Tells two empty results apart: "%" gives no entries and false, so everything passes,
        // while "" gives no entries and true, so nothing does.
        bool m_matchNothing;
    };
    // Blanks around an entry go, but those inside stay, as in "SYSTEM TABLE". Single quotes are
    // removed whatever quote is passed, even an empty one. An empty entry in the middle is kept,
    // so "TABLE,,VIEW" has three entries, while one comma at the end adds none.
    const Case cases[] = {
        {"TABLE,,VIEW", "\"", {"TABLE", "", "VIEW"}, false},
        {"'TABLE', 'VIEW'", "\"", {"TABLE", "VIEW"}, false},
        {"TABLE ,SYSTEM TABLE", "\"", {"TABLE", "SYSTEM TABLE"}, false},
        {"\"TABLE\",'VIEW'", "\"", {"TABLE", "VIEW"}, false},
        {"`x y`,z", "`", {"x y", "z"}, false},
        {"'A',B", "", {"A", "B"}, false},
        {" TABLE, ", "\"", {"TABLE"}, false},
        {" %", "\"", {"%"}, false},
        {"%", "\"", {}, false},
        {"", "\"", {}, true},
        {"   ", "\"", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_value);
        // Starts as the opposite of the expected answer, so the check fails if ParseFilter does
        // not write the flag.
        bool matchNothing = !c.m_matchNothing;
        const std::vector<vireo_wstring> list =
            VLMetadataFilter::ParseFilter(vireo_wstring(c.m_value), vireo_wstring(c.m_quote), matchNothing);
        std::vector<std::string> entries;
        for (const vireo_wstring& e : list)
        {
            entries.push_back(TextOrNull(e));
        }
        EXPECT_EQ(c.m_entries, entries);
        EXPECT_EQ(c.m_matchNothing, matchNothing);
    }
    // Starts as true for the same reason: a null list has to reset it to false, meaning no
    // restriction.
    bool matchNothing = true;
    EXPECT_TRUE(VLMetadataFilter::ParseFilter(vireo_wstring(), vireo_wstring("\""), matchNothing).empty());
    EXPECT_FALSE(matchNothing);
    // One trailing comma is forgiven only after a real entry. "TABLE,," would still end in an
    // empty entry, and the other two have no entry at all, so each is an error and not an empty
    // list.
    for (const char* bad : {"TABLE,,", ",", " , "})
    {
        SCOPED_TRACE(bad);
        ExpectError([&] { VLMetadataFilter::ParseFilter(vireo_wstring(bad), vireo_wstring("\"")); },
                    {"HY000", RUR_ERROR, "InvalidFilterVal", {}});
    }
    // The driver-support layer's entry point leaves the quotes alone.
    std::vector<vireo_wstring> list(1, vireo_wstring("kept"));
    // The result is appended: "kept" stays at index 0 and the two new entries follow, still in
    // their quotes.
    EXPECT_FALSE(VLMetadataFilter::TrimBlanksAndParseCommaSeparatedStringForTableType(
        vireo_wstring(" 'A','B' "), list));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("'A'", Narrow(list[1]));
    EXPECT_EQ("'B'", Narrow(list[2]));
    // True reports that the text was "%". Nothing is appended then, so the list stays at three.
    EXPECT_TRUE(VLMetadataFilter::TrimBlanksAndParseCommaSeparatedStringForTableType(
        vireo_wstring("%"), list));
    EXPECT_EQ(3u, list.size());
}

TEST(MetadataFilterStatics, IdentifiersLoseTheirQuotesOrTrailingBlanks)
{
    struct Case
    {
        const char* m_value;
        const char* m_quote;
        const char* m_expected;
    };
    // Quoted text is what lies between the quotes, and anything outside is dropped: x" in "y gives
    // " in ". A doubled quote inside stands for one, but without a closing quote after it, as in
    // "a""b, the result ends at a. A lone quote is left as it is. Unquoted text loses only its
    // trailing blanks, and with an empty quote string the quote marks are ordinary characters.
    const Case cases[] = {
        {"Sales", "\"", "Sales"},
        {"Sales  ", "\"", "Sales"},
        {"  Sales", "\"", "  Sales"},
        {"\"My Table\"", "\"", "My Table"},
        {"x\" in \"y", "\"", " in "},
        {"\"a\"\"b\"", "\"", "a\"b"},
        {"\"a\"\"\"\"b\"", "\"", "a\"\"b"},
        {"\"a\"\"b", "\"", "a"},
        {"`a``b` ", "`", "a`b"},
        {"`My Table`", "`", "My Table"},
        {"\"only", "\"", "\"only"},
        {"\"Sales\"  ", "", "\"Sales\""},
        {"\"\"", "\"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_value);
        EXPECT_EQ(c.m_expected, TextOrNull(IDMetadataFilter::ProcessFilter(
                                    vireo_wstring(c.m_value), vireo_wstring(c.m_quote))));
    }
    // Null has to stay null and not become empty, because a null identifier places no restriction
    // on the rows.
    EXPECT_TRUE(IDMetadataFilter::ProcessFilter(vireo_wstring(), vireo_wstring("\"")).IsNull());
}

TEST(MetadataFilterStatics, SearchPatternsAreWildcardsOrTheEscape)
{
    // The escape alone is enough: A\B has no wildcard and still counts, unless the escape passed
    // in is null. A null text never counts.
    EXPECT_TRUE(PVMetadataFilter::HasSearchPattern(vireo_wstring("S\\_1"), ESC));
    EXPECT_TRUE(PVMetadataFilter::HasSearchPattern(vireo_wstring("ORD%"), ESC));
    EXPECT_TRUE(PVMetadataFilter::HasSearchPattern(vireo_wstring("A\\B"), ESC));
    EXPECT_FALSE(PVMetadataFilter::HasSearchPattern(vireo_wstring("SALES"), ESC));
    EXPECT_FALSE(PVMetadataFilter::HasSearchPattern(vireo_wstring("A\\B"), vireo_wstring()));
    EXPECT_FALSE(PVMetadataFilter::HasSearchPattern(vireo_wstring(), ESC));
}

namespace
{
    // Records which Visit overload a filter reached.
    struct VisitProbe
    {
        // Declared before m_generator, which is initialized with it; the tests read here what the
        // generator wrote.
        RURRestrictionMap m_map;
        RURMetadataRestrictionGenerator m_generator{m_map, false};
    };
}

TEST_F(StringMetadataFilterTest, OperationsOfTheFamily)
{
    const PVMetadataFilter pattern(Conn(), vireo_wstring("S\\_1"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true);
    EXPECT_TRUE(pattern.HasSearchPattern());
    const PVMetadataFilter plain(Conn(), vireo_wstring("SALES"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true);
    EXPECT_FALSE(plain.HasSearchPattern());

    // Accept reaches the overload of the filter's own class.
    VisitProbe probe;
    const IsNullOrEmptyMetadataFilter empty(Conn(), RUR_CATALOG_COLUMN_TAG, true);
    empty.Accept(&probe.m_generator);
    // The count has to come first, because operator[] would insert a missing key and hide that
    // nothing was recorded. The entry for a null-or-empty filter is present but holds a null
    // value.
    ASSERT_EQ(1u, probe.m_map.count(RUR_CATALOG_COLUMN_TAG));
    EXPECT_TRUE(probe.m_map[RUR_CATALOG_COLUMN_TAG].IsNull());
    EXPECT_NE(std::string::npos,
              AssertionText([&] { empty.Accept(nullptr); }).find("in_metadataRestrictionGenerator"));
    EXPECT_NE(std::string::npos, AssertionText([&] { pattern.LogFilter(nullptr); }).find("in_log"));

    // The base has no copy to give.
    struct Bare : RURMetadataFilter
    {
        Bare() : RURMetadataFilter(RUR_CATALOG_COLUMN_TAG) {}
        bool Filter() const override { return true; }
        SqlData* GetSqlData() const override { return nullptr; }
        void LogFilter(ILogger*) const override {}
        void Accept(RURMetadataRestrictionGenerator*) const override {}
    };
    try
    {
        Bare().Clone();
        // Reached only when Clone returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const InvalidOperationException& e)
    {
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("RURMetadataFilter::Clone", Narrow(e.GetMessageParams()[0]));
        EXPECT_NE(std::string::npos, Narrow(e.GetMessageParams()[1]).find("RURMetadataFilter"));
    }

    // A ready matcher must come with a pattern, and only then.
    const std::string text = AssertionText([&] {
        // The value is null while the matcher is built from "A", so the two IsNull results differ
        // and the constructor asserts. Both have to be null or both set.
        PVMetadataFilter(Conn(), vireo_wstring(), ESC,
                         PVMetadataFilter::CreateLikeMatcher(vireo_wstring("A"), ESC, ENC_UTF16_LE),
                         RUR_TABLE_NAME_COLUMN_TAG, true);
    });
    EXPECT_NE(std::string::npos, text.find("m_filterValue.IsNull() == m_likeMatcher.IsNull()"));
}

TEST_F(StringMetadataFilterTest, LogLinesAtTraceLevelOnly)
{
    using ExceptionTestFakes::FakeLogger;
    using ExceptionTestFakes::TraceMode;
    const TraceMode noTrace(0);
    const IDMetadataFilter id(Conn(), vireo_wstring(), DQ, RUR_TABLE_NAME_COLUMN_TAG, true);
    // The wide character U+00E9 has to reach the log as the two UTF-8 bytes C3 A9.
    const OAMetadataFilter oa(Conn(), vireo_wstring(L"Sal\u00e9s"), RUR_TABLE_NAME_COLUMN_TAG, true);
    const PVMetadataFilter pv(Conn(), vireo_wstring("SAL%"), ESC, RUR_TABLE_NAME_COLUMN_TAG, true);
    const VLMetadataFilter vl(Conn(), vireo_wstring("'TABLE','VIEW'"), DQ, RUR_TABLE_TYPE_COLUMN_TAG, true);
    const SmallIntMetadataFilter si(Conn(), RUR_SCOPE_COLUMN_TAG, -2);
    const IntegerSetMetadataFilter is(Conn(), RUR_UDT_DATA_TYPE_COLUMN_TAG, {12, -9});
    const IsNullOrEmptyMetadataFilter ne(Conn(), RUR_CATALOG_COLUMN_TAG, true);
    // The expected log lines below follow this order, so a filter added here needs its line at the
    // same position.
    const std::vector<const RURMetadataFilter*> filters = {&id, &oa, &pv, &vl, &si, &is, &ne};

    // At LOG_INFO not even the function entrance line may appear.
    FakeLogger quiet(LOG_INFO);
    for (const RURMetadataFilter* f : filters)
    {
        f->LogFilter(&quiet);
    }
    EXPECT_TRUE(quiet.m_calls.empty());

    FakeLogger trace(LOG_TRACE);
    for (const RURMetadataFilter* f : filters)
    {
        f->LogFilter(&trace);
    }
    // The value list is logged as parsed, without quotes and joined by a comma and a blank, while
    // the integer set uses a comma alone. The null-or-empty filter has no value to show and logs
    // just its entrance. In the second string the hex escape ends at s only because s is no hex
    // digit; a letter from a to f there would be read as part of it.
    const std::vector<std::string> expected = {
        "LogTrace:Filter string (in UTF-8) is <NULL>",
        "LogTrace:Filter string (in UTF-8) is Sal\xC3\xA9s",
        "LogTrace:Filter string (in UTF-8) is SAL%",
        "LogTrace:Filter strings are (in UTF-8): TABLE, VIEW",
        "LogTrace:Filter value is -2",
        "LogTrace:Filter value is 12,-9",
        "LogFunctionEntrance:LogFilter",
    };
    EXPECT_EQ(expected, trace.m_calls);
}
