// Writing a string into an application's wide output buffer: bytes written,
// terminator, truncation flag, stored length and the 01004 warning, for each
// wide encoding and way of counting the capacity.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/InvalidArgumentException.h"
#include "Support/PlatformAbstraction/ICU/ODBCStringConverter.h"

using namespace Vireo::Support;
using namespace Vireo::ODBC;
using namespace DiagTestDoubles;

namespace
{
    const unsigned char SENTINEL = 0xCC;

    std::unique_ptr<ODBCStringConverter> MakeConverterFor(EncodingType in_encoding)
    {
        const EncodingType saved = vireo_wstring::GetDriverManagerEncoding();
        vireo_wstring::SetDriverManagerEncoding(in_encoding);
        std::unique_ptr<ODBCStringConverter> converter(new ODBCStringConverter());
        vireo_wstring::SetDriverManagerEncoding(saved);
        return converter;
    }

    // How a row's capacity is chosen, in code units u of the encoding.
    enum CapacityKind
    {
        NULL_OUTPUT,
        ZERO,
        SEVEN_BYTES, // odd when counted in bytes; seven units when in characters
        EXACT,       // the five characters and the terminator
        ONE_SHORT    // one unit less
    };

    TEST(VireoWStringHelperTest, EncodingsCapacitiesAndUnits)
    {
        const struct
        {
            EncodingType m_encoding;
            vireo_int32 m_unit;
        } encodings[] = { { ENC_UTF16_LE, 2 }, { ENC_UTF32_LE, 4 }, { ENC_UTF8, 1 } };
        const CapacityKind kinds[] = { NULL_OUTPUT, ZERO, SEVEN_BYTES, EXACT, ONE_SHORT };
        const vireo_wstring value("abcde");
        const vireo_int32 LENGTH = 5;

        Utf16Platform platform;
        RenderingMessageSource source;
        for (const auto& encoding : encodings)
        {
            std::unique_ptr<ODBCStringConverter> converter = MakeConverterFor(encoding.m_encoding);
            const vireo_int32 u = encoding.m_unit;
            for (bool inChars : { true, false })
            {
                for (CapacityKind kind : kinds)
                {
                    SCOPED_TRACE(testing::Message() << "unit " << u << (inChars ? " chars" : " bytes")
                                                    << " kind " << kind);
                    const vireo_int32 units[] = { 0, 0, 7, LENGTH + 1, LENGTH };
                    vireo_int32 capacity = units[kind];
                    if (!inChars && (SEVEN_BYTES != kind))
                    {
                        capacity *= u;
                    }
                    const vireo_int32 capacityBytes = inChars ? capacity * u : capacity;

                    // Whole characters that fit before a terminator of one unit.
                    const vireo_int32 placed =
                        (capacityBytes < u) ? 0 : std::min(LENGTH, capacityBytes / u - 1);
                    const bool writes = (NULL_OUTPUT != kind) && (capacityBytes >= u);
                    const bool truncated = (NULL_OUTPUT != kind) && (placed < LENGTH);

                    unsigned char buffer[64];
                    memset(buffer, SENTINEL, sizeof(buffer));
                    TestDiagManager listener(source);
                    bool flag = !truncated;
                    vireo_int32 length = -1;
                    VireoWStringHelper::ExtractWStringForODBCReturnValue(
                        converter.get(), value, inChars,
                        (NULL_OUTPUT == kind) ? nullptr : reinterpret_cast<wchar_t*>(buffer),
                        capacity, &length, &listener, &flag);

                    EXPECT_EQ(truncated, flag);
                    EXPECT_EQ(inChars ? LENGTH : LENGTH * u, length);
                    EXPECT_EQ(truncated ? 1 : 0, CountOf(listener));
                    if (truncated)
                    {
                        const ReadRecord read = ReadRec(listener, 1);
                        EXPECT_EQ("01004", read.m_sqlState);
                        EXPECT_EQ("en-US:StrRightTruncWarn()", read.m_message);
                    }
                    const vireo_int32 written = writes ? (placed + 1) * u : 0;
                    for (vireo_int32 i = 0; i < written - u; ++i)
                    {
                        // ASCII in every encoding: the character, then zero bytes.
                        const unsigned char expected =
                            (0 == i % u) ? static_cast<unsigned char>('a' + i / u) : 0;
                        ASSERT_EQ(expected, buffer[i]) << i;
                    }
                    for (vireo_int32 i = std::max(0, written - u); i < written; ++i)
                    {
                        ASSERT_EQ(0, buffer[i]) << "terminator byte " << i;
                    }
                    for (vireo_int32 i = written; i < static_cast<vireo_int32>(sizeof(buffer)); ++i)
                    {
                        ASSERT_EQ(SENTINEL, buffer[i]) << i;
                    }
                }
            }
        }
    }

    TEST(VireoWStringHelperTest, ProcessConverterWithSixteenBitLengths)
    {
        Utf16Platform platform;
        RenderingMessageSource source;
        TestDiagManager listener(source);

        // Five characters into seven bytes: two characters and a two-byte
        // terminator, the seventh byte untouched.
        unsigned char buffer[16];
        memset(buffer, SENTINEL, sizeof(buffer));
        vireo_int16 length = 0;
        bool truncated = false;
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            vireo_wstring("abcde"), false, reinterpret_cast<wchar_t*>(buffer),
            static_cast<vireo_int16>(7), &length, &listener, &truncated);
        const unsigned char expected[] = { 'a', 0, 'b', 0, 0, 0, SENTINEL };
        EXPECT_EQ(0, memcmp(expected, buffer, sizeof(expected)));
        EXPECT_EQ(10, length);
        EXPECT_TRUE(truncated);
        EXPECT_EQ(1, CountOf(listener));

        // Capacity 0 warns even for an empty value; no listener, no warning.
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            vireo_wstring(""), true, reinterpret_cast<wchar_t*>(buffer),
            static_cast<vireo_int16>(0), &length, &listener, &truncated);
        EXPECT_EQ(0, length);
        EXPECT_TRUE(truncated);
        EXPECT_EQ(2, CountOf(listener));
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            vireo_wstring("abc"), true, reinterpret_cast<wchar_t*>(buffer),
            static_cast<vireo_int16>(2), nullptr, nullptr, &truncated);
        EXPECT_TRUE(truncated);
        EXPECT_EQ(2, CountOf(listener));

        // A full length beyond 16 bits is refused rather than stored wrapped,
        // in the driver's words and in the length's unit, before anything is
        // written; 32767 still goes.
        const struct
        {
            vireo_int32 m_characters;
            bool m_inCharacters;
            const char* m_key;
            const char* m_length;
        } rows[] = {
            { 32767, true, "", "32767" },
            { 32768, true, "OutputTextTooLong", "32768" },
            { 16383, false, "", "32766" },
            { 20000, false, "OutputTextTooLongInBytes", "40000" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_length);
            memset(buffer, SENTINEL, sizeof(buffer));
            length = -1;
            std::string key;
            std::vector<std::string> params;
            try
            {
                VireoWStringHelper::ExtractWStringForODBCReturnValue(
                    vireo_wstring(std::string(static_cast<size_t>(row.m_characters), 'x')), row.m_inCharacters,
                    reinterpret_cast<wchar_t*>(buffer),
                    static_cast<vireo_int16>(row.m_inCharacters ? sizeof(buffer) / sizeof(char16_t) : sizeof(buffer)),
                    &length, nullptr, nullptr);
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
                key = e.GetMessageKeyOrText().GetAsUTF8();
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    params.push_back(param.GetAsUTF8());
                }
            }
            EXPECT_EQ(row.m_key, key);
            if (key.empty())
            {
                EXPECT_EQ(row.m_length, std::to_string(length));
                EXPECT_EQ('x', buffer[0]);
                continue;
            }
            EXPECT_EQ((std::vector<std::string>{ row.m_length, "32767" }), params);
            EXPECT_EQ(-1, length);
            EXPECT_EQ(SENTINEL, buffer[0]) << "nothing written";
        }
    }

    TEST(VireoWStringHelperTest, NegativeCapacityIsAnInvalidArgument)
    {
        Utf16Platform platform;
        unsigned char buffer[8];
        memset(buffer, SENTINEL, sizeof(buffer));
        try
        {
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                vireo_wstring("abc"), true, reinterpret_cast<wchar_t*>(buffer),
                static_cast<vireo_int32>(-1), nullptr, nullptr, nullptr);
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
            EXPECT_EQ("InvalidArgument", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            const auto& params = e.GetLocalizableDiagnostic().GetMessageParameters();
            ASSERT_EQ(2u, params.size());
            EXPECT_EQ("VireoWStringHelper.cpp", params[0].GetStringForLogging().GetAsUTF8());
            EXPECT_LT(0, std::stoi(params[1].GetStringForLogging().GetAsUTF8()));
        }
        EXPECT_EQ(SENTINEL, buffer[0]);
    }
}
