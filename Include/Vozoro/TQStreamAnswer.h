#ifndef VIREO_VOZORO_TQSTREAMANSWER_H
#define VIREO_VOZORO_TQSTREAMANSWER_H

#include <cstddef>
#include <string>
#include <vector>

#include <aws/core/utils/memory/stl/AWSString.h>
#include <aws/core/utils/stream/StringBodyStream.h>

#include "Support/VireoTypes.h"
#include "Vozoro/TQStreamRowBlock.h"

namespace Vireo
{
namespace Vozoro
{
    class TQStreamBlockQueue;
    class TQStreamRowParser;

    // The body of one answer of the result stream, read as it arrives: the
    // HTTP client writes into it, and each row line becomes a row of a block
    // at once, so that no answer is ever held as text. The first line and
    // the last one wait for the producer, which alone knows what they mean
    // (the metadata, a row or the next-page token).
    //
    // Lines end at '\n'; a blank line ends the answer, and the first
    // non-blank line after one is kept for CheckEnd. When the first line is blank or no JSON object, the
    // answer is no stream of rows (an error's body, say) and is kept as the
    // text it came as. Reading the stream gives that text, or else the first
    // line, which is what the reader of an error needs.
    //
    // One thread: the producer's, which owns the parser and outlives the
    // answer. An answer of a failed attempt is dropped with its blocks.
    class TQStreamAnswer : public Aws::IOStream
    {
    public:
        TQStreamAnswer(TQStreamBlockQueue& in_queue, TQStreamRowParser& in_parser);

        ~TQStreamAnswer() override;

        // After the last byte: the line that had no '\n' is read.
        void Finish();

        // False when the answer held nothing before its first blank line.
        // The first line always starts what reading the stream gives.
        bool HasFirstLine() const { return !m_readable.empty() && ('\n' != m_readable[0]); }

        std::string GetFirstLine() const;

        // The last line after the first, when there is one, out of the
        // answer; the producer decides what it is.
        bool TakeLastLine(std::string& out_line);

        // in_line as a row: its cells, or the line whole when it holds none.
        void AddRow(const char* in_line, std::size_t in_length);

        // The blocks of rows, in order, out of the answer (appended).
        void TakeBlocks(std::vector<TQStreamRowBlock*>& io_blocks);

        // Raises "a blank line inside the result stream" when text followed one.
        void CheckEnd() const;

    private:
        // Reads as a string body does; what is written goes to Write.
        class Buffer : public Aws::Utils::Stream::StringBodyBuffer
        {
        public:
            Buffer(TQStreamAnswer& io_answer, std::string& io_readable) :
                StringBodyBuffer(io_readable), m_answer(io_answer)
            {
            }

            // Appends to what reading the stream gives.
            void Append(const char* in_data, std::size_t in_count)
            {
                StringBodyBuffer::xsputn(in_data, static_cast<std::streamsize>(in_count));
            }

        protected:
            std::streamsize xsputn(const char* in_data, std::streamsize in_count) override;

        private:
            TQStreamAnswer& m_answer;
        };

        TQStreamAnswer(const TQStreamAnswer&) = delete;
        TQStreamAnswer& operator=(const TQStreamAnswer&) = delete;

        // What the HTTP client writes.
        void Write(const char* in_data, std::size_t in_count);

        // A whole line; in_next and in_end bound what follows it in the same
        // write, so that a row whose successor is there is read in place.
        void OnLine(const char* in_line, std::size_t in_length, const char* in_next, const char* in_end);

        // The block being filled has its rows or its text.
        bool IsBlockFull() const;

        // The first line, gathered in m_readable, decides what the answer is.
        void Decide();

        // After a blank line: looks for the first text that follows.
        void ScanAfterBlank(const char* in_data, const char* in_end);

        // For an answer kept as text without a first line: what follows the blank one.
        void ReadTextLines();

        TQStreamBlockQueue& m_queue;
        TQStreamRowParser& m_parser;
        const vireo_uint32 m_blockRows;
        // The start of a line whose '\n' has not come yet.
        std::string m_partial;
        // What reading the stream gives; the first line while it comes.
        std::string m_readable;
        Buffer m_buffer;
        // The latest line after the first, until what follows it is known.
        std::string m_held;
        std::string m_textAfterBlank;
        std::vector<TQStreamRowBlock*> m_blocks;
        TQStreamRowBlock* m_block;
        enum class Kind
        {
            UNDECIDED,
            ROWS,
            TEXT
        };
        Kind m_kind;
        bool m_hasHeld;
        bool m_isAfterBlank;
        bool m_isReadingAfterBlank;
    };
}
}

#endif
