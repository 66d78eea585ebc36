// The two conversions between the ODBC attribute convention (a pointer-sized
// value and a length) and typed values, at the ODBC widths of the build.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/Attributes.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/ErrorExpectations.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;
using namespace DiagTestDoubles;
using namespace RURTestHelpers;

namespace
{
    // Differs from the zero bytes of a string terminator, so a terminator written too far or not
    // at all shows up in the buffer.
    const unsigned char FILL = 0xFF;

    // The factory is a plain function pointer, which a lambda without captures converts to. It
    // returns a new object that the caller must own.
    struct ExtractCase
    {
        const char* m_name;
        AttributeData* (*m_make)();
        size_t m_width;
        std::uint64_t m_expectedBits;
    };

    // Copies the bytes into the low end of a zeroed 64-bit number, which suits a little-endian
    // machine: the bytes FE FF read as 0xFFFE. The width must not exceed 8.
    std::uint64_t ReadBits(const unsigned char* in_buffer, size_t in_width)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, in_buffer, in_width);
        return bits;
    }

    // Gives the text as raw bytes in the machine's own byte order, two per code unit. "abc" with a
    // terminator becomes 8 bytes.
    std::vector<unsigned char> Utf16(const std::u16string& in_text, bool in_terminate)
    {
        std::vector<unsigned char> bytes(reinterpret_cast<const unsigned char*>(in_text.data()),
                                         reinterpret_cast<const unsigned char*>(in_text.data()) +
                                             2 * in_text.size());
        if (in_terminate)
        {
            bytes.push_back(0);
            bytes.push_back(0);
        }
        return bytes;
    }
}

TEST(AttributesConversionTest, IntegersAreWrittenAtTheirODBCWidth)
{
    // The expected bits are not sign-extended: -2 in two bytes is 0xFFFE, because ReadBits leaves
    // the upper bytes zero. Native integers and pointers take their width from the ODBC types, so
    // these rows follow the build.
    const ExtractCase cases[] = {
        { "INT16", [] { return AttributeData::MakeNewInt16AttributeData(-2); }, 2, 0xFFFE },
        { "UINT16", [] { return AttributeData::MakeNewUInt16AttributeData(7); }, 2, 7 },
        { "INT32", [] { return AttributeData::MakeNewInt32AttributeData(-3); }, 4, 0xFFFFFFFDu },
        { "UINT32", [] { return AttributeData::MakeNewUInt32AttributeData(380); }, 4, 380 },
        { "INT NATIVE", [] { return AttributeData::MakeNewIntNativeAttributeData(5); }, sizeof(SQLLEN), 5 },
        { "UINT NATIVE", [] { return AttributeData::MakeNewUIntNativeAttributeData(9); }, sizeof(SQLULEN), 9 },
        { "POINTER", [] { return AttributeData::MakeNewPointerAttributeData(0x1234); }, sizeof(SQLPOINTER), 0x1234 },
    };
    for (const ExtractCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<AttributeData> value(c.m_make());
        unsigned char buffer[16];
        std::memset(buffer, FILL, sizeof(buffer));
        SQLINTEGER length = -1;
        // The buffer length is passed as 0 and the value is still written in full. For integers,
        // the caller must therefore provide enough room for the type whatever length it states.
        Attributes::ExtractAttrData(nullptr, value.Get(), 0, buffer, &length);
        EXPECT_EQ(static_cast<SQLINTEGER>(c.m_width), length);
        EXPECT_EQ(c.m_expectedBits, ReadBits(buffer, c.m_width));
        // A 2-byte value must leave bytes 2 to 15 untouched; a write at a wider size would
        // overwrite the caller's neighbouring memory.
        for (size_t i = c.m_width; i < sizeof(buffer); ++i)
        {
            ASSERT_EQ(FILL, buffer[i]) << "byte " << i;
        }
        // No buffer and no length pointer: nothing is written, nothing fails.
        Attributes::ExtractAttrData(nullptr, value.Get(), 0, nullptr, nullptr);
    }
}

TEST(AttributesConversionTest, IntegersAreTakenFromThePointerSizedValue)
{
    SQLPOINTER value = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(0x12345678u));
    // The value travels in the pointer itself and is cut to the requested width: 0x12345678 keeps
    // its low 16 bits, 0x5678.
    AutoPtr<AttributeData> u16(Attributes::MakeNewAttrData(value, ATTR_UINT16, 0));
    EXPECT_EQ(0x5678u, u16->GetUInt16Value());
    // SQL_NTS has a meaning for strings only; here it must not affect the integer.
    AutoPtr<AttributeData> i32(Attributes::MakeNewAttrData(value, ATTR_INT32, SQL_NTS));
    EXPECT_EQ(0x12345678, i32->GetInt32Value());
    AutoPtr<AttributeData> native(Attributes::MakeNewAttrData(value, ATTR_UINT_NATIVE, 0));
    EXPECT_EQ(0x12345678u, native->GetUIntNativeValue());
    AutoPtr<AttributeData> pointer(Attributes::MakeNewAttrData(value, ATTR_POINTER, 0));
    EXPECT_EQ(0x12345678u, pointer->GetPointerValue());
    // The delete matters only if no error is raised: it then frees the object that should not have
    // been created.
    ExpectError([&] { delete Attributes::MakeNewAttrData(value, static_cast<AttributeType>(1), 0); },
                { "HY000", ODBC_ERROR, "AttrTypeNotSupported", {} });
}

TEST(AttributesConversionTest, StringsAreDriverManagerTextWithByteLengths)
{
    // In place before the first conversion, since the byte lengths below assume text in two-byte
    // units.
    Utf16Platform platform;
    std::vector<unsigned char> text = Utf16(u"abc", true);

    AutoPtr<AttributeData> nts(Attributes::MakeNewAttrData(text.data(), ATTR_WSTRING, SQL_NTS));
    EXPECT_EQ("abc", nts->GetWStringValue().GetAsUTF8());
    // Four bytes are two code units, so only "ab" is taken although the text goes on.
    AutoPtr<AttributeData> two(Attributes::MakeNewAttrData(text.data(), ATTR_WSTRING, 4));
    EXPECT_EQ("ab", two->GetWStringValue().GetAsUTF8());
    // A null pointer gives a null string, which is not the same as an empty one.
    AutoPtr<AttributeData> none(Attributes::MakeNewAttrData(nullptr, ATTR_WSTRING, SQL_NTS));
    EXPECT_TRUE(none->GetWStringValue().IsNull());
    // Three bytes cannot hold a whole number of two-byte units. The next case is a negative length
    // other than SQL_NTS, which is refused with a different state, HY090.
    ExpectError([&] { delete Attributes::MakeNewAttrData(text.data(), ATTR_WSTRING, 3); },
                { "HY000", SUPPORT_ERROR, "StrByteAlignErr", {} });
    ExpectError([&] { delete Attributes::MakeNewAttrData(text.data(), ATTR_WSTRING, -7); },
                { "HY090", ODBC_ERROR, "InvalidStrOrBuffLen", {} });
}

TEST(AttributesConversionTest, AStringCutShortWarnsWithItsFullByteLength)
{
    Utf16Platform platform;
    RenderingMessageSource messages;
    TestDiagManager diagnostics(messages);
    AutoPtr<AttributeData> value(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"abcdef")));

    unsigned char buffer[16];
    std::memset(buffer, FILL, sizeof(buffer));
    SQLINTEGER length = -1;
    // Six bytes have room for three units: "ab" and the terminator. The reported length is still
    // that of the full text, 6 characters of 2 bytes, 12 without the terminator, so a caller can
    // allocate 14 bytes and ask again.
    Attributes::ExtractAttrData(&diagnostics, value.Get(), 6, buffer, &length);
    EXPECT_EQ(12, length);
    EXPECT_EQ(Utf16(u"ab", true), std::vector<unsigned char>(buffer, buffer + 6));
    EXPECT_EQ(FILL, buffer[6]);
    EXPECT_TRUE(diagnostics.HasWarning());
    EXPECT_EQ("01004", ReadRec(diagnostics, 1).m_sqlState);

    // Removes the first call's warning, so that the last check speaks for the second call alone.
    diagnostics.Clear();
    Attributes::ExtractAttrData(&diagnostics, value.Get(), sizeof(buffer), buffer, &length);
    EXPECT_EQ(12, length);
    EXPECT_EQ(Utf16(u"abcdef", true), std::vector<unsigned char>(buffer, buffer + 14));
    EXPECT_FALSE(diagnostics.HasWarning());
}

TEST(AttributesConversionTest, ListenersAreKeptOnceInRegistrationOrder)
{
    // Puts listener and attribute into one number: listener 1 told about attribute 5 logs 1005.
    // One vector then shows both who was called and in which order.
    struct Recorder : IAttributeChangedListener
    {
        Recorder(std::vector<int>& io_log, int in_id) : m_log(io_log), m_id(in_id) {}
        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER, SQLINTEGER) override
        {
            m_log.push_back(m_id * 1000 + static_cast<int>(in_attribute));
        }
        std::vector<int>& m_log;
        int m_id;
    };
    // The overrides are empty and exist only to make the class concrete; the listener handling
    // under test is inherited.
    struct Store : Attributes
    {
        Store() : Attributes(nullptr) {}
        void GetAttribute(SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) override {}
        void SetAttribute(SQLINTEGER, SQLPOINTER, SQLINTEGER) override {}
        void AttributeChanged(SQLINTEGER, SQLPOINTER, SQLINTEGER) override {}
    };
    std::vector<int> log;
    Recorder first(log, 1);
    Recorder second(log, 2);
    Store store;
    store.RegisterListener(&first);
    store.RegisterListener(&second);
    // The repeated registration must neither add a second 1005 nor move the first listener behind
    // the second.
    store.RegisterListener(&first);
    store.NotifyAttributeChanged(5, nullptr, 0);
    store.UnregisterListener(&first);
    // Removing a listener that is already gone must do nothing; the second one still receives
    // attribute 6 as 2006.
    store.UnregisterListener(&first);
    store.NotifyAttributeChanged(6, nullptr, 0);
    EXPECT_EQ((std::vector<int>{ 1005, 2005, 2006 }), log);
}
