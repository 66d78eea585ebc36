// The converting data sources of the converter factory: scripts of requests
// against a source that notes what it is asked, their errors, and the
// encoding adapter read in random pieces against ICU's whole conversion.

#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "../RecordingWarningListener.h"
#include "Support/DataRequest.h"
#include "Support/DataSource.h"
#include "Support/ErrorException.h"
#include "Support/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/ZUZDate.h"

namespace ConvertingDataSourceTests
{
    using namespace SqlToSqlTest;

    // Widened to the 64-bit type that RetrieveData answers in. ODBC defines SQL_NO_TOTAL as a
    // negative number, so it cannot be mistaken for a count of bytes left.
    const vireo_int64 NO_TOTAL = SQL_NO_TOTAL;

    // One value handed out in pieces as the contract asks, noting each
    // request as "offset/maximum".
    class PieceSource : public DataSource
    {
    public:
        // The checks run in a fixed order: failure, DEFAULT, NULL, a fixed-size value, then a
        // piece of a character or binary value. The answer counts what is left from the offset on,
        // the returned piece included: with ten bytes, offset 4 and maximum 4, it copies the fifth
        // to eighth byte and answers 6.
        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            const vireo_int32 offset = io_dataRequest.GetOffset();
            const vireo_int32 maxSize = io_dataRequest.GetMaxSize();
            // Noted ahead of the failure check, so a request that ends in an exception is recorded
            // too.
            m_requests += (m_requests.empty() ? "" : ",") + std::to_string(offset) + "/" +
                          std::to_string(maxSize);
            SqlData& data = *io_dataRequest.GetSqlData();
            if (m_isFailing)
            {
                throw std::runtime_error("the source failed");
            }
            // DEFAULT is marked on the request, NULL in the target data. Neither writes bytes, and
            // both answer 0.
            if (m_isDefault)
            {
                io_dataRequest.SetIsDefault(true);
                return 0;
            }
            if (m_value.m_isNull)
            {
                data.SetNull(true);
                return 0;
            }
            const Bytes& bytes = m_value.m_bytes;
            // Values that are neither character nor binary are handed over whole, whatever the
            // offset and maximum, and no length is set. The target buffer must have room for the
            // bytes of m_value.
            if (!data.GetMetadata()->IsAnyCharacterType() && !data.GetMetadata()->IsBinaryType())
            {
                std::memcpy(data.GetBuffer(), bytes.data(), bytes.size());
                return static_cast<vireo_int64>(bytes.size());
            }
            // An offset past the end is pulled back to the end, which keeps the unsigned
            // subtraction below from wrapping: offset 12 in ten bytes gives start 10 and count 0.
            const size_t start = std::min(static_cast<size_t>(offset), bytes.size());
            size_t count = bytes.size() - start;
            // A maximum of -1 asks for the rest. Another negative maximum gives the rest as well,
            // because the cast makes it a huge size that min discards: the scripts' request "6/-2"
            // returns the last four of ten bytes.
            if (-1 != maxSize)
            {
                count = std::min(count, static_cast<size_t>(maxSize));
            }
            // The length is set before GetBuffer is called, so the pointer is taken after whatever
            // the new length does to the buffer.
            data.SetLength(static_cast<vireo_uint32>(count));
            // An empty vector may give a null data pointer, which memcpy must not be passed even
            // for zero bytes.
            if (0 != count)
            {
                std::memcpy(data.GetBuffer(), bytes.data() + start, count);
            }
            // The total is withheld only while bytes remain after this piece. Three bytes read two
            // at a time answer NO_TOTAL first and then 1.
            if (m_isWithoutTotal && (start + count < bytes.size()))
            {
                return NO_TOTAL;
            }
            // A claimed size changes the answer but not the bytes copied, so a script can hold two
            // bytes and still announce a total near the 64-bit limit.
            if (0 <= m_claimedSize)
            {
                return m_claimedSize - static_cast<vireo_int64>(start);
            }
            return static_cast<vireo_int64>(bytes.size() - start);
        }

        Input m_value;
        // Takes precedence over m_value, even a NULL one.
        bool m_isDefault = false;
        bool m_isWithoutTotal = false;
        bool m_isFailing = false;
        // The size the source gives for its value, when not that of its
        // bytes.
        vireo_int64 m_claimedSize = -1;
        // Comma-separated in the order of the requests. It grows until a test clears it, as Run
        // does before each call.
        std::string m_requests;
    };

    // One call of a script: the request, whether the counter moved before
    // it, and what it gives: the target's bytes ("NULL", "DEFAULT"), the
    // answer, the source's requests and the keys posted to the listener.
    struct Call
    {
        // Leaving out the last argument expects that the call posts nothing.
        Call(vireo_int32 in_offset, vireo_int32 in_maxSize, bool in_isNewRetrieval,
             std::string in_bytes, vireo_int64 in_answer, std::string in_fetches,
             std::string in_posted = "")
            : m_offset(in_offset),
              m_maxSize(in_maxSize),
              m_isNewRetrieval(in_isNewRetrieval),
              m_bytes(in_bytes),
              m_answer(in_answer),
              m_fetches(in_fetches),
              m_posted(in_posted)
        {
        }

        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        // True makes Run raise the counter before the call, which tells the adapter that a new
        // retrieval begins.
        bool m_isNewRetrieval;
        std::string m_bytes;
        // Counted in bytes of the target from the offset on, the returned piece included, or
        // NO_TOTAL.
        vireo_int64 m_answer;
        // Empty when the adapter must answer from what it holds, without asking the source.
        std::string m_fetches;
        std::string m_posted;
    };

    const bool NEW = true;
    const bool SAME = false;

    // The rows fill this by position and leave off trailing members that keep their defaults. A
    // new member therefore belongs at the end with a default of its own, or the values of existing
    // rows move to the wrong members.
    struct Script
    {
        const char* m_name;
        bool m_isGeneric; // the generic choice, else the factory's entry
        Column m_source;
        Input m_value;
        Column m_target;
        std::vector<Call> m_calls;
        // MakeRig copies this flag and the two members after it into the PieceSource, which acts
        // on them.
        bool m_isDefault = false;
        bool m_isWithoutTotal = false;
        vireo_int64 m_claimedSize = -1;
    };

    // The value is a plain empty one. What makes it DEFAULT is the script's m_isDefault, so a row
    // using this must set that flag as well.
    Input DefaultInput()
    {
        return Input();
    }

    // The adapters are given m_counter when they are made, and the tests raise it afterwards to
    // begin a new retrieval. Run and Failure both build their adapter through MakeRig; the other
    // tests that need a bare source call MakeAdapter themselves.
    class ConvertingDataSourceTest : public SqlToSqlConverterTest
    {
    protected:
        // Both factory calls take the same arguments and differ only in how the adapter is chosen.
        // The source and the holders stay with the caller and must outlive the adapter.
        AutoPtr<DataSource> MakeAdapter(bool in_isGeneric, DataSource& in_source,
                                        const Holder& in_sourceHolder,
                                        const Holder& in_targetHolder)
        {
            if (in_isGeneric)
            {
                return m_converters.CreateGenericConvertingDataSource(
                    in_source, m_counter, *in_sourceHolder.m_metadata,
                    *in_targetHolder.m_metadata, m_dataFactory, m_listener);
            }
            return m_converters.CreateConvertingDataSource(
                in_source, m_counter, *in_sourceHolder.m_metadata, *in_targetHolder.m_metadata,
                m_dataFactory, m_listener);
        }

        static std::string Held(const DataRequest& in_request)
        {
            SqlData& data = *in_request.GetSqlData();
            // Asked first because a DEFAULT is known from the request alone; the target's null
            // flag and bytes say nothing about it.
            if (in_request.IsDefault())
            {
                return "DEFAULT";
            }
            if (data.IsNull())
            {
                return "NULL";
            }
            return Hex(static_cast<const unsigned char*>(data.GetBuffer()), data.GetLength());
        }

        // Joins the keys in posting order, "" when there were none, and empties the listener.
        std::string Posted()
        {
            std::string keys;
            for (const TypedDataTestFakes::Record& record : m_listener.m_records)
            {
                keys += (keys.empty() ? "" : ",") + record.m_keyOrText;
            }
            // Without this, the warnings of one call would be counted again for the next one.
            m_listener.m_records.clear();
            return keys;
        }

        // A script's source, its two holders and its adapter.
        struct Rig
        {
            // Members are destroyed in reverse order, so the adapter goes before the holders and
            // the source it was made from.
            PieceSource m_source;
            std::unique_ptr<Holder> m_sourceHolder;
            std::unique_ptr<Holder> m_target;
            AutoPtr<DataSource> m_adapter;
        };

        // The rig lives on the heap because its adapter refers to the source inside it: moving the
        // pointer leaves that source where it is, while moving the rig itself would not.
        std::unique_ptr<Rig> MakeRig(const Script& in_script)
        {
            std::unique_ptr<Rig> rig(new Rig());
            rig->m_source.m_value = in_script.m_value;
            rig->m_source.m_isDefault = in_script.m_isDefault;
            rig->m_source.m_isWithoutTotal = in_script.m_isWithoutTotal;
            rig->m_source.m_claimedSize = in_script.m_claimedSize;
            rig->m_sourceHolder = MakeHolder(in_script.m_source);
            rig->m_target = MakeHolder(in_script.m_target);
            // Made last, since it needs the metadata of both holders.
            rig->m_adapter = MakeAdapter(in_script.m_isGeneric, rig->m_source,
                                         *rig->m_sourceHolder, *rig->m_target);
            return rig;
        }

        // One adapter serves the whole script, so what it keeps from one call affects the next.
        // The calls of a row depend on their order, and inserting or removing one can change the
        // requests expected of those after it.
        void Run(const Script& in_script)
        {
            SCOPED_TRACE(in_script.m_name);
            std::unique_ptr<Rig> rig = MakeRig(in_script);
            SqlData& target = *rig->m_target->m_data;
            for (size_t i = 0; i < in_script.m_calls.size(); ++i)
            {
                const Call& call = in_script.m_calls[i];
                SCOPED_TRACE("call " + std::to_string(i + 1));
                // Raised before the request is made. With SAME the adapter sees the counter of the
                // call before and may reuse what it holds.
                m_counter += call.m_isNewRetrieval ? 1 : 0;
                rig->m_source.m_requests.clear();
                // Clears the NULL a previous call may have left, so a repeated call must set it
                // again itself. The fresh DataRequest below does the same for DEFAULT.
                target.SetNull(false);
                DataRequest request(target);
                request.SetOffset(call.m_offset);
                request.SetMaxSize(call.m_maxSize);
                // This must come first: the three checks after it look at what the call left in
                // the target, the source and the listener.
                EXPECT_EQ(call.m_answer, rig->m_adapter->RetrieveData(request));
                EXPECT_EQ(call.m_bytes, Held(request));
                EXPECT_EQ(call.m_fetches, rig->m_source.m_requests);
                EXPECT_EQ(call.m_posted, Posted());
            }
        }

        // The text of what the script's first call throws, or "none".
        std::string Failure(const Script& in_script)
        {
            // Only the offset and the maximum of the first call are used; its expected bytes,
            // answer and requests are not looked at.
            std::unique_ptr<Rig> rig = MakeRig(in_script);
            DataRequest request(*rig->m_target->m_data);
            request.SetOffset(in_script.m_calls.front().m_offset);
            request.SetMaxSize(in_script.m_calls.front().m_maxSize);
            // An ErrorException gives its message key or text, a std::runtime_error its what(). An
            // exception of another kind leaves the function and fails the test.
            try
            {
                rig->m_adapter->RetrieveData(request);
            }
            catch (const ErrorException& e)
            {
                return e.GetMessageKeyOrText().GetAsUTF8();
            }
            catch (const std::runtime_error& e)
            {
                return e.what();
            }
            return "none";
        }

        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        // It is not reset between the scripts of a test. A first call marked SAME finds it just as
        // it was when the adapter was made, and the scripts expect that call to fetch all the
        // same.
        vireo_uint64 m_counter = 7;
    };

    // Each byte equals its position counted from 1, so a wrong offset shows at once in the piece.
    // Numbers above 255 would wrap in the cast.
    Input Bytes1To(int in_last)
    {
        Input input;
        for (int i = 1; i <= in_last; ++i)
        {
            input.m_bytes.push_back(static_cast<unsigned char>(i));
        }
        return input;
    }

    TEST_F(ConvertingDataSourceTest, ScriptsOfRequests)
    {
        // A binary byte takes four bytes of this text, two digits of two bytes each. A maximum of
        // 10 therefore has room for two source bytes, requested as "0/2", and two bytes of the
        // maximum stay unused.
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        // Here a binary byte takes two bytes of text, so a maximum of 8 asks a binary source for
        // "0/4".
        const Column utf8 = Encoded(Col(ZUZ_SQL_VARCHAR), ENC_UTF8);
        const Column binary = Col(ZUZ_SQL_VARBINARY);
        // The 63-bit rows work out like this: INT64_MAX / 4 source bytes make four times as many
        // bytes of UTF-16 text, 3 less than INT64_MAX, and that total is answered. One source byte
        // more makes 2^63, which does not fit, so NO_TOTAL is expected. In the row from UTF-16 to
        // binary, the 32 bytes of text less the 20 fetched leave 12, hence three more target
        // bytes.
        const Script scripts[] = {
            // Two source bytes a piece, each call answering what is left in
            // the text: the bytes returned and four per source byte left.
            {"binary as UTF-16 hexadecimal text", true, binary, Bytes1To(5), utf16,
             {{0, 10, NEW, HexIn(u"0102", ENC_UTF16_LE), 8 + 4 * 3, "0/2"},
              {8, 10, NEW, HexIn(u"0304", ENC_UTF16_LE), 8 + 4 * 1, "2/2"},
              {16, 10, NEW, HexIn(u"05", ENC_UTF16_LE), 4, "4/2"},
              // The same piece again, the counter unchanged: fetched again.
              {16, 10, SAME, HexIn(u"05", ENC_UTF16_LE), 4, "4/2"},
              {0, -1, NEW, HexIn(u"0102030405", ENC_UTF16_LE), 20, "0/-1"}}},
            {"binary as hexadecimal text without totals", true, binary, Bytes1To(3), utf8,
             {{0, 4, NEW, Hex("0102"), NO_TOTAL, "0/2"}, {4, 4, NEW, Hex("03"), 2, "2/2"}},
             false, true},
            // What is left in the text is counted in 64 bits, and a total
            // beyond them is not given.
            {"binary as UTF-16 text of a total just within 63 bits", true, binary, Bytes1To(2),
             utf16, {{0, 8, NEW, HexIn(u"0102", ENC_UTF16_LE), 8 + 4 * (INT64_MAX / 4 - 2), "0/2"}},
             false, false, INT64_MAX / 4},
            {"binary as UTF-16 text of a total one beyond", true, binary, Bytes1To(2), utf16,
             {{0, 8, NEW, HexIn(u"0102", ENC_UTF16_LE), NO_TOTAL, "0/2"}}, false, false,
             INT64_MAX / 4 + 1},
            {"binary as UTF-16 text of a total far beyond", true, binary, Bytes1To(2), utf16,
             {{0, 8, NEW, HexIn(u"0102", ENC_UTF16_LE), NO_TOTAL, "0/2"}}, false, false,
             INT64_MAX / 2},
            // Five target bytes are twenty bytes of UTF-16 text.
            {"UTF-16 hexadecimal text as binary", true, utf16,
             TextIn(u"0102030405060708", ENC_UTF16_LE), binary,
             {{0, 5, NEW, "01 02 03 04 05", 5 + 12 / 4, "0/20"},
              // The text before the piece is converted first.
              {5, 5, NEW, "06 07 08", 3, "0/20,20/20"}}},
            {"hexadecimal text as binary, a piece asked again", true, utf8, Text("0A0B0C0D"),
             binary,
             {{1, 1, NEW, "0B", 1 + 4 / 2, "0/2,2/2"},
              // The piece held reaches as far as the request: converted again.
              {1, 1, SAME, "0B", 1 + 4 / 2, ""}}},
            {"binary as binary", true, binary, Bytes1To(10), Col(ZUZ_SQL_LONGVARBINARY),
             {{0, 4, SAME, "01 02 03 04", 10, "0/4"},
              {4, 4, NEW, "05 06 07 08", 6, "4/4"},
              {8, 4, NEW, "09 0A", 2, "8/4"},
              // The counter unchanged and the offset that of the piece held.
              {8, 4, SAME, "09 0A", 2, "8/4"}}},
            // The counter unchanged: the rest is fetched while the source had
            // more; once it had none, the piece held is converted again; a
            // maximum below -1 fetches.
            {"binary as binary, the rest asked again", true, binary, Bytes1To(10),
             Col(ZUZ_SQL_LONGVARBINARY),
             {{0, 4, NEW, "01 02 03 04", 10, "0/4"},
              {4, -1, SAME, "05 06 07 08 09 0A", 6, "4/-1"},
              {6, -1, SAME, "05 06 07 08 09 0A", 6, ""},
              {6, -2, SAME, "07 08 09 0A", 4, "6/-2"}}},
            // The whole value converted at each call; the piece cut out.
            {"DATE as CHAR", false, Col(ZUZ_SQL_TYPE_DATE), Of(ZUZDate(2024, 1, 31)), utf8,
             {{0, 4, NEW, Hex("2024"), 10, "0/-1"},
              {4, 4, NEW, Hex("-01-"), 6, "0/-1"},
              {4, 4, SAME, Hex("-01-"), 6, ""},
              {8, -1, NEW, Hex("31"), 2, "0/-1"},
              {10, 4, NEW, Hex("2024-01-31"), 0, "0/-1"}}},
            {"a number ignores offset and maximum", false, utf8, Text("2.5"),
             Col(ZUZ_SQL_SINTEGER),
             {{3, 1, NEW, "02 00 00 00", 4, "0/-1", "FractionalTrunc"},
              {0, 0, SAME, "02 00 00 00", 4, "", "FractionalTrunc"}}},
            {"UTF-8 as UTF-16", false, utf8, TextIn(u"h\u00e9llo", ENC_UTF8), utf16,
             {{0, 4, NEW, HexIn(u"h\u00e9", ENC_UTF16_LE), NO_TOTAL, "0/65536"},
              // A new retrieval converts the text before its offset again.
              {4, 4, NEW, HexIn(u"ll", ENC_UTF16_LE), NO_TOTAL, "0/65536"},
              {8, 4, SAME, HexIn(u"o", ENC_UTF16_LE), 2, ""},
              {0, -1, NEW, HexIn(u"h\u00e9llo", ENC_UTF16_LE), 10, "0/65536"},
              // An offset before what was returned starts over.
              {2, 4, SAME, HexIn(u"\u00e9l", ENC_UTF16_LE), NO_TOTAL, "0/65536"},
              {10, 4, SAME, "", 0, ""}}},
            {"text of one encoding passed through", false, utf8, Text("abcdef"),
             Encoded(Col(ZUZ_SQL_LONGVARCHAR), ENC_UTF8), {{2, 3, NEW, Hex("cde"), 4, "2/3"}}},
            {"NULL text", false, utf8, NullInput(), utf16,
             {{0, 4, NEW, "NULL", 0, "0/65536"}, {0, 4, SAME, "NULL", 0, ""}}},
            {"DEFAULT text", false, utf8, DefaultInput(), utf16,
             {{0, -1, NEW, "DEFAULT", 0, "0/65536"}, {0, 4, SAME, "DEFAULT", 0, ""}}, true},
            {"NULL binary", true, binary, NullInput(), utf16,
             {{0, 8, NEW, "NULL", 0, "0/2"}, {0, 8, SAME, "NULL", 0, ""}}},
            {"DEFAULT binary", true, binary, DefaultInput(), utf8,
             {{0, 8, NEW, "DEFAULT", 0, "0/4"}, {4, 8, SAME, "DEFAULT", 0, ""}}, true},
            {"NULL DATE", false, Col(ZUZ_SQL_TYPE_DATE), NullInput(), utf8,
             {{0, 4, NEW, "NULL", 0, "0/-1"}}},
            {"DEFAULT DATE", false, Col(ZUZ_SQL_TYPE_DATE), DefaultInput(), utf8,
             {{0, 4, NEW, "DEFAULT", 0, "0/-1"}, {0, 4, SAME, "DEFAULT", 0, ""}}, true},
            {"DEFAULT text passed through", false, utf8, DefaultInput(), utf8,
             {{0, 3, NEW, "DEFAULT", 0, "0/3"}}, true},
        };
        // Every script gets a source and an adapter of its own, so rows can be reordered, unlike
        // the calls within one.
        for (const Script& script : scripts)
        {
            Run(script);
        }
    }

    // Failure reads just the offset and maximum of each row's call, so the other values there are
    // fillers.
    TEST_F(ConvertingDataSourceTest, RefusedRequests)
    {
        const Column utf8 = Encoded(Col(ZUZ_SQL_VARCHAR), ENC_UTF8);
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        // The beginning shared by the three messages about an offset that cannot be reached; each
        // row adds the reason.
        const std::string skip = "EncodingConvertingDataSource::SkipToRequestedOffset(): Unable to "
                                 "skip to offset ";
        struct Case
        {
            Script m_script;
            std::string m_failure;
        };
        // In the row beyond 2 GB, a target byte takes two UTF-32 digits, or 8 bytes. Offset
        // 300000000 thus lies at byte 2400000000 of the text, above the 2147483647 a 32-bit offset
        // can hold. "abc" is 6 bytes of UTF-16, so offset 10 is past its end. The last two rows
        // differ only in the skipped pair, "ZZ" or "0A", which shows that the skipped text is
        // checked as well.
        const Case cases[] = {
            {{"past the end", false, utf8, Text("abc"), utf16, {{10, 2, NEW, "", 0, ""}}},
             skip + "10 as the entire converted value was only 6 bytes long"},
            {{"into NULL", false, utf8, NullInput(), utf16, {{2, 2, NEW, "", 0, ""}}},
             skip + "2 as source value was NULL."},
            {{"into DEFAULT", false, utf8, DefaultInput(), utf16, {{2, 2, NEW, "", 0, ""}}, true},
             skip + "2 as source value was default."},
            {{"half a UTF-16 digit pair", true, Col(ZUZ_SQL_BINARY), Bytes1To(4), utf16,
              {{2, 4, NEW, "", 0, ""}}},
             "Fetch offset (= 2) not a multiple of the size of two hexits in the target encoding "
             "(= 4 bytes)!"},
            // Offsets of the text beyond 31 bits do not fit a request.
            {{"UTF-32 text beyond 2 GB", true, Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_LE),
              TextIn(u"0A", ENC_UTF32_LE), Col(ZUZ_SQL_BINARY), {{300000000, 1, NEW, "", 0, ""}}},
             "NumberCastError"},
            // The requested piece is clean; the text before it is not.
            {{"invalid text before the piece", true, utf8, Text("ZZ0102"), Col(ZUZ_SQL_BINARY),
              {{1, 2, NEW, "", 0, ""}}},
             "InvalidCharValForCast"},
            {{"clean text before the piece", true, utf8, Text("0A0102"), Col(ZUZ_SQL_BINARY),
              {{1, 2, NEW, "", 0, ""}}},
             "none"},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_script.m_name);
            const std::string failure = Failure(row.m_script);
            // The expected text may stand anywhere in the message, and the whole message is
            // printed when it does not.
            EXPECT_NE(std::string::npos, failure.find(row.m_failure)) << failure;
        }
    }

    // An error of the source reaches the caller unchanged, and nothing of the
    // failed call stays: the next call, the counter unchanged, fetches again.
    TEST_F(ConvertingDataSourceTest, ErrorsOfTheSourcePassThrough)
    {
        const Column utf8 = Encoded(Col(ZUZ_SQL_VARCHAR), ENC_UTF8);
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        // The requests named in these calls are not compared, and SAME has no effect here, since
        // this test does not use Run.
        const Script scripts[] = {
            {"passed through", false, utf8, Text("abc"),
             Encoded(Col(ZUZ_SQL_LONGVARCHAR), ENC_UTF8), {{0, -1, SAME, Hex("abc"), 3, ""}}},
            {"transcoded", false, utf8, Text("abc"), utf16,
             {{0, -1, SAME, HexIn(u"abc", ENC_UTF16_LE), 6, ""}}},
            {"binary as hexadecimal text", true, Col(ZUZ_SQL_VARBINARY), Bytes1To(2), utf8,
             {{0, -1, SAME, Hex("0102"), 4, ""}}},
            {"DATE as text", false, Col(ZUZ_SQL_TYPE_DATE), Of(ZUZDate(2024, 1, 31)), utf8,
             {{0, -1, SAME, Hex("2024-01-31"), 10, ""}}},
        };
        for (const Script& script : scripts)
        {
            SCOPED_TRACE(script.m_name);
            std::unique_ptr<Rig> rig = MakeRig(script);
            const Call& call = script.m_calls.front();
            // One request serves both attempts, so the second asks for the same offset and maximum
            // as the failed one.
            DataRequest request(*rig->m_target->m_data);
            request.SetOffset(call.m_offset);
            request.SetMaxSize(call.m_maxSize);
            rig->m_source.m_isFailing = true;
            try
            {
                rig->m_adapter->RetrieveData(request);
                // Reached only if the adapter swallowed the error. The test records that and
                // carries on with the second attempt.
                ADD_FAILURE() << "no error";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ("the source failed", e.what());
            }
            // The source works again while m_counter has not moved. An adapter that noted the
            // piece as held before the fetch succeeded would now answer from an empty or
            // half-filled one.
            rig->m_source.m_isFailing = false;
            EXPECT_EQ(call.m_answer, rig->m_adapter->RetrieveData(request));
            EXPECT_EQ(call.m_bytes, Held(request));
        }
    }

    // A pair without a SQL-to-SQL converter is refused when the adapter is
    // made, with the factory's error.
    TEST_F(ConvertingDataSourceTest, PairsWithoutAConverterAreRefused)
    {
        struct Case
        {
            ZUZType m_source;
            ZUZType m_target;
            // The message key followed by its parameters, joined by "|".
            std::string m_refusal;
        };
        const Case cases[] = {
            {ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIME,
             "DataConvAlgorithmNotSupported|SQL_TYPE_DATE|SQL_TYPE_TIME"},
            {ZUZ_SQL_GUID, ZUZ_SQL_SINTEGER, "DataConvAlgorithmNotSupported|SQL_GUID|SQL_INTEGER"},
            {ZUZ_SQL_VARBINARY, ZUZ_SQL_DOUBLE,
             "DataConvAlgorithmNotSupported|SQL_VARBINARY|SQL_DOUBLE"},
        };
        for (const Case& row : cases)
        {
            // Both ways of choosing an adapter must refuse the pair with the same error.
            for (const bool isGeneric : {true, false})
            {
                SCOPED_TRACE(TypeName(row.m_source) + " to " + TypeName(row.m_target) +
                             (isGeneric ? ", generic" : ""));
                PieceSource source;
                std::unique_ptr<Holder> sourceHolder = MakeHolder(Col(row.m_source));
                std::unique_ptr<Holder> target = MakeHolder(Col(row.m_target));
                // Stays in place if nothing is thrown, so the comparison below then fails and
                // shows "made".
                std::string refusal = "made";
                try
                {
                    // The adapter is dropped at once; only whether it can be made matters.
                    MakeAdapter(isGeneric, source, *sourceHolder, *target);
                }
                catch (const ErrorException& e)
                {
                    refusal = e.GetMessageKeyOrText().GetAsUTF8();
                    for (const vireo_wstring& param : e.GetMessageParams())
                    {
                        refusal += "|" + param.GetAsUTF8();
                    }
                }
                EXPECT_EQ(row.m_refusal, refusal);
                // The refusal must come before the source is asked for anything.
                EXPECT_EQ("", source.m_requests);
            }
        }
    }

    // UTF-16 text as ICU writes it in an encoding.
    Bytes Encode(const std::u16string& in_text, EncodingType in_encoding)
    {
        return EncodedBytes(in_text, in_encoding);
    }

    // Random text of in_count code points: ASCII, two- and three-byte UTF-8
    // characters, and a quarter beyond the basic plane.
    std::u16string RandomText(std::mt19937& io_random, size_t in_count)
    {
        typedef std::uniform_int_distribution<vireo_uint32> Range;
        // One range for each length in UTF-8, from one byte to four. The third ends at 0xD7FF,
        // just below the surrogates, which are not characters on their own.
        Range ranges[] = {Range(0x20, 0x7E), Range(0xA0, 0x7FF), Range(0x800, 0xD7FF),
                          Range(0x10000, 0x10FFFF)};
        std::uniform_int_distribution<int> kind(0, 3);
        std::u16string text;
        for (size_t i = 0; i < in_count; ++i)
        {
            const vireo_uint32 point = ranges[kind(io_random)](io_random);
            // A code point below 0x10000 is a single UTF-16 unit; the others become two, so the
            // text can have more units than in_count.
            if (point < 0x10000)
            {
                text += static_cast<char16_t>(point);
                continue;
            }
            // The surrogate pair holds the point less 0x10000, the upper ten bits first. For
            // U+1F600 that is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        return text;
    }

    // Texts longer than a source piece, read in random pieces: the pieces
    // make ICU's whole conversion, every piece but the last answers
    // SQL_NO_TOTAL, and one read of the rest gives the whole.
    TEST_F(ConvertingDataSourceTest, PiecesOfTranscodedTextMakeTheWhole)
    {
        // The fixed seed makes a failing run repeatable with the same build.
        std::mt19937 random(20240131);
        struct Pair
        {
            EncodingType m_source;
            EncodingType m_target;
        };
        const Pair pairs[] = {{ENC_UTF16_LE, ENC_UTF8},
                              {ENC_UTF8, ENC_UTF16_LE},
                              {ENC_UTF8, ENC_UTF32_LE}};
        for (const Pair& pair : pairs)
        {
            // With a new retrieval for each piece, the adapter has to find its place again from
            // the offset alone; with a single one it can go on from what it holds.
            for (const bool isNewRetrievalEachPiece : {true, false})
            {
                SCOPED_TRACE(std::string(EncodingInfo::GetEncodingName(pair.m_source)) + " to " +
                             EncodingInfo::GetEncodingName(pair.m_target) +
                             (isNewRetrievalEachPiece ? ", a retrieval a piece"
                                                      : ", one retrieval"));
                // The four kinds of character average 2.5 bytes in UTF-8 and in UTF-16 alike, so
                // the source holds about 75000 bytes, more than the 65536 seen as one request in
                // the scripts above.
                const std::u16string text = RandomText(random, 30000);
                PieceSource source;
                source.m_value.m_bytes = Encode(text, pair.m_source);
                const Bytes whole = Encode(text, pair.m_target);
                std::unique_ptr<Holder> sourceHolder =
                    MakeHolder(Encoded(Col(ZUZ_SQL_WLONGVARCHAR), pair.m_source));
                std::unique_ptr<Holder> target =
                    MakeHolder(Encoded(Col(ZUZ_SQL_WLONGVARCHAR), pair.m_target));
                AutoPtr<DataSource> adapter = MakeAdapter(true, source, *sourceHolder, *target);
                Bytes pieces;
                bool isLast = false;
                std::uniform_int_distribution<int> pieceSize(1, 9000);
                for (size_t calls = 0; !isLast; ++calls)
                {
                    // If every call brought at least one byte, whole.size() calls would be enough.
                    // Reaching that number means pieces came back empty, and the loop would not
                    // end by itself.
                    ASSERT_LT(calls, whole.size()) << "no progress";
                    m_counter += isNewRetrievalEachPiece ? 1 : 0;
                    DataRequest request(*target->m_data);
                    // The next piece starts where the bytes gathered so far end. The random
                    // maximum below pays no heed to character boundaries.
                    request.SetOffset(static_cast<vireo_int32>(pieces.size()));
                    request.SetMaxSize(pieceSize(random));
                    const vireo_int64 answer = adapter->RetrieveData(request);
                    SqlData& data = *target->m_data;
                    const unsigned char* bytes =
                        static_cast<const unsigned char*>(data.GetBuffer());
                    pieces.insert(pieces.end(), bytes, bytes + data.GetLength());
                    isLast = (NO_TOTAL != answer);
                    if (isLast)
                    {
                        // Nothing follows the last piece, so what is left from its offset on is
                        // the piece itself.
                        EXPECT_EQ(static_cast<vireo_int64>(data.GetLength()), answer);
                    }
                    // Stops as soon as there is too much text, rather than gathering repeated
                    // pieces until the call limit.
                    ASSERT_LE(pieces.size(), whole.size());
                }
                EXPECT_TRUE(whole == pieces);
                // Starts a new retrieval. The request below sets no offset and is expected to give
                // the text from its beginning.
                ++m_counter;
                DataRequest rest(*target->m_data);
                rest.SetMaxSize(-1);
                // Read in one go, nothing remains afterwards, so the answer is the full size and
                // not NO_TOTAL.
                EXPECT_EQ(static_cast<vireo_int64>(whole.size()), adapter->RetrieveData(rest));
                const unsigned char* bytes =
                    static_cast<const unsigned char*>(target->m_data->GetBuffer());
                EXPECT_TRUE(whole == Bytes(bytes, bytes + target->m_data->GetLength()));
            }
        }
    }
}
