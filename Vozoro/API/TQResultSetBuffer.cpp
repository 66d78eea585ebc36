/*
 * Turns the raw JSON body of one result page into rows of cells, the column metadata, an update
 * count and the token of the next page. Parsing waits until a getter needs it: ParseData first
 * tries CanonicalPage, a quick scan of the service's usual layout, and when that gives up
 * ParseAnyLayout reads the whole body through PageHandler. Cells are pointers into either the body
 * or m_texts, so both must stay unchanged while cells are in use. The next token can be taken from
 * the body before any parse; a token found at the body's end is compared with the parsed one
 * later. The SDK's result model is built from the cells on demand. ResetHasParsedFlag has to come
 * before a new body is read, or the getters go on answering from the old page.
 */
#include "Vozoro/TQResultSetBuffer.h"

#include <aws/core/utils/json/JsonSerializer.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/QuotedValue.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQPlainJsonScanner.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* BUFFER_CLASS = "TQResultSetBuffer";
        // The quotes are part of the searched text, which makes it 11 bytes long. Inside a JSON
        // string the same name in quotes is written with a backslash before each quote, so the
        // closing quote does not follow the name directly and the search passes it by.
        constexpr const char TOKEN_KEY[] = "\"NextToken\"";

        // These four are the blanks of the JSON grammar. isspace would also take vertical tab and
        // form feed, which JSON does not allow between tokens.
        bool IsJsonBlank(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) || ('\r' == in_char);
        }

        // Four hexadecimal digits at in_text; -1 when they are not.
        long ReadHex4(const std::string& in_text, size_t in_at)
        {
            // All four digits must lie within the text, so an escape cut off by the end of the
            // body is refused before any digit is read.
            if (in_at + 4 > in_text.size())
            {
                return -1;
            }
            // A long holds every four-digit value, 0 to 65535, and still leaves -1 free as the
            // failure mark.
            long value = 0;
            for (size_t i = in_at; i < in_at + 4; ++i)
            {
                const char c = in_text[i];
                int digit = 0;
                if (('0' <= c) && (c <= '9'))
                {
                    digit = c - '0';
                }
                else if (('a' <= c) && (c <= 'f'))
                {
                    digit = c - 'a' + 10;
                }
                else if (('A' <= c) && (c <= 'F'))
                {
                    digit = c - 'A' + 10;
                }
                else
                {
                    return -1;
                }
                // Each digit moves the earlier ones up by four bits: "00e9" goes 0, 0, 14, then 14
                // * 16 + 9 = 233.
                value = value * 16 + digit;
            }
            return value;
        }

        // Appends one code point in one to four bytes. The lead byte carries the length and the
        // top bits, each later byte six more bits under 0x80.
        void AppendUtf8(unsigned long in_codePoint, std::string& io_text)
        {
            if (in_codePoint < 0x80)
            {
                io_text += static_cast<char>(in_codePoint);
            }
            else if (in_codePoint < 0x800)
            {
                // For 0xE9 (233), 233 >> 6 is 3 and gives 0xC3, and 233 & 0x3F is 0x29 and gives
                // 0xA9: the two bytes C3 A9.
                io_text += static_cast<char>(0xC0 | (in_codePoint >> 6));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
            else if (in_codePoint < 0x10000)
            {
                // For 0x20AC the three parts are 2, 2 and 0x2C, which gives the bytes E2 82 AC.
                io_text += static_cast<char>(0xE0 | (in_codePoint >> 12));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 6) & 0x3F));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
            else
            {
                io_text += static_cast<char>(0xF0 | (in_codePoint >> 18));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 12) & 0x3F));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 6) & 0x3F));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
        }

        // The JSON string that starts after the quote at in_at, unescaped.
        // False for a string that is cut off or holds a bad escape.
        bool ReadJsonString(const std::string& in_text, size_t in_at, std::string& out_value)
        {
            // The output is cleared first and filled as the text is read, so after a false return
            // it can hold the part read so far. ScanToken clears it again for that reason.
            out_value.clear();
            for (size_t i = in_at; i < in_text.size(); ++i)
            {
                const char c = in_text[i];
                if ('"' == c)
                {
                    return true;
                }
                if ('\\' != c)
                {
                    out_value += c;
                    continue;
                }
                // Steps onto the character after the backslash. A backslash that ends the text
                // means the string was cut off.
                if (++i >= in_text.size())
                {
                    return false;
                }
                switch (in_text[i])
                {
                    case '"': out_value += '"'; break;
                    case '\\': out_value += '\\'; break;
                    case '/': out_value += '/'; break;
                    case 'b': out_value += '\b'; break;
                    case 'f': out_value += '\f'; break;
                    case 'n': out_value += '\n'; break;
                    case 'r': out_value += '\r'; break;
                    case 't': out_value += '\t'; break;
                    case 'u':
                    {
                        // i stands on the 'u', so the digits start one further on.
                        long unit = ReadHex4(in_text, i + 1);
                        if (unit < 0)
                        {
                            return false;
                        }
                        // Leaves i on the last hex digit; the loop's own ++i then moves to the
                        // next character.
                        i += 4;
                        unsigned long codePoint = static_cast<unsigned long>(unit);
                        if ((0xD800 <= unit) && (unit < 0xDC00) && (i + 2 < in_text.size()) &&
                            ('\\' == in_text[i + 1]) && ('u' == in_text[i + 2]))
                        {
                            const long low = ReadHex4(in_text, i + 3);
                            if ((0xDC00 <= low) && (low < 0xE000))
                            {
                                // Each half brings ten bits. For D83D and DE00: 0x10000 + (0x3D <<
                                // 10) + 0x200 = 0x10000 + 0xF400 + 0x200 = 0x1F600.
                                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) +
                                            (static_cast<unsigned long>(low) - 0xDC00);
                                // Passes the backslash, the 'u' and the four digits of the low
                                // half, which has been used up here.
                                i += 6;
                            }
                        }
                        AppendUtf8(codePoint, out_value);
                        break;
                    }
                    default: return false;
                }
            }
            // The text ended before a closing quote.
            return false;
        }

        // The next quoted "NextToken" at or after in_from. memmem, not
        // std::string::find: the body is mostly quotes, at each of which
        // find would stop to compare.
        size_t FindTokenKey(const std::string& in_body, size_t in_from)
        {
            // The caller goes on searching after the last hit, which may be the end of the body.
            // Returning here also keeps the subtraction below from wrapping around.
            if (in_from >= in_body.size())
            {
                return std::string::npos;
            }
            const void* found = memmem(in_body.data() + in_from, in_body.size() - in_from, TOKEN_KEY,
                                       sizeof(TOKEN_KEY) - 1);
            // Turns the found address back into an offset from the start of the body, not from
            // in_from.
            return (nullptr == found) ? std::string::npos
                                      : static_cast<size_t>(static_cast<const char*>(found) - in_body.data());
        }

        // The value of the member "NextToken" found by a scan of the raw
        // text: a key is the only place where the quoted name is followed by
        // a colon. False when no such member with a string value is found.
        bool ScanToken(const std::string& in_body, std::string& out_token)
        {
            // The length without the terminating zero that sizeof counts.
            const size_t keyLength = sizeof(TOKEN_KEY) - 1;
            for (size_t at = FindTokenKey(in_body, 0); std::string::npos != at;
                 at = FindTokenKey(in_body, at + keyLength))
            {
                size_t i = at + keyLength;
                while ((i < in_body.size()) && IsJsonBlank(in_body[i]))
                {
                    ++i;
                }
                // No colon means the quoted name was a value, as in {"Name":"NextToken"}, so the
                // search goes on behind it.
                if ((i >= in_body.size()) || (':' != in_body[i]))
                {
                    continue;
                }
                ++i;
                while ((i < in_body.size()) && IsJsonBlank(in_body[i]))
                {
                    ++i;
                }
                // The first key of this name decides. If its value is null, a number or a broken
                // string, the scan stops with an empty token instead of trying a later key, and
                // GetTokenFromUnparsedResp leaves the decision to the JSON parser.
                if ((i < in_body.size()) && ('"' == in_body[i]) && ReadJsonString(in_body, i + 1, out_token))
                {
                    return true;
                }
                out_token.clear();
                return false;
            }
            return false;
        }

        // The NextToken member that ends the body's top object, as the
        // service writes its pages: ,"NextToken":"..."} (blanks after it
        // allowed), the token without escapes or control characters. False
        // for any other end, which the scan from the start then reads. The
        // quote before the name follows a comma or brace, so it opens the
        // key; the brace after the value closes the top object of a body that
        // is JSON at all, so the member is the top object's.
        bool ReadTailToken(const std::string& in_body, std::string& out_token)
        {
            static constexpr char MEMBER[] = "\"NextToken\":\"";
            const std::size_t memberLength = sizeof(MEMBER) - 1;
            const char* const begin = in_body.data();
            const char* end = begin + in_body.size();
            // Works backwards from the end, so the cost depends on the token's length and not on
            // the size of the page.
            while ((end > begin) && IsJsonBlank(end[-1]))
            {
                --end;
            }
            // The name with its colon and quotes is 13 bytes; a comma or brace before it, one
            // token byte, the closing quote and the last brace make 17. A shorter body is left to
            // the scan, and the check keeps end[-2] and the steps below inside the buffer.
            if ((end - begin < static_cast<std::ptrdiff_t>(memberLength + 4)) || ('}' != end[-1]) || ('"' != end[-2]))
            {
                return false;
            }
            // Points at the token's closing quote; the loop below moves open back until it stands
            // on the token's first byte.
            const char* const close = end - 2;
            const char* open = close;
            while ((open > begin) && ('"' != open[-1]))
            {
                // Taken as unsigned because plain char may be signed: a UTF-8 byte from 0x80 up
                // would then be negative and be mistaken for a control character.
                const unsigned char c = static_cast<unsigned char>(open[-1]);
                // A backslash means the raw bytes are not the token's real text, so such a token
                // is left to ScanToken, which undoes escapes.
                if (('\\' == c) || (c < 0x20))
                {
                    return false;
                }
                --open;
            }
            // open is just past the token's opening quote.
            if ((open - begin < static_cast<std::ptrdiff_t>(memberLength + 1)) ||
                (0 != std::memcmp(open - memberLength, MEMBER, memberLength)))
            {
                return false;
            }
            // The byte just before the name's opening quote. The length check above has made sure
            // that it exists.
            const char before = open[-static_cast<std::ptrdiff_t>(memberLength) - 1];
            if ((',' != before) && ('{' != before))
            {
                return false;
            }
            out_token.assign(open, static_cast<std::size_t>(close - open));
            return true;
        }

        // Comparing the lengths first keeps memcmp inside the key. in_nameLength is written out by
        // hand at the calls and has to match the name, such as 9 for "ResultSet".
        bool IsKey(const char* in_text, rapidjson::SizeType in_length, const char* in_name, std::size_t in_nameLength)
        {
            return (in_length == in_nameLength) && (0 == std::memcmp(in_text, in_name, in_nameLength));
        }

        // Where a cell's text lies in the collected texts, as offset and length. An offset is used
        // because the string may move in memory while it grows; ParseAnyLayout makes pointers of
        // the slots once the page is read.
        typedef std::pair<std::size_t, vireo_uint32> Slot;
        // Offset of a datum without a text. It keeps a missing value apart from an empty string,
        // which has a real offset and the length 0.
        const std::size_t NULL_SLOT = static_cast<std::size_t>(-1);

        // Follows the events of a page: the first "UpdateCount", "ResultSet"
        // and "NextToken" of the top object; in the result set the first
        // "Rows" and "ResultSetMetadata"; each object of Rows is a row, the
        // objects of its first "Data" its datums, a datum's first
        // "VarCharValue" string its text; everything else is passed over, as
        // the SDK's model reads a page.
        template <typename StreamT>
        class PageHandler
        {
        public:
            // Keeps references only: the stream, texts, slots and rows have to outlive the
            // handler. Rows and slots are appended to, so the caller clears them first.
            PageHandler(const StreamT& in_stream, std::string& io_texts, std::vector<Slot>& io_slots,
                        std::vector<std::pair<vireo_uint32, bool>>& io_rows) :
                m_stream(in_stream), m_texts(io_texts), m_slots(io_slots), m_rows(io_rows)
            {
            }

            bool Null()
            {
                // A text member's null is no value; a datum or row must be
                // an object.
                CheckNonObjectDatum();
                return Scalar();
            }
            bool Bool(bool) { return NotText(); }
            bool Double(double) { return NotText(); }
            // The reader calls this just when it is told to hand out numbers as strings, which
            // ParseAnyLayout does not ask for.
            bool RawNumber(const char*, rapidjson::SizeType, bool) { return NotText(); }
            // The reader picks the narrowest event for a whole number: 12 arrives as Uint, -1 as
            // Int and larger ones as Uint64 or Int64. All four lead to Integer, so a count is kept
            // whatever its size and sign.
            bool Int(int in_value) { return Integer(true, in_value); }
            bool Uint(unsigned in_value) { return Integer(true, in_value); }
            bool Int64(int64_t in_value) { return Integer(true, in_value); }
            bool Uint64(uint64_t in_value)
            {
                // Beyond the signed range: no count, as the model reads it.
                return Integer(in_value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
                               static_cast<long long>(in_value));
            }

            bool String(const char* in_text, rapidjson::SizeType in_length, bool)
            {
                CheckNonObjectDatum();
                // m_member still names the key just read, so this is the value of the top object's
                // own "NextToken" and not of one deeper down.
                if ((TOP + 1 == m_depth) && (NEXT_TOKEN == m_member))
                {
                    m_nextToken.assign(in_text, in_length);
                    m_hasNextToken = true;
                }
                else if (m_isInDatum && (DATUM + 1 == m_depth) && m_isTextNext)
                {
                    // The slot is taken before the append, while size() is still the offset at
                    // which this text will start.
                    m_datum = Slot(m_texts.size(), in_length);
                    m_texts.append(in_text, in_length);
                }
                return Scalar();
            }

            bool StartObject()
            {
                // An object where a datum's text should be would lose the value. There is no check
                // for a datum or row here, since an object is what those places need.
                CheckText();
                if (0 == m_depth)
                {
                    m_isTopObject = true;
                }
                else if ((TOP + 1 == m_depth) && (RESULT_SET == m_member))
                {
                    m_hasResultSet = m_isInResultSet = true;
                }
                else if (m_isInResultSet && (RESULT_SET_BODY + 1 == m_depth) && (METADATA == m_member))
                {
                    m_hasMetadata = true;
                    // The iterative reader reports a bracket before it takes it.
                    m_metadataStart = m_stream.Tell();
                    // Remembers how many brackets were open outside the metadata, so that
                    // EndObject can tell its closing brace from those of objects nested in it.
                    m_metadataDepth = m_depth;
                }
                else if (m_isInRows && (ROWS + 1 == m_depth))
                {
                    m_isInRow = true;
                    // A row is stored as the index of its first slot and a flag for having a Data
                    // list. The flag starts false and StartArray sets it when the list opens.
                    m_rows.push_back(std::make_pair(static_cast<vireo_uint32>(m_slots.size()), false));
                }
                else if (m_isInData && (DATA + 1 == m_depth))
                {
                    m_isInDatum = true;
                    m_isTextSeen = false;
                    // A datum starts as one without a value. {} and {"VarCharValue":null} stay
                    // that way; a string replaces the slot.
                    m_datum = Slot(NULL_SLOT, 0);
                }
                return Enter();
            }

            bool Key(const char* in_text, rapidjson::SizeType in_length, bool)
            {
                // Cleared at every key, so that only the value straight after "VarCharValue" is
                // taken as the text.
                m_isTextNext = false;
                if (TOP + 1 == m_depth && m_isTopObject)
                {
                    m_member = NONE;
                    // The seen flag is set by the key, whatever its value turns out to be. A
                    // second member of the same name is passed over even when the first held the
                    // wrong type.
                    if (!m_isUpdateCountSeen && IsKey(in_text, in_length, "UpdateCount", 11))
                    {
                        m_isUpdateCountSeen = true;
                        m_member = UPDATE_COUNT;
                    }
                    else if (!m_isResultSetSeen && IsKey(in_text, in_length, "ResultSet", 9))
                    {
                        m_isResultSetSeen = true;
                        m_member = RESULT_SET;
                    }
                    else if (!m_isNextTokenSeen && IsKey(in_text, in_length, "NextToken", 9))
                    {
                        m_isNextTokenSeen = true;
                        m_member = NEXT_TOKEN;
                    }
                }
                else if (m_isInResultSet && (RESULT_SET_BODY + 1 == m_depth))
                {
                    m_member = NONE;
                    if (!m_isRowsSeen && IsKey(in_text, in_length, "Rows", 4))
                    {
                        m_isRowsSeen = true;
                        m_member = ROWS_MEMBER;
                    }
                    else if (!m_isMetadataSeen && IsKey(in_text, in_length, "ResultSetMetadata", 17))
                    {
                        m_isMetadataSeen = true;
                        m_member = METADATA;
                    }
                }
                else if (m_isInRow && (ROW + 1 == m_depth))
                {
                    m_member = NONE;
                    if (!m_rowHasDataKey && IsKey(in_text, in_length, "Data", 4))
                    {
                        m_rowHasDataKey = true;
                        m_member = DATA_MEMBER;
                    }
                }
                else if (m_isInDatum && (DATUM + 1 == m_depth))
                {
                    if (!m_isTextSeen && IsKey(in_text, in_length, "VarCharValue", 12))
                    {
                        m_isTextSeen = true;
                        m_isTextNext = true;
                    }
                }
                return true;
            }

            bool EndObject(rapidjson::SizeType)
            {
                // The depth goes down first, so the comparisons below are with the depth at which
                // the object was opened. A datum opens at 5, its members sit at 6, and its end is
                // seen at 5 again.
                --m_depth;
                // NO_END lets just the first match set the end; another object closed later at the
                // same depth of the result set would otherwise move it.
                if (m_hasMetadata && (m_metadataDepth == m_depth) && (NO_END == m_metadataEnd))
                {
                    // Tell still stands on the closing brace, so one is added to include it in the
                    // metadata text.
                    m_metadataEnd = m_stream.Tell() + 1;
                }
                if (m_isInDatum && (DATA + 1 == m_depth))
                {
                    // The slot is stored at the end of the datum, so each datum object gives
                    // exactly one cell, with or without a text. Columns are matched by position
                    // and would shift if an empty datum were left out.
                    m_slots.push_back(m_datum);
                    m_isInDatum = false;
                }
                else if (m_isInRow && (ROWS + 1 == m_depth))
                {
                    m_isInRow = false;
                    // Lets the next row take its own "Data" member; without it every row after the
                    // first would lose its cells.
                    m_rowHasDataKey = false;
                }
                else if (m_isInResultSet && (TOP + 1 == m_depth))
                {
                    m_isInResultSet = false;
                }
                return true;
            }

            bool StartArray()
            {
                CheckText();
                CheckNonObjectDatum();
                if (m_isInResultSet && (RESULT_SET_BODY + 1 == m_depth) && (ROWS_MEMBER == m_member))
                {
                    m_hasRows = m_isInRows = true;
                }
                else if (m_isInRow && (ROW + 1 == m_depth) && (DATA_MEMBER == m_member))
                {
                    m_isInData = true;
                    // Tells a row with an empty Data list from one that has none. Both have no
                    // cells, but BuildModel sets the data for the first kind only.
                    m_rows.back().second = true;
                }
                return Enter();
            }

            bool EndArray(rapidjson::SizeType)
            {
                --m_depth;
                if (m_isInData && (ROW + 1 == m_depth))
                {
                    m_isInData = false;
                }
                else if (m_isInRows && (RESULT_SET_BODY + 1 == m_depth))
                {
                    m_isInRows = false;
                }
                return true;
            }

            // Stands for a metadata object whose end has not been met.
            static const std::size_t NO_END = static_cast<std::size_t>(-1);

            bool m_hasResultSet = false;
            bool m_hasRows = false;
            bool m_hasMetadata = false;
            // Byte offsets into the raw body. ParseAnyLayout cuts the metadata text out of the
            // body with them instead of rebuilding it from events.
            std::size_t m_metadataStart = 0;
            std::size_t m_metadataEnd = NO_END;
            bool m_hasUpdateCount = false;
            long long m_updateCount = 0;
            bool m_hasNextToken = false;
            std::string m_nextToken;
            // The first part of the page that would lose a value if read on
            // (a cell that is no text, a datum or row that is no object),
            // and where it starts; empty when there is none.
            std::string m_malformed;

        private:
            // The depths at which the parts' members sit, less one.
            enum Depth
            {
                // m_depth counts the open brackets. Members of the top object are met at 1, those
                // of the result set at 2, rows at 3, members of a row at 4, datums at 5 and
                // members of a datum at 6, hence the "+ 1" in each comparison.
                TOP = 0,
                RESULT_SET_BODY = 1,
                ROWS = 2,
                ROW = 3,
                DATA = 4,
                DATUM = 5
            };

            enum Member
            {
                // The key whose value comes next, if it is one that matters. It is reset as soon
                // as that value is met, so a name cannot carry over to a later value.
                NONE,
                UPDATE_COUNT,
                RESULT_SET,
                NEXT_TOKEN,
                ROWS_MEMBER,
                METADATA,
                DATA_MEMBER
            };

            // Every opening bracket ends here. The name before the bracket has been used by then
            // and must not apply to the first value inside.
            bool Enter()
            {
                ++m_depth;
                m_member = NONE;
                m_isTextNext = false;
                return true;
            }

            bool Integer(bool in_isSigned64, long long in_value)
            {
                // A count that does not fit into a signed 64-bit integer is dropped, and
                // m_hasUpdateCount stays false.
                if ((TOP + 1 == m_depth) && (UPDATE_COUNT == m_member) && in_isSigned64)
                {
                    m_hasUpdateCount = true;
                    m_updateCount = in_value;
                }
                return NotText();
            }

            // A value other than a string or null where a datum's text is.
            void CheckText()
            {
                if (m_isInDatum && (DATUM + 1 == m_depth) && m_isTextNext)
                {
                    Malformed("a cell that is not a text");
                }
            }

            // A value other than an object where a datum is, or a row.
            void CheckNonObjectDatum()
            {
                if (m_isInData && (DATA + 1 == m_depth))
                {
                    Malformed("a datum that is not an object");
                }
                else if (m_isInRows && (ROWS + 1 == m_depth))
                {
                    Malformed("a row that is not an object");
                }
            }

            bool NotText()
            {
                CheckText();
                CheckNonObjectDatum();
                return Scalar();
            }

            void Malformed(const char* in_what)
            {
                // Keeps the first problem only and lets the reading go on. A page that also breaks
                // off as JSON is therefore reported as invalid JSON, and this text is used once
                // the whole page has proved readable.
                if (m_malformed.empty())
                {
                    m_malformed = std::string(in_what) + " near byte " + std::to_string(m_stream.Tell());
                }
            }

            bool Scalar()
            {
                // Used up the value: the key before it no longer applies. Returning true tells the
                // reader to continue; false would end the parse with an error.
                m_member = NONE;
                m_isTextNext = false;
                return true;
            }

            const StreamT& m_stream;
            std::string& m_texts;
            std::vector<Slot>& m_slots;
            // One entry for each row: the index of its first slot, and whether it has a Data list.
            std::vector<std::pair<vireo_uint32, bool>>& m_rows;
            int m_depth = 0;
            int m_member = NONE;
            int m_metadataDepth = 0;
            bool m_isTopObject = false;
            bool m_isUpdateCountSeen = false;
            bool m_isResultSetSeen = false;
            bool m_isNextTokenSeen = false;
            bool m_isInResultSet = false;
            bool m_isRowsSeen = false;
            bool m_isMetadataSeen = false;
            bool m_isInRows = false;
            bool m_isInRow = false;
            bool m_rowHasDataKey = false;
            bool m_isInData = false;
            bool m_isInDatum = false;
            bool m_isTextSeen = false;
            bool m_isTextNext = false;
            Slot m_datum;
        };

        // One value read by the JSON reader, for the scanner below: a scalar
        // at its root is kept (a signed 64-bit integer or a string).
        class ValueCapture
        {
        public:
            bool Null() { return Scalar(); }
            bool Bool(bool) { return Scalar(); }
            bool Double(double) { return Scalar(); }
            bool RawNumber(const char*, rapidjson::SizeType, bool) { return Scalar(); }
            bool Int(int in_value) { return Integer(in_value); }
            bool Uint(unsigned in_value) { return Integer(in_value); }
            bool Int64(int64_t in_value) { return Integer(in_value); }
            // A value above the signed range is taken as no integer, the same rule that
            // PageHandler follows.
            bool Uint64(uint64_t in_value)
            {
                return (in_value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                           ? Integer(static_cast<long long>(in_value))
                           : Scalar();
            }
            bool String(const char* in_text, rapidjson::SizeType in_length, bool)
            {
                // At depth 0 the string is the whole value; deeper ones belong to an object or
                // array that is just being passed over.
                if (0 == m_depth)
                {
                    m_isString = true;
                    m_string.assign(in_text, in_length);
                }
                return true;
            }
            bool StartObject() { return Enter(); }
            bool Key(const char*, rapidjson::SizeType, bool) { return true; }
            bool EndObject(rapidjson::SizeType) { return Leave(); }
            bool StartArray() { return Enter(); }
            bool EndArray(rapidjson::SizeType) { return Leave(); }

            bool m_isInteger = false;
            long long m_integer = 0;
            bool m_isString = false;
            std::string m_string;

        private:
            bool Scalar() { return true; }
            bool Integer(long long in_value)
            {
                if (0 == m_depth)
                {
                    m_isInteger = true;
                    m_integer = in_value;
                }
                return true;
            }
            bool Enter()
            {
                // Counting brackets is all that is needed to tell the root from what is nested in
                // it.
                ++m_depth;
                return true;
            }
            bool Leave()
            {
                --m_depth;
                return true;
            }

            int m_depth = 0;
        };

        // The layout the service writes a page in, read without the JSON
        // reader where the layout is known: no blanks, keys without escapes,
        // each row the object {"Data":[...]} and each datum
        // {"VarCharValue":"..."} without escapes or {}. Values of other
        // members go to the reader one by one. The cells point into the
        // body. A page that leaves the layout is read by the reader whole;
        // both read a page of this layout to the same rows.
        class CanonicalPage
        {
        public:
            // Cells and rows are appended straight to the caller's vectors. When Read returns
            // false they may hold part of the page, and ParseAnyLayout clears them before it fills
            // them anew.
            CanonicalPage(const std::string& in_body, rapidjson::Reader& io_reader,
                          std::vector<TQResultSetBuffer::Cell>& io_cells,
                          std::vector<std::pair<vireo_uint32, bool>>& io_rows) :
                m_begin(in_body.data()),
                m_text(in_body.data(), in_body.data() + in_body.size()),
                m_reader(io_reader),
                m_cells(io_cells),
                m_rows(io_rows)
            {
            }

            // False when the page leaves the layout (or is not JSON).
            bool Read()
            {
                if (!Skip("{"))
                {
                    return false;
                }
                if (!Skip("}"))
                {
                    bool isResultSetSeen = false;
                    bool isUpdateCountSeen = false;
                    bool isNextTokenSeen = false;
                    // A comma has to be followed by another key, so an object such as {"a":1,}
                    // fails in ReadKey on the next turn.
                    do
                    {
                        const char* key = nullptr;
                        std::size_t length = 0;
                        if (!ReadKey(key, length))
                        {
                            return false;
                        }
                        bool isRead = false;
                        if (!isResultSetSeen && IsKey(key, length, "ResultSet", 9))
                        {
                            isResultSetSeen = true;
                            if (m_text.IsAt('{'))
                            {
                                m_hasResultSet = true;
                                if (!ReadResultSet())
                                {
                                    return false;
                                }
                                isRead = true;
                            }
                        }
                        else if (!isUpdateCountSeen && IsKey(key, length, "UpdateCount", 11))
                        {
                            isUpdateCountSeen = true;
                            ValueCapture value;
                            if (!SkipValue(value))
                            {
                                return false;
                            }
                            // A null, a fraction or a number beyond the signed range leaves
                            // m_isInteger false, and the page then has no update count.
                            m_hasUpdateCount = value.m_isInteger;
                            m_updateCount = value.m_integer;
                            isRead = true;
                        }
                        else if (!isNextTokenSeen && IsKey(key, length, "NextToken", 9))
                        {
                            isNextTokenSeen = true;
                            ValueCapture value;
                            if (!SkipValue(value))
                            {
                                return false;
                            }
                            // A null token is read as no token, just as PageHandler does it.
                            m_hasNextToken = value.m_isString;
                            m_nextToken.swap(value.m_string);
                            isRead = true;
                        }
                        ValueCapture ignored;
                        // Members that are unknown or repeated are still parsed, so that the scan
                        // finds where they end and broken JSON in them is noticed.
                        if (!isRead && !SkipValue(ignored))
                        {
                            return false;
                        }
                    } while (Skip(","));
                    if (!Skip("}"))
                    {
                        return false;
                    }
                }
                // Anything after the closing brace, even a line end, counts as leaving the layout
                // and sends the page to the full reader.
                return m_text.IsAtEnd();
            }

            bool m_hasResultSet = false;
            bool m_hasRows = false;
            bool m_hasMetadata = false;
            std::size_t m_metadataStart = 0;
            std::size_t m_metadataEnd = 0;
            bool m_hasUpdateCount = false;
            long long m_updateCount = 0;
            bool m_hasNextToken = false;
            std::string m_nextToken;

        private:
            template <std::size_t N>
            bool Skip(const char (&in_text)[N])
            {
                return m_text.Skip(in_text);
            }

            bool ReadKey(const char*& out_key, std::size_t& out_length)
            {
                if (!Skip("\""))
                {
                    return false;
                }
                out_key = m_text.At();
                if (!m_text.SkipPlainText())
                {
                    return false;
                }
                // SkipPlainText has moved past the closing quote, and the 1 takes that quote off
                // again. The key points into the body and is not copied.
                out_length = static_cast<std::size_t>(m_text.At() - 1 - out_key);
                return Skip(":");
            }

            // One value by the reader, from here; false when it is not JSON.
            bool SkipValue(ValueCapture& io_value)
            {
                typedef rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> Stream;
                rapidjson::MemoryStream memory(m_text.At(), m_text.Left());
                Stream stream(memory);
                // The stop flag ends the parse after one value; without it the comma or brace that
                // follows would be an error. The iterative flag keeps deep nesting off the call
                // stack.
                if (m_reader
                        .Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(stream, io_value)
                        .IsError())
                {
                    return false;
                }
                // Tell counts the bytes the reader took from this position, so the scan goes on
                // right behind the value.
                m_text.Advance(stream.Tell());
                return true;
            }

            bool ReadResultSet()
            {
                // The caller has already seen the brace, so the result needs no check.
                Skip("{");
                if (Skip("}"))
                {
                    return true;
                }
                bool isRowsSeen = false;
                bool isMetadataSeen = false;
                do
                {
                    const char* key = nullptr;
                    std::size_t length = 0;
                    if (!ReadKey(key, length))
                    {
                        return false;
                    }
                    const bool isArray = m_text.IsAt('[');
                    const bool isObject = m_text.IsAt('{');
                    if (!isRowsSeen && IsKey(key, length, "Rows", 4))
                    {
                        isRowsSeen = true;
                        if (isArray)
                        {
                            m_hasRows = true;
                            if (!ReadRows())
                            {
                                return false;
                            }
                            // In a do-while loop continue jumps to the condition, so the comma
                            // after the Rows list is still looked for.
                            continue;
                        }
                    }
                    else if (!isMetadataSeen && IsKey(key, length, "ResultSetMetadata", 17))
                    {
                        isMetadataSeen = true;
                        m_hasMetadata = isObject;
                        // The offset of the value itself, behind the colon. It is used later only
                        // if the value is an object.
                        m_metadataStart = static_cast<std::size_t>(m_text.At() - m_begin);
                    }
                    ValueCapture ignored;
                    if (!SkipValue(ignored))
                    {
                        return false;
                    }
                    // Zero means that no end is set yet, since a real end lies behind at least the
                    // opening brace and the key. Later members of the result set therefore leave
                    // it alone.
                    if (m_hasMetadata && (0 == m_metadataEnd))
                    {
                        m_metadataEnd = static_cast<std::size_t>(m_text.At() - m_begin);
                    }
                } while (Skip(","));
                return Skip("}");
            }

            bool ReadRows()
            {
                Skip("[");
                if (Skip("]"))
                {
                    return true;
                }
                do
                {
                    // A row without a Data member is kept as a row with no cells, so the row count
                    // stays right. continue goes on to the comma check.
                    if (Skip("{}"))
                    {
                        m_rows.push_back(std::make_pair(static_cast<vireo_uint32>(m_cells.size()), false));
                        continue;
                    }
                    if (!Skip("{\"Data\":["))
                    {
                        return false;
                    }
                    // The row is entered before its cells are read, so the present number of cells
                    // is the index of its first one. With 6 cells so far the row starts at 6.
                    m_rows.push_back(std::make_pair(static_cast<vireo_uint32>(m_cells.size()), true));
                    TQPlainJsonScanner::CellsInPlace<TQResultSetBuffer::Cell> cells(m_cells);
                    // The loop looks for a comma or the end of the list next, so this call has to
                    // leave the text behind the row's closing brace.
                    if (!m_text.ReadRowCells<true>(cells))
                    {
                        return false;
                    }
                } while (Skip(","));
                return Skip("]");
            }

            // The start of the body, from which the metadata offsets are counted.
            const char* const m_begin;
            TQPlainJsonScanner m_text;
            rapidjson::Reader& m_reader;
            std::vector<TQResultSetBuffer::Cell>& m_cells;
            std::vector<std::pair<vireo_uint32, bool>>& m_rows;
        };
    }

    ErrorException TQResultSetBuffer::MakeUnknownFetchError(const std::string& in_cause)
    {
        return ErrorException(DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQUnknownFetchError"),
                              std::vector<vireo_wstring>{ vireo_wstring(in_cause, ENC_UTF8) });
    }

    ErrorException TQResultSetBuffer::MakeMalformedTextError(const std::string& in_problem,
                                                             const std::string& in_text)
    {
        return MakeUnknownFetchError(in_problem + ": " + QuotedPrefix(in_text));
    }

    ErrorException TQResultSetBuffer::MakeRepeatedTokenError(const std::string& in_token,
                                                            const std::string& in_executionId)
    {
        // Stops a result whose paging would go round in a circle. The token is shortened before it
        // goes into the message.
        return MakeUnreadableAnswerError("the result's next page is to be the one of the token \"" +
                                             QuotedPrefix(in_token) +
                                             "\", which the result was asked with before: its pages would repeat",
                                         in_executionId);
    }

    ErrorException TQResultSetBuffer::MakeCellCountError(std::size_t in_cells, std::size_t in_columns)
    {
        // The message takes the number of cells first and the number of columns second, so the
        // order of the two arguments matters.
        return ErrorException(DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQUnexpectedNumResultColumns"),
                              std::vector<vireo_wstring>{ vireo_wstring(std::to_string(in_cells), ENC_US_ASCII),
                                                          vireo_wstring(std::to_string(in_columns), ENC_US_ASCII) });
    }

    ErrorException TQResultSetBuffer::MakeUnreadableAnswerError(const std::string& in_problem,
                                                                const std::string& in_executionId)
    {
        // Adds the execution ID, so that a failed page can be matched to its query.
        return MakeUnknownFetchError(in_problem + " [Execution ID: " + in_executionId + "]");
    }

    std::string TQResultSetBuffer::QuotedPrefix(const std::string& in_text)
    {
        // Limits how much of the service's text gets into a message; ParseData passes a whole page
        // body through here.
        return QuotedValue::Cut(in_text.data(), in_text.size(), MAX_QUOTED_TEXT);
    }

    // Starts with nothing parsed and no model built, so the first getter that needs the page
    // triggers ParseData.
    TQResultSetBuffer::TQResultSetBuffer(ILogger* in_log) :
        m_httpResponseCode(0),
        m_numRows(0),
        m_log(in_log),
        m_hasParsed(false),
        m_updateCount(0),
        m_hasUpdateCount(false),
        m_hasResultSet(false),
        m_hasRows(false),
        m_hasMetadata(false),
        m_hasNextToken(false),
        m_isModelBuilt(false),
        m_isTokenFromTail(false),
        m_isPastLastPage(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "TQResultSetBuffer");
    }

    TQResultSetBuffer::~TQResultSetBuffer()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "~TQResultSetBuffer");
    }

    void TQResultSetBuffer::SetNumRows(vireo_uint32 in_numRows)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "SetNumRows");
        // Holds until the page is parsed; ParseData then sets the number from the rows it has
        // read.
        m_numRows = in_numRows;
    }

    vireo_uint32 TQResultSetBuffer::GetNumRows()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetNumRows");
        if (!m_hasParsed)
        {
            // ParseData may throw. m_hasParsed stays false in that case, so the next call parses
            // again and does not return a stale count.
            ParseData();
        }
        return m_numRows;
    }

    // With in_parse false the outcome is returned as it stands, without touching the body. With
    // true the page is parsed first and the SDK model built after it, each at most once for a
    // page.
    TQResultSetBuffer::Outcome& TQResultSetBuffer::GetOutcome(bool in_parse)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetOutcome");
        if (in_parse && !m_hasParsed)
        {
            ParseData();
        }
        if (in_parse && !m_isModelBuilt)
        {
            BuildModel();
        }
        return m_outcome;
    }

    // Does not parse by itself: the page must have been parsed and in_row must be below the number
    // of rows. The pointer holds until the cells are cleared or filled again.
    const TQResultSetBuffer::Cell* TQResultSetBuffer::GetRowCells(vireo_uint32 in_row, vireo_uint32& out_count) const
    {
        return m_cells.data() + GetRowSpan(in_row, out_count);
    }

    vireo_uint32 TQResultSetBuffer::GetRowSpan(vireo_uint32 in_row, vireo_uint32& out_count) const
    {
        // A row ends where the next begins, the last where the cells do.
        const vireo_uint32 first = m_rowStarts[in_row].first;
        // With row starts 0, 3, 3 and 5 cells, row 0 has cells 0 to 2, row 1 has none, and row 2
        // has cells 3 and 4.
        const vireo_uint32 end = (in_row + 1 < m_rowStarts.size()) ? m_rowStarts[in_row + 1].first
                                                                  : static_cast<vireo_uint32>(m_cells.size());
        out_count = end - first;
        return first;
    }

    Aws::Vozoro::Model::ResultSetMetadata TQResultSetBuffer::GetResultSetMetadata()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetResultSetMetadata");
        if (!m_hasParsed)
        {
            ParseData();
        }
        if (!m_hasMetadata)
        {
            return Aws::Vozoro::Model::ResultSetMetadata();
        }
        // json is kept in a variable because its View only refers to it and must not outlive it.
        // The text is parsed anew on each call.
        const Aws::Utils::Json::JsonValue json(m_metadataText);
        return Aws::Vozoro::Model::ResultSetMetadata(json.View());
    }

    void TQResultSetBuffer::BuildModel()
    {
        namespace Model = Aws::Vozoro::Model;
        Model::GetQueryResultsResult result;
        if (m_hasUpdateCount)
        {
            result.SetUpdateCount(m_updateCount);
        }
        if (m_hasResultSet)
        {
            Model::ResultSet resultSet;
            if (m_hasRows)
            {
                // Sized for all rows at once; a row without a Data list stays as it was
                // constructed.
                Aws::Vector<Model::Row> rows(m_rowStarts.size());
                for (vireo_uint32 r = 0; r < m_rowStarts.size(); ++r)
                {
                    if (!m_rowStarts[r].second)
                    {
                        continue;
                    }
                    vireo_uint32 count = 0;
                    const vireo_uint32 first = GetRowSpan(r, count);
                    Aws::Vector<Model::Datum> data(count);
                    for (vireo_uint32 d = 0; d < count; ++d)
                    {
                        const Cell& cell = m_cells[first + d];
                        // A null pointer is a missing value and leaves the datum unset. An empty
                        // text has a pointer and the length 0, and is set as an empty string.
                        if (nullptr != cell.first)
                        {
                            // Copies the text, so the model does not depend on the body or on
                            // m_texts afterwards.
                            data[d].SetVarCharValue(Aws::String(cell.first, cell.second));
                        }
                    }
                    rows[r].SetData(data);
                }
                resultSet.SetRows(rows);
            }
            if (m_hasMetadata)
            {
                // The page is already parsed here, so this call just reads the stored metadata
                // text and does not start another parse.
                resultSet.SetResultSetMetadata(GetResultSetMetadata());
            }
            result.SetResultSet(resultSet);
        }
        if (m_hasNextToken)
        {
            result.SetNextToken(m_nextToken);
        }
        m_outcome = Outcome(std::move(result));
        m_isModelBuilt = true;
    }

    // Reads the outcome as it was stored and parses nothing, so it can be asked about a failed
    // call that has no page.
    const Aws::Vozoro::VozoroError& TQResultSetBuffer::GetQueryResultOutcomeError() const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetQueryResultOutcomeError");
        return m_outcome.GetError();
    }

    // Makes the next getter parse again. The token remembered from the tail is forgotten too,
    // since ParseData would otherwise compare the new page with the old page's token.
    void TQResultSetBuffer::ResetHasParsedFlag()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ResetHasParsedFlag");
        m_hasParsed = false;
        m_isTokenFromTail = false;
        m_isPastLastPage = false;
    }

    // Stands in for a page when there is none left to read. It is marked as parsed and its model
    // as built, so the getters answer with zero rows and do not reach ParseData, which throws on
    // an empty body.
    void TQResultSetBuffer::SetEmptyPage()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "SetEmptyPage");
        m_rawResponseBody.clear();
        m_outcome = Outcome(Aws::Vozoro::Model::GetQueryResultsResult());
        m_isModelBuilt = true;
        m_cells.clear();
        m_rowStarts.clear();
        m_hasResultSet = m_hasRows = m_hasMetadata = m_hasUpdateCount = m_hasNextToken = m_isTokenFromTail = false;
        m_numRows = 0;
        m_hasParsed = true;
        m_isPastLastPage = true;
    }

    void TQResultSetBuffer::GetTokenFromUnparsedResp(std::string& out_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetTokenFromUnparsedResp");
        out_token.clear();
        // The tail token is remembered because the next page may be requested with it before this
        // one is parsed. ParseData later checks that the page really names it.
        m_isTokenFromTail = ReadTailToken(m_rawResponseBody, m_tailToken);
        if (m_isTokenFromTail)
        {
            out_token = m_tailToken;
            return;
        }
        // An empty body gives an empty token and no error here; ParseData reports it when the rows
        // are asked for.
        if (m_rawResponseBody.empty() || ScanToken(m_rawResponseBody, out_token))
        {
            return;
        }
        // A page without the name anywhere has no next token, which spares a full parse of the
        // last page.
        if (std::string::npos != m_rawResponseBody.find("NextToken"))
        {
            // A form the scan does not read: the parser decides, on this
            // thread, since the next request needs the token now.
            const Aws::Utils::Json::JsonValue json(m_rawResponseBody);
            // Broken JSON leaves the token empty at this point. The error comes from ParseData
            // when the page's rows are read.
            if (json.WasParseSuccessful())
            {
                out_token = json.View().GetString("NextToken");
            }
        }
    }

    void TQResultSetBuffer::ParseAnyLayout()
    {
        // Clears what the last page left, and also the rows that CanonicalPage may have added
        // before it gave up.
        m_slots.clear();
        m_rowStarts.clear();
        m_texts.clear();
        typedef rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> Stream;
        rapidjson::MemoryStream memory(m_rawResponseBody.data(), m_rawResponseBody.size());
        Stream stream(memory);
        PageHandler<Stream> handler(stream, m_texts, m_slots, m_rowStarts);
        // Without the stop flag, anything but blanks after the top value is an error, so a page
        // with extra text behind it is refused.
        const rapidjson::ParseResult parsed = m_reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        if (parsed.IsError())
        {
            // The words of the SDK's JSON reader.
            throw MakeUnknownFetchError("The result page is not valid JSON: Failed to parse JSON at offset " +
                                        std::to_string(parsed.Offset()) + ": " +
                                        rapidjson::GetParseError_En(parsed.Code()));
        }
        // Pointers are made only now that m_texts has its final size; made during the parse, they
        // could be left pointing at memory the string had moved out of. m_texts must not change
        // from here on while the cells are in use.
        m_cells.clear();
        for (const Slot& slot : m_slots)
        {
            m_cells.push_back((NULL_SLOT == slot.first) ? Cell(nullptr, 0)
                                                        : Cell(m_texts.data() + slot.first, slot.second));
        }
        m_hasResultSet = handler.m_hasResultSet;
        m_hasRows = handler.m_hasRows;
        m_hasMetadata = handler.m_hasMetadata && (PageHandler<Stream>::NO_END != handler.m_metadataEnd);
        if (m_hasMetadata)
        {
            // The offsets come from the stream's position and count from the start of the body, so
            // the cut is the metadata object with both its braces.
            m_metadataText.assign(m_rawResponseBody, handler.m_metadataStart,
                                  handler.m_metadataEnd - handler.m_metadataStart);
        }
        m_hasUpdateCount = handler.m_hasUpdateCount;
        m_updateCount = handler.m_updateCount;
        m_hasNextToken = handler.m_hasNextToken;
        m_nextToken.swap(handler.m_nextToken);
        // Checked after the parse has succeeded, so a syntax error is reported before a value of
        // the wrong kind.
        if (!handler.m_malformed.empty())
        {
            throw MakeUnreadableAnswerError("the result page holds " + handler.m_malformed, m_queryExecutionId);
        }
    }

    void TQResultSetBuffer::ParseData()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData");
        TRACE_LOG(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData", "Begin parsing JSON result.");
        // A page from a successful call always has a body; an empty or broken
        // one would otherwise read as the end of the result.
        if (m_rawResponseBody.empty())
        {
            throw MakeUnknownFetchError("The result page has an empty body.");
        }
        // Both readers append, so cells and rows of an earlier page have to go first.
        m_cells.clear();
        m_rowStarts.clear();
        CanonicalPage page(m_rawResponseBody, m_reader, m_cells, m_rowStarts);
        // On success the cells point into m_rawResponseBody, which must then stay as it is for as
        // long as they are read.
        if (page.Read())
        {
            m_hasResultSet = page.m_hasResultSet;
            m_hasRows = page.m_hasRows;
            m_hasMetadata = page.m_hasMetadata;
            if (m_hasMetadata)
            {
                // Kept as a copy of its own, which GetResultSetMetadata parses when it is asked.
                m_metadataText.assign(m_rawResponseBody, page.m_metadataStart, page.m_metadataEnd - page.m_metadataStart);
            }
            m_hasUpdateCount = page.m_hasUpdateCount;
            m_updateCount = page.m_updateCount;
            m_hasNextToken = page.m_hasNextToken;
            m_nextToken.swap(page.m_nextToken);
        }
        else
        {
            ParseAnyLayout();
        }
        if (!m_hasRows)
        {
            // Read as a page without rows, it would end the result there, or
            // make a query one without a result set.
            throw MakeUnreadableAnswerError("the result page holds no ResultSet with a Rows list: " +
                                                QuotedPrefix(m_rawResponseBody),
                                            m_queryExecutionId);
        }
        // If the body's end gave "abc" but the parsed page has "xyz" or no token, the following
        // page was asked for with a token this page does not confirm. Tokens found by the scan or
        // the JSON parser are not compared.
        if (m_isTokenFromTail && (!m_hasNextToken || (m_nextToken != m_tailToken)))
        {
            // The token read from the end asked for the next page already:
            // a page that names another first is not to be read either way.
            throw MakeUnreadableAnswerError("the result page names two next pages, \"" +
                                                QuotedPrefix(m_nextToken) + "\" and \"" +
                                                QuotedPrefix(m_tailToken) + "\"",
                                            m_queryExecutionId);
        }
        // Reached when all checks have passed. The model of the page before is now out of date,
        // and GetOutcome builds a new one when it is next asked to parse.
        m_isModelBuilt = false;
        TRACE_LOG(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData", "Finish parsing JSON result.");
        m_numRows = static_cast<vireo_uint32>(m_rowStarts.size());
        // Set last, so that a throw anywhere above leaves the page marked as not parsed.
        m_hasParsed = true;
    }
}
}
