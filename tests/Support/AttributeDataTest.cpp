/*
 * Checks the tagged value that holds one attribute: which getter answers for which kind, how
 * values print, compare and order, who owns a wide string, and how a value is read out of raw
 * bytes. The tests draw their samples from one maker and one list of kinds, so a rule can be run
 * over the whole list instead of a picked example. Refusals are turned into text by a helper that
 * checks the exception on the way, which lets a table state accepted and refused reads alike.
 * Samples are owned from the moment they are made, so a failed check leaks nothing.
 */
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AttributeData.h"
#include "Support/DiagState.h"
#include "Support/InvalidOperationException.h"
#include "Support/LocalizableDiagnostic.h"

using namespace Vireo::Support;

namespace
{
    // The factories return raw pointers that the caller must delete; wrapping them at once keeps
    // that true when a getter throws in the middle of a test.
    typedef std::unique_ptr<AttributeData> OwnedAttribute;

    // One value of every kind, holding 7 (or "7").
    OwnedAttribute MakeAttributeOfKind(AttributeType in_type)
    {
        // There is no default case: a tag not listed falls through to the null return below.
        // Callers dereference the result unchecked, so a new kind needs a case here as well as an
        // entry in ALL_ATTRIBUTE_KINDS.
        switch (in_type)
        {
            case ATTR_POINTER:
                return OwnedAttribute(AttributeData::MakeNewPointerAttributeData(7));
            case ATTR_WSTRING:
                return OwnedAttribute(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"7")));
            case ATTR_INT32:
                return OwnedAttribute(AttributeData::MakeNewInt32AttributeData(7));
            case ATTR_UINT32:
                return OwnedAttribute(AttributeData::MakeNewUInt32AttributeData(7));
            case ATTR_INT16:
                return OwnedAttribute(AttributeData::MakeNewInt16AttributeData(7));
            case ATTR_UINT16:
                return OwnedAttribute(AttributeData::MakeNewUInt16AttributeData(7));
            case ATTR_INT_NATIVE:
                return OwnedAttribute(AttributeData::MakeNewIntNativeAttributeData(7));
            case ATTR_UINT_NATIVE:
                return OwnedAttribute(AttributeData::MakeNewUIntNativeAttributeData(7));
        }
        return OwnedAttribute();
    }

    // The order counts: DisplayNamesAndValidTags pairs this list by index with its own names and
    // runs to a fixed 8, so a kind added here must be added there at the same place.
    const AttributeType ALL_ATTRIBUTE_KINDS[] = { ATTR_POINTER, ATTR_WSTRING,   ATTR_INT32,
                                        ATTR_UINT32,  ATTR_INT16,     ATTR_UINT16,
                                        ATTR_INT_NATIVE, ATTR_UINT_NATIVE };

    // Calls one getter and gives its value as text, or "refused".
    std::string GetAsText(const AttributeData& in_value, const std::string& in_getter)
    {
        // Only InvalidOperationException counts as a refusal. An exception of another type leaves
        // this function and fails the test that called it.
        try
        {
            if ("Pointer" == in_getter) return std::to_string(in_value.GetPointerValue());
            if ("WString" == in_getter) return in_value.GetWStringValue().GetAsUTF8();
            if ("Int32" == in_getter) return std::to_string(in_value.GetInt32Value());
            if ("UInt32" == in_getter) return std::to_string(in_value.GetUInt32Value());
            if ("Int16" == in_getter) return std::to_string(in_value.GetInt16Value());
            if ("UInt16" == in_getter) return std::to_string(in_value.GetUInt16Value());
            if ("IntNative" == in_getter) return std::to_string(in_value.GetIntNativeValue());
            if ("UIntNative" == in_getter) return std::to_string(in_value.GetUIntNativeValue());
        }
        catch (const InvalidOperationException& e)
        {
            // EXPECT is used because ASSERT needs a function that returns void. The size is
            // therefore tested again by hand before the parameters are indexed. For the getter
            // "Int32" the first one must read "GetInt32Value".
            EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
            const auto& params = e.GetMessageParams();
            EXPECT_EQ(3u, params.size());
            if (3u == params.size())
            {
                EXPECT_EQ("Get" + in_getter + "Value", params[0].GetAsUTF8());
                EXPECT_EQ("AttributeData", params[1].GetAsUTF8());
            }
            return "refused";
        }
        // A misspelt getter name in a table ends here and matches neither "7" nor "refused", so it
        // cannot pass for a refusal.
        return "no such getter";
    }
}

// Runs 8 kinds against 8 getters, 64 reads. A read is accepted only where the row lists it: UINT16
// fits both Int32 and UInt32, while INT32 is not narrowed to Int16 although 7 would fit. The kind
// decides, not the number held.
TEST(AttributeData, GettersAcceptTheirKindAndSafeWidenings)
{
    // Row per kind: the getters that answer 7; every other getter refuses.
    const struct
    {
        AttributeType m_type;
        std::vector<std::string> m_accepted;
    } rows[] = {
        { ATTR_POINTER, { "Pointer" } },
        { ATTR_WSTRING, { "WString" } },
        { ATTR_INT32, { "Int32", "IntNative" } },
        { ATTR_UINT32, { "UInt32", "UIntNative" } },
        { ATTR_INT16, { "Int32", "Int16" } },
        { ATTR_UINT16, { "Int32", "UInt32", "UInt16" } },
        { ATTR_INT_NATIVE, { "IntNative" } },
        { ATTR_UINT_NATIVE, { "UIntNative" } },
    };
    const char* getters[] = { "Pointer", "WString", "Int32",     "UInt32",
                              "Int16",   "UInt16",  "IntNative", "UIntNative" };
    for (const auto& row : rows)
    {
        OwnedAttribute value = MakeAttributeOfKind(row.m_type);
        for (const char* getter : getters)
        {
            SCOPED_TRACE(std::string(ToString(row.m_type)) + " via " + getter);
            // The list holds std::string, so this search compares text; with plain char pointers
            // it would compare addresses.
            const bool accepted = row.m_accepted.end() !=
                                  std::find(row.m_accepted.begin(), row.m_accepted.end(), getter);
            EXPECT_EQ(accepted ? "7" : "refused", GetAsText(*value, getter));
        }
    }
}

TEST(AttributeData, WideningKeepsSignedness)
{
    // These values change if the wrong extension is used: -5 filled with zero bits would read
    // 65531, and 65535 filled with its sign bit would read -1.
    OwnedAttribute minusFive(AttributeData::MakeNewInt16AttributeData(-5));
    OwnedAttribute max16(AttributeData::MakeNewUInt16AttributeData(65535));
    EXPECT_EQ(-5, minusFive->GetInt32Value());
    EXPECT_EQ(65535, max16->GetInt32Value());
    EXPECT_EQ(65535u, max16->GetUInt32Value());
    // The same check for the step to native width, which shows only where native is 64 bits: -2
    // must not become 4294967294, and 0xFFFFFFFF must not gain set upper bits.
    OwnedAttribute minus32(AttributeData::MakeNewInt32AttributeData(-2));
    EXPECT_EQ(-2, minus32->GetIntNativeValue());
    OwnedAttribute big32(AttributeData::MakeNewUInt32AttributeData(0xFFFFFFFFu));
    EXPECT_EQ(static_cast<vireo_unsigned_native>(0xFFFFFFFFu), big32->GetUIntNativeValue());
}

TEST(AttributeData, PointerKindsArePointerWide)
{
    // All bits set, so a store or read cut to 32 bits loses the upper half on a 64-bit build. It
    // also tests the ordering below: compared as signed, this value would be -1 and come before 1.
    const vireo_unsigned_native high = ~static_cast<vireo_unsigned_native>(0);
    OwnedAttribute pointer(AttributeData::MakeNewPointerAttributeData(high));
    OwnedAttribute native(AttributeData::MakeNewIntNativeAttributeData(INTPTR_MIN));
    EXPECT_EQ(high, pointer->GetPointerValue());
    EXPECT_EQ(INTPTR_MIN, native->GetIntNativeValue());
    OwnedAttribute low(AttributeData::MakeNewPointerAttributeData(1));
    EXPECT_TRUE(*low < *pointer);
    EXPECT_FALSE(*pointer < *low);
}

TEST(AttributeData, DisplayNamesAndValidTags)
{
    const char* names[] = { "POINTER", "WSTRING",   "INT32",      "UINT32",
                            "INT16",   "UINT16",    "INT NATIVE", "UINT NATIVE" };
    for (vireo_size_t i = 0; i < 8; ++i)
    {
        EXPECT_STREQ(names[i], ToString(ALL_ATTRIBUTE_KINDS[i]));
        EXPECT_TRUE(AttributeData::IsAttributeType(ALL_ATTRIBUTE_KINDS[i]));
    }
    EXPECT_FALSE(AttributeData::IsAttributeType(-1));
    // Neither number is a valid tag. They are looped as int because ToString has to be handed a
    // value that no enumerator names, and it must throw, not return some text.
    for (int tag : { 1, 9 })
    {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(AttributeData::IsAttributeType(tag));
        try
        {
            ToString(static_cast<AttributeType>(tag));
            ADD_FAILURE() << "no assertion";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Invalid enum value " + std::to_string(tag)));
        }
    }
}

TEST(AttributeData, ToStringOfEveryKind)
{
    const struct
    {
        // A function and not a pointer, so that a value is made only when its row runs and is
        // owned straight away. The pointer rows fix the byte order: 0xABCD is stored as CD AB, so
        // it prints "0xCDAB" followed by 12 zeros where pointers have 8 bytes and 4 zeros where
        // they have 4.
        std::function<AttributeData*()> m_make;
        std::string m_text;
    } rows[] = {
        { [] { return AttributeData::MakeNewInt16AttributeData(-1); }, "-1" },
        { [] { return AttributeData::MakeNewUInt16AttributeData(65535); }, "65535" },
        { [] { return AttributeData::MakeNewInt32AttributeData(INT32_MIN); }, "-2147483648" },
        { [] { return AttributeData::MakeNewUInt32AttributeData(4294967295u); }, "4294967295" },
        { [] { return AttributeData::MakeNewIntNativeAttributeData(-12); }, "-12" },
        { [] { return AttributeData::MakeNewUIntNativeAttributeData(12); }, "12" },
        { [] { return AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"abc")); }, "abc" },
        // Memory order, lowest byte first, pointer-wide.
        { [] { return AttributeData::MakeNewPointerAttributeData(1); },
          (4 == sizeof(void*)) ? "0x01000000" : "0x0100000000000000" },
        { [] { return AttributeData::MakeNewPointerAttributeData(0); },
          "0x" + std::string(2 * sizeof(void*), '0') },
        { [] { return AttributeData::MakeNewPointerAttributeData(0xABCD); },
          "0xCDAB" + std::string(2 * sizeof(void*) - 4, '0') },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        OwnedAttribute value(row.m_make());
        EXPECT_EQ(row.m_text, value->ToString().GetAsUTF8());
    }
}

TEST(AttributeData, DifferentKindsAreNeverEqualAndOrderByTag)
{
    for (AttributeType left : ALL_ATTRIBUTE_KINDS)
    {
        for (AttributeType right : ALL_ATTRIBUTE_KINDS)
        {
            SCOPED_TRACE(std::string(ToString(left)) + " vs " + ToString(right));
            OwnedAttribute a = MakeAttributeOfKind(left);
            OwnedAttribute b = MakeAttributeOfKind(right);
            // Both sides hold 7, so the kind alone makes the difference. Two values of one kind
            // are equal and neither is less; of two kinds the lower tag comes first, whatever the
            // contents.
            EXPECT_EQ(left == right, *a == *b);
            EXPECT_EQ(left != right, *a != *b);
            EXPECT_EQ(static_cast<int>(left) < static_cast<int>(right), *a < *b);
        }
    }
    // Within one kind the contents decide, by that kind's signedness: the same 32 bits are below
    // zero as INT32 -1 and above it as UINT32 0xFFFFFFFF.
    OwnedAttribute int32(AttributeData::MakeNewInt32AttributeData(-1));
    OwnedAttribute int32Zero(AttributeData::MakeNewInt32AttributeData(0));
    OwnedAttribute uint32(AttributeData::MakeNewUInt32AttributeData(0xFFFFFFFFu));
    OwnedAttribute uint32Zero(AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_TRUE(*int32 < *int32Zero);
    EXPECT_TRUE(*uint32Zero < *uint32);
    OwnedAttribute a(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"a")));
    OwnedAttribute b(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"b")));
    EXPECT_TRUE(*a < *b);
    EXPECT_FALSE(*a == *b);
}

TEST(AttributeData, WideStringFactoriesCopyTakeOverOrMove)
{
    vireo_wstring copied(L"copied");
    OwnedAttribute fromCopy(AttributeData::MakeNewWStringAttributeData(copied));
    EXPECT_EQ(vireo_wstring(L"copied"), copied);

    vireo_wstring moved(L"moved");
    OwnedAttribute fromMove(AttributeData::MakeNewWStringAttributeData(std::move(moved)));
    // Reading a moved-from string is intended here: the move must leave it null, not merely in
    // some valid state.
    EXPECT_TRUE(moved.IsNull());
    EXPECT_EQ(vireo_wstring(L"moved"), fromMove->GetWStringValue());

    vireo_wstring* heap = new vireo_wstring(L"heap");
    OwnedAttribute fromHeap(AttributeData::MakeNewWStringAttributeData(heap));
    // Equal addresses prove that the pointer itself was taken over, not copied. The attribute now
    // owns the string, so the test must not delete it.
    EXPECT_EQ(heap, &fromHeap->GetWStringValue());

    AutoPtr<vireo_wstring> holder(new vireo_wstring(L"held"));
    AttributeData fromHolder(holder, AttributeData::TypeTag<ATTR_WSTRING>());
    // The holder is passed as a named object and still gives up its string. If it kept the
    // pointer, holder and attribute would both delete it.
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(vireo_wstring(L"held"), fromHolder.GetWStringValue());
}

TEST(AttributeData, CloneIsIndependentAndSwapExchanges)
{
    OwnedAttribute original(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"text")));
    OwnedAttribute clone(original->Clone());
    // Equal contents at different addresses show a deep copy. Destroying the clone and then
    // reading the original would expose a string shared by both.
    EXPECT_NE(&original->GetWStringValue(), &clone->GetWStringValue());
    EXPECT_TRUE(*original == *clone);
    clone.reset();
    EXPECT_EQ(vireo_wstring(L"text"), original->GetWStringValue());

    for (AttributeType kind : ALL_ATTRIBUTE_KINDS)
    {
        SCOPED_TRACE(ToString(kind));
        OwnedAttribute value = MakeAttributeOfKind(kind);
        OwnedAttribute copy(value->Clone());
        EXPECT_EQ(kind, copy->GetType());
        EXPECT_TRUE(*value == *copy);
    }

    OwnedAttribute number(AttributeData::MakeNewInt32AttributeData(42));
    // Taken before the swap, to show that the string object itself changes owner along with the
    // tag; it stays valid because number holds it afterwards.
    const vireo_wstring* text = &original->GetWStringValue();
    original->Swap(*number);
    EXPECT_EQ(ATTR_INT32, original->GetType());
    EXPECT_EQ(42, original->GetInt32Value());
    EXPECT_EQ(text, &number->GetWStringValue());
}

TEST(AttributeData, FromVireoByte)
{
    unsigned char buffer[16] = {};
    // The string form is a 4-byte length, counted in bytes, then 16-bit units: "abc" is 3 units of
    // 2 bytes, so 6. The units are char16_t because wchar_t has 4 bytes on some platforms.
    const vireo_int32 six = 6;
    std::memcpy(buffer, &six, sizeof(six));
    const char16_t units[] = { u'a', u'b', u'c' };
    std::memcpy(buffer + 4, units, sizeof(units));
    OwnedAttribute text(AttributeData::MakeNewAttributeDataFromVireoByte(ATTR_WSTRING, buffer));
    EXPECT_EQ(vireo_wstring(L"abc"), text->GetWStringValue());

    // Only the length is overwritten and the units stay in place, so the refusal of the string
    // comes from the zero length alone.
    const vireo_int32 zero = 0;
    std::memcpy(buffer, &zero, sizeof(zero));
    const struct
    {
        // An int, because 1 is not a tag and is cast only at the call.
        int m_tag;
        const char* m_key;
    } failures[] = { { ATTR_WSTRING, "ProblemExtractingLength" }, { 1, "AttrTypeNotSupported" } };
    for (const auto& failure : failures)
    {
        SCOPED_TRACE(failure.m_key);
        try
        {
            // The delete frees the value should the call return one, before the failure is
            // recorded.
            delete AttributeData::MakeNewAttributeDataFromVireoByte(
                static_cast<AttributeType>(failure.m_tag), buffer);
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(failure.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
        }
    }

    // Every bit but the lowest is set, so a read narrower than a pointer gives another number.
    const vireo_unsigned_native pointer = ~static_cast<vireo_unsigned_native>(0) - 1;
    std::memcpy(buffer, &pointer, sizeof(pointer));
    OwnedAttribute wide(AttributeData::MakeNewAttributeDataFromVireoByte(ATTR_UINT_NATIVE, buffer));
    EXPECT_EQ(pointer, wide->GetUIntNativeValue());
    const vireo_int16 minus = -3;
    std::memcpy(buffer, &minus, sizeof(minus));
    OwnedAttribute small(AttributeData::MakeNewAttributeDataFromVireoByte(ATTR_INT16, buffer));
    EXPECT_EQ(-3, small->GetInt16Value());

    // A null source must end in an exception before it is read.
    EXPECT_THROW(AttributeData::MakeNewAttributeDataFromVireoByte(ATTR_INT32, nullptr),
                 std::runtime_error);
}
