/*
 * Pins the value semantics of Variant and of ConnectionSetting, which holds a list of them. A
 * Variant keeps its value as text plus a type tag: constructors and assignments set both, while
 * the typed getters and the comparisons work from the text. The ConnectionSetting tests then cover
 * what copying and assignment carry over, and which values a setting accepts.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConnectionSetting.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/Variant.h"

using namespace Vireo::Support;

TEST(Variant, ConstructorsStoreTextAndTag)
{
    // The extremes of each integer type are included, since the text must hold them without loss.
    // Booleans are stored as 1 and 0, not as words.
    const struct
    {
        const char* m_name;
        Variant m_value;
        Variant::ValueType m_type;
        const char* m_text;
    } rows[] = {
        { "int16", Variant(static_cast<vireo_int16>(-5)), Variant::TYPE_INT16, "-5" },
        { "uint16", Variant(static_cast<vireo_uint16>(65535)), Variant::TYPE_UINT16, "65535" },
        { "int32", Variant(static_cast<vireo_int32>(INT32_MIN)), Variant::TYPE_INT32,
          "-2147483648" },
        { "uint32", Variant(static_cast<vireo_uint32>(7)), Variant::TYPE_UINT32, "7" },
        { "int64", Variant(static_cast<vireo_int64>(INT64_MIN)), Variant::TYPE_INT64,
          "-9223372036854775808" },
        { "uint64", Variant(std::numeric_limits<vireo_uint64>::max()), Variant::TYPE_UINT64,
          "18446744073709551615" },
        { "true", Variant(true), Variant::TYPE_BOOL, "1" },
        { "false", Variant(false), Variant::TYPE_BOOL, "0" },
        { "narrow text", Variant("abc"), Variant::TYPE_STRING, "abc" },
        { "narrow string", Variant(std::string("abc")), Variant::TYPE_STRING, "abc" },
        { "wchar_t text", Variant(L"abc"), Variant::TYPE_WSTRING, "abc" },
        { "wide string", Variant(vireo_wstring(L"abc")), Variant::TYPE_WSTRING, "abc" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_type, row.m_value.GetValueType());
        EXPECT_EQ(row.m_text, row.m_value.GetStringValue());
    }
    // Narrow and wide sources of the same characters are equal despite their different tags.
    EXPECT_TRUE(Variant("abc") == Variant(vireo_wstring(L"abc")));
}

TEST(Variant, TypedGettersParseStrictlyWhateverTheTag)
{
    // Works because false is stored as the text 0, which parses as a number.
    EXPECT_EQ(0, Variant(false).GetInt32Value());
    EXPECT_EQ(42, Variant(L"42").GetInt16Value());
    EXPECT_EQ(65535u, Variant(L"65535").GetUInt16Value());
    EXPECT_EQ(std::numeric_limits<vireo_uint64>::max(),
              Variant(std::numeric_limits<vireo_uint64>::max()).GetUInt64Value());
    EXPECT_EQ(INT64_MIN, Variant(static_cast<vireo_int64>(INT64_MIN)).GetInt64Value());
    // The native getters are as wide as a pointer, so the text is built from the platform's own
    // limit and the check holds on 32-bit and 64-bit builds.
    EXPECT_EQ(UINTPTR_MAX, Variant(std::to_string(UINTPTR_MAX)).GetUIntNativeValue());
    EXPECT_EQ(INTPTR_MIN, Variant(std::to_string(INTPTR_MIN)).GetIntNativeValue());

    // The whole text has to be a number: empty input, trailing letters and a space on either side
    // all fail. A value too large for the target has its own key, and so has a minus sign on an
    // unsigned target.
    const struct
    {
        const char* m_text;
        std::function<void(const Variant&)> m_get;
        const char* m_key;
    } failures[] = {
        { "12abc", [](const Variant& v) { v.GetInt32Value(); }, "StrToNumConvFailed" },
        { "", [](const Variant& v) { v.GetInt32Value(); }, "StrToNumConvFailed" },
        { " 42", [](const Variant& v) { v.GetInt32Value(); }, "StrToNumConvFailed" },
        { "42 ", [](const Variant& v) { v.GetUInt32Value(); }, "StrToNumConvFailed" },
        { "70000", [](const Variant& v) { v.GetUInt16Value(); }, "StrToNumConvFailedOverflow" },
        { "-1", [](const Variant& v) { v.GetUInt32Value(); }, "StrToNumConvFailedUnsigned" },
        { "-1", [](const Variant& v) { v.GetUInt64Value(); }, "StrToNumConvFailedUnsigned" },
        { "40000", [](const Variant& v) { v.GetInt16Value(); }, "StrToNumConvFailedOverflow" },
    };
    for (const auto& failure : failures)
    {
        SCOPED_TRACE(std::string("'") + failure.m_text + "' " + failure.m_key);
        try
        {
            failure.m_get(Variant(vireo_wstring::CreateFromUTF8(failure.m_text)));
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "parsed";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(failure.m_key, e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
    // Malformed text and a number outside the target's range throw different types; a negative
    // number for an unsigned target belongs to the second.
    EXPECT_THROW(Variant(L"x").GetInt64Value(), NumberConversionInvalidDataException);
    EXPECT_THROW(Variant(L"-5").GetUInt16Value(), NumberConversionOutOfRangeException);
}

TEST(Variant, StringToBoolInAllFourForms)
{
    // Only a few exact words count as false, in upper or lower case, along with 0 and the empty
    // text. Everything else is true, including near misses such as " off" with its space, "00" and
    // "nope".
    const struct
    {
        std::string m_text;
        bool m_value;
    } rows[] = {
        { "", false },       { "false", false },  { "FALSE", false },  { "No", false },
        { "no", false },     { "off", false },    { "OFF", false },    { "Disabled", false },
        { "0", false },      { "f", false },      { "F", false },      { "N", false },
        { "n", false },      { " off", true },    { " no", true },     { "yes", true },
        { "00", true },      { "2", true },       { " ", true },       { "1 ", true },
        { "1", true },       { "true", true },    { "offf", true },    { "nope", true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("'" + row.m_text + "'");
        EXPECT_EQ(row.m_value, Variant::StringToBool(row.m_text));
        EXPECT_EQ(row.m_value, Variant::StringToBool(row.m_text.c_str()));
        // This form takes the length from the caller and so must not depend on a terminator.
        EXPECT_EQ(row.m_value, Variant::StringToBool(row.m_text.data(),
                                                     static_cast<vireo_uint32>(row.m_text.size())));
        EXPECT_EQ(row.m_value, Variant::StringToBool(vireo_wstring::CreateFromUTF8(row.m_text)));
        EXPECT_EQ(row.m_value, Variant(vireo_wstring::CreateFromUTF8(row.m_text)).GetBoolValue());
    }
    EXPECT_FALSE(Variant::StringToBool(vireo_wstring()));
    // A length shorter than the text counts.
    EXPECT_FALSE(Variant::StringToBool("noway", 2));
    // Null reads as false here, as the empty text does.
    EXPECT_FALSE(Variant::Null().GetBoolValue());
}

TEST(Variant, NullMakerMoveAndAssignment)
{
    const Variant absent = Variant::Null();
    EXPECT_EQ(Variant::TYPE_NULL, absent.GetValueType());
    EXPECT_TRUE(absent.GetWStringValue().IsNull());

    Variant source(static_cast<vireo_int32>(5));
    Variant moved(std::move(source));
    // A move takes the text and leaves null behind, but the source keeps its INT32 tag, so the tag
    // alone does not tell whether a value is present.
    EXPECT_TRUE(source.GetWStringValue().IsNull());
    EXPECT_EQ(Variant::TYPE_INT32, source.GetValueType());
    EXPECT_EQ("5", moved.GetStringValue());

    const Variant constant(L"kept");
    Variant target(true);
    // Moving from a const object selects the copying assignment, which is why the source still
    // holds its text afterwards.
    target = std::move(constant);
    EXPECT_EQ("kept", constant.GetStringValue());
    EXPECT_EQ(Variant::TYPE_WSTRING, target.GetValueType());

    // Assigning a plain value replaces the tag as well as the text, so the target does not stay a
    // WSTRING.
    target = static_cast<vireo_uint16>(9);
    EXPECT_EQ(Variant::TYPE_UINT16, target.GetValueType());
    EXPECT_EQ("9", target.GetStringValue());
    target = "narrow";
    EXPECT_EQ(Variant::TYPE_STRING, target.GetValueType());
    target = absent;
    EXPECT_EQ(Variant::TYPE_NULL, target.GetValueType());

    Variant a(L"a");
    Variant b(static_cast<vireo_int16>(1));
    // Tag and text change places together.
    swap(a, b);
    EXPECT_EQ(Variant::TYPE_INT16, a.GetValueType());
    EXPECT_EQ("a", b.GetStringValue());
}

TEST(Variant, ComparisonUsesTheTextOnly)
{
    // The number 5 and the text 5 are equal, because the tag takes no part.
    EXPECT_TRUE(Variant(static_cast<vireo_int32>(5)) == Variant(L"5"));
    EXPECT_TRUE(Variant() == Variant::Null());
    // Null and the empty text are different values, and null sorts first.
    EXPECT_TRUE(Variant() < Variant(L""));
    EXPECT_FALSE(Variant(L"") < Variant());
    EXPECT_TRUE(Variant(L"") != Variant());
    // Case counts, and the order is by character code: A is 65 and a is 97.
    EXPECT_TRUE(Variant(L"A") < Variant(L"a"));
    EXPECT_TRUE(Variant(L"a") != Variant(L"A"));
}

TEST(ConnectionSetting, CopyKeepsTheFlagAssignmentDoesNot)
{
    ConnectionSetting source(CONN_SETTING_REQUIRED);
    source.SetLabel(vireo_wstring(L"Label"));
    source.InsertValue(Variant(L"v"));
    source.SetAllowEmpty(false);

    // Copy construction brings the allow-empty flag along.
    ConnectionSetting copy(source);
    EXPECT_FALSE(copy.AllowsEmpty());

    ConnectionSetting target;
    // Assignment carries over the required state, the label and the values, but the target keeps
    // its own allow-empty flag, here still the default of true.
    target = source;
    EXPECT_TRUE(target.AllowsEmpty());
    EXPECT_TRUE(target.IsRequired());
    vireo_wstring label;
    target.GetLabel(label);
    EXPECT_EQ(vireo_wstring(L"Label"), label);
    ASSERT_EQ(1u, target.GetValues().size());
    EXPECT_EQ("v", target.GetValues()[0].GetStringValue());
}

TEST(ConnectionSetting, ValueRules)
{
    ConnectionSetting optional;
    EXPECT_TRUE(optional.IsOptional());
    // Filled beforehand so that the null below proves GetLabel overwrites its argument when no
    // label is set.
    vireo_wstring label(L"x");
    optional.GetLabel(label);
    EXPECT_TRUE(label.IsNull());

    std::vector<Variant> two = { Variant(L"a"), Variant(L"b") };
    std::vector<Variant> none;
    std::vector<Variant> withNull = { Variant(L"c"), Variant::Null() };
    // The first list is stored. The empty list and the list containing a null are then ignored as
    // a whole, so not even the valid "c" gets in.
    optional.SetValues(two);
    optional.SetValues(none);
    optional.SetValues(withNull);
    EXPECT_EQ(two, optional.GetValues());
    // A null is skipped without an error and the next value is appended, giving 2 + 1 = 3.
    optional.InsertValue(Variant::Null());
    optional.InsertValue(Variant(L"c"));
    EXPECT_EQ(3u, optional.GetValues().size());

    // A processed setting holds at most one value: a list of two is refused outright rather than
    // cut down, and a second insert does not make the list grow.
    ConnectionSetting processed(CONN_SETTING_PROCESSED);
    processed.SetValues(two);
    EXPECT_TRUE(processed.GetValues().empty());
    processed.InsertValue(Variant(L"first"));
    processed.InsertValue(Variant(L"second"));
    ASSERT_EQ(1u, processed.GetValues().size());
    std::vector<Variant> one = { Variant(L"only") };
    // A list of exactly one is accepted and replaces the value already held.
    processed.SetValues(one);
    ASSERT_EQ(1u, processed.GetValues().size());
    EXPECT_EQ("only", processed.GetValues()[0].GetStringValue());
}
