/*
 * Runs values through C-to-SQL parameter converters and checks what is left in the target: result
 * key, null flag, length, converted length and bytes. Most converters come from the real
 * SqlConverterFactory, through the fixture's path of source description, target description,
 * factory lookup and conversion. A few are instantiated directly, with hand-set encodings or with
 * a scripted functor, to look at functor state and at the steps the generic converter takes around
 * its functor. The functor is asked for a target size first and then fills the target, and a
 * problem comes back as a ConversionResult or an exception. The fixture brackets each test with
 * platform setup and teardown and keeps the column metadata alive meanwhile.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SQLState.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlCharFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

using namespace Vireo::Support;

namespace
{
    // The element type is unsigned so that bytes from 0x80 up can stand in brace lists without a
    // narrowing error.
    typedef std::vector<unsigned char> Bytes;

    // Copies by iterator range, so a NUL inside the string is kept and does not end the bytes.
    Bytes BytesOf(const std::string& in_text) { return Bytes(in_text.begin(), in_text.end()); }

    // UTF-16LE bytes of UTF-16 text, independent of the host's byte order.
    Bytes Utf16Le(const std::u16string& in_text)
    {
        Bytes bytes;
        for (char16_t unit : in_text)
        {
            // The low byte goes first: u'h' (0x0068) becomes 68 00. Shifting the value, rather
            // than copying its memory, is what makes the result the same on any host.
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        return bytes;
    }

    // Text in an encoding, by ICU.
    Bytes Encoded(const std::u16string& in_text, EncodingType in_encoding)
    {
        return BytesOf(VireoTest::IcuEncode(in_text, EncodingInfo::GetEncodingName(in_encoding)));
    }

    // A column size whose byte size, at 4 bytes a character, is beyond 64
    // bits: a wrapped product would read as a limit of 4 bytes.
    const vireo_uint64 HUGE_COLUMN = (1ull << 62) + 1;

    // What one conversion left behind.
    struct ConvertedParameter
    {
        // Keeps the text "none" when Convert returns no result, so one string comparison covers
        // both acceptance and refusal.
        std::string m_result = "none"; // message key of the returned result
        bool m_isNull = false;
        vireo_uint32 m_length = 0;
        vireo_uint32 m_convertedLength = 0;
        // Stays empty for a null or zero-length target, whose buffer Run does not read.
        Bytes m_value; // the first m_length bytes of the target
    };

    // One value through a converter that the real factory builds from its
    // table, with both sides described as the application and column would.
    class CToSqlConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // m_info needs the address of m_converters, and m_converters must in turn be told of
        // m_info, so the second link is made in the body, once both exist.
        CToSqlConverterTest() :
            m_cFactory(&m_cUtilities), m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            m_converters.AssociateTypeConversionInfo(m_info);
            Platform::InitializePlatform();
        }

        // Balances the InitializePlatform call of the constructor, so every test starts and ends
        // with the platform in the same state.
        ~CToSqlConverterTest() override { Platform::UninitializePlatform(); }

        // Describes an application buffer without attaching memory. in_bufferLength is the
        // declared size of the buffer, not the length of a value; Run or the test sets the data
        // pointer and the value's length later.
        std::unique_ptr<SqlCData> Buffer(vireo_int16 in_cType, EncodingType in_encoding,
                                         vireo_uint32 in_bufferLength)
        {
            std::unique_ptr<SqlCData> buffer(new SqlCData(m_cFactory, in_cType));
            buffer->GetMetadata()->SetEncoding(in_encoding);
            buffer->GetMetadata()->SetOctetLength(in_bufferLength);
            return buffer;
        }

        // Builds a column value from its metadata. A column size of 0 stands for no limit, and
        // ENC_INVALID leaves the encoding that Create gave the metadata, which suits types without
        // text.
        AutoPtr<SqlData> Value(vireo_int16 in_sqlType, vireo_uint64 in_columnSize,
                               EncodingType in_encoding)
        {
            // The fixture owns the metadata until the test ends, so it outlives the SqlData made
            // from it. Holding it by unique_ptr keeps its address fixed when the vector grows for
            // a further value.
            m_metadata.push_back(Create(in_sqlType));
            m_metadata.back()->SetLength(in_columnSize);
            if (ENC_INVALID != in_encoding)
            {
                m_metadata.back()->SetEncoding(in_encoding);
            }
            return m_dataFactory.CreateNewSqlData(*m_metadata.back());
        }

        // Sends one value through an existing converter and copies the outcome out, so the same
        // converter, source and target can be used again for the next value. It does not touch the
        // source's null flag: a caller that set it must clear it first.
        ConvertedParameter Run(ICToSqlConverter& in_converter, SqlCData& io_source, SqlData& io_target,
                    Bytes& io_input)
        {
            // An empty vector may give a null data pointer, and a source that is not null must
            // have a buffer, so empty input points at m_empty with length 0.
            io_source.SetBuffer(io_input.empty() ? &m_empty : io_input.data());
            io_source.SetLength(static_cast<vireo_signed_native>(io_input.size()));
            // Convert hands over ownership of the result, and a null pointer means that the value
            // was accepted without remark.
            std::unique_ptr<ConversionResult> result(in_converter.Convert(io_source, io_target));
            ConvertedParameter outcome;
            if (result)
            {
                outcome.m_result = result->GetMessageKey().GetAsUTF8();
            }
            outcome.m_isNull = io_target.IsNull();
            outcome.m_length = io_target.GetLength();
            outcome.m_convertedLength = io_target.GetConvertedLength();
            // The buffer is read only when there is a value with bytes in it; a null or empty
            // target leaves m_value empty.
            if (!outcome.m_isNull && (0 != outcome.m_length))
            {
                const unsigned char* value = static_cast<unsigned char*>(io_target.GetBuffer());
                outcome.m_value.assign(value, value + outcome.m_length);
            }
            return outcome;
        }

        // A converter for the pair made for this one value, as SqlData does.
        ConvertedParameter Convert(vireo_int16 in_cType, EncodingType in_cEncoding, vireo_int16 in_sqlType,
                        EncodingType in_sqlEncoding, vireo_uint64 in_columnSize, Bytes in_input)
        {
            // The declared buffer size equals the value's size here. Tests in which the two must
            // differ build the source themselves and call Run.
            std::unique_ptr<SqlCData> source =
                Buffer(in_cType, in_cEncoding, static_cast<vireo_uint32>(in_input.size()));
            AutoPtr<SqlData> target = Value(in_sqlType, in_columnSize, in_sqlEncoding);
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            return Run(*converter, *source, *target, in_input);
        }

        // Members are initialised in the order of declaration, so the utilities and m_converters
        // stand before m_cFactory and m_info, which are given their addresses.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        // Owns the metadata of every column a test describes; back() is the newest.
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        // A valid address for values that have no bytes of their own.
        unsigned char m_empty = 0;
    };
}

// Each row is converted by a converter of its own. A text limit is the column size times the
// longest character of the column's encoding: 3 characters of UTF-8 allow 12 bytes, 4 of Latin-1
// allow 4. An accepted value must arrive complete; a refused one leaves no part of the text to
// rely on, only the lengths in m_refusedAt.
TEST_F(CToSqlConverterTest, TextIsCopiedOrTranscodedWholeOrRefusedNeverCut)
{
    const std::string hello = "hello";
    struct Case
    {
        const char* m_name;
        vireo_int16 m_cType;
        EncodingType m_cEncoding;
        vireo_int16 m_sqlType;
        EncodingType m_sqlEncoding;
        vireo_uint64 m_columnSize;
        Bytes m_input;
        const char* m_result;
        Bytes m_value;           // expected value when accepted
        // The two kinds of converter differ here: a refused copy between equal encodings reports
        // the column's limit in bytes, such as 12 for 3 characters of UTF-8, while refused
        // transcoding reports 0.
        vireo_uint32 m_refusedAt; // length and converted length when refused
    };
    // One byte more and exactly as many bytes as a UTF-8 column of 3 characters may hold (3 * 4 =
    // 12).
    const Bytes thirteen = BytesOf("0123456789abc");
    const Bytes twelve = BytesOf("0123456789ab");
    const Bytes grin = {0xF0, 0x9F, 0x98, 0x80}; // U+1F600 in UTF-8
    // In UTF-16 this takes 2 + 4 = 6 bytes. A column of 1 character allows 4 bytes and refuses it;
    // a column of 2 allows 8 and takes it whole.
    const Bytes aGrin = {'a', 0xF0, 0x9F, 0x98, 0x80};
    // A vector rather than an array, because the pairs of Unicode encodings are appended below.
    // Where a hexadecimal escape is followed by a letter that could be a hex digit, the literal is
    // split in two, or the escape would swallow the letter.
    std::vector<Case> cases = {
        // Limits count the worst case of the column's encoding: 3 UTF-8
        // characters may take 12 bytes.
        {"identity within the byte limit", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR, ENC_UTF8, 3,
         BytesOf(hello), "none", BytesOf(hello), 0},
        {"identity at exactly the limit", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR, ENC_UTF8, 3, twelve,
         "none", twelve, 0},
        {"identity one byte over the limit", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR, ENC_UTF8, 3,
         thirteen, "StrRightTruncErr", {}, 12},
        {"single-byte column counts characters as bytes", SQL_C_CHAR, ENC_LATIN1, SQL_CHAR,
         ENC_LATIN1, 4, BytesOf(hello), "StrRightTruncErr", {}, 4},
        {"column size 0 is no limit", SQL_C_CHAR, ENC_UTF8, SQL_LONGVARCHAR, ENC_UTF8, 0,
         thirteen, "none", thirteen, 0},
        {"empty text", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR, ENC_UTF8, 3, {}, "none", {}, 0},
        {"wide identity keeps the bytes, odd count included", SQL_C_WCHAR, ENC_UTF16_LE,
         SQL_WVARCHAR, ENC_UTF16_LE, 10, {'h', 0, 'i', 0, 'x'}, "none", {'h', 0, 'i', 0, 'x'}, 0},
        {"wide text into a narrow column of the same encoding", SQL_C_WCHAR, ENC_UTF16_LE,
         SQL_VARCHAR, ENC_UTF16_LE, 10, Utf16Le(u"hi"), "none", Utf16Le(u"hi"), 0},
        {"UTF-16 into UTF-8, no limit", SQL_C_WCHAR, ENC_UTF16_LE, SQL_VARCHAR, ENC_UTF8, 0,
         Utf16Le(u"hello"), "none", BytesOf(hello), 0},
        {"UTF-16 into UTF-8 over the limit", SQL_C_WCHAR, ENC_UTF16_LE, SQL_VARCHAR, ENC_UTF8, 1,
         Utf16Le(u"hello"), "StrRightTruncErr", {}, 0},
        {"UTF-8 into UTF-16, a surrogate pair", SQL_C_CHAR, ENC_UTF8, SQL_WVARCHAR, ENC_UTF16_LE,
         1, grin, "none", Utf16Le(u"\U0001F600"), 0},
        // The pair does not fit after the 'a': refused, never half a pair.
        {"UTF-8 into UTF-16, no split pair", SQL_C_CHAR, ENC_UTF8, SQL_WVARCHAR, ENC_UTF16_LE, 1,
         aGrin, "StrRightTruncErr", {}, 0},
        {"UTF-8 into UTF-16, both characters fit", SQL_C_CHAR, ENC_UTF8, SQL_WCHAR, ENC_UTF16_LE,
         2, aGrin, "none", Utf16Le(u"a\U0001F600"), 0},
        {"Latin-1 into UTF-8", SQL_C_CHAR, ENC_LATIN1, SQL_CHAR, ENC_UTF8, 0, {'c', 0xE9},
         "none", {'c', 0xC3, 0xA9}, 0},
        {"Latin-1 0xFF into UTF-8", SQL_C_CHAR, ENC_LATIN1, SQL_VARCHAR, ENC_UTF8, 1, {0xFF},
         "none", {0xC3, 0xBF}, 0},
        {"UTF-32BE identity", SQL_C_WCHAR, ENC_UTF32_BE, SQL_WVARCHAR, ENC_UTF32_BE, 2,
         {0, 0, 0, 'h', 0, 0, 0, 'i'}, "none", {0, 0, 0, 'h', 0, 0, 0, 'i'}, 0},
        {"UTF-32BE identity over the limit", SQL_C_WCHAR, ENC_UTF32_BE, SQL_WVARCHAR,
         ENC_UTF32_BE, 2, {0, 0, 0, 'h', 0, 0, 0, 'i', 0, 0, 0, '!'}, "StrRightTruncErr", {}, 8},
        // Limits of 2^62 characters and more stay beyond any value.
        {"identity, column of 2^62", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR, ENC_UTF8, 1ull << 62,
         thirteen, "none", thirteen, 0},
        {"identity, a column whose byte size passes 64 bits", SQL_C_CHAR, ENC_UTF8, SQL_VARCHAR,
         ENC_UTF8, HUGE_COLUMN, thirteen, "none", thirteen, 0},
        {"transcoding, a column whose byte size passes 64 bits", SQL_C_WCHAR, ENC_UTF16_LE,
         SQL_VARCHAR, ENC_UTF8, HUGE_COLUMN, Utf16Le(u"hello"), "none", BytesOf(hello), 0},
        // Six characters may take 24 bytes; in UTF-32 they take all 24.
        {"UTF-8 into UTF-32, one character over", SQL_C_CHAR, ENC_UTF8, SQL_WVARCHAR,
         ENC_UTF32_LE, 5, Encoded(u"Gr\u00FC\u00DFe\U0001F600", ENC_UTF8), "StrRightTruncErr", {},
         0},
        // Transcoding would put U+FFFD where the text is not well formed.
        {"a lone high surrogate into UTF-8", SQL_C_WCHAR, ENC_UTF16_LE, SQL_VARCHAR, ENC_UTF8, 0,
         Utf16Le(u"a\xD800" u"b"), "ParamTextNotInEncoding", {}, 0},
        {"a lone low surrogate into UTF-8", SQL_C_WCHAR, ENC_UTF16_LE, SQL_WCHAR, ENC_UTF8, 10,
         Utf16Le(u"\xDC00"), "ParamTextNotInEncoding", {}, 0},
        {"a high surrogate at the end into UTF-8", SQL_C_WCHAR, ENC_UTF16_LE, SQL_LONGVARCHAR,
         ENC_UTF8, 0, Utf16Le(u"ab\xD83D"), "ParamTextNotInEncoding", {}, 0},
        {"a pair in the wrong order into UTF-32", SQL_C_WCHAR, ENC_UTF16_LE, SQL_WVARCHAR,
         ENC_UTF32_LE, 0, Utf16Le(u"\xDE00\xD83D"), "ParamTextNotInEncoding", {}, 0},
        {"a UTF-32 surrogate into UTF-8", SQL_C_WCHAR, ENC_UTF32_LE, SQL_VARCHAR, ENC_UTF8, 0,
         {0x00, 0xD8, 0x00, 0x00}, "ParamTextNotInEncoding", {}, 0},
        {"broken UTF-8 into UTF-16", SQL_C_CHAR, ENC_UTF8, SQL_WVARCHAR, ENC_UTF16_LE, 0,
         {'a', 0xE2, 0x82}, "ParamTextNotInEncoding", {}, 0},
        // Code pages: what ICU's decoder of them cannot take would have
        // become a substitute character.
        {"Shift_JIS into UTF-8", SQL_C_CHAR, ENC_SJIS, SQL_VARCHAR, ENC_UTF8, 3,
         {'a', 0x82, 0xA0, 0xA6}, "none", Encoded(u"a\u3042\uFF66", ENC_UTF8), 0},
        {"a Shift_JIS lead byte at the end", SQL_C_CHAR, ENC_SJIS, SQL_VARCHAR, ENC_UTF8, 0,
         {'a', 0x82}, "ParamTextNotInEncoding", {}, 0},
        {"a byte Shift_JIS leaves undefined", SQL_C_CHAR, ENC_SJIS, SQL_WVARCHAR, ENC_UTF16_LE, 0,
         {0x80, 'b'}, "ParamTextNotInEncoding", {}, 0},
        {"a pair Shift_JIS leaves undefined", SQL_C_CHAR, ENC_SJIS, SQL_LONGVARCHAR, ENC_UTF8, 0,
         {0x85, 0x40}, "ParamTextNotInEncoding", {}, 0},
        {"EUC-JP of three bytes into UTF-16", SQL_C_CHAR, ENC_EUC_JP, SQL_WCHAR, ENC_UTF16_LE, 2,
         {0xA4, 0xA2, 0x8F, 0xB0, 0xA1}, "none", Utf16Le(u"\u3042\u4E02"), 0},
        {"an EUC-JP lead byte before a letter", SQL_C_CHAR, ENC_EUC_JP, SQL_VARCHAR, ENC_UTF8, 0,
         {0xA4, ' '}, "ParamTextNotInEncoding", {}, 0},
        {"ISO-2022-JP, shifted and back", SQL_C_CHAR, ENC_ISO_2022_JP, SQL_VARCHAR, ENC_UTF8, 0,
         {0x1B, '$', 'B', '0', '!', 0x1B, '(', 'B', 'a'}, "none", Encoded(u"\u4E9Ca", ENC_UTF8), 0},
        {"an ISO-2022-JP escape it does not know", SQL_C_CHAR, ENC_ISO_2022_JP, SQL_VARCHAR, ENC_UTF8,
         0, {0x1B, '$', 'Z'}, "ParamTextNotInEncoding", {}, 0},
        {"cp1252 gives every byte a character", SQL_C_CHAR, ENC_CP1252, SQL_VARCHAR, ENC_UTF8, 0,
         {0x81, 0x80}, "none", Encoded(u"\u0081\u20AC", ENC_UTF8), 0},
        // A NUL is text; where the encodings agree the bytes are not read.
        {"a NUL in Shift_JIS into UTF-8", SQL_C_CHAR, ENC_SJIS, SQL_VARCHAR, ENC_UTF8, 0, {'a', 0, 'b'},
         "none", {'a', 0, 'b'}, 0},
        {"a NUL into UTF-8", SQL_C_WCHAR, ENC_UTF16_LE, SQL_VARCHAR, ENC_UTF8, 0,
         Utf16Le(std::u16string(u"a\0b", 3)), "none", {'a', 0, 'b'}, 0},
        {"a lone surrogate copied as it is", SQL_C_WCHAR, ENC_UTF16_LE, SQL_WVARCHAR, ENC_UTF16_LE,
         0, Utf16Le(u"\xD800"), "none", Utf16Le(u"\xD800"), 0},
    };
    // Between the Unicode encodings, ICU says what the text becomes.
    const EncodingType unicode[] = {ENC_UTF8, ENC_UTF16_LE, ENC_UTF32_LE};
    // Six characters of mixed width: 11 bytes in UTF-8, 14 in UTF-16 and 24 in UTF-32. A column of
    // 6 allows 6 * 4 = 24 bytes, so the UTF-32 form fills it exactly.
    const std::u16string text = u"Gr\u00FC\u00DFe\U0001F600";
    for (EncodingType from : unicode)
    {
        for (EncodingType to : unicode)
        {
            // Equal encodings are left out because they select the copying converter; the three
            // encodings give six ordered pairs.
            if (from != to)
            {
                // The cast is needed because the choice depends on a run-time value, and an int in
                // a brace list would otherwise be a narrowing conversion to the 16-bit field.
                cases.push_back({"Unicode pair", static_cast<vireo_int16>((ENC_UTF8 == from) ? SQL_C_CHAR : SQL_C_WCHAR), from,
                                 SQL_WVARCHAR, to, 6, Encoded(text, from), "none", Encoded(text, to),
                                 0});
            }
        }
    }
    for (const Case& c : cases)
    {
        // All pairs from the loop share one name, so the two encoding numbers are what tells their
        // failures apart.
        SCOPED_TRACE(std::string(c.m_name) + ", " + std::to_string(c.m_cEncoding) + " into " +
                     std::to_string(c.m_sqlEncoding));
        const ConvertedParameter outcome = Convert(c.m_cType, c.m_cEncoding, c.m_sqlType, c.m_sqlEncoding,
                                        c.m_columnSize, c.m_input);
        EXPECT_EQ(c.m_result, outcome.m_result);
        // A refusal must not turn the parameter into NULL; the target stays a value that was not
        // delivered.
        EXPECT_FALSE(outcome.m_isNull);
        // Wrapping one side in std::string compares the characters; two plain pointers would be
        // compared by address.
        if (std::string("none") == c.m_result)
        {
            EXPECT_EQ(c.m_value, outcome.m_value);
            EXPECT_EQ(c.m_value.size(), outcome.m_convertedLength);
        }
        else
        {
            EXPECT_EQ(c.m_refusedAt, outcome.m_length);
            EXPECT_EQ(c.m_refusedAt, outcome.m_convertedLength);
        }
    }
}

// The refusal of text that is not well formed names the parameter (the
// check's column), the first byte at fault from 1 and the encoding, as an
// error 22018 of the parameter set's row, thrown or posted; a copy keeps it.
TEST_F(CToSqlConverterTest, TextThatIsNotWellFormedIsRefusedByParameterByteAndEncoding)
{
    // The declared buffer length is 0 although a value of 8 bytes follows, so the converter has to
    // size the target from the value and not from this description.
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_WCHAR, ENC_UTF16_LE, 0);
    AutoPtr<SqlData> target = Value(SQL_VARCHAR, 0, ENC_UTF8);
    AutoPtr<ICToSqlConverter> converter = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
    // The bytes are 61 00 62 00 00 DC 63 00. The lone low surrogate starts at the fifth byte,
    // which is the "5" expected below. The literal is split because "\xDC00c" would read the c as
    // one more hex digit.
    Bytes input = Utf16Le(u"ab\xDC00" u"c");
    source->SetBuffer(input.data());
    source->SetLength(static_cast<vireo_signed_native>(input.size()));
    std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
    ASSERT_NE(nullptr, result);
    // Cloned before either object is used, so the loop shows that the copy carries the same key
    // and parameters by itself.
    std::unique_ptr<ConversionResult> copy(result->Clone());
    for (const ConversionResult* refusal : {result.get(), copy.get()})
    {
        TypedDataTestFakes::Record thrown;
        try
        {
            // The arguments after the listener are the column (4), the row (2) and whether to
            // throw. With true the refusal must leave as an ErrorException, so reaching the next
            // line is a failure.
            refusal->Check(m_listener, 4, 2, true);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const ErrorException& e)
        {
            thrown = TypedDataTestFakes::RecordOf(e);
        }
        // With false the same refusal goes to the listener instead, and the returned true says
        // that it was an error.
        EXPECT_TRUE(refusal->Check(m_listener, 4, 2, false));
        ASSERT_FALSE(m_listener.m_records.empty());
        // The listener gathers records over both passes of the loop, so only the last one belongs
        // to this Check. It is copied before it is compared.
        const TypedDataTestFakes::Record posted = m_listener.m_records.back();
        for (const TypedDataTestFakes::Record& r : {thrown, posted})
        {
            // The record holds the state as the decimal text of a DiagState, so it is turned back
            // into the enum and then into the five-character SQLSTATE.
            EXPECT_STREQ("22018", SQLState(static_cast<DiagState>(std::stoi(r.m_state))).c_str());
            EXPECT_EQ(SUPPORT_ERROR, r.m_componentId);
            EXPECT_EQ("ParamTextNotInEncoding", r.m_keyOrText);
            // The order is fixed by the message: parameter number, byte position counted from 1,
            // encoding name.
            EXPECT_EQ((std::vector<std::string>{"4", "5", "UTF-16LE"}), r.m_params);
            EXPECT_EQ(2, r.m_row);
            EXPECT_EQ(4, r.m_column);
        }
        EXPECT_EQ("PostError", posted.m_call);
    }
}

// One transcoding converter from a code page serves a run of values: each
// is read from its own start (a lead byte that ended the value before is not
// the start of a character of the next), refused from its first byte that
// is no character, and valid text goes whole.
TEST_F(CToSqlConverterTest, ACodePageTranscoderReadsEveryValueFromItsStart)
{
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_SJIS, 16);
    AutoPtr<SqlData> target = Value(SQL_VARCHAR, 0, ENC_UTF8);
    AutoPtr<ICToSqlConverter> converter = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
    // The rest of the test is about the transcoding path, so it stops here if the factory chose
    // another converter for this pair.
    ASSERT_NE(nullptr, dynamic_cast<QixCToSqlConverter<CToSqlDiffEncodingFunctor>*>(converter.Get()));
    // The order of the rows matters. The second value ends in the lead byte 0x82 and the third is
    // a lone 'A' (0x41), which lies in the range of trail bytes: a decoder that remembered 0x82
    // would join the two. In the fourth, 82 A0 is a whole character, so the fault is at byte 3.
    const struct
    {
        const char* m_name;
        Bytes m_input;
        Bytes m_value;       // when it goes
        const char* m_byte;  // the first byte at fault, from 1; "" when it goes
    } values[] = {
        {"kana", {0x82, 0xA0}, Encoded(u"\u3042", ENC_UTF8), ""},
        {"a lead byte at the end", {'a', 'b', 0x82}, {}, "3"},
        {"a letter that trails no lead byte", {'A'}, {'A'}, ""},
        {"a pair left undefined after a character", {0x82, 0xA0, 0x85, 0x40}, {}, "3"},
        {"half-width kana", {0xA6, 'z'}, Encoded(u"\uFF66z", ENC_UTF8), ""},
    };
    for (const auto& value : values)
    {
        SCOPED_TRACE(value.m_name);
        // A copy, because the rows are const and SetBuffer is given a writable pointer. It must
        // live until Convert returns.
        Bytes input = value.m_input;
        source->SetBuffer(input.data());
        source->SetLength(static_cast<vireo_signed_native>(input.size()));
        std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
        // An empty m_byte marks a value that must be accepted.
        if (0 == *value.m_byte)
        {
            EXPECT_EQ(nullptr, result);
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            EXPECT_EQ(value.m_value, Bytes(bytes, bytes + target->GetLength()));
            continue;
        }
        ASSERT_NE(nullptr, result);
        // Values accepted earlier left their length in this same target, so 0 shows that the
        // refusal reset it.
        EXPECT_EQ(0u, target->GetLength());
        EXPECT_TRUE(result->Check(m_listener, 1, 1, false));
        ASSERT_FALSE(m_listener.m_records.empty());
        EXPECT_EQ((std::vector<std::string>{"1", value.m_byte, "SJIS"}), m_listener.m_records.back().m_params);
    }
}

// A null source ends the conversion early: the target's flag is set, no result is returned and the
// lengths from before remain. The pairs cover text into text as well as raw bytes into a number
// and into bytes.
TEST_F(CToSqlConverterTest, ANullValueMarksTheTargetAndTouchesNothingElse)
{
    const struct
    {
        vireo_int16 m_cType;
        vireo_int16 m_sqlType;
    } cases[] = {{SQL_C_CHAR, SQL_VARCHAR}, {SQL_C_CHAR, SQL_WVARCHAR},
                 {SQL_C_BINARY, SQL_INTEGER}, {SQL_C_BINARY, SQL_VARBINARY}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_cType) + " into " + std::to_string(c.m_sqlType));
        std::unique_ptr<SqlCData> source = Buffer(c.m_cType, ENC_UTF8, 4);
        AutoPtr<SqlData> target = Value(c.m_sqlType, 10, ENC_INVALID);
        // 3 and 7 are marker values, different from each other and from the column size, so that
        // any write to the lengths would show.
        target->SetLength(3);
        target->SetConvertedLength(7);
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        source->SetNull(true);
        // A null source needs no buffer, so a converter that looked at the data before the flag
        // would fail here.
        source->SetBuffer(nullptr);
        EXPECT_EQ(nullptr, converter->Convert(*source, *target));
        EXPECT_TRUE(target->IsNull());
        EXPECT_EQ(7u, target->GetConvertedLength());
        // The length is compared only for targets of variable length; an integer has a fixed size.
        if (SQL_INTEGER != c.m_sqlType)
        {
            EXPECT_EQ(3u, target->GetLength());
        }

        // The next value clears the flag again.
        source->SetNull(false);
        // Four bytes fill an SQL_INTEGER exactly and are also plain one-byte characters in UTF-8,
        // so one value serves all four pairs.
        Bytes value = {1, 2, 3, 4};
        EXPECT_FALSE(Run(*converter, *source, *target, value).m_isNull);
    }
}

// Looks at the functor directly: the first value creates the stream converter, and the second must
// find the same object still in place.
TEST_F(CToSqlConverterTest, TheTranscodingConverterKeepsItsStreamConverterBetweenValues)
{
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_WCHAR, ENC_UTF16_LE, 0);
    AutoPtr<SqlData> target = Value(SQL_VARCHAR, 0, ENC_UTF8);
    QixCToSqlConverter<CToSqlDiffEncodingFunctor> converter;
    // No builder has filled in this functor, so both encodings must be set before the first value
    // is converted.
    converter.GetFunctor().m_sourceEncoding = ENC_UTF16_LE;
    converter.GetFunctor().m_targetEncoding = ENC_UTF8;

    Bytes first = Utf16Le(u"first");
    EXPECT_EQ(BytesOf("first"), Run(converter, *source, *target, first).m_value);
    // A borrowed pointer, used only to compare addresses; the functor keeps ownership.
    const IWStreamConverter* kept = converter.GetFunctor().m_streamConverter.Get();
    ASSERT_NE(nullptr, kept);
    Bytes second = Utf16Le(u"2nd");
    EXPECT_EQ(BytesOf("2nd"), Run(converter, *source, *target, second).m_value);
    EXPECT_EQ(kept, converter.GetFunctor().m_streamConverter.Get());
}

// One converter serves values of very different lengths in a row: each is
// sized from its own length, never from the value before it, and the stream
// converter made for the first value serves every later one.
TEST_F(CToSqlConverterTest, OneConverterSizesEveryValueFromItsOwnLength)
{
    // 2,500 characters: 10,000 bytes in UTF-16.
    const vireo_uint64 columnSize = 2500;
    // The column allows 2500 * 4 = 10,000 bytes, because a character of UTF-16 may be a surrogate
    // pair.
    const vireo_uint32 maxBytes = 10000;
    // Every character is one code unit, so 5000 of them make 10,000 bytes and fit exactly, while
    // 5001 make 10,002 and do not. Short values stand after the long and the refused ones, where a
    // size left over from the value before would show.
    const struct
    {
        size_t m_characters;
        bool m_accepted;
    } values[] = {{5, true}, {5000, true}, {3, true}, {5001, false}, {2, true}};
    for (EncodingType cEncoding : {ENC_UTF8, ENC_UTF16_LE})
    {
        const bool transcoding = (ENC_UTF16_LE != cEncoding);
        SCOPED_TRACE(transcoding ? "transcoding" : "identity");
        // The declared buffer of 64 bytes is far smaller than the longer values, so it must not
        // act as a limit on them.
        std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, cEncoding, 64);
        AutoPtr<SqlData> target = Value(SQL_WVARCHAR, columnSize, ENC_UTF16_LE);
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        auto* transcoder = dynamic_cast<QixCToSqlConverter<CToSqlDiffEncodingFunctor>*>(converter.Get());
        // Equal encodings must give the copying converter and different ones the transcoding
        // converter. The pointer is used further down only in the transcoding case.
        ASSERT_EQ(transcoding, nullptr != transcoder);
        // Starts anew for each source encoding and is set by the first value, whose stream
        // converter all later values have to match.
        const IWStreamConverter* made = nullptr;
        for (const auto& value : values)
        {
            SCOPED_TRACE(value.m_characters);
            std::u16string text;
            for (size_t i = 0; i < value.m_characters; ++i)
            {
                // Only the letters a to z, so the number of characters is also the number of UTF-8
                // bytes and of UTF-16 code units.
                text += static_cast<char16_t>(u'a' + i % 26);
            }
            Bytes input = Encoded(text, cEncoding);
            const ConvertedParameter outcome = Run(*converter, *source, *target, input);
            if (value.m_accepted)
            {
                EXPECT_EQ("none", outcome.m_result);
                EXPECT_EQ(Utf16Le(text), outcome.m_value);
                EXPECT_EQ(2 * value.m_characters, outcome.m_convertedLength);
            }
            else
            {
                EXPECT_EQ("StrRightTruncErr", outcome.m_result);
                // The copying functor reports the limit it refused at, and the transcoding one
                // reports 0.
                EXPECT_EQ(transcoding ? 0 : maxBytes, outcome.m_length);
                EXPECT_EQ(transcoding ? 0 : maxBytes, outcome.m_convertedLength);
            }
            if (transcoding)
            {
                // A new converter would be made while the old one still
                // lives, so it could not have the same address.
                const IWStreamConverter* kept = transcoder->GetFunctor().m_streamConverter.Get();
                ASSERT_NE(nullptr, kept);
                EXPECT_TRUE((nullptr == made) || (made == kept));
                made = kept;
            }
        }
    }
}

// A builder works out a first target length before any value is known: the declared buffer length,
// converted to the target encoding's worst case, or the column's limit if that is smaller. It is
// only a starting size, since each value is sized again.
TEST_F(CToSqlConverterTest, PassThroughBuildersSizeTheFirstValueFromTheApplicationBuffer)
{
    struct Case
    {
        const char* m_name;
        EncodingType m_cEncoding;
        EncodingType m_sqlEncoding;
        vireo_uint64 m_columnSize;
        vireo_uint32 m_bufferLength;
        vireo_uint32 m_firstTargetLength;
    };
    // With 10 characters of UTF-8 the column allows 40 bytes, so a buffer of 5 gives 5 and one of
    // 1000 gives 40. For transcoding, 10 bytes of UTF-16 are 5 code units, which at 4 bytes each
    // give 20; a column of 1 character cuts that to 4.
    const Case cases[] = {
        {"identity, buffer below the column", ENC_UTF8, ENC_UTF8, 10, 5, 5},
        {"identity, buffer above the column", ENC_UTF8, ENC_UTF8, 10, 1000, 40},
        {"identity, no column limit", ENC_UTF8, ENC_UTF8, 0, 1000, 1000},
        {"transcoding bound of UTF-16 into UTF-8", ENC_UTF16_LE, ENC_UTF8, 0, 10, 20},
        {"transcoding bound capped by the column", ENC_UTF16_LE, ENC_UTF8, 1, 10, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        m_metadata.push_back(Create(SQL_VARCHAR));
        SqlTypeMetadata& sqlMetadata = *m_metadata.back();
        sqlMetadata.SetLength(c.m_columnSize);
        sqlMetadata.SetEncoding(c.m_sqlEncoding);
        std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, c.m_cEncoding, c.m_bufferLength);
        // Calls the builder by itself with the two descriptions, so that m_targetLength is seen
        // before a value has changed it.
        AutoPtr<ICToSqlConverter> converter = m_converters.GetCToSqlBuilder(
            ZUZ_C_CHAR, ZUZ_SQL_VARCHAR)(*source->GetMetadata(), sqlMetadata, nullptr);
        if (c.m_cEncoding == c.m_sqlEncoding)
        {
            // The template argument is the width of a code unit in bytes, 1 for UTF-8.
            auto* identity =
                dynamic_cast<QixCToSqlConverter<CToSqlIdentEncodingFunctor<1>>*>(converter.Get());
            ASSERT_NE(nullptr, identity);
            EXPECT_EQ(c.m_firstTargetLength, identity->GetFunctor().m_targetLength);
        }
        else
        {
            auto* transcoding =
                dynamic_cast<QixCToSqlConverter<CToSqlDiffEncodingFunctor>*>(converter.Get());
            ASSERT_NE(nullptr, transcoding);
            EXPECT_EQ(c.m_firstTargetLength, transcoding->GetFunctor().m_targetLength);
        }
    }
}

// The C and SQL types only pick the entry in the builder table. Which converter comes out depends
// on the encodings: ZUZ_C_CHAR with UTF-16BE on both sides still copies in units of 2 bytes, and
// two UTF-16 encodings of different byte order transcode although their units are equally wide.
TEST_F(CToSqlConverterTest, PassThroughBuildersChooseByEncodingsAlone)
{
    struct Case
    {
        const char* m_name;
        ZUZType m_cType;
        EncodingType m_cEncoding;
        ZUZType m_sqlType;
        EncodingType m_sqlEncoding;
        int m_width; // 0: transcoding
    };
    const Case cases[] = {
        {"UTF-16LE both sides", ZUZ_C_WCHAR, ENC_UTF16_LE, ZUZ_SQL_WVARCHAR, ENC_UTF16_LE, 2},
        {"UTF-16BE both sides", ZUZ_C_CHAR, ENC_UTF16_BE, ZUZ_SQL_CHAR, ENC_UTF16_BE, 2},
        {"UTF-32LE both sides", ZUZ_C_WCHAR, ENC_UTF32_LE, ZUZ_SQL_WCHAR, ENC_UTF32_LE, 4},
        {"same single-byte encoding", ZUZ_C_CHAR, ENC_CP1252, ZUZ_SQL_VARCHAR, ENC_CP1252, 1},
        {"UTF-8 into UTF-16LE", ZUZ_C_CHAR, ENC_UTF8, ZUZ_SQL_WCHAR, ENC_UTF16_LE, 0},
        {"UTF-16LE into UTF-16BE", ZUZ_C_WCHAR, ENC_UTF16_LE, ZUZ_SQL_WLONGVARCHAR, ENC_UTF16_BE,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The metadata is of type SQL_VARCHAR in every row, whatever SQL type the builder is
        // looked up by; only its encoding changes.
        m_metadata.push_back(Create(SQL_VARCHAR));
        m_metadata.back()->SetEncoding(c.m_sqlEncoding);
        std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, c.m_cEncoding, 8);
        AutoPtr<ICToSqlConverter> converter = m_converters.GetCToSqlBuilder(
            c.m_cType, c.m_sqlType)(*source->GetMetadata(), *m_metadata.back(), nullptr);
        ICToSqlConverter* raw = converter.Get();
        // Each width is a separate class, so at most one of these casts succeeds. 0 means that
        // none did, which is why the transcoding class is then checked for by name.
        const int width =
            dynamic_cast<QixCToSqlConverter<CToSqlIdentEncodingFunctor<1>>*>(raw)   ? 1
            : dynamic_cast<QixCToSqlConverter<CToSqlIdentEncodingFunctor<2>>*>(raw) ? 2
            : dynamic_cast<QixCToSqlConverter<CToSqlIdentEncodingFunctor<4>>*>(raw) ? 4
                                                                                      : 0;
        EXPECT_EQ(c.m_width, width);
        if (0 == c.m_width)
        {
            EXPECT_NE(nullptr, dynamic_cast<QixCToSqlConverter<CToSqlDiffEncodingFunctor>*>(raw));
        }
    }
}

// A negative length cannot be compared with a column limit, so the builder must throw when there
// is one. The same builder and source are used for both halves, and only the column size changes.
TEST_F(CToSqlConverterTest, ANegativeBufferLengthIsRefusedWhenAColumnLimitApplies)
{
    m_metadata.push_back(Create(SQL_VARCHAR));
    m_metadata.back()->SetLength(10);
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 0);
    // Puts -1 in place of the length of 0 that Buffer has just set.
    source->GetMetadata()->SetFixedCapacity(-1);
    CToSqlConverterBuilder builder = m_converters.GetCToSqlBuilder(ZUZ_C_CHAR, ZUZ_SQL_VARCHAR);
    EXPECT_ANY_THROW(builder(*source->GetMetadata(), *m_metadata.back(), nullptr));

    // Without a limit the length is kept as it is; every value is resized.
    m_metadata.back()->SetLength(0);
    EXPECT_NO_THROW(builder(*source->GetMetadata(), *m_metadata.back(), nullptr));
}

// The source image is 10 bytes without gaps: hour, minute and second of 2 bytes each at offsets 0,
// 2 and 4, then the 4-byte fraction at offset 6.
TEST_F(CToSqlConverterTest, RawBytesOfATimeAreThePackedImage)
{
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_BINARY, ENC_UTF8, 10);
    AutoPtr<SqlData> target = Value(SQL_TYPE_TIME, 0, ENC_INVALID);
    const vireo_uint16 hms[3] = {13, 45, 59};
    const vireo_uint32 fraction = 123456789;
    Bytes image(10);
    // Copied with memcpy because offset 6 is not aligned for a 32-bit integer. The numbers stay in
    // the host's byte order.
    memcpy(image.data(), hms, sizeof(hms));
    memcpy(image.data() + 6, &fraction, sizeof(fraction));
    AutoPtr<ICToSqlConverter> converter =
        m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
    const ConvertedParameter outcome = Run(*converter, *source, *target, image);
    EXPECT_EQ("none", outcome.m_result);
    const ZUZTime* time = static_cast<const ZUZTime*>(target->GetBuffer());
    EXPECT_EQ(13, time->Hour);
    EXPECT_EQ(45, time->Minute);
    EXPECT_EQ(59, time->Second);
    EXPECT_EQ(fraction, time->Fraction);
    // The converted length is the 12 bytes of the target's time value, not the 10 bytes of the
    // image.
    EXPECT_EQ(12u, outcome.m_convertedLength);
}

// Raw bytes are limited more tightly than text: the limit is the column size times the width of
// one code unit, not of the longest character. Two characters of UTF-16 allow 4 bytes here, where
// text would be allowed 8.
TEST_F(CToSqlConverterTest, RawBytesIntoTextAndBytesAreCopiedOrRefusedAtTheColumn)
{
    struct Case
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        EncodingType m_encoding;
        vireo_uint64 m_columnSize;
        size_t m_sourceLength;
        bool m_accepted;
        // For a refused value this is the column's limit in bytes, so 4 bytes into a binary column
        // of 3 report 3.
        vireo_uint32 m_convertedLength;
    };
    // In the last row the byte size would be (2^62 + 1) * 4, which wraps to 4 in 64 bits. The
    // value has 5 bytes, so a wrapped limit would refuse it.
    const Case cases[] = {
        {"within a binary column", SQL_VARBINARY, ENC_INVALID, 4, 4, true, 4},
        {"over a binary column", SQL_BINARY, ENC_INVALID, 3, 4, false, 3},
        {"binary column without a size", SQL_LONGVARBINARY, ENC_INVALID, 0, 300, true, 300},
        {"wide column counts code units", SQL_WVARCHAR, ENC_UTF16_LE, 2, 4, true, 4},
        {"over a wide column", SQL_WCHAR, ENC_UTF16_LE, 2, 5, false, 4},
        {"narrow column", SQL_VARCHAR, ENC_UTF8, 2, 3, false, 2},
        {"empty bytes", SQL_VARBINARY, ENC_INVALID, 4, 0, true, 0},
        {"a column whose byte size passes 64 bits", SQL_WVARCHAR, ENC_UTF32_LE, HUGE_COLUMN, 5,
         true, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        Bytes input(c.m_sourceLength, 0x5A);
        const ConvertedParameter outcome =
            Convert(SQL_C_BINARY, ENC_UTF8, c.m_sqlType, c.m_encoding, c.m_columnSize, input);
        EXPECT_EQ(c.m_accepted ? "none" : "StrRightTruncErr", outcome.m_result);
        EXPECT_EQ(c.m_convertedLength, outcome.m_convertedLength);
        if (c.m_accepted)
        {
            EXPECT_EQ(input, outcome.m_value);
        }
    }
}

// Bytes are never read as text: 00 FF is those two bytes in every target,
// not the text "00FF", and a NUL or a quote passes unchanged.
TEST_F(CToSqlConverterTest, RawBytesAreStoredUnchangedInEveryTextAndByteTarget)
{
    // All nine targets are given UTF-16LE and a size of 3. The longer input has 3 bytes, which
    // just fits the binary columns and is an odd count for UTF-16, so a converter that worked in
    // whole code units would lose a byte.
    const vireo_int16 targets[] = {SQL_CHAR,   SQL_VARCHAR,   SQL_LONGVARCHAR,
                                   SQL_WCHAR,  SQL_WVARCHAR,  SQL_WLONGVARCHAR,
                                   SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY};
    for (vireo_int16 sqlType : targets)
    {
        for (const Bytes& input : {Bytes{0x00, 0xFF}, Bytes{'\'', 0x00, 0xC3}})
        {
            SCOPED_TRACE(sqlType);
            const ConvertedParameter outcome =
                Convert(SQL_C_BINARY, ENC_UTF8, sqlType, ENC_UTF16_LE, 3, input);
            EXPECT_EQ("none", outcome.m_result);
            EXPECT_EQ(input, outcome.m_value);
            EXPECT_EQ(input.size(), outcome.m_convertedLength);
        }
    }
}

namespace
{
    // Reports what the test tells it to, to show what the generic converter
    // does around any functor.
    struct ScriptedFunctor
    {
        // The script is m_targetSize, m_reported, m_posts and m_throws; m_calls and m_sizings
        // count what the converter did. With zeros throughout, the functor asks for no space and
        // reports no length.
        vireo_uint32 m_targetSize = 0;
        vireo_int32 m_reported = 0;
        // Borrowed pointers, posted in this order; the functor does not free them.
        std::vector<const ConversionResult*> m_posts;
        bool m_throws = false;
        int m_calls = 0;
        int m_sizings = 0;

        // Ignores the source length, so the size of the target is entirely the test's choice.
        vireo_uint32 GetTargetSize(vireo_int32)
        {
            ++m_sizings;
            return m_targetSize;
        }

        // Touches neither buffer, which lets a test claim any source length without having the
        // memory. The posts come before the throw, so the listener has already received them when
        // the exception passes through.
        void operator()(const void*, vireo_int32, void*, vireo_int32& io_targetLength,
                        IConversionListener& in_listener)
        {
            ++m_calls;
            for (const ConversionResult* post : m_posts)
            {
                in_listener.Post(*post);
            }
            if (m_throws)
            {
                throw std::runtime_error("functor failed");
            }
            // Not reached when the functor throws, so the length handed in then stays as the
            // caller set it.
            io_targetLength = m_reported;
        }
    };
}

// The converted length is the reported length without its sign, and the target's length is the
// smaller of that and the 68 bytes asked for: 100 gives 100 and 68, and -5 gives 5 and 5.
TEST_F(CToSqlConverterTest, TheReportedLengthBecomesTheConvertedLengthAndShrinksTheTarget)
{
    struct Case
    {
        vireo_int32 m_reported;
        vireo_uint32 m_converted;
        vireo_uint32 m_length; // target size 68
    };
    // The six lowest values, INT32_MIN to INT32_MIN + 5, give a converted length of 0. The next
    // one, INT32_MIN + 6, is negated as usual to 2147483642, and the target is then held at 68.
    const Case cases[] = {
        {12, 12, 12},
        {68, 68, 68},
        {100, 100, 68},
        {-5, 5, 5},
        {-1, 1, 1},
        {INT32_MIN, 0, 0},
        {INT32_MIN + 5, 0, 0},
        {INT32_MIN + 6, 2147483642u, 68},
        {0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_reported);
        std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 1);
        AutoPtr<SqlData> target = Value(SQL_VARBINARY, 0, ENC_INVALID);
        QixCToSqlConverter<ScriptedFunctor> converter;
        converter.GetFunctor().m_targetSize = 68;
        converter.GetFunctor().m_reported = c.m_reported;
        Bytes input = {1};
        const ConvertedParameter outcome = Run(converter, *source, *target, input);
        EXPECT_EQ(c.m_converted, outcome.m_convertedLength);
        EXPECT_EQ(c.m_length, outcome.m_length);
    }
}

TEST_F(CToSqlConverterTest, TheLastPostWinsAndAThrowingFunctorLeavesNothingBehind)
{
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 1);
    AutoPtr<SqlData> target = Value(SQL_VARBINARY, 0, ENC_INVALID);
    QixCToSqlConverter<ScriptedFunctor> converter;
    converter.GetFunctor().m_targetSize = 8;
    converter.GetFunctor().m_reported = 8;
    // Both are posted during a single call, and the second must replace the first as the returned
    // result.
    converter.GetFunctor().m_posts = {ConversionResult::MAKE_STRING_TRUNCATION(),
                                      ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()};
    Bytes input = {1};
    EXPECT_EQ("InvalidCharValForCast", Run(converter, *source, *target, input).m_result);

    // The kept copy is freed on the way out (the sanitizer build checks).
    converter.GetFunctor().m_throws = true;
    // The source already has its length from the Run above; the buffer is pointed at the same
    // input, which is still alive.
    source->SetBuffer(input.data());
    EXPECT_THROW(converter.Convert(*source, *target), std::runtime_error);
    EXPECT_FALSE(target->IsNull());
    // 8 is both the length the previous value left and the size asked for this one, so the
    // exception must not have reset it.
    EXPECT_EQ(8u, target->GetLength());
}

// A source that is not null but has no buffer must trip the converter's assertion before the
// functor is called.
TEST_F(CToSqlConverterTest, BrokenPreconditionsFailBeforeTheFunctorRuns)
{
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 1);
    AutoPtr<SqlData> target = Value(SQL_VARBINARY, 0, ENC_INVALID);
    QixCToSqlConverter<ScriptedFunctor> converter;
    source->SetBuffer(nullptr);
    source->SetLength(1);
    // The assertion text quotes the condition as it is written in the converter, so rewording that
    // condition means changing this string too.
    EXPECT_NE(std::string::npos,
              TypedDataTestHelpers::AssertionText([&] { converter.Convert(*source, *target); })
                  .find("in_source.IsNull() || in_source.GetBufferAtOffset()"));
    EXPECT_EQ(0, converter.GetFunctor().m_calls);
    EXPECT_FALSE(target->IsNull());
}

// Functors take the source length as a signed 32-bit number, so only 0 to INT32_MAX may pass. The
// refusal comes before GetTargetSize is called, which the two counters and the unchanged target
// length show.
TEST_F(CToSqlConverterTest, ASourceLengthNoFunctorCanTakeIsRefusedBeforeAnythingIsSized)
{
    struct Case
    {
        long long m_length;
        bool m_refused;
    };
    std::vector<Case> cases = {{-1, true}, {INT32_MIN, true}, {0, false}, {INT32_MAX, false}};
    // These lengths exist only where the native integer is wider than 32 bits. 4294967300 is 2^32
    // + 4: cut to 32 bits it would pass for a harmless length of 4.
    if (sizeof(vireo_signed_native) > 4)
    {
        cases.push_back({2147483648LL, true});
        cases.push_back({4294967300LL, true});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_length);
        std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 1);
        AutoPtr<SqlData> target = Value(SQL_VARBINARY, 0, ENC_INVALID);
        // Starts as null with length 3, so the checks can tell the flag, which is cleared in every
        // case, from the length, which a refusal leaves alone.
        target->SetNull(true);
        target->SetLength(3);
        QixCToSqlConverter<ScriptedFunctor> converter;
        converter.GetFunctor().m_targetSize = 8;
        converter.GetFunctor().m_reported = 8;
        // One byte is enough even for INT32_MAX, because the scripted functor does not read the
        // source.
        source->SetBuffer(&m_empty);
        source->SetLength(static_cast<vireo_signed_native>(c.m_length));
        // These starting values stay in place when nothing is thrown, which is how acceptance is
        // recognised below.
        std::string key = "none";
        DiagState state = DIAG_GENERAL_ERROR;
        try
        {
            std::unique_ptr<ConversionResult> result(converter.Convert(*source, *target));
        }
        catch (const ErrorException& e)
        {
            key = e.GetMessageKeyOrText().GetAsUTF8();
            state = e.GetStateKey();
        }
        // The null flag is cleared before the length is checked, so it is off after a refusal as
        // well.
        EXPECT_FALSE(target->IsNull());
        if (c.m_refused)
        {
            EXPECT_EQ("InvalidStrOrBuffLen", key);
            EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, state);
            EXPECT_EQ(0, converter.GetFunctor().m_sizings);
            EXPECT_EQ(0, converter.GetFunctor().m_calls);
            EXPECT_EQ(3u, target->GetLength());
        }
        else
        {
            EXPECT_EQ("none", key);
            EXPECT_EQ(1, converter.GetFunctor().m_calls);
        }
    }

    // A NULL value's length means nothing.
    std::unique_ptr<SqlCData> source = Buffer(SQL_C_CHAR, ENC_UTF8, 1);
    AutoPtr<SqlData> target = Value(SQL_VARBINARY, 0, ENC_INVALID);
    QixCToSqlConverter<ScriptedFunctor> converter;
    source->SetNull(true);
    // The same -1 that is refused above is accepted here, so the null flag has to be looked at
    // before the length.
    source->SetLength(-1);
    EXPECT_EQ(nullptr, converter.Convert(*source, *target));
    EXPECT_TRUE(target->IsNull());
}

// Calls only GetTargetSize, which is plain arithmetic, so the largest lengths can be tried without
// a buffer of that size.
TEST_F(CToSqlConverterTest, PerValueSizesStayWithinSigned32BitsWithoutAllocating)
{
    // The transcoding bound of the longest value: 4 bytes of UTF-32 a byte
    // of UTF-8 would need 8 GiB.
    CToSqlDiffEncodingFunctor transcoding;
    transcoding.m_sourceEncoding = ENC_UTF8;
    transcoding.m_targetEncoding = ENC_UTF32_LE;
    // 2147483647 * 4 is 8589934588, so the bound is held at the largest signed 32-bit number
    // instead of wrapping.
    EXPECT_EQ(2147483647u, transcoding.GetTargetSize(INT32_MAX));
    // A column limit below that bound takes over, here 40 bytes.
    transcoding.m_maxTargetSize = 40;
    EXPECT_EQ(40u, transcoding.GetTargetSize(INT32_MAX));

    // Hexadecimal text: one byte per two code units, capped by the column.
    struct Case
    {
        EncodingType m_encoding; // code units of 1, 2 and 4 bytes
        vireo_int32 m_length;
        // The column's limit in bytes, where 0 means that there is none.
        vireo_uint64 m_capacity;
        vireo_uint32 m_size;
    };
    const vireo_uint64 FOUR_GIB = static_cast<vireo_uint64>(1) << 32;
    // Seven bytes of UTF-8 are 7 digits and give 3 whole bytes; 10 bytes of UTF-16 are 5 digits
    // and give 2; 16 bytes of UTF-32 are 4 digits and give 2, which a limit of 1 cuts to 1. In the
    // last row 40 bytes give 10; a limit of 2^32 + 3 cut to 32 bits would read as 3 and shorten
    // that.
    const Case cases[] = {
        {ENC_UTF8, 7, 0, 3},          {ENC_UTF16_LE, 10, 0, 2},
        {ENC_UTF32_LE, 16, 1, 1},     {ENC_UTF8, 0, 0, 0},
        {ENC_UTF16_LE, 10, FOUR_GIB, 2}, {ENC_UTF16_LE, 40, FOUR_GIB + 3, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_encoding) + "/" + std::to_string(c.m_length) + "/" +
                     std::to_string(c.m_capacity));
        // The template arguments select the functor for hexadecimal text; the width of a code unit
        // comes from m_sourceEncoding, so UTF-8 and UTF-32 work with ZUZ_C_WCHAR too.
        CToSqlFunctor<ZUZ_C_WCHAR, ZUZ_SQL_VARBINARY> hexadecimal;
        hexadecimal.m_sourceEncoding = c.m_encoding;
        hexadecimal.m_maxTargetSize = c.m_capacity;
        EXPECT_EQ(c.m_size, hexadecimal.GetTargetSize(c.m_length));
    }
}
