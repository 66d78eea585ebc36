/*
 * Tests how the XML message reader walks through a file: it resumes where the last lookup stopped,
 * reads in chunks, and closes the file at its end. CountingReader lets the real reader find its
 * file, then swaps in a CountingFile over the same path, so that opens, reads and closes can be
 * checked from outside. Bulk lookups fill a cache map as they pass messages, while single lookups
 * keep nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURXmlMessageReader.h"
#include "Support/BinaryFile.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using MessageTestHelpers::MessageFixture;

namespace
{
    // Forwards to a real file and counts the reads.
    class CountingFile : public BinaryFile
    {
    public:
        // The counters belong to the reader that opens the file, so they can still be read after
        // the file object is gone.
        CountingFile(const vireo_wstring& in_path, int& io_reads, int& io_closes) :
            BinaryFile(in_path, OPENMODE_READONLY, nullptr, false, false),
            m_reads(io_reads),
            m_closes(io_closes)
        {
        }

        using BinaryFile::Read;
        // One call stands for one chunk asked for, including a call that finds the end of the
        // file.
        vireo_int64 Read(Span<unsigned char> in_buffer) override
        {
            ++m_reads;
            return BinaryFile::Read(in_buffer);
        }

        void Close() override
        {
            ++m_closes;
            BinaryFile::Close();
        }

    private:
        int& m_reads;
        int& m_closes;
    };

    class CountingReader : public RURXmlMessageReader
    {
    public:
        CountingReader() : RURXmlMessageReader(vireo_wstring("TQMessages"), "en-US", true, nullptr)
        {
        }

        int m_opens = 0;
        int m_reads = 0;
        int m_closes = 0;

    protected:
        AutoPtr<IFile> OpenFile() override
        {
            // The base class chooses between the candidate paths. Its file serves just to learn
            // the name that was found; the counting file then opens that path again.
            AutoPtr<IFile> file = RURXmlMessageReader::OpenFile();
            if (file.IsNull())
            {
                // No candidate could be opened, so nothing is counted and the reader sees the same
                // null as without this override.
                return file;
            }
            ++m_opens;
            return AutoPtr<IFile>(new CountingFile(file->GetName(), m_reads, m_closes));
        }
    };

    class ParserContextTest : public MessageFixture
    {
    protected:
        // Bulk lookup; "" when the key is absent.
        std::string Lookup(const std::string& in_key, int in_component = 101)
        {
            bool found = false;
            // The return value tells whether the file could be used, and found tells whether the
            // key was in it. An absent key in a good file therefore still returns true.
            EXPECT_TRUE(m_reader.GetErrorMessage(vireo_wstring(in_key), in_component, nullptr,
                                                 m_cache, found));
            if (!found)
            {
                return std::string();
            }
            // The map goes from locale to component to key, and the first half of the entry is the
            // text. Indexing would insert a missing entry, so it is done just after found was set.
            return m_cache["en-US"][in_component][vireo_wstring(in_key)].first.GetAsUTF8();
        }

        CountingReader m_reader;
        RURMessageLocaleMap m_cache;
    };

    // A message file of exactly in_size bytes whose last Error is K2.
    std::string FileOfSize(size_t in_size)
    {
        // Head and tail take 85 and 77 bytes, so a size of 8192 leaves 8030 filler characters in
        // K1. A size below 162 would wrap the unsigned subtraction.
        const std::string head =
            "<Messages><Package ID=\"101\" DefaultComponent=\"C\">"
            "<Error Key=\"K1\" NativeErrorCode=\"1\">";
        const std::string tail =
            "</Error><Error Key=\"K2\" NativeErrorCode=\"2\">last</Error></Package></Messages>";
        return head + std::string(in_size - head.size() - tail.size(), 'x') + tail;
    }
}

// The keys are asked for in the order they stand in the file, so one pass through one open file
// can serve them all.
TEST_F(ParserContextTest, LookupsInFileOrderResumeWithoutReopening)
{
    std::string errors;
    for (int i = 0; i < 600; ++i)
    {
        errors += "<Error Key=\"K" + std::to_string(i) + "\" NativeErrorCode=\"" +
                  std::to_string(i) + "\">text " + std::to_string(i) + "</Error>\n";
    }
    Write("en-US/TQMessages.xml",
          File("<Package ID=\"101\" DefaultComponent=\"C\">", errors) +
              "<!-- trailing comment -->\n");
    // At this level a text is the component in brackets, the native code in parentheses, then the
    // message; there is no vendor name yet.
    EXPECT_EQ("[C] (0) text 0", Lookup("K0"));
    const int readsAfterFirst = m_reader.m_reads;
    EXPECT_EQ("[C] (10) text 10", Lookup("K10"));
    EXPECT_EQ("[C] (599) text 599", Lookup("K599"));
    EXPECT_GT(m_reader.m_reads, readsAfterFirst) << "the file spans several chunks";
    EXPECT_EQ(1, m_reader.m_opens);
    // Messages passed on the way are cached.
    EXPECT_EQ(600u, m_cache["en-US"][101].size());

    // Looking for an absent key drives the reader to the end of the file. The second absent key
    // must neither open the file again nor start over, and the two lookups together may cost at
    // most one further read.
    const int reads = m_reader.m_reads;
    EXPECT_EQ("", Lookup("absent"));
    EXPECT_EQ(1, m_reader.m_closes) << "closed once its last byte was read";
    EXPECT_EQ("", Lookup("absent2"));
    EXPECT_EQ(1, m_reader.m_opens);
    EXPECT_LE(m_reader.m_reads, reads + 1);
    ASSERT_NE(nullptr, m_reader.GetActualPath());
    EXPECT_EQ("\"" + m_dir.Path("en-US/TQMessages.xml") + "\"",
              m_reader.GetActualPath()->GetAsUTF8());
}

TEST_F(ParserContextTest, FilesOfWholeChunksAreReadToTheirEnd)
{
    // With a chunk size that divides these lengths, the last read fills its buffer completely, so
    // the end of the file doesn't show up as a short read.
    for (size_t size : {size_t(8192), size_t(16384)})
    {
        SCOPED_TRACE(size);
        const std::string text = FileOfSize(size);
        ASSERT_EQ(size, text.size());
        // Reader and cache are new in each pass because both sizes are written to the same path.
        CountingReader reader;
        Write("en-US/TQMessages.xml", text);
        RURMessageLocaleMap cache;
        bool found = false;
        EXPECT_TRUE(reader.GetErrorMessage(vireo_wstring("K2"), 101, nullptr, cache, found));
        EXPECT_TRUE(found);
        EXPECT_EQ(vireo_wstring("[C] (2) last"), cache["en-US"][101][vireo_wstring("K2")].first);
        EXPECT_NO_THROW(
            reader.GetErrorMessage(vireo_wstring("none"), 101, nullptr, cache, found));
        EXPECT_FALSE(found);
        // The lookup of "none" ran to the end, which closed the file while the reader is still
        // alive.
        EXPECT_EQ(1, reader.m_closes);
    }
}

TEST_F(ParserContextTest, SingleMessageLookupCachesNothing)
{
    Write("TQMessages_en-US.xml",
          File("<Package ID=\"101\" DefaultComponent=\"C\">",
               "<Error Key=\"A\" NativeErrorCode=\"1\">a</Error>\n"
               "<Error Key=\"B\" NativeErrorCode=\"2\">b</Error>\n"));
    vireo_wstring text;
    int code = 0;
    EXPECT_TRUE(m_reader.GetErrorMessage("en-US", vireo_wstring("B"), 101, text, code));
    EXPECT_EQ("[C] (2) b", text.GetAsUTF8());
    // A stands before B, so the previous lookup has already passed it. As nothing was cached and
    // the reader doesn't go back, A is reported as not found with code -1, although the call still
    // returns true.
    EXPECT_TRUE(m_reader.GetErrorMessage("en-US", vireo_wstring("A"), 101, text, code));
    EXPECT_EQ("[RUR]: Error message not found: A", text.GetAsUTF8());
    EXPECT_EQ(-1, code);

    // No file has this base name, so here the call returns false, and the text names both
    // candidate paths.
    RURXmlMessageReader missing(vireo_wstring("None"), "en-US", true, nullptr);
    EXPECT_FALSE(missing.GetErrorMessage("en-US", vireo_wstring("A"), 101, text, code));
    EXPECT_EQ("[RUR] The error message A could not be found in the en-US locale. Check that \"" +
                  m_dir.Path("en-US/None.xml") + "\" or \"" + m_dir.Path("None_en-US.xml") +
                  "\" exist.",
              text.GetAsUTF8());
}

TEST_F(ParserContextTest, QuotedPathDoublesQuotes)
{
    // Each quote inside the path is doubled before the whole is put in quotes.
    EXPECT_EQ(vireo_wstring("\"/a\"\"b/c\""), RURXmlMessageReader::QuotePath(vireo_wstring("/a\"b/c")));
}
